// The tool column at the left of the main window: one button per tool, made by
// CRenderWindow::createToolButtons.
#pragma once

#include <QFrame>

class CToolWindow : public QFrame
{
    Q_OBJECT
public:
    explicit CToolWindow(QWidget* renderWindow);

    // Called by the colour selector of the tool panels: the selected shapes take its colour.
    void onColorSelectorChanged();
};
