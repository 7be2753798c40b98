// A combo box of the colour names the toolkit knows, each with its swatch.
#pragma once

#include <QColor>
#include <QComboBox>

class CColorListEditor : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor USER true)
public:
    explicit CColorListEditor(QWidget* parent);

    // The current item's colour; invalid when there is none.
    QColor color() const;
    // Makes current the first item of exactly that colour; no item when none matches.
    void setColor(const QColor& c);

private:
    void populateList();
};
