// Stamps one brush stroke into a render target: texture stamps at regular steps along the
// stroke's curve, width, angle and transparency running from vertex to vertex, rotation and
// position noise from the shared generator, stamp counts recorded or replayed for frozen
// textures, and stamps culled by the viewport, the minimum distance and the shape's mask.
#pragma once

#include "tools/CStrokeStamper.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class CMeshCurve;

struct CBrushStampSettings
{
    float minDistance = 0.5f; // screen pixels between two drawn stamps
    int viewportMode = 0;     // 0 cull stamps, 1 also skip pieces that start outside, 2 no culling
    bool exporting = false;   // no viewport culling at all: tiles are not the widget
    bool freezing = false;    // this repaint records the stamp counts of pending vertices
    bool ownDrawing = true;   // false when a shape draws the stroke inside its outline
    bool maskKept = false;    // the shape left its area as the target's depth mask
};

class CBrushStamper : private CStrokeStamper
{
public:
    CBrushStamper(CRenderArea* canvas, CGLPrimitives* target, const CBrushStampSettings& settings);

    // Draws the stroke; records its sampled points as the stroke's render points.
    void draw(C2DMesh* stroke);

private:
    struct Piece
    {
        C2DVertex* from;
        C2DVertex* to;
        int k;     // sample index in the segment
        int steps; // samples of the segment
        double t;
        QPointF p;
        QPointF q;
    };

    void drawSingleStamp(C2DMesh* stroke);
    void drawSegment(C2DMesh* stroke, const CMeshCurve& curve, int segment);
    // What one piece stamps: how many stamps, how far apart, and the width, angle and
    // transparency step they run to.
    struct PieceStamps
    {
        double count = 0;
        QPointF step;
        QPointF d; // the piece on screen
        float width = 0;
        float angle = 0;
        float alphaStep = 0;
        int positionNoise = 0;
        int angleNoise = 0;
    };

    void stampPiece(C2DMesh* stroke, const Piece& piece);
    // The transparency and the angle a stroke's first piece starts from.
    void startRunningValues(const CPen& pen);
    PieceStamps planStamps(const Piece& piece, const CPen& penA, const CPen& penB, float width,
                           float angle) const;
    // False when the stamps of the piece end here.
    bool placeStamp(const C2DMesh& stroke, const CPen& pen, const PieceStamps& stamps, int stamp,
                    const QPointF& at, bool culling);
    [[nodiscard]] bool stampMeetsMask(const QPointF& at, float scale) const;
    QPointF jittered(const C2DMesh& stroke, const CPen& pen, const PieceStamps& stamps,
                     const QPointF& at) const;
    void addStamp(const CPen* pen, const QPointF& at, float scale, float angle,
                  const QColor& colour);
    void flushStamps();
    void skipNoise(const CPen* pen) const;

    CBrushStampSettings m_settings;
    QRectF m_maskBox;
    float m_previousAngle = 0.0f;
    float m_alpha = 0.0f;
    bool m_angleStarted = false;
    bool m_segmentStarted = false;
    QPointF m_lastStamp;
    int m_counted = 0;
};
