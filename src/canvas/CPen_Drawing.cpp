// How a pen draws one piece of a stroke into a render target: textured stamps along the piece, or
// for a pen without texture a line with round caps, or a trail of soft discs when translucent.
#include "model/CPen.h"

#include "base/CNoiseRandom.h"
#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "canvas/SmoothPointState.h"
#include "model/CLumevoraSettings.h"
#include "model/CTexture.h"

#include <QtMath>
#include <qgl.h>

#include <array>
#include <cmath>

namespace {

// Turns one piece of a stroke into GL calls by one of three routes, chosen from the texture and
// the opacity. CPen::drawSegment drops pieces outside the canvas, works out width and opacity at
// both ends from t0 and t1, then hands a textured piece to stampLine and a translucent or
// forced-soft one to drawSoftSegment, which feeds drawDiscTrail; an opaque piece it draws itself.
// Stamping keeps state between calls: the last stamp position and the random sequence run on from
// piece to piece, so the result depends on the order in which pieces are drawn.
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr float kPenStampFactor = 1.5f;
constexpr float kSpacingUnit = 0.125f; // spacement is in eighths of a document pixel
// Lower limit for the gap between stamps. A spacement of 0 would otherwise give a step below
// kMinStep, and stampLine would place nothing.
constexpr float kMinSpacing = 0.01f;
constexpr float kMinStep = 0.005f;
constexpr float kRoundCapsFrom = 4.0f; // line widths in screen pixels
constexpr float kDiscCapsFrom = 64.0f;
constexpr float kSoftWidthConstant = 50.0f;

// Overlapping stamps add up: a translucent stamp is made fainter so that the stroke shows about
// the opacity asked for.
float compensateOverlap(float a)
{
    // An opacity of 0.5 becomes 0.5 / (0.5 * 20) = 0.05, while 0.95 stays 0.95. Above that the
    // result can pass 1 (0.98 gives 2.45), so stampLine clamps it for each stamp. An opacity of 1
    // skips the division, which would be by zero.
    if (a < 1.0f)
        a = a / ((1.0f - a) * 20.0f);
    return std::max(0.0f, a);
}

QColor withOpacity(const QColor& rgb, float opacity)
{
    QColor c = rgb;
    c.setAlphaF(qBound(0.0, double(opacity), 1.0));
    return c;
}

void setGLColor(const QColor& c)
{
    glColor4f(float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF()));
}

void drawDisc(CGLPrimitives* target, double x, double y, float diameter, const QColor& colour,
              bool outline)
{
    // The identity replaces the current transform, so x and y are not moved or scaled by it; the
    // push and pop give it back to the caller.
    glPushMatrix();
    glLoadIdentity();
    glTranslated(x, y, 0.0);
    glScalef(diameter, diameter, 1.0f);
    setGLColor(colour);
    if (outline) {
        glLineWidth(1.0f);
        glCallList(target->circleOutlineList());
    } else {
        glCallList(target->discList());
    }
    glPopMatrix();
}

const std::array<QPointF, 11>& unitCircle10()
{
    // Eleven points 36 degrees apart: the last falls on the first again, which closes the triangle
    // fan drawn around them. Built once, on first use.
    static const std::array<QPointF, 11> points = [] {
        std::array<QPointF, 11> p;
        for (int i = 0; i <= 10; ++i)
            p[size_t(i)] = QPointF(std::cos(i * M_PI / 5.0), std::sin(i * M_PI / 5.0));
        return p;
    }();
    return points;
}

// A piece that is not drawn still takes its draws, so the stamps after it jitter alike at every
// repaint.
void consumeSkippedNoise(const CPen& pen)
{
    if (pen.noise > 0.0f)
        CNoiseRandom::next();
    if (pen.positionNoise > 0.0f) {
        CNoiseRandom::next();
        CNoiseRandom::next();
    }
}

// A stamp's jitter: its rotation noise in degrees and its position noise in screen pixels
// (zoomed when zoom is not 0). A fractional amplitude still takes its draws, so every stamp
// after it jitters alike.
struct StampJitter
{
    float angle = 0.0f;
    QPointF offset;
};

