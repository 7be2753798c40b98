// The bare Qt window with a GL widget that the program's start is measured against.
#pragma once

// Shows the window until it is closed; the benchmark runs itself with --bare-window for it.
int runBareWindow();
