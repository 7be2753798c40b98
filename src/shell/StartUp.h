// The whole life of the program: start-up in a fixed order, the event loop, the clean-up.
#pragma once

#include <QString>

// The application's name, version and organisation, which also place its settings file.
void useProgramIdentity();
// What the window needs before it is built: layout metrics, the what's-new data, the factories
// of the tools and their option panels, and room for the titles of message boxes. Once per
// process, after the application.
void prepareProgramServices();

// Asks the product's web site for the current release; a different one reaches
// CRenderWindow::onVersion. Silent when the site cannot be reached.
void startVersionCheck();

// Sets QT_SCALE_FACTOR from the stored "uiScale" before the application object exists. A scale
// outside the range the GPU page offers is held to it; the result is then the line for the log
// (the log is not open yet), else empty.
[[nodiscard]] QString applyInterfaceScale();

// Returns 0 whatever the event loop returned.
int runLumevora(int argc, char** argv);

// The text of the built-in style sheet, up to its first NUL byte; empty when missing.
[[nodiscard]] QString builtInStyleSheet();
