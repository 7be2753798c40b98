/*
 * Walks the stroke's curve in short samples and lays stamps along the straight piece between each
 * sample and the one before. draw takes the texture, seeds the noise and visits the segments in
 * order; drawSegment samples each of them and stampPiece works out the stamps. m_p,
 * m_previousWidth, m_alpha and m_runningAngle carry the position, width, opacity and angle from
 * one piece to the next, so the order of calls matters. Stamps are collected in m_stamps and drawn
 * together, and an opaque stroke's samples also form the polygon that finishFill erases or paints
 * afterwards.
 */
#include "tools/eraser/CEraserStamper.h"

#include "base/CNoiseRandom.h"
#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "tools/BrushStrokeSupport.h"
#include "tools/CMeshCurve.h"

#include <QtMath>
#include <qgl.h>

#include <cmath>

namespace {

constexpr unsigned kNoiseSeed = 120; // every repaint jitters the stamps alike
constexpr int kPlainSteps = 6;       // samples per segment of an unfilled stroke
constexpr int kFineSteps = 20;       // filled strokes and segments with long handles
constexpr float kMinSpacing = 2.0f;  // screen pixels

} // namespace

CEraserStamper::CEraserStamper(CRenderArea* canvas, CGLPrimitives* target,
                               const CEraserStampSettings& settings)
    : CStrokeStamper(canvas, target), m_settings(settings)
{}

void CEraserStamper::draw(C2DMesh* stroke)
{
    if (stroke->vertices.empty())
        return;
    // Leaving here is possible without endStamping because stamping has not begun yet.
    if (!takeTexture(stroke))
        return;
    m_target->beginStampingBlend(m_texture, m_settings.painting);
    CNoiseRandom::seed(kNoiseSeed);
    if (stroke->vertices.size() == 1) {
        drawSingleStamp(stroke->vertices[0]);
        m_target->endStamping();
        return;
    }

    // Handles give an open curve: a closed stroke shaped by them has no closing segment.
    const CMeshCurve curve(stroke, CanvasView{m_zoom, m_canvas->panX, m_canvas->panY}, false);
    const C2DVertex* first = stroke->vertices[0];
    // Starting at the first vertex gives the first sample a piece of no length instead of one from
    // a leftover position.
    m_p = curve.toScreen(first->x, first->y);
    m_fill.clear();
    m_started = false;
    for (int i = 0; i < curve.segmentCount(); ++i)
        drawSegment(stroke, curve, i);
    m_stamps.draw(m_texture->width(), m_texture->height());
    m_target->endStamping();
    if (stroke->isOpaque)
        finishFill(stroke);
}

void CEraserStamper::drawSingleStamp(const C2DVertex* v)
{
    const CPen* pen = v->pen;
    const float s = singleStampWidth(pen);
    if (s <= 0.0f)
        return;
    const QPointF at = toScreen(v);
    m_stamps.add(at, s * m_correction, pen->angle, stampColour(pen->color.alphaF()));
    m_stamps.draw(m_texture->width(), m_texture->height());
    glColor4f(0, 0, 0, 0);
}

void CEraserStamper::drawSegment(C2DMesh* stroke, const CMeshCurve& curve, int segment)
{
    const int n = stroke->vertexCount();
    const CPen* penA = stroke->vertices[size_t(segment)]->pen;
    // The modulo serves a closing segment: with 4 vertices, segment 3 runs from vertex 3 to (3 +
    // 1) % 4 = 0.
    const CPen* penB = stroke->vertices[size_t((segment + 1) % n)]->pen;
    // Without a pen at the far end, width, angle and opacity stay constant along the segment.
    if (!penB)
        penB = penA;
    int steps = stroke->isOpaque ? kFineSteps : kPlainSteps;
    if (curve.hasLongHandle(segment))
        steps = kFineSteps;
    // Both ends are sampled, so 6 steps make 7 samples. At a joint the sample repeats the previous
    // one, which resets the opacity and width to the vertex's own values without stamping.
    for (int k = 0; k <= steps; ++k) {
        const double t = double(k) / steps;
        const QPointF q = curve.pointAt(segment, t);
        if (stroke->isOpaque)
            m_fill << q;
        if (penA) {
            if (k == 0)
                m_alpha = penA->color.alphaF();
            stampPiece(penA, penB, steps, t, q);
        }
        // Moves on even when the segment has no pen, so that the next segment does not stamp
        // across the gap.
        m_p = q;
    }
}

