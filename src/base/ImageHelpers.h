// Widget-free image helpers shared by thumbnails, brush samples, exports and colour widgets.
#pragma once

#include <QColor>
#include <QImage>

// The smallest rectangle holding every pixel whose alpha is not 0, both edges included; empty
// when the image has no such pixel.
[[nodiscard]] QRect opaqueArea(const QImage& image);

// The image cut to its opaque area. An image without such a pixel comes back as a null image.
[[nodiscard]] QImage cropImageToOpaqueArea(const QImage& image);

// Cells of cellWidth x cellHeight alternating color1 (top left) and color2, in
// Format_ARGB32_Premultiplied; cells at the right and bottom edges are clipped.
[[nodiscard]] QImage makeCheckerboardImage(int width, int height, int cellWidth, int cellHeight,
                                           const QColor& color1, const QColor& color2);

// The size of a picture scaled, up or down, to the largest size that fits inside the box with its
// proportions kept: whole pixels, truncated, but never less than one on a side, so that a
// picture of 8000 x 1 still shows. Empty when the picture or the box is.
[[nodiscard]] QSize fittedSize(const QSize& picture, const QSize& box);

// The picture scaled smoothly to fittedSize. Only the result is allocated: a picture shown in a
// widget never costs more than the widget's own pixels.
[[nodiscard]] QImage scaledToFit(const QImage& picture, const QSize& box);

// A rendered frame as the encoders store it: premultiplied pixels made straight (32-bit ARGB),
// and turned upright when the frame was read bottom row first. Other frames come back as they
// are (turned when asked).
[[nodiscard]] QImage uprightStraight(const QImage& frame, bool bottomUp);
