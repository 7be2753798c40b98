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
    if (!takeTexture(stroke))
        return;
    if (stroke->vertices.size() == 1) {
        drawSingleStamp(stroke);
        return;
    }

    const CMeshCurve curve(stroke, CanvasView{m_zoom, m_canvas->panX, m_canvas->panY});
    const C2DVertex* first = stroke->vertices[0];
    m_p = curve.toScreen(first->x, first->y);
    stroke->addRenderPoint(float(m_p.x()), float(m_p.y()), nullptr);
    const bool masked = !m_settings.ownDrawing && m_settings.maskKept;
    if (masked)
        glEnable(GL_DEPTH_TEST);
    m_target->beginStamping(m_texture);
    CNoiseRandom::seed(kNoiseSeed);
    m_maskBox = m_target->maskPolygon().boundingRect();
    m_fill.clear();
    m_angleStarted = false;
    m_lastStamp = QPointF(-1e9, -1e9);

    for (int i = 0; i < curve.segmentCount(); ++i)
        drawSegment(stroke, curve, i);

    const int n = stroke->vertexCount();
    C2DVertex* last = stroke->vertices.back();
    if (m_settings.freezing && !stroke->isClosed && last->brushFreezeRequested) {
        last->brushFrozen = true;
        last->brushFreezeRequested = false;
        last->frozenStampValues = stroke->vertices[size_t(n - 2)]->frozenStampValues;
    }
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
    C2DVertex* to = stroke->vertices[size_t((segment + 1) % n)];
    const bool recording = m_settings.freezing && from->brushFreezeRequested;
    if (recording)
        from->frozenStampValues.clear();
    const int steps = curve.sampleSteps(segment, kPlainSteps);
    m_segmentStarted = false;
    for (int k = 0; k <= steps; ++k) {
        const double t = double(k) / steps;
        const QPointF q = curve.pointAt(segment, t);
        if (stroke->isOpaque)
            m_fill << q;
        stampPiece(stroke, Piece{from, to, k, steps, t, m_p, q});
        m_p = q;
    }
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
    const bool frozen = from->brushFrozen && !m_settings.freezing;
    const bool culling = !m_settings.exporting && !m_settings.freezing && !from->brushFrozen;
    if (culling && !m_viewport.contains(int(piece.p.x()), int(piece.p.y()))) {
        skipNoise(penA);
        if (m_settings.viewportMode == 1)
            return;
    }
    stroke->addRenderPoint(float(piece.q.x()), float(piece.q.y()), from);

    const double t = piece.t;
    const float w = std::max(0.0f, float(penA->width + (penB->width - penA->width) * t));
    const float angle = float(blendAngles(penA->angle, penB->angle, t));
    float spacing = std::max(kMinSpacing, m_zoom * w * penA->spacement);
    if (!m_segmentStarted) {
        m_alpha = float(penA->color.alphaF());
        m_segmentStarted = true;
    }
    if (!m_angleStarted) {
        m_previousAngle = penA->angle;
        m_angleStarted = true;
    }
    if (w <= 0.0f)
        return;
    if (piece.k == 0)
        m_previousWidth = w;

    const QPointF d = piece.q - piece.p;
    const double length = std::hypot(d.x(), d.y());
    double count = length / spacing;
    if (frozen) {
        const QVector<int>& values = from->frozenStampValues;
        if (piece.k < values.size()) {
            count = values[piece.k];
            if (count > 0)
                spacing = float(length / count);
        } else if (!values.isEmpty()) {
            count = values.last();
        }
    }
    const QPointF step = length > 0 ? d / length * spacing : QPointF(spacing, 0);
    const double stampsBySpacing = length / spacing;
    const float alphaStep =
        stampsBySpacing > 0
            ? float((penB->color.alphaF() - penA->color.alphaF()) / piece.steps / stampsBySpacing)
            : 0.0f;
    const bool attached = !stroke->brushOwners.empty();
    const float stampWidth = m_texture->width() * m_correction;
    const float stampHeight = m_texture->height() * m_correction;
    const int positionNoise = wholeNoise(penA->positionNoise);
    const int angleNoise = wholeNoise(penA->noise);

    m_counted = 0;
    QPointF at = piece.p;
    for (int stamp = 0; stamp < count; ++stamp, at += step) {
        if (stamp > 0 && std::abs(at.y() - m_lastStamp.y()) < m_settings.minDistance &&
            std::abs(at.x() - m_lastStamp.x()) < m_settings.minDistance) {
            skipNoise(penA);
            continue;
        }
        const double f = stamp * 100.0 / count / 100.0;
        const float radius = float(m_previousWidth + (w - m_previousWidth) * f);
        ++m_counted;
        if (radius <= 0.0f)
            break;
        const float scale = m_zoom * radius;
        if (attached && culling) {
            const QRectF box(at.x() - stampWidth * scale / 2, at.y() - stampHeight * scale / 2,
                             stampWidth * scale, stampHeight * scale);
            if (!box.intersects(m_maskBox))
                continue;
        }
        if (std::abs(d.x()) < 0.01 && std::abs(d.y()) < 0.01)
            continue;
        m_alpha = qBound(0.0f, m_alpha + alphaStep, 1.0f);
        QColor colour = penA->color;
        colour.setAlphaF(stamp == 0 ? m_alpha / 2 : m_alpha);

        QPointF noisy = at;
        if (positionNoise > 0) {
            const double scaleNoise = m_zoom * (stroke->noiseScalesWithWidth ? w : 1.0f);
            const double ox =
                (CNoiseRandom::next() % positionNoise) - (penA->positionNoise + 1) * 0.5;
            const double oy =
                (CNoiseRandom::next() % positionNoise) - (penA->positionNoise + 1) * 0.5;
            noisy += QPointF(ox, oy) * scaleNoise;
        }
        float stampAngle = float(blendAngles(m_previousAngle, angle, f));
        if (angleNoise > 0)
            stampAngle += float(CNoiseRandom::next() % angleNoise);
        if (culling && m_settings.viewportMode != 2 &&
            !m_viewport.contains(int(noisy.x()), int(noisy.y()))) {
            m_lastStamp = noisy;
            continue;
        }
        addStamp(penA, noisy, scale * m_correction, stampAngle, colour);
        m_lastStamp = noisy;
    }
    if (m_settings.freezing && from->brushFreezeRequested)
        from->frozenStampValues.append(m_counted);
    m_previousWidth = w;
    m_previousAngle = angle;
}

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
    if (wholeNoise(pen->noise) > 0)
        CNoiseRandom::next();
}