void CEraserStamper::stampPiece(const CPen* penA, const CPen* penB, int steps, double t,
                                const QPointF& q)
{
    const float w = std::max(0.0f, float(penA->width + (penB->width - penA->width) * t));
    const double angle = blendAngles(penA->angle, penB->angle, t);
    const double previousAngle = m_started ? m_runningAngle : double(penA->angle);
    m_started = true;
    const bool firstSample = t == 0.0;
    if (w <= 0.0f) {
        m_runningAngle = previousAngle;
        m_previousWidth = w;
        return;
    }
    if (firstSample)
        m_previousWidth = w;
    // The minimum also keeps the division below from meeting zero: zoom 1, width 1 and spacement
    // 0.5 give 0.5, which is raised to 2.
    const float spacing = std::max(kMinSpacing, m_zoom * w * penA->spacement);
    const QPointF d = q - m_p;
    // The longer axis distance, not the Euclidean length: diagonal pieces get wider steps.
    const double length = std::max(std::abs(d.x()), std::abs(d.y()));
    // Angle noise added in the loop builds up within this piece only. The next piece restarts from
    // its own blended angle and sees the total as previousAngle.
    m_runningAngle = angle;
    const double count = length / spacing;
    const QPointF step = length > 0 ? d * (spacing / length) : QPointF();
    // Opacity running from 1 to 0.4 over 6 steps changes by -0.1 per piece, or -0.025 per stamp
    // when the count is 4.
    const double alphaStep =
        count > 0 ? (penB->color.alphaF() - penA->color.alphaF()) / steps / count : 0.0;
    const int angleNoise = wholeNoise(penA->noise);
    const int positionNoise = wholeNoise(penA->positionNoise);

    QPointF at = m_p;
    // The count may be fractional: 2.5 gives stamps 0, 1 and 2, the first of them at the start of
    // the piece.
    for (int stamp = 0; stamp < count; ++stamp, at += step) {
        const double f = stamp * 100.0 / count / 100.0;
        const float radius = float(m_previousWidth + (w - m_previousWidth) * f);
        if (radius <= 0.0f)
            break;
        // A tiny but non-zero length still enters the loop once. It leaves here before it changes
        // the opacity or takes any noise.
        if (length < 0.01)
            continue;
        m_alpha = qBound(0.0, m_alpha + alphaStep, 1.0);
        // The first stamp of a piece falls close to the last one of the piece before, and has half
        // the opacity: 0.8 becomes 0.4.
        const double alpha = stamp == 0 ? m_alpha / 2 : m_alpha;
        // Tested after the opacity has advanced, so stamps that come back into view have the right
        // value.
        if (!m_settings.exporting && !m_viewport.contains(int(at.x()), int(at.y()))) {
            // The stamp is not drawn but takes its draws, so the noise of the stamps after it
            // stays the same while the view changes.
            if (angleNoise > 0)
                CNoiseRandom::next();
            if (positionNoise > 0) {
                CNoiseRandom::next();
                CNoiseRandom::next();
            }
            continue;
        }
        if (angleNoise > 0)
            m_runningAngle += CNoiseRandom::next() % angleNoise;
        QPointF offset;
        if (positionNoise > 0) {
            const double ox =
                (CNoiseRandom::next() % positionNoise) - (penA->positionNoise + 1) * 0.5;
            const double oy =
                (CNoiseRandom::next() % positionNoise) - (penA->positionNoise + 1) * 0.5;
            offset = QPointF(ox, oy) * double(m_zoom);
        }
        const float stampAngle = float(blendAngles(previousAngle, m_runningAngle, f));
        m_stamps.add(at + offset, radius * m_zoom * m_correction, stampAngle, stampColour(alpha));
    }
    m_previousWidth = w;
}

QColor CEraserStamper::stampColour(double alpha) const
{
    // Under the erasing blend only the opacity counts; white keeps the texture's own colour.
    QColor colour = m_settings.painting ? m_settings.paintColor : QColor(Qt::white);
    colour.setAlphaF(qBound(0.0, alpha, 1.0));
    return colour;
}

void CEraserStamper::finishFill(C2DMesh* stroke)
{
    if (m_settings.painting) {
        m_target->fillPolygonMasked(m_fill, m_settings.paintColor, false);
        return;
    }
    // Erasing comes first because it uses up the mask that the transparent fill below then lays
    // down again.
    m_target->erasePolygon(m_fill, stroke->fillColor);
    // The shape's mask was used up by the erasing fill: stamps of its later brushes need it.
    if (C2DMesh* shape = m_settings.shape)
        m_target->fillPolygon(m_target->maskPolygon(), QColor(0, 0, 0, 0), shape->hasOpaqueBrush());
}
