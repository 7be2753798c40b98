// Makes every number field of the program keep the value it shows. A number typed below a
// field's minimum (an undo history of 5 where 15 is the least, a page height of 5) is no value of
// the field: left to itself, the field went back to its previous value when the user left it, so
// that OK stored another number than the one just typed, without a word. Held here to the
// minimum, the field shows its minimum as soon as the user leaves it or presses Return, and that
// is the value read. (A number above the maximum cannot be typed at all.)
#pragma once

#include <QObject>

class QAbstractSpinBox;

class CTypedNumberHold : public QObject
{
public:
    using QObject::QObject;

    // Installed on the application: sees each field's Return and focus loss before the field.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Sets the field to its minimum when its text is a number below it; true when it did.
    static bool holdBelowMinimum(QAbstractSpinBox& field);
};