StampJitter drawStampJitter(const CPen& pen, float zoom)
{
    StampJitter jitter;
    if (pen.noise > 0.0f) {
        // The order and number of draws here must match consumeSkippedNoise: one for the angle,
        // then two for the position. A noise of 0.5 uses up its draw but turns nothing, since
        // int(0.5) is 0 and cannot be a divisor.
        const auto draw = CNoiseRandom::next();
        if (int(pen.noise) > 0)
            jitter.angle = float(draw % int(pen.noise));
    }
    if (pen.positionNoise > 0.0f) {
        const auto drawX = CNoiseRandom::next();
        const auto drawY = CNoiseRandom::next();
        // With a positionNoise of 8, a remainder of 0 gives (0 + 1 - 4) * 0.25 = -0.75 and a
        // remainder of 7 gives 1, before zooming.
        const int range = int(pen.positionNoise);
        if (range > 0)
            jitter.offset = QPointF(((drawX % range) + 1 - pen.positionNoise / 2.0) * 0.25,
                                    ((drawY % range) + 1 - pen.positionNoise / 2.0) * 0.25);
        if (zoom != 0.0f)
            jitter.offset *= zoom;
    }
    return jitter;
}

// Whether a stamp is drawn, and whether it counts, after the last one placed: a pass that
// counts or records stamps skips only one on the same pixel, and still counts it; a free pass
// also skips one nearer than half a step in a straight line.
struct StampChoice
{
    bool drawn = true;
    bool counted = true;
};

StampChoice chooseStamp(float x, float y, float lastX, float lastY, double step, bool counting)
{
    const bool sameX = int(x) == int(lastX);
    const bool sameY = int(y) == int(lastY);
    if (counting)
        return {!(sameX && sameY), true};
    // With a step of 4, a stamp at (11.5, 5) after one at (10, 5) shares its row and is only 1.5
    // away, less than 2, so it is left out. When both coordinates differ, the distance is not
    // tested.
    if ((sameX && sameY) || (sameX != sameY && std::hypot(x - lastX, y - lastY) < step / 2))
        return {false, false};
    return {};
}

} // namespace

// t0 and t1 say how far the two ends of the piece lie along the change from this pen to endPen, 0
// being this pen. Returns the number of stamps counted; the untextured routes and skipped pieces
// return 0.
int CPen::drawSegment(CRenderArea* owner, CGLPrimitives* target, double x1, double y1, double x2,
                      double y2, const QColor& startColor, const QColor& endColor, CPen* stylePen,
                      CPen* endPen, float t0, float t1, const QColor& fillColor, void* unused,
                      bool forceSoft, int softMode, int stampCount)
{
    Q_UNUSED(fillColor)
    Q_UNUSED(unused)
    canvas = owner;
    const bool freezing = owner->freezeTexturesPass;
    // Only a piece with both ends beyond the same edge is dropped, so one that crosses the canvas
    // from outside to outside is kept. Exporting, freezing and passes with a given stamp count
    // need every piece and skip this test.
    if (!owner->exportMode && !freezing && stampCount <= 0) {
        const double w = owner->width();
        const double h = owner->height();
        if ((x1 <= 0 && x2 <= 0) || (y1 <= 0 && y2 <= 0) || (x1 > w && x2 > w) ||
            (y1 > h && y2 > h)) {
            consumeSkippedNoise(*this);
            return 0;
        }
    }
    const float zoom = owner->zoom;
    const float W = width;

    if (stylePen && stylePen->texture) {
        // Without an end pen a textured stroke tapers to nothing: a width of 8 at t0 = 0.25 gives
        // 8 + (0 - 8) * 0.25 = 6.
        const float E = endPen ? endPen->width : 0.0f;
        const float w0 = W + (E - W) * t0;
        const float w1 = W + (E - W) * t1;
        if (w0 < 0.0f) {
            consumeSkippedNoise(*this);
            return 0;
        }
        const float S = float(stylePen->color.alphaF());
        const float K = float(endColor.alphaF());
        const float alpha = float(qDegreesToRadians(double(stylePen->angle)));
        const float beta =
            float(qDegreesToRadians(double(endPen ? endPen->angle : stylePen->angle)));
        // Blends the two angles as directions rather than as numbers, so halfway between 350 and
        // 10 degrees is 0 and not 180. The angle at t0 serves for the whole piece.
        const double theta = std::atan2((1 - t0) * std::sin(alpha) + t0 * std::sin(beta),
                                        (1 - t0) * std::cos(alpha) + t0 * std::cos(beta)) *
                             kRadiansToDegrees;
        const float textureWidth = float(std::max(1, stylePen->texture->width()));
        // A width of 10 at zoom 2 with a texture 60 pixels wide gives 2 * 10 * 1.5 / 60 = 0.5, a
        // stamp 30 screen pixels wide.
        const float s0 = zoom * w0 * kPenStampFactor / textureWidth;
        const float s1 = zoom * w1 * kPenStampFactor / textureWidth;
        const float spacing = kSpacingUnit * stylePen->spacement * zoom;
        // stampLine takes its colour from the member, so the start colour is lent to it for the
        // call and the pen's own put back afterwards.
        const QColor saved = color;
        color = startColor;
        const int count =
            stampLine(target, x1, y1, x2, y2, w0, w1, s0, s1, spacing, S + (K - S) * t0,
                      S + (K - S) * t1, float(theta), float(theta), stylePen->isFlippedHorizontally,
                      stylePen->isFlippedVertically, freezing ? -1 : stampCount);
        color = saved;
        return count;
    }

    const float A = float(startColor.alphaF());
    // Unlike the textured route, a missing end pen here means constant width and opacity.
    const float E = endPen ? endPen->width : W;
    const float B = endPen ? float(endColor.alphaF()) : A;
    if (A < 1.0f || forceSoft) {
        drawSoftSegment(target, W + (E - W) * t0, W + (E - W) * t1, kSoftWidthConstant,
                        withOpacity(startColor, A + (B - A) * t0),
                        withOpacity(startColor, A + (B - A) * t1), zoom, softMode, x1, y1, x2, y2);
        return 0;
    }
    // The line gets the width of its starting end throughout, so a taper shows as a change from
    // one piece to the next.
    const float p = (W + (E - W) * t0) * zoom;
    if (p <= 0.0f)
        return 0;
    const QColor opaqueColor = withOpacity(startColor, A);
    // Lines thinner than 4 screen pixels get no caps. Up to 64 the caps are smooth GL points, and
    // beyond that discs.
    if (p >= kRoundCapsFrom && p <= kDiscCapsFrom) {
        applySmoothPointState();
        glPointSize(p);
        setGLColor(opaqueColor);
        glBegin(GL_POINTS);
        glVertex2d(x1, y1);
        glVertex2d(x2, y2);
        glEnd();
    } else if (p > kDiscCapsFrom) {
        applySmoothPointState();
        for (const QPointF end : {QPointF(x2, y2), QPointF(x1, y1)}) {
            // The filled disc is slightly smaller than the line is wide, and a half-opaque outline
            // at full width softens its edge.
            drawDisc(target, end.x(), end.y(), p - 0.8f, opaqueColor, false);
            drawDisc(target, end.x(), end.y(), p, withOpacity(opaqueColor, A * 0.5f), true);
        }
    }
    target->drawLine(float(x1), float(y1), float(x2), float(y2), p, opaqueColor);
    return 0;
}

