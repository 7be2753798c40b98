/*
 * Keeps a shape's ordered vertex list and its links to brushes, handle meshes and the vertex it is
 * joined to. A mesh may list vertices it does not own; `owner` on the vertex decides who deletes
 * it, so groups and selections can share pointers. Brush links are stored on both sides and must
 * be changed in pairs, and a handle mesh is tied to its vertex by setJoinVertex. Copying rebuilds
 * vertices first and then the handle meshes on top of them, matched by index. The end of the code
 * turns the vertex list into sampled Bezier points.
 */
#include "model/C2DMesh.h"

#include "model/CDrawnWriter.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/IMeshDocument.h"
#include "model/IMeshTool.h"

#include <algorithm>
#include <unordered_set>

namespace {
constexpr int eraserToolId = 102;
constexpr int controlPointToolId = 1001;
constexpr int stapleKind = 8799;

// Takes out one entry and leaves the object itself alive; false means it was not listed.
template <typename T>
bool eraseFirst(std::vector<T*>& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

template <typename T>
bool contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}
} // namespace

C2DMesh::C2DMesh(IMeshTool* tool) : tool(tool) {}

C2DMesh::~C2DMesh()
{
    if (joinVertexField) {
        joinVertexField->releaseHandleMesh(this);
        joinVertexField = nullptr;
    }
    // Groups can list the vertices of this mesh, so they are told before the vertices are deleted
    // at the end.
    IMeshDocument* document = IMeshDocument::current();
    if (tool && !keepGroups && document)
        document->removeMeshFromGroups(this);
    // The brush links are kept on both sides, so the partners are found through this mesh's own
    // lists rather than by a search of the whole document.
    if (documentMeshes && !documentMeshes->isTearingDown()) {
        // A brush stroke finds its partners in brushOwners, any other mesh in brushes; the entry
        // to erase is then in the opposite list of the partner. While the whole document is torn
        // down this is skipped, as partners may already be gone.
        const bool isBrush = tool && tool->isBrushStrokeTool();
        const std::vector<C2DMesh*> partners = isBrush ? brushOwners : brushes;
        for (C2DMesh* other : partners) {
            if (!other || other == this || other->documentMeshes != documentMeshes)
                continue;
            if (isBrush)
                eraseFirst(other->brushes, this);
            else
                eraseFirst(other->brushOwners, this);
        }
    }
    deleteAllVertices(false);
}

// ---- Copies -----------------------------------------------------------------------------------

void C2DMesh::copyVerticesFrom(C2DMesh* source)
{
    // Appends to whatever is already listed, so a one-to-one copy needs an empty target.
    vertices.reserve(vertices.size() + source->vertices.size());
    for (C2DVertex* s : source->vertices) {
        C2DVertex* v = addVertex(s->x, s->y, s->pen, -1);
        v->k = s->k;
        // addVertex has set a colour from foregroundColor and the pen's alpha; the source's own
        // colour replaces it.
        v->color = s->color;
        v->copyKeyFramesFrom(s);
        if (s->brushFrozen) {
            v->brushFrozen = true;
            v->frozenStampValues = s->frozenStampValues;
        }
    }
    fillColor = source->fillColor;
    foregroundColor = source->foregroundColor;
    kind = source->kind;
    isClosed = source->isClosed;
    isOpaque = source->isOpaque;
    // A copy of a shape being drawn (an undo while drawing gives one back) goes on growing at
    // the end the drawing grows at: the other end's point is no rubber band.
    m_growingEnd = source->m_growingEnd;
    noiseScalesWithWidth = source->noiseScalesWithWidth;
    tool = source->tool;
    brushCorrection = source->brushCorrection;
    // The tool's id wins over the kind copied above.
    if (tool)
        kind = tool->toolId;
}

