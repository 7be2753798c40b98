#pragma once
// The one way an image becomes a GL texture in the canvas context: RGBA bytes bottom row first,
// repeat wrapping, linear filtering with mipmaps. Both need the canvas context current; the
// caller owns the returned texture.

#include <qgl.h>

class QGLFunctions;
class QImage;

// Any image, upright as QImage holds it.
[[nodiscard]] GLuint uploadGLTexture(QGLFunctions* functions, const QImage& image);

// An image already in RGBA8888 with its bottom row first.
[[nodiscard]] GLuint uploadGLTextureBytes(QGLFunctions* functions, const QImage& bytes);
