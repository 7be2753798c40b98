// Polygon fills through the stencil buffer: the non-zero winding count of a triangle fan marks
// the inside, and one quad over the polygon's margin box paints it.
#include "CGLPrimitives.h"

#include <QGLFunctions>

namespace {

constexpr qreal marginPixels = 5;

QRectF marginBox(const QPolygonF& polygon)
{
    return polygon.boundingRect().adjusted(-marginPixels, -marginPixels, marginPixels,
                                           marginPixels);
}

void drawBox(const QRectF& box, float z)
{
    glBegin(GL_QUADS);
    glVertex3f(box.left(), box.top(), z);
    glVertex3f(box.right(), box.top(), z);
    glVertex3f(box.right(), box.bottom(), z);
    glVertex3f(box.left(), box.bottom(), z);
    glEnd();
}

void drawFan(const QPolygonF& polygon)
{
    glBegin(GL_TRIANGLE_FAN);
    for (const QPointF& p : polygon)
        glVertex2d(p.x(), p.y());
    glEnd();
}

void setColour(const QColor& colour)
{
    glColor4f(colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF());
}

void drawBoxIfVisible(const QRectF& box, const QColor& colour, float z)
{
    if (colour.alpha() <= 0)
        return;
    setColour(colour);
    drawBox(box, z);
}

void colourWrites(bool on)
{
    glColorMask(on, on, on, on);
}

// Only where the stencil holds a non-zero count, and leave the count as it is.
void paintWhereStencilSet()
{
    glStencilMask(0xFF);
    glStencilOp(GL_KEEP, GL_REPLACE, GL_REPLACE);
    glStencilFunc(GL_NOTEQUAL, 0, 0xFF);
    glStencilMask(0);
}

void endSelfContainedFill()
{
    glStencilMask(~0u);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
}

} // namespace

void CGLPrimitives::beginStencilFill(const QRectF& box, bool erasing, bool lineSmooth)
{
    glEnable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    if (erasing)
        setBlend(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    else
        setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    scissorToBox(box);
    enableSmoothing(lineSmooth);
}

void CGLPrimitives::scissorToBox(const QRectF& box)
{
    const QRect pixels = box.toAlignedRect();
    glEnable(GL_SCISSOR_TEST);
    glScissor(pixels.x(), int(height) - (pixels.y() + pixels.height()), pixels.width(),
              pixels.height());
}

// Front faces count up and back faces down, so the stencil ends with each pixel's winding number.
void CGLPrimitives::buildWindingStencil(const QPolygonF& polygon, bool colourPass)
{
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glFunctions->glStencilOpSeparate(GL_FRONT, GL_KEEP, GL_INCR_WRAP, GL_INCR_WRAP);
    glFunctions->glStencilOpSeparate(GL_BACK, GL_KEEP, GL_DECR_WRAP, GL_DECR_WRAP);
    glLoadIdentity();
    if (colourPass) {
        glColor4f(0, 0, 0, 0);
    } else {
        colourWrites(false);
    }
    drawFan(polygon);
    colourWrites(true);
}

void CGLPrimitives::fillPolygon(const QPolygonF& polygon, const QColor& colour, bool keepMask)
{
    isMaskKept = keepMask;
    const QRectF box = marginBox(polygon);
    beginStencilFill(box, false, true);

    buildWindingStencil(polygon, false);
    paintWhereStencilSet();
    setColour(colour);
    if (!keepMask) {
        if (colour.alpha() > 0)
            drawBox(box, 0);
    } else {
        // Depth 0 marks the inside for the clipped drawing that follows. The whole buffer is
        // cleared, so that no mark of an earlier fill lies outside this polygon's box.
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_ALWAYS);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearDepth(1);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        drawBox(box, 1);
        glDepthMask(GL_FALSE);
    }
    m_maskPolygon = polygon;
    isMaskActive = true;
}

void CGLPrimitives::endPolygonFill()
{
    glStencilMask(~0u);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (isMaskKept)
        glDisable(GL_DEPTH_TEST);
    isMaskActive = false;
    isMaskKept = false;
}

void CGLPrimitives::erasePolygon(const QPolygonF& polygon, const QColor& colour)
{
    const QRectF box = marginBox(polygon);
    beginStencilFill(box, true, false);

    buildWindingStencil(polygon, false);
    paintWhereStencilSet();
    drawBoxIfVisible(box, colour, 0);
    endSelfContainedFill();
}

void CGLPrimitives::fillPolygonMasked(const QPolygonF& polygon, const QColor& colour,
                                      bool depthClip)
{
    const QRectF box = marginBox(polygon);
    if (!isMaskActive) {
        beginStencilFill(box, false, false);
        buildWindingStencil(polygon, true);
        paintWhereStencilSet();
        drawBoxIfVisible(box, colour, 0);
        endSelfContainedFill();
        return;
    }

    if (depthClip) {
        // Inside this polygon (stencil) and inside the kept mask (depth 0 < 0.5).
        glEnable(GL_STENCIL_TEST);
        glDisable(GL_TEXTURE_2D);
        buildWindingStencil(polygon, true);
        paintWhereStencilSet();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_GREATER);
        glDepthMask(GL_FALSE);
        drawBoxIfVisible(box, colour, 0);
        glStencilMask(~0u);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_DEPTH_TEST);
        return;
    }

    // The stencil still holds the mask: raise the count where this polygon overlaps it and paint
    // where it reached the overlap values, then lower them again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    enableSmoothing(true);
    colourWrites(false);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_NOTEQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_INCR, GL_INCR);
    glStencilMask(0xFF);
    glLoadIdentity();
    drawFan(polygon);

    colourWrites(true);
    glStencilMask(0);
    setColour(colour);
    for (int overlap : {2, 4}) {
        glStencilFunc(GL_EQUAL, overlap, 0xFF);
        drawBox(box, 0);
    }
    colourWrites(false);
    glStencilMask(0xFF);
    glStencilOp(GL_KEEP, GL_DECR_WRAP, GL_DECR_WRAP);
    for (int overlap : {2, 4}) {
        glStencilFunc(GL_EQUAL, overlap, 0xFF);
        drawBox(box, 0);
    }
    colourWrites(true);
    glDepthMask(GL_TRUE);
    glStencilOp(GL_KEEP, GL_REPLACE, GL_REPLACE);
    glStencilFunc(GL_NOTEQUAL, 0, 0xFF);
    glStencilMask(0);
}