// The copy starts empty, so its vertex i matches vertex i here, and the handle meshes below are
// attached by that index. Brushes are cloned without their own brushes, which keeps the copying
// one level deep. Without a current document there is no handle tool, and the copy gets no handle
// meshes.
C2DMesh* C2DMesh::clone(bool withBrushes)
{
    C2DMesh* copy = new C2DMesh(tool);
    copy->copyVerticesFrom(this);
    if (withBrushes) {
        for (C2DMesh* brush : brushes)
            copy->addBrush(brush->clone(false));
    }
    IMeshDocument* document = IMeshDocument::current();
    IMeshTool* handleTool = document ? document->documentToolById(controlPointToolId) : nullptr;
    for (C2DMesh* h : handleMeshes) {
        if (!h || !h->tool || h->tool->toolId != controlPointToolId || !h->joinVertexField)
            continue;
        // The place of the joined vertex in its mesh, used to find its twin in the copy.
        const int i = h->joinVertexField->indexInMesh();
        if (i < 0 || i >= vertexCount() || !handleTool)
            continue;
        C2DVertex* joined = h->joinVertexField;
        C2DMesh* h2 = handleTool->createMesh();
        h2->cloneSourceField = h;
        // A copy equal to its source (an undo gives back the drawing as saved): the handle
        // points keep the pens, colours and keys of the source's, at the joined point's handles.
        if (h->vertexCount() == 2)
            h2->copyVerticesFrom(h);
        else
            for (int n = 0; n < 2; ++n)
                h2->addVertex(0.0f, 0.0f, nullptr, -1);
        C2DVertex* first = h2->vertices[0];
        C2DVertex* second = h2->vertices[1];
        first->x = joined->cp1.x;
        first->y = joined->cp1.y;
        second->x = joined->cp2.x;
        second->y = joined->cp2.y;
        C2DVertex* v = copy->vertices[size_t(i)];
        // The handles get their values before the two points are bound to the addresses of these
        // same floats. The binding relies on the vertex staying where it is in memory.
        v->cp1 = {first->x, first->y};
        v->cp2 = {second->x, second->y};
        v->isControlPointsEditables = true;
        v->handleMesh = h2;
        first->bindPosition(&v->cp1.x, &v->cp1.y);
        second->bindPosition(&v->cp2.x, &v->cp2.y);
        // The twin's owner is the copy, so this also enters the new handle mesh in the copy's
        // handleMeshes.
        h2->setJoinVertex(v);
        copy->hasEditableControlPoints = true;
    }
    return copy;
}

// Pairs vertices by position and stops at the end of the shorter list.
void C2DMesh::copyKeyFramesFrom(C2DMesh* source)
{
    for (size_t i = 0; i < vertices.size() && i < source->vertices.size(); ++i)
        vertices[i]->copyKeyFramesFrom(source->vertices[i]);
}

// ---- Vertex list ------------------------------------------------------------------------------

bool C2DMesh::hasVertex(C2DVertex* v) const
{
    return contains(vertices, v);
}

// A negative index appends; otherwise it may run from 0 up to the size of the list. The new vertex
// gets its own clone of the pen, and its colour is foregroundColor with the pen's alpha.
C2DVertex* C2DMesh::addVertex(float x, float y, CPen* pen, int index)
{
    C2DVertex* v = new C2DVertex(x, y);
    v->owner = this;
    v->k = false;
    v->color = foregroundColor;
    if (pen) {
        pen->clone(&v->pen);
        v->color.setAlpha(pen->color.alpha());
    }
    if (index < 0)
        vertices.push_back(v);
    else
        vertices.insert(vertices.begin() + index, v);
    return v;
}

C2DVertex* C2DMesh::addVertexFrom(C2DVertex* p, CPen* pen, int index)
{
    return addVertex(p->x, p->y, pen, index);
}

// One key per key of the neighbour, at (x, y) where the neighbour is shown. Width, angle and
// alpha come from the neighbour's key, so that the outline keeps its width on every frame.
static QVector<C2DKeyFrame> keysBeside(const C2DVertex& reference, float x, float y)
{
    QVector<C2DKeyFrame> keys;
    keys.reserve(reference.keyFrames.size());
    for (const C2DKeyFrame& r : std::as_const(reference.keyFrames)) {
        // A frame on which the neighbour is hidden hides the new vertex too, so both appear and
        // vanish together.
        C2DKeyFrame key = r.hidden ? C2DKeyFrame::clearedKey() : C2DKeyFrame::defaultKey();
        if (!r.hidden) {
            key.x = x;
            key.y = y;
            key.width = r.width;
            key.angle = r.angle;
            key.alpha = r.alpha;
        }
        keys.append(key);
    }
    return keys;
}

