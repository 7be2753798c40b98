// Anti-aliased lines, dashed guides, circles, gradients and tiled backdrops.
#include "CGLPrimitives.h"

#include "model/CTexture.h"

#include <QGLFunctions>
#include <QGLWidget>

#include <cmath>
#include <initializer_list>

namespace {

// Slopes are compared as dy / dx against these tangents, so drawThickLine needs neither an angle
// nor a trigonometric call for lines thinner than 3.
constexpr float tan22 = 0.4142f; // tan(22.5°): slope bands of thin lines
constexpr float tan67 = 2.4142f; // tan(67.5°)
// Sine and cosine of 45°: an offset of this much in both x and y has length 1.
constexpr float diagonal = 0.7071f;

// Both widths count outward from the centre line, so the drawn band is 2 * (core + fringe) across:
// at width 2 that is 2 * (0.38 + 1.08) = 2.92 pixels.
struct LineProfile
{
    float core = 0;   // half-width of the opaque core
    float fringe = 0; // width of the fade to transparent on each side
    float opacityFactor = 1;
};

// From width 1 up, each range starts with the values the previous one ends on, so a slowly growing
// width shows no jump. Width 2.5 gives f = 0.5 and a core of 0.38 + 0.29 = 0.67. Changing one
// coefficient means adjusting its neighbour too.
LineProfile lineProfile(float lineWidth)
{
    const float f = lineWidth - std::floor(lineWidth);
    // Below one pixel the core cannot usefully shrink further, so opacity carries the width
    // instead: 0.25 gives a fringe of 0.56 and a quarter of the colour's opacity.
    if (lineWidth < 1)
        return {0.05f, 0.48f + 0.32f * f, f};
    if (lineWidth < 2)
        return {0.05f + 0.33f * f, 0.768f + 0.312f * f, 1};
    if (lineWidth < 3)
        return {0.38f + 0.58f * f, 1.08f, 1};
    if (lineWidth < 4)
        return {0.96f + 0.48f * f, 1.08f, 1};
    if (lineWidth < 5)
        return {1.44f + 0.46f * f, 1.08f, 1};
    if (lineWidth < 6)
        return {1.9f + 0.6f * f, 1.08f, 1};
    // From 6 on the core is half the width less half a pixel, for example 4.5 at width 10, and the
    // fringe supplies the soft edge.
    return {2.5f + 0.5f * (lineWidth - 6), 1.08f, 1};
}

// The alpha argument replaces the colour's own. Passing 0 on the outer vertices and the full
// opacity on the inner ones lets GL interpolate the fade.
void colourVertex(const QColor& colour, float alpha, float x, float y)
{
    glColor4f(colour.redF(), colour.greenF(), colour.blueF(), alpha);
    glVertex2f(x, y);
}

void setLineColour(const QColor& colour)
{
    glColor4f(colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF());
}

// A dashed guide: 5-pixel dashes and gaps.
void drawStippledStrip(std::initializer_list<QPointF> points, float lineWidth, const QColor& colour)
{
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // The points are taken in target coordinates, so a transform left by an earlier stamp or
    // translation must go first.
    glLoadIdentity();
    // The factor 5 stretches each bit of the alternating pattern to five pixels. Bits are read
    // from the lowest, which is 0, so the strip begins with a gap.
    glLineStipple(5, 0xAAAA);
    glEnable(GL_LINE_STIPPLE);
    glLineWidth(lineWidth);
    setLineColour(colour);
    glBegin(GL_LINE_STRIP);
    for (const QPointF& p : points)
        glVertex2d(p.x(), p.y());
    glEnd();
    // Stippling would otherwise carry over to lines drawn later; the line width, blending and
    // disabled texturing do stay as set here.
    glDisable(GL_LINE_STIPPLE);
}

} // namespace

void CGLPrimitives::drawLine(float x1, float y1, float x2, float y2, float lineWidth, QColor colour)
{
    // Without highProfile a narrow line is widened to 2 and its opacity lowered in proportion:
    // width 0.5 at full opacity becomes width 2 at 0.25. The colour is a copy, so the caller's is
    // untouched.
    if (!highProfile && lineWidth > 0 && lineWidth < 2) {
        colour.setAlphaF(colour.alphaF() * lineWidth / 2);
        lineWidth = 2;
    }
    if (lineWidth <= 0)
        return;
    drawThickLine(x1, y1, x2, y2, lineWidth, colour);
}