// Walks from the first end to the second, blending scale, opacity and angle on the way. A positive
// count fixes the number of stamps, 0 spaces them by spacing, and a negative count also spaces
// them but counts those not drawn.
int CPen::stampLine(CGLPrimitives* target, double x1, double y1, double x2, double y2, float w0,
                    float w1, float s0, float s1, float spacing, float a0, float a1, float angle0,
                    float angle1, bool flipHorizontally, bool flipVertically, int count)
{
    spacing = std::max(spacing, kMinSpacing);
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double m = std::max(std::abs(dx), std::abs(dy));
    const double len = std::sqrt(dx * dx + dy * dy);
    // A piece of no length would divide by zero below. It leaves before beginStamping, so no
    // stamping pass stays open.
    if (m == 0.0) {
        consumeSkippedNoise(*this);
        return 0;
    }
    const bool freezing = count < 0;
    if (freezing)
        count = 0;
    const double ux = dx / m;
    const double uy = dy / m;
    // u runs along the longer axis, so the spacing is converted to it. For dx = 30, dy = 40 and a
    // spacing of 5, m is 40 and len 50, the step is 4, and each stamp moves by (3, 4), which is 5
    // along the line.
    double step = std::max(double(spacing) * m / len, double(kMinSpacing));
    a0 = compensateOverlap(a0);
    a1 = compensateOverlap(a1);

    target->beginStamping(texture);
    const float textureWidth = float(texture->width());
    const float textureHeight = float(texture->height());
    // A hairline whose stamp still covers more than 2 screen pixels is stamped at every quarter of
    // the stamp's width, at half opacity.
    if ((w0 <= 1.0f || w1 <= 1.0f) && textureWidth * s0 > 2.0f) {
        step = textureWidth * s0 * 0.25;
        a0 *= 0.5f;
        a1 *= 0.5f;
    }
    const bool countMode = count > 0;
    if (countMode && !(canvas && canvas->freezeTexturesPass))
        step = len / count;

    const float zoom = canvas ? canvas->zoom : 1.0f;
    int placed = 0;
    double x = x1;
    double y = y1;
    for (double u = 0.0; (countMode ? u < count : u < m) && step > kMinStep;) {
        const double f = (100.0 * u / m) / 100.0;
        const float scale = float(s0 + (s1 - s0) * f);
        const float opacity = qBound(0.0f, float(a0 + (a1 - a0) * f), 1.0f);
        const StampJitter jitter = drawStampJitter(*this, canvas ? zoom : 0.0f);
        const float angle = float(angle0 + (angle1 - angle0) * u / m) + jitter.angle;
        const float px = float(x + jitter.offset.x());
        const float py = float(y + jitter.offset.y());
        const StampChoice choice =
            chooseStamp(px, py, lastStampX, lastStampY, step, countMode || freezing);
        if (choice.drawn) {
            const QColor stampColor = withOpacity(color, opacity);
            if (flipHorizontally || flipVertically)
                target->drawStamp(px, py, texture->glTextureId, int(textureWidth),
                                  int(textureHeight), stampColor, scale, angle, flipHorizontally,
                                  flipVertically);
            else
                target->stamp(px, py, stampColor, scale, angle, true);
        }
        if (choice.counted)
            ++placed;
        // Kept in the pen after the call, so the first stamp of the next piece is compared with
        // the last position of this one.
        lastStampX = px;
        lastStampY = py;
        x += ux * step;
        y += uy * step;
        u += countMode ? 1.0 : step;
    }
    target->endStamping();
    return placed;
}

