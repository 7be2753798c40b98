// The benchmark scenes, made by a seeded generator: closed filled shapes of 12 points on a
// 1920 x 1080 page whose every point moves over 48 frames, and textured brush strokes.
#pragma once

#include <QtGlobal>

class CDrawn;
class IDrawnHost;

namespace bench {

constexpr int kPageWidth = 1920;
constexpr int kPageHeight = 1080;
constexpr int kFrames = 48;
constexpr int kPoints = 12;
constexpr int kShapes = 200;

// Appends count shapes (radius 30 to 90 px, 3-px outlines) keyed over frames frames to frame 0
// of drawn, and sets the document's frame range to them.
void addShapes(CDrawn& drawn, IDrawnHost& host, int count, int frames = kFrames, quint32 seed = 12);

// Appends count brush strokes of 12 points drawn with the document's first texture.
void addBrushStrokes(CDrawn& drawn, IDrawnHost& host, int count, quint32 seed = 34);

} // namespace bench
