#include "CToolWindow.h"

#include "CRenderWindow.h"

CToolWindow::CToolWindow(QWidget* renderWindow) : QFrame(renderWindow)
{
    setObjectName(QStringLiteral("CToolWindow"));
}

void CToolWindow::onColorSelectorChanged()
{
    if (g_renderWindow)
        g_renderWindow->updateSelectedMeshesPensColor();
}