void CPen::drawSoftSegment(CGLPrimitives* target, float w0, float w1, float constant,
                           const QColor& colour0, const QColor& colour1, float zoom, int softMode,
                           double x1, double y1, double x2, double y2)
{
    Q_UNUSED(softMode)
    float opacity0 = float(colour0.alphaF());
    float opacity1 = float(colour1.alphaF());
    const bool highProfile = !CLumevoraSettings::isLowProfileRendering();
    // In the low profile a width under 1 is traded for opacity: 0.5 wide at opacity 0.6 becomes
    // 1.1 wide at 0.3. Other widths just grow by 0.1.
    auto widen = [highProfile](float& w, float& opacity) {
        if (!highProfile && w > 0.0f && w < 1.0f) {
            opacity *= w;
            w = 1.1f;
        } else {
            w += 0.1f;
        }
    };
    widen(w0, opacity0);
    widen(w1, opacity1);
    const float d = w0 / constant * zoom;
    if (d <= 0.0f)
        return;
    // Discs lie about 8 percent of the line's screen width apart, but never closer than 0.3: a
    // widened width of 10 at zoom 5 gives d = 1 and a step of 4.
    const float step = d <= 0.02f ? 0.3f : std::max(0.3f, 4.0f * d);
    // Like compensateOverlap, but stops at 0.9, so even a forced-soft opaque stroke keeps slightly
    // translucent discs.
    auto soften = [](float a) {
        if (a >= 1.0f)
            return 0.9f;
        a = a / ((1.0f - a) * 20.0f);
        return a >= 1.0f ? 0.9f : a;
    };
    drawDiscTrail(target, x1, y1, x2, y2, colour0, zoom * w0, zoom * w1, step, soften(opacity0));
}

void CPen::drawDiscTrail(CGLPrimitives* target, double x1, double y1, double x2, double y2,
                         const QColor& colour, float d0, float d1, float step, float centreAlpha)
{
    Q_UNUSED(target)
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double m = std::max(std::abs(dx), std::abs(dy));
    if (d0 <= 0.0f || centreAlpha <= 0.0f || step <= 0.0f || m <= 0.0)
        return;
    applySmoothPointState();
    const auto& rim = unitCircle10();
    double x = x1;
    double y = y1;
    // t runs one step ahead of the disc's position: with m = 10 and a step of 4, t is 4, 8 and 12
    // while the discs sit at 0, 4 and 8.
    for (double t = step; t < m + step; t += step) {
        const float d = float(d0 + (d1 - d0) * (100.0 * t / (m + step)) / 100.0);
        // The width changes linearly from a positive d0, so once it reaches zero it stays there;
        // not moving x and y on has no effect.
        if (d <= 0.0f)
            continue;
        // Slightly more than half the width, since the rim fades to an eighth of the centre's
        // opacity: a width of 19 gives a radius of 10.
        const double r = d / 1.9;
        glBegin(GL_TRIANGLE_FAN);
        glColor4f(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), centreAlpha);
        glVertex2d(x, y);
        glColor4f(float(colour.redF()), float(colour.greenF()), float(colour.blueF()),
                  centreAlpha / 8.0f);
        for (const QPointF& p : rim)
            glVertex2d(x + p.x() * r, y + p.y() * r);
        glEnd();
        x += dx / m * step;
        y += dy / m * step;
    }
}
