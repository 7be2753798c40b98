// The tool column at the left of the main window: one button per tool, made by
// CRenderWindow::createToolButtons, 40 pixels apart, closer where the column is too short.
#pragma once

#include "colour/ColorSelector.h"

#include <QFrame>
#include <QList>

class QPushButton;

class CToolWindow : public QFrame, public IColorSelectorOwner
{
    Q_OBJECT
public:
    explicit CToolWindow(QWidget* renderWindow);

    // A swatch of this window picked a colour: the selected shapes take their fill colour.
    void onColorSelectorChanged() override;

    // Adds the button of the next tool under the others.
    void addToolButton(QPushButton* button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();

    QList<QPushButton*> m_buttons;
};