// A core strip in the colour between two fringe strips that fade to transparent. Below width 3
// the offsets are quantised to eight directions, which needs no square root.
void CGLPrimitives::drawThickLine(float x1, float y1, float x2, float y2, float lineWidth,
                                  const QColor& colour)
{
    const LineProfile profile = lineProfile(lineWidth);
    const float t = profile.core;
    const float R = profile.fringe;
    const float opacity = float(colour.alphaF()) * profile.opacityFactor;
    // (tx, ty) leads from the centre line to the core's edge and (Rx, Ry) from there to the outer
    // edge. (cx, cy) runs along the line and stays zero except for slanted lines of width 3 or
    // more.
    float tx = 0, ty = 0, Rx = 0, Ry = 0, cx = 0, cy = 0;
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const bool thin = lineWidth > 0 && lineWidth <= 1;
    // Testing dx first keeps the division by dx below from meeting zero. A line with no length
    // also ends here, so L is not zero in the last branch. Thin upright and level lines get a hard
    // one-pixel band without a fringe.
    if (std::fabs(dx) < 0.01f) {
        tx = thin ? 0.5f : t;
        Rx = thin ? 0.f : R;
    } else if (std::fabs(dy) < 0.01f) {
        ty = thin ? 0.5f : t;
        Ry = thin ? 0.f : R;
    } else if (lineWidth < 3) {
        // Slopes are rounded to the nearest of the eight directions. Slope 1, for example, takes
        // the offset (-0.7071 t, 0.7071 t), at right angles to the line.
        const float m = dy / dx;
        if (m > -tan22 && m <= tan22) {
            tx = 0.1f * t, ty = t, Rx = 0.6f * R, Ry = R;
        } else if (m > tan22 && m <= tan67) {
            tx = -diagonal * t, ty = diagonal * t, Rx = -diagonal * R, Ry = diagonal * R;
        } else if (m > tan67 || m <= -tan67) {
            tx = t, ty = 0.1f * t, Rx = R, Ry = 0.6f * R;
        } else if (m > -tan67 && m < -tan22) {
            tx = diagonal * t, ty = diagonal * t, Rx = diagonal * R, Ry = diagonal * R;
        }
    } else {
        // (nx, ny) is the unit normal and (cx, cy) the unit vector from the end back to the start.
        // Each end moves out by half a pixel, while the strip below is drawn one pixel further in.
        // From (0, 0) to (30, 40) the start becomes (-0.3, -0.4) and the strip begins at (0.3,
        // 0.4).
        const float L = std::sqrt(dx * dx + dy * dy);
        const float nx = (y1 - y2) / L;
        const float ny = dx / L;
        tx = t * nx, ty = t * ny, Rx = R * nx, Ry = R * ny;
        cx = -dx / L, cy = nx;
        x1 -= 0.5f * dx / L;
        y1 += 0.5f * nx;
        x2 += 0.5f * dx / L;
        y2 -= 0.5f * nx;
    }

    // Vertices alternate between the two ends while stepping across the line, so six triangles
    // form fringe, core and fringe with shared edges.
    glBegin(GL_TRIANGLE_STRIP);
    colourVertex(colour, 0, x1 - tx - Rx - cx, y1 - ty - Ry - cy);
    colourVertex(colour, 0, x2 - tx - Rx + cx, y2 - ty - Ry + cy);
    colourVertex(colour, opacity, x1 - tx - cx, y1 - ty - cy);
    colourVertex(colour, opacity, x2 - tx + cx, y2 - ty + cy);
    colourVertex(colour, opacity, x1 + tx - cx, y1 + ty - cy);
    colourVertex(colour, opacity, x2 + tx + cx, y2 + ty + cy);
    colourVertex(colour, 0, x1 + tx + Rx - cx, y1 + ty + Ry - cy);
    colourVertex(colour, 0, x2 + tx + Rx + cx, y2 + ty + Ry + cy);
    glEnd();
    if (lineWidth < 3)
        return;

    // Caps: from the shortened strip's end out to the line's true end, fading away.
    const float ends[2][3] = {{x1, y1, -1}, {x2, y2, 1}};
    // The sign in the third column turns (cx, cy) inward at both ends. For upright and level lines
    // the offset is zero, so the six points fall on one line and the cap covers nothing.
    for (const auto& end : ends) {
        const float ex = end[0];
        const float ey = end[1];
        const float ox = end[2] * cx;
        const float oy = end[2] * cy;
        glBegin(GL_TRIANGLE_STRIP);
        colourVertex(colour, 0, ex - tx - Rx + ox, ey - ty - Ry + oy);
        colourVertex(colour, 0, ex - tx - Rx, ey - ty - Ry);
        colourVertex(colour, opacity, ex - tx + ox, ey - ty + oy);
        colourVertex(colour, 0, ex + tx + Rx, ey + ty + Ry);
        colourVertex(colour, opacity, ex + tx + ox, ey + ty + oy);
        colourVertex(colour, 0, ex + tx + Rx + ox, ey + ty + Ry + oy);
        glEnd();
    }
}

