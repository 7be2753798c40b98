/*
 * Starts the real main window for tests and offers helpers that work on it, its document and its
 * tools. Preparation is done once per process, so windows started later share the profile and
 * style sheet set up by the first.
 */
#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "CSplashForm.h"
#include "E2eSupport.h"
#include "StartUp.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "model/CDrawnWriter.h"
#include "model/CLumevoraSettings.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace e2e {

std::unique_ptr<CRenderWindow> startProgram(bool keepStartScreen, bool firstRun)
{
    static bool prepared = false;
    if (!prepared) {
        useProgramIdentity();
        seedFreshProfile();
        prepareProgramServices();
        qApp->setStyleSheet(builtInStyleSheet());
        prepared = true;
    }
    // Removed before the window is built, so that its construction already finds no settings file.
    if (firstRun)
        QFile::remove(CLumevoraSettings::settingsFilePath());
    auto window = std::make_unique<CRenderWindow>(false, QString(), nullptr);
    window->setApplicationStyleSheet(qApp->styleSheet());
    window->showMaximized();
    // Waiting comes before the fit, which needs the canvas at its shown size; a timeout fails the
    // test but still returns the window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    window->renderArea()->fitToWindow();
    window->renderArea()->setFocus(Qt::OtherFocusReason);
    if (!keepStartScreen && g_splashForm)
        g_splashForm->close();
    return window;
}

void closeOtherWindows(CRenderWindow& window)
{
    // The list is a copy, so closing windows does not disturb the loop; open menus are left alone.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &window && top->isWindow() && top->isVisible() && !qobject_cast<QMenu*>(top))
            top->close();
    if (window.isPlaying())
        window.playOrStop();
    // Lets events queued by the closing and the stop run before the caller goes on.
    QTest::qWait(50);
}

QByteArray documentBytes(CDrawn& drawn)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A failed write marks the test failed, yet whatever reached the buffer is still returned.
    EXPECT_TRUE(CDrawnWriter(drawn).write(buffer));
    return buffer.data();
}

C2DMeshRender* toolOfKind(CRenderArea& canvas, ToolKind kind)
{
    for (C2DMeshRender* tool : canvas.tools)
        if (tool->kind() == kind)
            return tool;
    return nullptr;
}

} // namespace e2e
