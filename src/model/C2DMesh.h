// One shape: an ordered list of vertices joined by cubic Bezier segments, open or closed, with
// fill and contour colours and the tool that draws it. The same class holds a brush stroke, the
// two-vertex handle mesh of a vertex, a group, the selection and temporary working lists; only
// vertices whose owner is this mesh belong to it.
#pragma once

#include "model/C2DPoint.h"
#include "model/C2DVertex.h"

#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QString>

#include <vector>

class CCubicArray;
class CMeshList;
class CPen;
class QDataStream;
class IMeshTool;

// What an interpolation over a frame range did: keys written, and whether the document's
// key-frame markers guided it (otherwise the poses were found in the keys themselves).
struct CInterpolationResult
{
    int count = 0;
    bool keyframed = false;
};

class C2DMesh
{
public:
    explicit C2DMesh(IMeshTool* tool);
    C2DMesh(const C2DMesh&) = delete;
    C2DMesh& operator=(const C2DMesh&) = delete;
    virtual ~C2DMesh();

    QString name; // group name
    CMeshList* documentMeshes = nullptr;
    bool isHidden = false; // absent at the current frame
    bool isOpaque = true;  // filled
    bool isClosed = false;
    bool overlayDrawn = false; // set by the edit overlay during the last repaint
    bool brushCorrection = true;
    bool hasEditableControlPoints = false;
    std::vector<C2DVertex*> vertices;
    IMeshTool* tool = nullptr; // null for groups, the selection and working meshes
    QColor fillColor;
    // The fill opacity the last load or store of a frame of this shape put on screen, and that
    // frame: while the fill still shows it, storing the frame keeps each point's own opacity
    // (the points of joined shapes may hold several on one frame).
    int fillAlphaFrame = -1;
    float fillAlphaShown = 0.0f;
    QColor foregroundColor;
    int noiseScalesWithWidth = 1;
    int listIndex = -1;            // position in the document list when appended
    int kind = 0;                  // id of the tool that made the mesh
    QJsonArray brushesJson;        // old JSON documents: brushes until bound
    std::vector<int> brushIndexes; // document file: brush positions until bound
    QHash<QString, int> pendingProperties;
    std::vector<C2DMesh*> handleMeshes;
    std::vector<C2DMesh*> brushes;
    std::vector<C2DMesh*> brushOwners;
    int m_growingEnd = 0; // 0: strokes grow after the last vertex, 1: before the first
    bool keepGroups = false;
    unsigned int m_renderPointCount = 0;
    std::vector<C2DVertex> renderPointArray;
    bool locked = false; // group lock
    C2DVertex* joinVertexField = nullptr;
    C2DMesh* cloneSourceField = nullptr;

    // Copies
    virtual void copyVerticesFrom(C2DMesh* source);
    C2DMesh* clone(bool withBrushes);
    void copyKeyFramesFrom(C2DMesh* source);

    // Vertex list; indexes are not checked
    int vertexCount() const { return int(vertices.size()); }
    bool hasVertex(C2DVertex* v) const;
    C2DVertex* addVertex(float x, float y, CPen* pen, int index);
    C2DVertex* addVertexFrom(C2DVertex* p, CPen* pen, int index);
    C2DVertex* insertVertex(int index, int x, int y, CPen* pen, bool takePenAlpha);
    // A new last point beside the present last one, keyed where that one is keyed: shown and
    // hidden on the same frames, so that a shape grown at a later frame stays whole.
    C2DVertex* addVertexBesideLast(float x, float y, CPen* pen);
    C2DVertex* insertExistingVertex(int index, C2DVertex* v);
    C2DVertex* appendVertex(C2DVertex* v);
    bool removeVertex(C2DVertex* v);
    bool removeVertexAt(int index);
    bool removeVertexAndDelete(C2DVertex* v, bool notifyCanvas);
    void deleteAllVertices(bool notifyCanvas);
    void clearVertexList() { vertices.clear(); }
    void removeDuplicateVertices();
    void appendVerticesOf(C2DMesh* source, bool removeDuplicates);

    // Brushes, handle meshes and joins
    void addBrush(C2DMesh* brush);
    void addBrushOwner(C2DMesh* owner);
    void removeBrush(C2DMesh* brush);
    void removeBrushOwner(C2DMesh* owner);
    bool hasEraserBrush() const;
    bool hasOpaqueBrush() const;
    void setBrushesJson(const QJsonArray& json) { brushesJson = json; }
    void addHandleMesh(C2DMesh* h);
    void removeHandleMesh(C2DMesh* h);
    void setJoinVertex(C2DVertex* v);
    C2DVertex* clearJoinVertex();
    C2DVertex* joinVertex() const { return joinVertexField; }
    C2DVertex* joinVertexRef() const { return joinVertexField; }
    C2DMesh* joinParent() const;
    C2DMesh* cloneSource() const { return cloneSourceField; }

