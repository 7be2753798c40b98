/*
 * Creates one shared GL widget and, on its context, framebuffers that a CGLPrimitives draws into,
 * then copies their bytes into images for comparison. A TestTarget makes the widget's context
 * current before it allocates anything.
 */
#include "GLTestSupport.h"

#include <QTest>

#include <ostream>

QGLWidget* testGLWidget()
{
    // Built on the first call and kept for the rest of the run, so all targets share one context.
    static QGLWidget* widget = [] {
        QGLFormat format;
        format.setAlpha(true);
        format.setDepth(true);
        format.setStencil(true);
        auto* w = new QGLWidget(format);
        w->resize(128, 128);
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("the GL test window was never shown");
        return w;
    }();
    widget->makeCurrent();
    return widget;
}

TestTarget::TestTarget(QSize size, bool highProfile)
{
    QGLWidget* widget = testGLWidget();
    QGLFramebufferObjectFormat drawFormat;
    drawFormat.setInternalTextureFormat(GL_RGBA8);
    drawFormat.setAttachment(QGLFramebufferObject::CombinedDepthStencil);
    drawFormat.setMipmap(true);
    // A multisampled framebuffer cannot be read directly, so a plain one of the same size receives
    // the resolved picture.
    if (highProfile) {
        drawFormat.setSamples(4);
        drawFbo = std::make_unique<QGLFramebufferObject>(size, drawFormat);
        QGLFramebufferObjectFormat textureFormat;
        textureFormat.setInternalTextureFormat(GL_RGBA8);
        textureFbo = std::make_unique<QGLFramebufferObject>(size, textureFormat);
        gl = std::make_unique<CGLPrimitives>(drawFbo.get(), textureFbo.get(), widget);
    } else {
        drawFbo = std::make_unique<QGLFramebufferObject>(size, drawFormat);
        // One framebuffer plays both parts and textureFbo stays null, which is why pixels() asks
        // gl for it.
        gl = std::make_unique<CGLPrimitives>(drawFbo.get(), drawFbo.get(), widget);
    }
}

QImage TestTarget::pixels() const
{
    QGLFramebufferObject* fbo = gl->textureFbo();
    QImage image(fbo->size(), QImage::Format_RGBA8888);
    fbo->bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, fbo->width(), fbo->height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    fbo->release();
    return image.mirrored();
}

Rgba pixelAt(const QImage& image, int x, int y)
{
    // Expects four bytes per pixel in RGBA order and coordinates inside the image; nothing is
    // checked here.
    const uchar* p = image.constScanLine(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

std::ostream& operator<<(std::ostream& out, const Rgba& p)
{
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}
