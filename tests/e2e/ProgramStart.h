// The real main window, built as start-up builds it, in a test's fresh profile.
#pragma once

#include "canvas/ToolId.h"

#include <memory>

class C2DMeshRender;
class CDrawn;
class CRenderArea;
class CRenderWindow;
class QByteArray;

namespace e2e {

// Shown maximised with the canvas fitted and focused; the start screen, when `keepStartScreen`
// is false, is closed. A `firstRun` starts without a settings file, as the very first start does.
std::unique_ptr<CRenderWindow> startProgram(bool keepStartScreen = true, bool firstRun = false);

// Closes what a key or command opened besides the main window, and stops a playback it started.
void closeOtherWindows(CRenderWindow& window);

// What saving `drawn` would write, taken without saving: a save ends the undo history.
QByteArray documentBytes(CDrawn& drawn);

// The canvas's tool of that kind, or null.
C2DMeshRender* toolOfKind(CRenderArea& canvas, ToolKind kind);

} // namespace e2e