    // Indexes, locks, colours and flags
    int indexInDocument() const;
    // This mesh's vertex block and brush block of the document file; the writer passes 22.
    void writeVertexBlock(QDataStream& stream, int version) const;
    void writeBrushBlock(QDataStream& stream, int version) const;
    int drawOrderIndex() const;
    bool isLocked(bool any) const;
    void applyGroupLock();
    bool isFullySelected() const;
    void setPensColor();
    void setPensColorFromVertices();
    bool updateHasEditableControlPoints();
    bool refreshHasEditableControlPoints();
    int growingEnd() const { return m_growingEnd; }
    void setGrowingEnd(const int& end) { m_growingEnd = end; }
    void setKeepGroups(int on) { keepGroups = on != 0; }

    // Render points: scratch values kept between drawings
    void clearRenderPoints() { m_renderPointCount = 0; }
    void addRenderPoint(float x, float y, C2DVertex* source);
    std::vector<C2DVertex>& renderPoints() { return renderPointArray; }
    unsigned int renderPointCount() const { return m_renderPointCount; }

    // Key frames of all vertices at once
    void ensureKeyFrame(int frame);
    void saveKeyFrame(int frame);
    // A shape built just now at frame, from outside the drawing: it stands there and after as it
    // is now and is absent before, as a shape drawn there is; its handle points go with it.
    void enterAtFrame(int frame);
    void loadKeyFrame(int frame, bool hideNew);
    int keyFrameCount() const;
    bool isHiddenAtFrame(int frame) const;
    void setKeyFrameCount(int count);
    void invalidateKeyFrame(int frame, int currentFrame, IMeshTool* skipTool);
    void invalidateKeyFrameRange(int first, int last, int currentFrame, IMeshTool* skipTool);
    void copyKeyFrame(int from, int to);
    void copyFrameRange(int first, int last, int target, bool clearSource, bool reverse);
    void stretchFrameRange(int first, int last, int target, int times);
    CInterpolationResult interpolateKeyFrames(int from, int to, std::vector<C2DVertex*> excluded,
                                              int type);

    // Automatic handles, smoothing and simplification
    void computeAutoHandles();
    void setAllControlPointsEditable();
    void removeFlatVertices();
    void hausdorffSimplify();
    void simplifyHausdorffDefault() { hausdorffSimplify(); }
    void walkingSimplify();
    void simplifyByFitting();

    // Closed natural cubic splines through the screen positions of vertices 0..n; out holds at
    // least n + 1 records, record n being the segment from vertex n back to vertex 0.
    void calcClosedNaturalCubicX(int n, CCubicArray* out);
    void calcClosedNaturalCubicY(int n, CCubicArray* out);

private:
    // Where the mesh was last found in its list: checked first, so lookups are constant time
    // while the list does not change.
    mutable int m_documentIndexHint = -1;

    std::vector<std::vector<C2DKeyFrame>> saveKeyRange(int first, int last) const;
    // isHidden from the keys of `frame`: a shape with any hidden point is absent there, its
    // handle meshes with it, which are loaded again after it so that they follow its points.
    void settleHiddenAtFrame(int frame, bool hideNew);
    void removeListedVertices(const std::vector<C2DVertex*>& removal);
    // Automatic handles from the spline through vertices first..last only: a trial change moves
    // the curve within a few vertices, so the spline around it is all that needs rebuilding.
    void computeAutoHandlesInRange(int first, int last);
};

// Position of item in list, -1 when absent.
template <typename T>
int indexInVector(const T* item, const std::vector<T*>& list)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == item)
            return int(i);
    return -1;
}

// Samples the Bezier path through vertices first..last with steps points per segment; the
// segment that ends at the list's last vertex also gets its end point.
std::vector<C2DPoint> sampleBezierPath(const std::vector<C2DVertex*>& vertices, int steps,
                                       int first, int last);

// Where a refitted point was taken from: a segment of the source and the parameter on it.
struct CFitOrigin
{
    int segment = 0;
    double t = 0.0;
};

// Builds in out a new mesh of the source's tool through the source's refitted, thinned points;
// origins, when given, receives where each of them was taken from, in order.
void fitSimplifiedMesh(C2DMesh*& out, const C2DMesh* source,
                       std::vector<CFitOrigin>* origins = nullptr);

// The keys of a point at t on the Bezier segment between two points, one for every frame both
// have: where that segment runs on the frame, hidden where either end is.
QVector<C2DKeyFrame> keysAlongSegment(const QVector<C2DKeyFrame>& from,
                                      const QVector<C2DKeyFrame>& to, double t);