void CGLPrimitives::drawStippledLine(float x1, float y1, float x2, float y2, float lineWidth,
                                     const QColor& colour)
{
    drawStippledStrip({{x1, y1}, {x2, y2}}, lineWidth, colour);
}

void CGLPrimitives::drawStippledRect(float x1, float y1, float x2, float y2, float lineWidth,
                                     const QColor& colour)
{
    // A line strip does not close itself, so the first corner is repeated.
    drawStippledStrip({{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}}, lineWidth, colour);
}

void CGLPrimitives::drawCircle(float cx, float cy, float radius, float lineWidth,
                               const QColor& colour, int segments)
{
    if (segments <= 0)
        return;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glLineWidth(lineWidth);
    glPushMatrix();
    glTranslatef(cx, cy, 0);
    setLineColour(colour);
    glBegin(GL_LINE_STRIP);
    // The loop includes i == segments to return to the starting point: 4 segments give the angles
    // 0°, 90°, 180°, 270° and 360°.
    for (int i = 0; i <= segments; ++i) {
        const double a = i * 2 * 3.14159265358979323846 / segments;
        glVertex2d(radius * std::cos(a), radius * std::sin(a));
    }
    glEnd();
    glPopMatrix();
}

void CGLPrimitives::drawGradientRect(float x, float y, float w, float h, const QColor& bottomColour,
                                     const QColor& topColour)
{
    if (highProfile)
        glEnable(GL_MULTISAMPLE);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // The separate alpha factors accumulate coverage in the target: 0.5 drawn over 0.5 gives 0.75.
    setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
    setLineColour(bottomColour);
    glVertex2f(x, y + h);
    glVertex2f(x + w, y + h);
    setLineColour(topColour);
    glVertex2f(x + w, y);
    glVertex2f(x, y);
    glEnd();
}

void CGLPrimitives::drawTiledImage(float x, float y, float w, float h, CTexture* texture)
{
    if (texture)
        drawTiledImage(x, y, w, h, texture->glTextureId, texture->width(), texture->height());
}

// Drawn into the window, so the scissor box is in window pixels.
void CGLPrimitives::drawTiledImage(float x, float y, float w, float h, GLuint textureId,
                                   int tileWidth, int tileHeight)
{
    // A tile size of zero would keep the loops below from ever advancing.
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    if (highProfile)
        glEnable(GL_MULTISAMPLE);
    // Without blending the tiles replace what lies beneath them, transparent parts included.
    glDisable(GL_BLEND);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureId);
    glColor4f(1, 1, 1, 1);
    const qreal ratio = widget->devicePixelRatioF();
    const qreal k = ratio > 1 ? ratio : 1;
    glEnable(GL_SCISSOR_TEST);
    // The scissor origin is the window's bottom left, hence the flipped y. In a widget 600 high, y
    // = 100 and h = 200 give 300, or 600 at a pixel ratio of 2.
    glScissor(GLint(x * k), GLint((widget->height() - (y + h)) * k), GLsizei(w * k),
              GLsizei(h * k));
    glBegin(GL_QUADS);
    // Whole tiles are laid from the top left, and the scissor cuts those that overhang: a width of
    // 250 with tiles of 100 takes three columns, the last cut to 50.
    for (float ty = y; ty < y + h; ty += tileHeight) {
        for (float tx = x; tx < x + w; tx += tileWidth) {
            glTexCoord2f(0, 1);
            glVertex2f(tx, ty);
            glTexCoord2f(1, 1);
            glVertex2f(tx + tileWidth, ty);
            glTexCoord2f(1, 0);
            glVertex2f(tx + tileWidth, ty + tileHeight);
            glTexCoord2f(0, 0);
            glVertex2f(tx, ty + tileHeight);
        }
    }
    glEnd();
    glDisable(GL_SCISSOR_TEST);
}

void CGLPrimitives::beginSmoothDrawing()
{
    glDisable(GL_TEXTURE_2D);
    glLoadIdentity();
    glEnable(GL_BLEND);
    enableSmoothing(true);
    setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Passing false leaves line smoothing as it was rather than turning it off.
void CGLPrimitives::enableSmoothing(bool lineSmooth)
{
    if (lineSmooth)
        glEnable(GL_LINE_SMOOTH);
    if (highProfile) {
        glEnable(GL_POLYGON_SMOOTH);
        glEnable(GL_MULTISAMPLE);
    }
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
}
