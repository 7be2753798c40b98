#pragma once
// Clean-up of rendered export images: softer alpha at the edges of opaque areas, and the smooth
// resize of a super-sampled render to its target size.

#include <QImage>

class QProgressBar;

// A new image of width × height; the source is unchanged. With improve off it only resizes
// (or copies). The bar, when given, follows the columns of the edge pass.
[[nodiscard]] QImage improveAlphaAntiAliasing(const QImage& source, int width, int height,
                                              bool improve, QProgressBar* progress);

// The 32-bit pixel at (x, y): meaningful for 32-bit formats and positions inside the image.
[[nodiscard]] uchar* pixelAt(QImage* image, int x, int y);

// Moves colours a tenth of the way towards their neighbours' (premultiplied 32-bit result).
[[nodiscard]] QImage softenColors(const QImage& source);
