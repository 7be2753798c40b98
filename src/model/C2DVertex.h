// One point of a shape: live position, colour, Bezier handles, an optional own pen and one key
// per frame. Also used as a plain value record for render points and screen copies; such copies
// must never be made of a vertex that owns a pen or a handle mesh.
#pragma once

#include "model/C2DKeyFrame.h"
#include "model/C2DPoint.h"

#include <QColor>
#include <QPointF>
#include <QVector>

#include <vector>

class C2DMesh;
class CPen;

class C2DVertex
{
public:
    explicit C2DVertex(C2DMesh* owner = nullptr);
    C2DVertex(float x, float y);
    C2DVertex(const C2DVertex&) = default;
    C2DVertex& operator=(const C2DVertex&) = default;
    virtual ~C2DVertex();

    C2DMesh* owner = nullptr;      // the mesh that made it; null for free vertices
    C2DMesh* handleMesh = nullptr; // two-vertex handle mesh while handles are edited
    QColor color;
    QVector<C2DKeyFrame> keyFrames; // key i belongs to frame i
    float x = 0.0f;
    float y = 0.0f;
    bool k = false;
    bool isControlPointsEditables = false;
    bool brushFrozen = false;
    bool brushFreezeRequested = false;
    QVector<int> frozenStampValues;
    C2DPoint cp1;        // incoming handle
    C2DPoint cp2;        // outgoing handle
    CPen* pen = nullptr; // owned
    bool locked = false;
    float* boundX = nullptr;
    float* boundY = nullptr;

    // Identity and geometry
    int indexInMesh() const;
    QPointF pos() const { return QPointF(x, y); }
    float distanceTo(const C2DVertex* other) const;
    float distanceFromLine(const C2DVertex* p, const C2DVertex* q) const;
    C2DVertex* nearestOf(const std::vector<C2DVertex*>& list) const;
    C2DVertex* sourceVertex() const { return m_sourceVertex; }
    void setSourceVertex(C2DVertex* source) { m_sourceVertex = source; }

    // Bezier handles
    void setControlPointsEditables(bool on);
    void resetHandles(bool editable);
    void setHandlesToPosition(bool first, bool second);
    void straightenSegmentTo(C2DVertex* next);
    void syncHandleVertices();
    void bindPosition(float* px, float* py);
    void syncBoundPosition();
    void releaseHandleMesh(C2DMesh* mesh);
    // Makes the two-vertex handle mesh bound to cp1 and cp2 in the current document (when it has
    // a handle tool), appended to frame 0, keyed like this vertex. A handle mesh in no list is
    // owned by its joined vertex.
    void createHandleMesh();

    // Selection of the handle vertices and their joined vertex
    void selectRelated();
    void deselectRelated();

    // Pens
    void copyPenTo(C2DVertex* target) const;

    // Key frames
    void ensureKeyFrame(int frame, bool hideNew);
    void saveKeyFrame(int frame);
    void loadKeyFrame(int frame);
    bool isHiddenAtFrame(int frame) const;
    void invalidateKeyFrame(int frame);
    void truncateKeyFramesAfter(int frame);
    void copyKeyFrame(int from, int to);
    void writeLiveStateToAllKeyFrames(bool includeHidden);
    void copyKeyFramesFrom(const C2DVertex* source);
    // Places the key of an existing frame at (x, y). The key of a handle vertex's point holds
    // that handle at the frame as well, as storing the pose does: loading the frame would
    // otherwise move the handle back or rewrite the point's key, with no step to undo it.
    void setKeyPosition(int frame, float x, float y);
    // For a point stored without keys: one key of its own position and pen, which every frame
    // repeats.
    void keyAtOwnPosition();

private:
    bool isHandleVertex() const;
    C2DVertex* joinedVertex() const;
    // Stores a key only when it differs: key lists are shared with undo snapshots.
    void storeKey(int frame, const C2DKeyFrame& key);
    void computeSplineHandles(int index);
    // Hides each key of the handle mesh where this point is hidden, the current frame as shown.
    void hideHandlesWhereHidden(int currentFrame);

    C2DVertex* m_sourceVertex = nullptr; // for a render point: the mesh vertex it came from
};
