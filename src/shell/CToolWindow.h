// The tool column at the left of the main window: one button per tool, made by
// CRenderWindow::createToolButtons.
#pragma once

#include "colour/ColorSelector.h"

#include <QFrame>

class CToolWindow : public QFrame, public IColorSelectorOwner
{
    Q_OBJECT
public:
    explicit CToolWindow(QWidget* renderWindow);

    // A swatch of this window picked a colour: the selected shapes take their fill colour.
    void onColorSelectorChanged() override;
};