// The index must name an existing vertex, since that vertex serves as the model for pen, colour
// and keys; appending is not possible here. The model moves one place back and the new vertex
// takes its position.
C2DVertex* C2DMesh::insertVertex(int index, int x, int y, CPen* pen, bool takePenAlpha)
{
    C2DVertex* reference = vertices[size_t(index)];
    C2DVertex* v = new C2DVertex(float(x), float(y));
    v->owner = this;
    CPen* source = pen ? pen : reference->pen;
    if (source)
        source->clone(&v->pen);
    v->k = false;
    v->color = reference->color;
    if (takePenAlpha && source)
        v->color.setAlpha(source->color.alpha());
    vertices.insert(vertices.begin() + index, v);
    v->keyFrames = keysBeside(*reference, float(x), float(y));
    return v;
}

C2DVertex* C2DMesh::addVertexBesideLast(float x, float y, CPen* pen)
{
    // Read before the append, because afterwards back() is the new vertex itself.
    const C2DVertex* last = vertices.empty() ? nullptr : vertices.back();
    C2DVertex* v = addVertex(x, y, pen, -1);
    if (last)
        v->keyFrames = keysBeside(*last, x, y);
    return v;
}

// Only lists the vertex: its owner is not changed, so this mesh will not delete a vertex that
// belongs to another.
C2DVertex* C2DMesh::insertExistingVertex(int index, C2DVertex* v)
{
    vertices.insert(vertices.begin() + index, v);
    return v;
}

C2DVertex* C2DMesh::appendVertex(C2DVertex* v)
{
    vertices.push_back(v);
    return v;
}

// Takes the vertex off the list without deleting it, whoever owns it.
bool C2DMesh::removeVertex(C2DVertex* v)
{
    return eraseFirst(vertices, v);
}

// The index is not checked and must lie within the list.
bool C2DMesh::removeVertexAt(int index)
{
    vertices.erase(vertices.begin() + index);
    return true;
}

bool C2DMesh::removeVertexAndDelete(C2DVertex* v, bool notifyCanvas)
{
    if (!removeVertex(v))
        return false;
    // The document is told while the vertex still exists, since it is handed the pointer.
    if (notifyCanvas) {
        if (IMeshDocument* document = IMeshDocument::current())
            document->removeVertexReferences(v);
    }
    // A vertex owned elsewhere is only taken off this list.
    if (v->owner == this)
        delete v;
    return true;
}

void C2DMesh::deleteAllVertices(bool notifyCanvas)
{
    // Groups and the selection only list vertices: only what this mesh owns is deleted.
    const std::vector<C2DVertex*> listed = vertices;
    IMeshDocument* document = notifyCanvas ? IMeshDocument::current() : nullptr;
    // Walks the copy, so changes made to `vertices` during the calls below cannot upset the loop.
    for (C2DVertex* v : listed) {
        if (v->owner != this)
            continue;
        if (document)
            document->removeVertexReferences(v);
        delete v;
    }
    vertices.clear();
}

// Keeps the first occurrence and the order: A, B, A, C becomes A, B, C. The set is captured by
// reference because the algorithm may copy the predicate.
void C2DMesh::removeDuplicateVertices()
{
    std::unordered_set<C2DVertex*> seen;
    seen.reserve(vertices.size());
    auto end = std::remove_if(vertices.begin(), vertices.end(),
                              [&seen](C2DVertex* v) { return !seen.insert(v).second; });
    vertices.erase(end, vertices.end());
}

// Lists the source's vertices and handle points here without changing their owners. A handle mesh
// can be reached both through its vertex and through handleMeshes, which lists its points twice
// unless removeDuplicates is set. The source must be another mesh, as the loop would otherwise
// grow the list it is walking.
void C2DMesh::appendVerticesOf(C2DMesh* source, bool removeDuplicates)
{
    for (C2DVertex* s : source->vertices) {
        vertices.push_back(s);
        if (s->handleMesh)
            vertices.insert(vertices.end(), s->handleMesh->vertices.begin(),
                            s->handleMesh->vertices.end());
    }
    for (C2DMesh* h : source->handleMeshes)
        vertices.insert(vertices.end(), h->vertices.begin(), h->vertices.end());
    if (removeDuplicates)
        removeDuplicateVertices();
}

// ---- Brushes, handle meshes and joins -----------------------------------------------------------

void C2DMesh::addBrush(C2DMesh* brush)
{
    if (contains(brushes, brush))
        return;
    // Both sides are written together; the destructor depends on this to find the partners.
    // addBrushOwner alone fills only one side.
    brushes.push_back(brush);
    brush->addBrushOwner(this);
}

