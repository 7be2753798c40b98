// The whole life of the program: start-up in a fixed order, the event loop, the clean-up.
#pragma once

#include <QString>

// Returns 0 whatever the event loop returned.
int runLumevora(int argc, char** argv);

// The text of the built-in style sheet, up to its first NUL byte; empty when missing.
[[nodiscard]] QString builtInStyleSheet();
