/*
 * Paints a brush stroke as textured stamps along its smooth curve. draw() cuts each segment into
 * short pieces; for each piece stampPiece() blends the two end pens, planStamps() sets number and
 * spacing, and placeStamp() decides on every single stamp. Accepted stamps are queued and drawn
 * together at the end. Width, angle, alpha and the last stamp's place run on in members, so the
 * pieces must come in stroke order. While freezing, the stamp counts are stored in the vertices,
 * and later repaints replay them.
 */
#include "tools/brush/CBrushStamper.h"

#include "base/CNoiseRandom.h"
#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "tools/BrushStrokeSupport.h"
#include "tools/CMeshCurve.h"

#include <QLineF>
#include <QtMath>
#include <qgl.h>

#include <cmath>

namespace {

constexpr unsigned kNoiseSeed = 120; // every repaint jitters the stamps alike
constexpr int kPlainSteps = 10;      // samples per segment
constexpr float kMinSpacing = 0.1f;

// A vertex without a pen takes the fallback, so a segment ending there keeps the width, angle and
// colour of its first pen.
const CPen* penOf(const C2DVertex* v, const CPen* fallback)
{
    return v->pen ? v->pen : fallback;
}

} // namespace

CBrushStamper::CBrushStamper(CRenderArea* canvas, CGLPrimitives* target,
                             const CBrushStampSettings& settings)
    : CStrokeStamper(canvas, target), m_settings(settings)
{}

void CBrushStamper::draw(C2DMesh* stroke)
{
    stroke->clearRenderPoints();
    if (stroke->isHidden || stroke->vertices.empty())
        return;
    // Everything below reads m_texture without testing it, so a stroke without a texture ends
    // here.
    if (!takeTexture(stroke))
        return;
    if (stroke->vertices.size() == 1) {
        drawSingleStamp(stroke);
        return;
    }

    const CMeshCurve curve(stroke, CanvasView{m_zoom, m_canvas->panX, m_canvas->panY});
    const C2DVertex* first = stroke->vertices[0];
    // m_p is the end of the previous piece; it starts at the first vertex, which makes the very
    // first piece start there.
    m_p = curve.toScreen(first->x, first->y);
    stroke->addRenderPoint(float(m_p.x()), float(m_p.y()), nullptr);
    const bool masked = !m_settings.ownDrawing && m_settings.maskKept;
    if (masked)
        glEnable(GL_DEPTH_TEST);
    m_target->beginStamping(m_texture);
    // Seeding for each stroke also keeps its jitter independent of the strokes drawn before it.
    CNoiseRandom::seed(kNoiseSeed);
    m_maskBox = m_target->maskPolygon().boundingRect();
    m_fill.clear();
    m_angleStarted = false;
    // Far away, so that a stamp tested before any has been placed cannot count as too close.
    m_lastStamp = QPointF(-1e9, -1e9);

    for (int i = 0; i < curve.segmentCount(); ++i)
        drawSegment(stroke, curve, i);

    const int n = stroke->vertexCount();
    C2DVertex* last = stroke->vertices.back();
    // The last vertex of an open stroke starts no segment, so drawSegment() never freezes it. It
    // takes over the counts of the vertex before it, which is why this comes after the loop. Index
    // n - 2 exists because single points were handled above.
    if (m_settings.freezing && !stroke->isClosed && last->brushFreezeRequested) {
        last->brushFrozen = true;
        last->brushFreezeRequested = false;
        last->frozenStampValues = stroke->vertices[size_t(n - 2)]->frozenStampValues;
    }
    // The queue must be drawn between beginStamping() and endStamping().
    flushStamps();
    m_target->endStamping();
    if (stroke->isOpaque)
        m_target->fillPolygonMasked(m_fill, stroke->fillColor, !m_settings.ownDrawing);
    if (masked)
        glDisable(GL_DEPTH_TEST);
}

void CBrushStamper::drawSingleStamp(C2DMesh* stroke)
{
    const C2DVertex* v = stroke->vertices[0];
    const CPen* pen = v->pen;
    const float s = singleStampWidth(pen);
    if (s <= 0.0f)
        return;
    const QPointF at = toScreen(v);
    m_target->drawStamp(float(at.x()), float(at.y()), m_texture->glTextureId, m_texture->width(),
                        m_texture->height(), pen->color, s * m_correction, pen->angle,
                        pen->isFlippedHorizontally, pen->isFlippedVertically);
    glColor4f(0, 0, 0, 0);
}