void C2DMesh::addBrushOwner(C2DMesh* owner)
{
    if (!contains(brushOwners, owner))
        brushOwners.push_back(owner);
}

void C2DMesh::removeBrush(C2DMesh* brush)
{
    if (!contains(brushes, brush))
        return;
    brush->removeBrushOwner(this);
    eraseFirst(brushes, brush);
}

void C2DMesh::removeBrushOwner(C2DMesh* owner)
{
    eraseFirst(brushOwners, owner);
}

bool C2DMesh::hasEraserBrush() const
{
    return std::any_of(brushes.begin(), brushes.end(),
                       [](const C2DMesh* b) { return b->tool && b->tool->toolId == eraserToolId; });
}

bool C2DMesh::hasOpaqueBrush() const
{
    return std::any_of(brushes.begin(), brushes.end(),
                       [](const C2DMesh* b) { return b->isOpaque; });
}

void C2DMesh::addHandleMesh(C2DMesh* h)
{
    if (!contains(handleMeshes, h))
        handleMeshes.push_back(h);
}

void C2DMesh::removeHandleMesh(C2DMesh* h)
{
    eraseFirst(handleMeshes, h);
}

// Sets the link in three places: here, in the handleMeshes of the vertex's owner and in the
// vertex's handleMesh. Null only clears the pointer held here.
void C2DMesh::setJoinVertex(C2DVertex* v)
{
    joinVertexField = v;
    if (!v)
        return;
    if (v->owner)
        v->owner->addHandleMesh(this);
    v->handleMesh = this;
}

// Undoes the link here and in the owner's list; the vertex's own handleMesh pointer is not
// touched. The former vertex is returned, or null if there was none.
C2DVertex* C2DMesh::clearJoinVertex()
{
    C2DVertex* previous = joinVertexField;
    if (previous && previous->owner)
        previous->owner->removeHandleMesh(this);
    joinVertexField = nullptr;
    return previous;
}

C2DMesh* C2DMesh::joinParent() const
{
    return joinVertexField ? joinVertexField->owner : nullptr;
}

// ---- Indexes, locks, colours and flags ----------------------------------------------------------

int C2DMesh::indexInDocument() const
{
    if (!documentMeshes)
        return -1;
    const std::vector<C2DMesh*>& list = *documentMeshes;
    const size_t hint = size_t(m_documentIndexHint);
    // The remembered place is trusted only if this mesh is still found there, so changes to the
    // list cost one new search and no wrong answer.
    if (m_documentIndexHint >= 0 && hint < list.size() && list[hint] == this)
        return m_documentIndexHint;
    m_documentIndexHint = indexInVector(this, list);
    return m_documentIndexHint;
}

int C2DMesh::drawOrderIndex() const
{
    const C2DMesh* mesh = this;
    // Climbs from a handle mesh to the mesh whose vertex it is joined to, so handles take the
    // order of their shape.
    while (mesh->tool && mesh->tool->isControlPointTool() && mesh->joinVertexField &&
           mesh->joinVertexField->owner)
        mesh = mesh->joinVertexField->owner;
    int r = mesh->indexInDocument();
    if (mesh->tool && mesh->tool->isBrushStrokeTool()) {
        // A brush stroke counts as low as its lowest owner: at index 7 with owners at 3 and 5 it
        // gives 3.
        for (const C2DMesh* owner : mesh->brushOwners)
            r = std::min(r, owner->indexInDocument());
    }
    return r;
}

bool C2DMesh::isLocked(bool any) const
{
    // Without this an empty mesh would count as locked, since all_of is true for an empty range.
    if (vertices.empty())
        return false;
    if (any)
        return std::any_of(vertices.begin(), vertices.end(),
                           [](C2DVertex* v) { return v->locked; });
    return std::all_of(vertices.begin(), vertices.end(), [](C2DVertex* v) { return v->locked; });
}

void C2DMesh::applyGroupLock()
{
    IMeshDocument* document = IMeshDocument::current();
    // The vertices that another locked group holds.
    std::unordered_set<const C2DVertex*> lockedElsewhere;
    if (document) {
        for (const C2DMesh* group : document->documentGroups()) {
            if (!group || group == this || !group->locked)
                continue;
            lockedElsewhere.insert(group->vertices.begin(), group->vertices.end());
        }
    }
    for (C2DVertex* v : vertices) {
        // Comes first, so unlocking this group does not free a vertex that another locked group
        // still holds.
        if (lockedElsewhere.count(v)) {
            v->locked = true;
            continue;
        }
        // Vertices of such a mesh keep the lock state they have.
        if (v->owner && v->owner->kind == stapleKind)
            continue;
        v->locked = locked;
    }
}

