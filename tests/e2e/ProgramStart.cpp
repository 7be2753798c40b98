#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "CSplashForm.h"
#include "E2eSupport.h"
#include "StartUp.h"
#include "canvas/CRenderArea.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace e2e {

std::unique_ptr<CRenderWindow> startProgram(bool keepStartScreen)
{
    static bool prepared = false;
    if (!prepared) {
        useProgramIdentity();
        seedFreshProfile();
        prepareProgramServices();
        qApp->setStyleSheet(builtInStyleSheet());
        prepared = true;
    }
    auto window = std::make_unique<CRenderWindow>(false, QString(), nullptr);
    window->setApplicationStyleSheet(qApp->styleSheet());
    window->showMaximized();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    window->renderArea()->fitToWindow();
    window->renderArea()->setFocus(Qt::OtherFocusReason);
    if (!keepStartScreen && g_splashForm)
        g_splashForm->close();
    return window;
}

} // namespace e2e
