// The settings store as the tools read it: the one the window made, or, for a canvas without a
// window (tests), one made on first use.
#pragma once

class CLumevoraSettings;

const CLumevoraSettings& toolSettings();
