#pragma once
// A shown GL widget whose context stays current, and render targets of either profile that
// tests draw into and read back byte for byte.

#include "canvas/CGLPrimitives.h"

#include <QGLFramebufferObject>
#include <QGLWidget>
#include <QImage>

#include <memory>

QGLWidget* testGLWidget();

struct TestTarget
{
    TestTarget(QSize size, bool highProfile);
    // Raw RGBA bytes of the texture framebuffer, top row first (no alpha conversion).
    QImage pixels() const;

    std::unique_ptr<QGLFramebufferObject> drawFbo;
    std::unique_ptr<QGLFramebufferObject> textureFbo;
    std::unique_ptr<CGLPrimitives> gl;
};

// A pixel as four bytes, for readable comparisons.
struct Rgba
{
    int r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
Rgba pixelAt(const QImage& image, int x, int y);
std::ostream& operator<<(std::ostream& out, const Rgba& p);