void CBrushStamper::drawSegment(C2DMesh* stroke, const CMeshCurve& curve, int segment)
{
    const int n = stroke->vertexCount();
    C2DVertex* from = stroke->vertices[size_t(segment)];
    // The modulo leads the closing segment back to vertex 0: with 4 vertices, segment 3 runs from
    // vertex 3 to vertex 0.
    C2DVertex* to = stroke->vertices[size_t((segment + 1) % n)];
    const bool recording = m_settings.freezing && from->brushFreezeRequested;
    // Counts are appended piece by piece, so those of an earlier freeze must go first.
    if (recording)
        from->frozenStampValues.clear();
    const int steps = curve.sampleSteps(segment, kPlainSteps);
    m_segmentStarted = false;
    // Both ends are included, so 10 steps give 11 pieces. The first usually has no length, since
    // it runs from the end of the last segment to the start of this one.
    for (int k = 0; k <= steps; ++k) {
        const double t = double(k) / steps;
        const QPointF q = curve.pointAt(segment, t);
        if (stroke->isOpaque)
            m_fill << q;
        stampPiece(stroke, Piece{from, to, k, steps, t, m_p, q});
        m_p = q;
    }
    // Changed only after the last piece, because stampPiece() still reads the request to know that
    // it has to record.
    if (recording) {
        from->brushFrozen = true;
        from->brushFreezeRequested = false;
    }
}

void CBrushStamper::stampPiece(C2DMesh* stroke, const Piece& piece)
{
    C2DVertex* from = piece.from;
    const CPen* penA = from->pen;
    const CPen* penB = penOf(piece.to, penA);
    if (!penA)
        return;
    // Freezing turns culling off so that pieces outside the viewport get their counts recorded
    // too; a frozen stroke and an export are likewise stamped in full.
    const bool culling = !m_settings.exporting && !m_settings.freezing && !from->brushFrozen;
    if (culling && !m_viewport.contains(int(piece.p.x()), int(piece.p.y()))) {
        skipNoise(penA);
        // Mode 1 drops the whole piece when its start is out of view; the other modes go on to the
        // single stamps.
        if (m_settings.viewportMode == 1)
            return;
    }
    // Added before the width is tested, so a piece of zero width still belongs to the stroke's
    // outline.
    stroke->addRenderPoint(float(piece.q.x()), float(piece.q.y()), from);

    // Linear between the pens: widths 4 and 8 at t = 0.25 give 5.
    const float w = std::max(0.0f, float(penA->width + (penB->width - penA->width) * piece.t));
    const float angle = float(blendAngles(penA->angle, penB->angle, piece.t));
    startRunningValues(*penA);
    if (w <= 0.0f)
        return;
    // A segment starts at its own pen's width instead of the last width of the segment before.
    if (piece.k == 0)
        m_previousWidth = w;

    const PieceStamps stamps = planStamps(piece, *penA, *penB, w, angle);
    m_counted = 0;
    QPointF at = piece.p;
    for (int stamp = 0; stamp < stamps.count; ++stamp, at += stamps.step)
        if (!placeStamp(*stroke, *penA, stamps, stamp, at, culling))
            break;
    if (m_settings.freezing && from->brushFreezeRequested)
        from->frozenStampValues.append(m_counted);
    m_previousWidth = w;
    m_previousAngle = angle;
}

// Alpha restarts from the pen at each segment, while the angle is taken from a pen only once per
// stroke and then runs on from piece to piece.
void CBrushStamper::startRunningValues(const CPen& pen)
{
    if (!m_segmentStarted) {
        m_alpha = float(pen.color.alphaF());
        m_segmentStarted = true;
    }
    if (!m_angleStarted) {
        m_previousAngle = pen.angle;
        m_angleStarted = true;
    }
}

CBrushStamper::PieceStamps CBrushStamper::planStamps(const Piece& piece, const CPen& penA,
                                                     const CPen& penB, float width,
                                                     float angle) const
{
    PieceStamps stamps;
    stamps.width = width;
    stamps.angle = angle;
    stamps.d = piece.q - piece.p;
    const double length = std::hypot(stamps.d.x(), stamps.d.y());
    // At zoom 2, width 3 and spacement 0.5 the stamps lie 3 pixels apart, so a piece 12 pixels
    // long gets 4. The lower bound keeps a tiny width or spacement from dividing by zero or asking
    // for a flood of stamps.
    float spacing = std::max(kMinSpacing, m_zoom * width * penA.spacement);
    stamps.count = length / spacing;
    // A frozen texture replays the stamp counts recorded for it, spread over the piece.
    if (piece.from->brushFrozen && !m_settings.freezing) {
        const QVector<int>& values = piece.from->frozenStampValues;
        if (piece.k < values.size()) {
            stamps.count = values[piece.k];
            // The recorded number is spread over the piece's present length, so the stroke keeps
            // its stamps when the zoom changes; a count of 0 keeps the spacing worked out above.
            if (stamps.count > 0)
                spacing = float(length / stamps.count);
        } else if (!values.isEmpty()) {
            stamps.count = values.last();
        }
    }
    // A piece without length has no direction, and dividing by it would give NaN.
    stamps.step = length > 0 ? stamps.d / length * spacing : QPointF(spacing, 0);
    const double stampsBySpacing = length / spacing;
    // The alpha change of the segment is shared out over its pieces and their stamps: from 1.0 to
    // 0.5 in 10 steps with 4 stamps each makes -0.0125 a stamp.
    stamps.alphaStep =
        stampsBySpacing > 0
            ? float((penB.color.alphaF() - penA.color.alphaF()) / piece.steps / stampsBySpacing)
            : 0.0f;
    stamps.positionNoise = wholeNoise(penA.positionNoise);
    stamps.angleNoise = wholeNoise(penA.noise);
    return stamps;
}