bool C2DMesh::isFullySelected() const
{
    if (vertices.empty())
        return false;
    // A single vertex counts as fully selected without a look at the selection.
    if (vertices.size() == 1)
        return true;
    IMeshDocument* document = IMeshDocument::current();
    C2DMesh* selection = document ? document->selectionMesh() : nullptr;
    if (!selection)
        return false;
    const std::unordered_set<const C2DVertex*> selected(selection->vertices.begin(),
                                                        selection->vertices.end());
    return std::all_of(vertices.begin(), vertices.end(),
                       [&selected](const C2DVertex* v) { return selected.count(v) > 0; });
}

void C2DMesh::setPensColor()
{
    for (C2DVertex* v : vertices)
        if (v->pen)
            v->pen->setColor(fillColor);
}

void C2DMesh::setPensColorFromVertices()
{
    for (C2DVertex* v : vertices)
        if (v->pen)
            v->pen->setColor(v->color);
}

bool C2DMesh::updateHasEditableControlPoints()
{
    // A tool without control points forces the flag to false whatever the vertices say; a mesh
    // without a tool goes by its vertices.
    if (tool && !tool->hasControlPoints()) {
        hasEditableControlPoints = false;
        return false;
    }
    return refreshHasEditableControlPoints();
}

bool C2DMesh::refreshHasEditableControlPoints()
{
    hasEditableControlPoints = std::any_of(
        vertices.begin(), vertices.end(), [](C2DVertex* v) { return v->isControlPointsEditables; });
    return hasEditableControlPoints;
}

// ---- Render points and Bezier sampling ----------------------------------------------------------

void C2DMesh::addRenderPoint(float x, float y, C2DVertex* source)
{
    // Entries left from an earlier fill are overwritten before the array grows. Growing can move
    // the entries, so pointers to them must not be kept across calls.
    if (m_renderPointCount < renderPointArray.size()) {
        C2DVertex& entry = renderPointArray[m_renderPointCount];
        entry.x = x;
        entry.y = y;
        if (source)
            entry.setSourceVertex(source);
    } else {
        renderPointArray.emplace_back(x, y);
        if (source)
            renderPointArray.back().setSourceVertex(source);
    }
    ++m_renderPointCount;
}

// Samples the segments from vertex `first` up to vertex `last`. An empty range or a step count
// below 1 gives no points.
std::vector<C2DPoint> sampleBezierPath(const std::vector<C2DVertex*>& vertices, int steps,
                                       int first, int last)
{
    std::vector<C2DPoint> points;
    if (first >= last || steps <= 0)
        return points;
    points.reserve(size_t(last - first) * size_t(steps) + 1);
    const int count = int(vertices.size());
    for (int i = first; i < last && i + 1 < count; ++i) {
        const C2DVertex* a = vertices[size_t(i)];
        const C2DVertex* b = vertices[size_t(i + 1)];
        // A segment leaves out its end point, because the next one starts there; only the segment
        // that closes the list includes it. Three vertices with 4 steps give 4 + 5 = 9 points, the
        // size reserved above.
        const int end = i + 2 == count ? steps : steps - 1;
        for (int j = 0; j <= end; ++j) {
            const float t = float(j) / float(steps);
            const float u = 1.0f - t;
            // The cubic Bezier weights, which add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375
            // and 0.125. A segment uses the outgoing handle of its first vertex and the incoming
            // handle of its second.
            const float w0 = u * u * u, w1 = 3.0f * u * u * t, w2 = 3.0f * u * t * t,
                        w3 = t * t * t;
            points.push_back({w0 * a->x + w1 * a->cp2.x + w2 * b->cp1.x + w3 * b->x,
                              w0 * a->y + w1 * a->cp2.y + w2 * b->cp1.y + w3 * b->y});
        }
    }
    return points;
}

void C2DMesh::writeVertexBlock(QDataStream& stream, int version) const
{
    CDrawnWriter::writeVertexBlock(*this, stream, version);
}

void C2DMesh::writeBrushBlock(QDataStream& stream, int version) const
{
    Q_UNUSED(version) // the brush block is the same in every version
    CDrawnWriter::writeBrushBlock(*this, stream);
}
