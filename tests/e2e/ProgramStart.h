// The real main window, built as start-up builds it, in a test's fresh profile.
#pragma once

#include <memory>

class CRenderWindow;

namespace e2e {

// Shown maximised with the canvas fitted and focused; the start screen, when `keepStartScreen`
// is false, is closed.
std::unique_ptr<CRenderWindow> startProgram(bool keepStartScreen = true);

} // namespace e2e