// Returns false to end the piece and true to go on, also when this stamp itself is left out.
bool CBrushStamper::placeStamp(const C2DMesh& stroke, const CPen& pen, const PieceStamps& stamps,
                               int stamp, const QPointF& at, bool culling)
{
    // A stamp is too close only if it is near the last one on both axes. The first stamp of a
    // piece is exempt.
    if (stamp > 0 && std::abs(at.y() - m_lastStamp.y()) < m_settings.minDistance &&
        std::abs(at.x() - m_lastStamp.x()) < m_settings.minDistance) {
        skipNoise(&pen);
        return true;
    }
    // The share of the piece already covered: stamp 1 of 4 gives 0.25, so a width growing from 10
    // to 12 is 10.5 there.
    const double f = stamp * 100.0 / stamps.count / 100.0;
    const float radius = float(m_previousWidth + (stamps.width - m_previousWidth) * f);
    ++m_counted;
    if (radius <= 0.0f)
        return false;
    const float scale = m_zoom * radius;
    if (!stroke.brushOwners.empty() && culling && !stampMeetsMask(at, scale))
        return true;
    if (std::abs(stamps.d.x()) < 0.01 && std::abs(stamps.d.y()) < 0.01)
        return true;
    m_alpha = qBound(0.0f, m_alpha + stamps.alphaStep, 1.0f);
    QColor colour = pen.color;
    // The first stamp lies where the previous piece ended and gets half the alpha; m_alpha itself
    // is not halved, so the following stamps go on from the full value.
    colour.setAlphaF(stamp == 0 ? m_alpha / 2 : m_alpha);

    const QPointF noisy = jittered(stroke, pen, stamps, at);
    float stampAngle = float(blendAngles(m_previousAngle, stamps.angle, f));
    if (stamps.angleNoise > 0)
        stampAngle += float(CNoiseRandom::next() % stamps.angleNoise);
    if (culling && m_settings.viewportMode != 2 &&
        !m_viewport.contains(int(noisy.x()), int(noisy.y()))) {
        // Remembered although it is not drawn, so the distance test of the next stamp comes out as
        // if it were.
        m_lastStamp = noisy;
        return true;
    }
    addStamp(&pen, noisy, scale * m_correction, stampAngle, colour);
    m_lastStamp = noisy;
    return true;
}

// A stamp of a stroke drawn by a shape counts only where its box reaches the shape's mask.
bool CBrushStamper::stampMeetsMask(const QPointF& at, float scale) const
{
    // The box has the size addStamp() will use, correction included, but it is tested without
    // rotation and before the jitter.
    const float stampWidth = m_texture->width() * m_correction;
    const float stampHeight = m_texture->height() * m_correction;
    const QRectF box(at.x() - stampWidth * scale / 2, at.y() - stampHeight * scale / 2,
                     stampWidth * scale, stampHeight * scale);
    return box.intersects(m_maskBox);
}

// The stamp's place moved by the pen's position noise, zoomed and, where the stroke asks,
// scaled by the piece's width.
QPointF CBrushStamper::jittered(const C2DMesh& stroke, const CPen& pen, const PieceStamps& stamps,
                                const QPointF& at) const
{
    // No numbers are drawn in this case; skipNoise() makes the same test and must stay in step
    // with it.
    if (stamps.positionNoise <= 0)
        return at;
    const double scaleNoise = m_zoom * (stroke.noiseScalesWithWidth ? stamps.width : 1.0f);
    const double ox = (CNoiseRandom::next() % stamps.positionNoise) - (pen.positionNoise + 1) * 0.5;
    const double oy = (CNoiseRandom::next() % stamps.positionNoise) - (pen.positionNoise + 1) * 0.5;
    return at + QPointF(ox, oy) * scaleNoise;
}

// Only queues the stamp; nothing reaches the target before flushStamps().
void CBrushStamper::addStamp(const CPen* pen, const QPointF& at, float scale, float angle,
                             const QColor& colour)
{
    m_stamps.add(at, scale, angle, colour, pen->isFlippedHorizontally, pen->isFlippedVertically);
}

void CBrushStamper::flushStamps()
{
    m_stamps.draw(m_texture->width(), m_texture->height());
}

void CBrushStamper::skipNoise(const CPen* pen) const
{
    // A stamp that is not drawn still takes its draws, so the stamps after it jitter alike at
    // every repaint.
    if (wholeNoise(pen->positionNoise) > 0) {
        CNoiseRandom::next();
        CNoiseRandom::next();
    }
    // One number for the angle, matching the single draw in placeStamp().
    if (wholeNoise(pen->noise) > 0)
        CNoiseRandom::next();
}
