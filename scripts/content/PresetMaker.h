// Writes the shipped brush presets through the real pen and brush tools on a canvas, so that each
// preset's sample is the picture the tool itself draws.
#pragma once

#include <QString>

// Writes dataFolder/pen/100 (pen) and dataFolder/pen/101 (brush); needs a display with GL.
// Reads the brush shapes from dataFolder/textures.
[[nodiscard]] bool makeBrushPresets(const QString& dataFolder);
