// A spin box that gives the keyboard focus back to the canvas once editing is finished,
// so that the canvas's shortcuts keep working after a number was typed.
#pragma once

#include <QSpinBox>
#include <functional>

class CSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit CSpinBox(QWidget* parent);

    // The widget that gets the focus back: the main window's canvas, set once at start-up.
    static void setFocusHome(std::function<QWidget*()> home);

public slots:
    void afterEdit();
};
