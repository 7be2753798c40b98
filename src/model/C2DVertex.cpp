/*
 * Keeps a vertex's live pose in step with its list of keys, one per frame, and with two Bezier
 * handles that can be edited as vertices of a small mesh of their own. saveKeyFrame copies the
 * live pose into a key and loadKeyFrame brings it back. Handle vertex 0 stands for cp1 of the
 * joined vertex and handle vertex 1 for cp2: syncBoundPosition carries a handle's move into them
 * through bound pointers, and syncHandleVertices goes the other way. Saving, copying or truncating
 * keys on a handle vertex also changes the joined vertex's keys, so the two lists have to be
 * thought of together.
 */
#include "model/C2DVertex.h"

#include "model/C2DMesh.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CSplineCubicInterpolation.h"
#include "model/IMeshDocument.h"
#include "model/IMeshTool.h"

#include "base/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr int controlPointToolId = 1001;

// One default key list shared by every new vertex until it is written.
const QVector<C2DKeyFrame>& sharedDefaultKeys()
{
    // QVector shares its storage between copies and detaches on the first non-const access. This
    // is why reads in the key methods go through std::as_const: a plain keyFrames[i] would copy
    // the list even when nothing is written.
    static const QVector<C2DKeyFrame> keys(1, C2DKeyFrame::defaultKey());
    return keys;
}

bool toolIsShape(const C2DMesh* mesh)
{
    return mesh && mesh->tool && mesh->tool->isShapeTool();
}

// The opacity a colour shows for a key's alpha: a colour keeps it in steps of 1/65535, so an
// alpha between two steps (an in-between of the interpolation) reads back as the nearer one.
// Not a number for an alpha that is not one, which no colour shows.
float shownAlpha(float alpha)
{
    if (!std::isfinite(alpha))
        return std::numeric_limits<float>::quiet_NaN();
    QColor colour(Qt::black);
    colour.setAlphaF(qreal(std::max(0.0f, std::min(1.0f, alpha))));
    return float(colour.alphaF());
}

C2DPoint offsetPoint(const C2DKeyFrame& key, float dx, float dy)
{
    return {key.x + dx, key.y + dy};
}

// A handle mesh in frame 0 goes through the document; one in no list belongs to its vertex; one
// in another list (an undo snapshot) is that list's to delete.
void deleteHandleMesh(C2DMesh* handles)
{
    if (!handles->documentMeshes) {
        delete handles;
        return;
    }
    // A list being torn down deletes everything anyway; the document may be going too.
    if (handles->documentMeshes->isTearingDown()) {
        handles->documentMeshes->deleteMesh(handles);
        return;
    }
    IMeshDocument* document = IMeshDocument::current();
    CMeshList* frame0 = document ? document->documentMeshList() : nullptr;
    if (handles->documentMeshes == frame0)
        frame0->deleteMesh(handles);
}

} // namespace

C2DVertex::C2DVertex(C2DMesh* owner) : owner(owner), keyFrames(sharedDefaultKeys()) {}

C2DVertex::C2DVertex(float x, float y) : keyFrames(sharedDefaultKeys()), x(x), y(y)
{
    // The non-const access detaches this vertex from the shared default list, so the position
    // lands in its own key only.
    keyFrames[0].x = x;
    keyFrames[0].y = y;
}

C2DVertex::~C2DVertex()
{
    delete pen;
    pen = nullptr;
    if (isControlPointsEditables && handleMesh) {
        C2DMesh* handles = handleMesh;
        // The handle vertices hold pointers to this vertex's cp1 and cp2. The join and the
        // bindings go first, so that nothing run while the handle mesh is deleted can write into a
        // vertex that is being destroyed.
        handles->clearJoinVertex();
        for (int i = 0; i < std::min(2, handles->vertexCount()); ++i)
            handles->vertices[size_t(i)]->bindPosition(nullptr, nullptr);
        // With the flag already cleared, a releaseHandleMesh call made during the deletion returns
        // at once.
        isControlPointsEditables = false;
        handleMesh = nullptr;
        deleteHandleMesh(handles);
    }
}

int C2DVertex::indexInMesh() const
{
    if (!owner)
        return -1;
    return indexInVector(this, const_cast<const std::vector<C2DVertex*>&>(owner->vertices));
}

float C2DVertex::distanceTo(const C2DVertex* other) const
{
    return std::hypot(other->x - x, other->y - y);
}

float C2DVertex::distanceFromLine(const C2DVertex* p, const C2DVertex* q) const
{
    return geometry::distanceFromLine(p->x, p->y, x, y, q->x, q->y);
}

C2DVertex* C2DVertex::nearestOf(const std::vector<C2DVertex*>& list) const
{
    // An empty list gives null. The strict comparison keeps the earliest of equally near vertices,
    // and if the list holds this vertex, its distance of 0 can't be beaten.
    C2DVertex* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (C2DVertex* v : list) {
        const float d = distanceTo(v);
        if (d < bestDistance) {
            bestDistance = d;
            best = v;
        }
    }
    return best;
}

// ---- Bezier handles ---------------------------------------------------------------------------

bool C2DVertex::isHandleVertex() const
{
    return owner && owner->tool && owner->tool->isControlPointTool();
}

C2DVertex* C2DVertex::joinedVertex() const
{
    return owner ? owner->joinVertex() : nullptr;
}

void C2DVertex::computeSplineHandles(int index)
{
    // The spline's shape does not depend on zoom or pan: work in document coordinates.
    CSplineCubicInterpolation spline(owner, owner->isClosed, CanvasView());
    spline.handlesAt(index, owner->vertexCount(), pos(), &cp1, &cp2);
}

void C2DVertex::createHandleMesh()
{
    IMeshDocument* document = IMeshDocument::current();
    IMeshTool* handleTool = document ? document->documentToolById(controlPointToolId) : nullptr;
    if (!handleTool)
        return;
    C2DMesh* handles = handleTool->createMesh();
    if (CMeshList* frame0 = document->documentMeshList())
        frame0->append(handles);
    C2DVertex* first = handles->addVertex(cp1.x, cp1.y, nullptr, -1);
    C2DVertex* second = handles->addVertex(cp2.x, cp2.y, nullptr, -1);
    // From here a handle's syncBoundPosition writes straight into this vertex. The order matters:
    // the first handle vertex is cp1 and the second cp2, and the load, save and straighten code
    // relies on these indexes.
    first->bindPosition(&cp1.x, &cp1.y);
    second->bindPosition(&cp2.x, &cp2.y);
    handles->setJoinVertex(this);
    handles->saveKeyFrame(document->documentCurrentFrame());
    // The handle vertices follow every key of this vertex, not only those up to the current frame.
    first->ensureKeyFrame(keyFrames.size() - 1, false);
    // The keys must exist before writeLiveStateToAllKeyFrames, which visits only the keys a handle
    // already has.
    second->ensureKeyFrame(keyFrames.size() - 1, false);
    first->writeLiveStateToAllKeyFrames(false);
    second->writeLiveStateToAllKeyFrames(false);
    // Runs last, because the step before clears the hidden mark on the keys it writes.
    hideHandlesWhereHidden(document->documentCurrentFrame());
}

void C2DVertex::hideHandlesWhereHidden(int currentFrame)
{
    if (!handleMesh || keyFrames.isEmpty())
        return;
    // A point with its one key at a later frame was drawn there: the next store of the frame
    // makes it absent before, and its handles are absent there already.
    const bool drawnHere = keyFrames.size() == 1 && currentFrame > 0;
    // The current frame is judged by the mesh's live flag, since its key may not be stored yet.
    // Other frames use the point's key, and frames past the end use the last one: with 3 keys,
    // frame 7 reads key 2. With a single key and current frame 5, frames 0 to 4 count as hidden
    // and frame 6 as shown.
    const auto hiddenAt = [&](int frame) {
        if (frame == currentFrame)
            return owner && owner->isHidden;
        if (drawnHere)
            return frame < currentFrame;
        return std::as_const(keyFrames)[std::min(frame, int(keyFrames.size()) - 1)].hidden != 0;
    };
    handleMesh->isHidden = hiddenAt(currentFrame);
    for (C2DVertex* handle : handleMesh->vertices)
        for (int f = 0; f < handle->keyFrames.size(); ++f)
            if (hiddenAt(f) && !std::as_const(handle->keyFrames)[f].hidden)
                handle->invalidateKeyFrame(f);
}

void C2DVertex::setControlPointsEditables(bool on)
{
    if (owner && owner->tool && !owner->tool->hasControlPoints())
        return;
    if (on == isControlPointsEditables)
        return;
    isControlPointsEditables = on;
    if (on) {
        // A vertex that is not in its mesh has no neighbours to build handles from, so the flag is
        // taken back and nothing is created.
        const int index = indexInMesh();
        if (index < 0) {
            isControlPointsEditables = false;
            return;
        }
        // A lone vertex has no spline through it, so both handles start on the point itself.
        if (owner->vertexCount() == 1) {
            cp1 = {x, y};
            cp2 = {x, y};
        } else {
            computeSplineHandles(index);
        }
        createHandleMesh();
    } else {
        if (handleMesh) {
            C2DMesh* handles = handleMesh;
            // The mesh's link to the handles is removed before they are deleted, as the pointer is
            // still needed for the removal.
            owner->removeHandleMesh(handles);
            handleMesh = nullptr;
            deleteHandleMesh(handles);
        }
        k = false;
    }
    if (owner)
        owner->refreshHasEditableControlPoints();
}

void C2DVertex::resetHandles(bool editable)
{
    cp1 = {x, y};
    cp2 = {x, y};
    k = editable;
    setControlPointsEditables(editable);
    // If the handles were already on, the switch above returned at once and their vertices still
    // stand at the old place, so they are moved onto cp1 and cp2 here.
    if (editable)
        syncHandleVertices();
}

void C2DVertex::setHandlesToPosition(bool first, bool second)
{
    if (first)
        cp1 = {x, y};
    if (second)
        cp2 = {x, y};
}

void C2DVertex::straightenSegmentTo(C2DVertex* next)
{
    // Both ends are switched on before any handle is placed, because switching on recomputes cp1
    // and cp2 and would overwrite the straightened ones.
    if (!next->isControlPointsEditables)
        next->setControlPointsEditables(true);
    if (!isControlPointsEditables)
        setControlPointsEditables(true);
    // A cubic Bezier whose two control points lie on its ends is a straight line, so only this
    // point's cp2 and the next point's cp1 are collapsed.
    cp2 = {x, y};
    if (handleMesh && handleMesh->vertexCount() >= 2) {
        // The handle vertex has to move as well. Left at its old place, its next syncBoundPosition
        // would write that place back into cp2 and bend the segment again.
        C2DVertex* handle = handleMesh->vertices[1];
        handle->x = x;
        handle->y = y;
        handle->syncBoundPosition();
    }
    k = true;
    next->cp1 = {next->x, next->y};
    if (next->handleMesh && next->handleMesh->vertexCount() >= 1) {
        C2DVertex* handle = next->handleMesh->vertices[0];
        handle->x = next->x;
        handle->y = next->y;
        handle->syncBoundPosition();
    }
    next->k = true;
}

void C2DVertex::syncHandleVertices()
{
    // Carries cp1 and cp2 out to the handle vertices, for use after the handles were changed on
    // the point rather than by dragging them.
    if (isControlPointsEditables && handleMesh && handleMesh->vertexCount() >= 2) {
        handleMesh->vertices[0]->x = cp1.x;
        handleMesh->vertices[0]->y = cp1.y;
        handleMesh->vertices[1]->x = cp2.x;
        handleMesh->vertices[1]->y = cp2.y;
    }
    syncBoundPosition();
}

void C2DVertex::bindPosition(float* px, float* py)
{
    // Only stores the pointers; no value moves until syncBoundPosition. Whatever they point to
    // must outlive the binding, and null for both ends it.
    boundX = px;
    boundY = py;
}

void C2DVertex::syncBoundPosition()
{
    if (boundX)
        *boundX = x;
    if (boundY)
        *boundY = y;
}

void C2DVertex::releaseHandleMesh(C2DMesh* mesh)
{
    if (!isControlPointsEditables || !mesh)
        return;
    // Only the links are dropped: the mesh is not deleted here and stays with whoever owns it.
    // Clearing the flag first makes a repeated call harmless.
    isControlPointsEditables = false;
    handleMesh = nullptr;
    if (owner)
        owner->removeHandleMesh(mesh);
}

// ---- Selection --------------------------------------------------------------------------------

void C2DVertex::selectRelated()
{
    IMeshDocument* document = IMeshDocument::current();
    if (!document || !owner)
        return;
    // The link works both ways: a handle brings in its point and the whole handle mesh, provided
    // the point has k set, while a point brings in its handles.
    if (isHandleVertex()) {
        C2DVertex* joined = owner->joinVertex();
        if (!joined || !joined->k)
            return;
        document->selectVertex(joined, true);
        document->selectMeshPoints(owner, true, false, false);
    } else if (owner->hasEditableControlPoints && isControlPointsEditables && handleMesh) {
        document->selectMeshPoints(handleMesh, true, false, false);
    }
}

void C2DVertex::deselectRelated()
{
    IMeshDocument* document = IMeshDocument::current();
    // Unlike selection, this starts from a handle only; for an ordinary point nothing related is
    // deselected here.
    if (!document || !isHandleVertex())
        return;
    C2DVertex* joined = owner->joinVertex();
    if (!joined || !joined->k)
        return;
    document->unselectVertex(joined, true);
    document->unselectMeshPoints(owner, true);
}

// ---- Pens -------------------------------------------------------------------------------------

void C2DVertex::copyPenTo(C2DVertex* target) const
{
    if (!target)
        return;
    // A missing pen is copied too: the target loses its own. A target that has a pen takes just
    // the texture and its name, keeping its width, angle and colour, and only a target without one
    // gets a full copy.
    if (!pen) {
        delete target->pen;
        target->pen = nullptr;
    } else if (target->pen) {
        target->pen->texture = pen->texture;
        target->pen->textureName = pen->textureName;
    } else {
        target->pen = new CPen();
        pen->copyTo(target->pen);
    }
}

// ---- Key frames -------------------------------------------------------------------------------

void C2DVertex::storeKey(int frame, const C2DKeyFrame& key)
{
    // Comparing first means that storing an equal key leaves a shared list shared.
    if (std::as_const(keyFrames)[frame] != key)
        keyFrames[frame] = key;
}

static void growKeys(QVector<C2DKeyFrame>& keys, int frame, bool hideNew)
{
    const int n = keys.size();
    if (n > frame)
        return;
    // The last key is copied by value, since appending can move the storage it lives in. New
    // frames repeat it: a list of 2 keys grown to frame 4 gets copies of key 1 at 2, 3 and 4,
    // marked hidden if hideNew is set.
    C2DKeyFrame last = n > 0 ? keys.constLast() : C2DKeyFrame::defaultKey();
    if (hideNew)
        last.hidden = 1;
    keys.reserve(frame + 1);
    for (int i = n; i <= frame; ++i)
        keys.append(last);
}

void C2DVertex::ensureKeyFrame(int frame, bool hideNew)
{
    growKeys(keyFrames, frame, hideNew);
    // The joined point grows along with its handle, so that a write to the handle's key finds a
    // point key at the same frame. A point with no keys at all is left empty.
    if (isHandleVertex()) {
        C2DVertex* joined = joinedVertex();
        if (joined && !joined->keyFrames.isEmpty() && joined->keyFrames.size() <= frame)
            growKeys(joined->keyFrames, frame, hideNew);
    }
}

void C2DVertex::saveKeyFrame(int frame)
{
    if (frame < 0)
        return;
    if (frame >= keyFrames.size())
        ensureKeyFrame(frame, false);
    // Only what the pose on screen holds is stored, so that loading a key and storing it again
    // leaves it as it was: leaving a frame changes nothing the user did not change there.
    C2DKeyFrame key = std::as_const(keyFrames)[frame];
    // A handle of a point absent at this frame has nothing on screen to store: its key stays.
    const C2DVertex* point = isHandleVertex() ? joinedVertex() : nullptr;
    const bool absentHandle = point && owner->isHidden && point->owner && point->owner->isHidden;
    if (!absentHandle) {
        key.x = x;
        key.y = y;
    }
    key.cp1 = cp1;
    key.cp2 = cp2;
    // Without a pen the pose has no width, angle or opacity: the key keeps its own.
    if (pen) {
        // NaN equals nothing, not even itself, so it is replaced by 0 before it can reach the key.
        if (std::isnan(pen->angle))
            pen->angle = 0.0f;
        key.width = pen->width;
        key.angle = pen->angle;
        const bool shape = toolIsShape(owner);
        const float alpha = float(shape ? owner->fillColor.alphaF() : pen->color.alphaF());
        // loadKeyFrame noted which frame set the fill's opacity and what the colour then showed.
        // If both still match, the fill was not changed since and the key's alpha stands.
        const bool fillAsShown =
            shape && owner->fillAlphaFrame == frame && alpha == owner->fillAlphaShown;
        // A key alpha of 0.123456 is shown as 8091/65535, about 0.123461. A pose still holding
        // that matches shownAlpha, so the key keeps 0.123456 instead of drifting with each visit.
        // A key alpha that is not finite yields NaN here, which differs from any value, and so it
        // gets replaced.
        if (!fillAsShown && alpha != shownAlpha(key.alpha))
            key.alpha = alpha;
    }
    if (owner)
        key.hidden = owner->isHidden ? 1 : 0;
    storeKey(frame, key);

    if (!isHandleVertex())
        return;
    // Must come before the joined key is built: it puts the handle's position into the point's cp1
    // or cp2, which are then copied into that key.
    syncBoundPosition();
    C2DVertex* joined = joinedVertex();
    if (!joined || frame >= joined->keyFrames.size())
        return;
    // Starting from the stored key keeps the point's width, angle and alpha, which a handle has no
    // say in.
    C2DKeyFrame joinedKey = std::as_const(joined->keyFrames)[frame];
    joinedKey.x = joined->x;
    joinedKey.y = joined->y;
    joinedKey.cp1 = joined->cp1;
    joinedKey.cp2 = joined->cp2;
    if (joined->owner)
        joinedKey.hidden = joined->owner->isHidden ? 1 : 0;
    joined->storeKey(frame, joinedKey);
}

void C2DVertex::loadKeyFrame(int frame)
{
    // A frame without a key leaves the pose as it is; no nearest key is used instead.
    if (frame < 0 || frame >= keyFrames.size())
        return;
    const C2DKeyFrame& stored = std::as_const(keyFrames)[frame];
    // Checked through the const reference first, so that only a key in need of repair makes the
    // list detach.
    if (pen && (std::isnan(stored.angle) || stored.alpha < 0.0f || stored.alpha > 1.0f)) {
        C2DKeyFrame& key = keyFrames[frame];
        if (std::isnan(key.angle))
            key.angle = 0.0f;
        key.alpha = std::max(0.0f, std::min(1.0f, key.alpha));
    }
    // Taken anew, because the repair above may have detached the list and left stored pointing at
    // the old storage.
    const C2DKeyFrame& key = std::as_const(keyFrames)[frame];
    x = key.x;
    y = key.y;
    cp1 = key.cp1;
    cp2 = key.cp2;
    // The hidden mark is kept in each vertex's key but applies to the whole mesh, so the vertex
    // loaded last decides it.
    if (owner)
        owner->isHidden = key.hidden != 0;
    if (pen) {
        pen->width = key.width;
        pen->angle = key.angle;
        if (toolIsShape(owner)) {
            owner->fillColor.setAlphaF(qreal(key.alpha));
            // saveKeyFrame compares against these two values to tell an untouched fill from an
            // edited one.
            owner->fillAlphaFrame = frame;
            owner->fillAlphaShown = float(owner->fillColor.alphaF());
        } else {
            pen->color.setAlphaF(qreal(key.alpha));
        }
    }

    if (isHandleVertex()) {
        if (C2DVertex* joined = joinedVertex()) {
            // A hidden handle key holds nothing to draw: the handle stands on the point's own
            // handle of that frame, so that entering the frame changes neither key.
            const QVector<C2DKeyFrame>& pointKeys = std::as_const(joined->keyFrames);
            if (key.hidden && !pointKeys.isEmpty()) {
                // The point may have fewer keys than the handle: with 4 keys, frame 9 reads key 3.
                const C2DKeyFrame& pointKey = pointKeys.at(std::min(frame, pointKeys.size() - 1));
                const bool first = !owner->vertices.empty() && owner->vertices[0] == this;
                x = first ? pointKey.cp1.x : pointKey.cp2.x;
                y = first ? pointKey.cp1.y : pointKey.cp2.y;
            }
            syncBoundPosition();
        }
    } else if (isControlPointsEditables && handleMesh && handleMesh->vertexCount() == 2) {
        // While handles are edited, the handle vertices' positions are the ones that count.
        handleMesh->vertices[0]->syncBoundPosition();
        // This replaces the cp1 and cp2 just read from the key. If the handle vertices were loaded
        // before their point, their positions survive; if they are loaded after it, their own load
        // syncs them again.
        handleMesh->vertices[1]->syncBoundPosition();
    }
}

bool C2DVertex::isHiddenAtFrame(int frame) const
{
    // A frame outside the list counts as hidden, whereas hideHandlesWhereHidden falls back on the
    // last key for frames past the end.
    if (frame < 0 || frame >= keyFrames.size())
        return true;
    return keyFrames.at(frame).hidden != 0;
}

void C2DVertex::invalidateKeyFrame(int frame)
{
    if (frame < 0 || frame >= keyFrames.size())
        return;
    C2DKeyFrame key = keyFrames.at(frame);
    key.invalidate();
    storeKey(frame, key);
}

void C2DVertex::truncateKeyFramesAfter(int frame)
{
    // Frame 2 keeps keys 0 to 2, and any negative frame keeps none. The test below lets resize
    // only shorten the list, never pad it.
    const int keep = std::max(frame + 1, 0);
    if (frame < keyFrames.size() - 1)
        keyFrames.resize(keep);
    if (!isHandleVertex())
        return;
    if (C2DVertex* joined = joinedVertex()) {
        if (frame < joined->keyFrames.size() - 1)
            joined->keyFrames.resize(keep);
    }
}

void C2DVertex::copyKeyFrame(int from, int to)
{
    if (from < 0 || to < 0)
        return;
    // Both frames are made to exist first, so a source past the end copies the repeated last key.
    // With 2 keys, copying 1 to 4 also fills frames 2 and 3 with key 1.
    ensureKeyFrame(from, false);
    ensureKeyFrame(to, false);
    storeKey(to, std::as_const(keyFrames)[from]);
    if (!isHandleVertex())
        return;
    C2DVertex* joined = joinedVertex();
    // The range test is still needed, as ensureKeyFrame does not grow a joined point that has no
    // keys.
    if (joined && from < joined->keyFrames.size() && to < joined->keyFrames.size())
        joined->storeKey(to, std::as_const(joined->keyFrames)[from]);
}

void C2DVertex::writeLiveStateToAllKeyFrames(bool includeHidden)
{
    C2DVertex* joined = isHandleVertex() ? joinedVertex() : nullptr;
    if (isHandleVertex()) {
        syncBoundPosition();
        if (!joined)
            return;
        // Each key keeps its own position: the handle moves with the point at that frame, at the
        // offset it has now.
        const float dx = x - joined->x;
        const float dy = y - joined->y;
        // The bound address tells which handle this is, so bindPosition must have been called
        // before, as createHandleMesh does.
        const bool isFirst = boundX == &joined->cp1.x;
        const bool isSecond = boundX == &joined->cp2.x;
        for (int i = 0; i < keyFrames.size(); ++i) {
            if (i >= joined->keyFrames.size())
                break;
            const C2DKeyFrame& joinedStored = std::as_const(joined->keyFrames)[i];
            // The point's hidden mark decides, not the handle's. With includeHidden set, hidden
            // keys are written as well and become visible on both sides.
            if (!includeHidden && joinedStored.hidden)
                continue;
            C2DKeyFrame joinedKey = joinedStored;
            if (isFirst)
                joinedKey.cp1 = offsetPoint(joinedKey, dx, dy);
            if (isSecond)
                joinedKey.cp2 = offsetPoint(joinedKey, dx, dy);
            joinedKey.hidden = 0;
            joined->storeKey(i, joinedKey);
            C2DKeyFrame key = std::as_const(keyFrames)[i];
            // With the handle at x = 15 and its point at 10, dx is 5; where the point's key has x
            // = 40, both the point's control point and the handle's key get 45.
            const C2DPoint p = offsetPoint(joinedKey, dx, dy);
            key.x = p.x;
            key.y = p.y;
            key.hidden = 0;
            storeKey(i, key);
        }
        return;
    }
    // An ordinary vertex keeps the position of every key and passes on only its handle offsets:
    // with x = 10 and cp1.x = 7, a key at x = 50 gets cp1.x = 47.
    const float d1x = cp1.x - x, d1y = cp1.y - y;
    const float d2x = cp2.x - x, d2y = cp2.y - y;
    for (int i = 0; i < keyFrames.size(); ++i) {
        C2DKeyFrame key = std::as_const(keyFrames)[i];
        if (!includeHidden && key.hidden)
            continue;
        key.cp1 = offsetPoint(key, d1x, d1y);
        key.cp2 = offsetPoint(key, d2x, d2y);
        key.hidden = 0;
        storeKey(i, key);
    }
}

void C2DVertex::setKeyPosition(int frame, float x, float y)
{
    // Changes stored keys only: the list is not grown and the live pose stays until the frame is
    // loaded.
    if (frame < 0 || frame >= keyFrames.size())
        return;
    C2DKeyFrame key = std::as_const(keyFrames)[frame];
    key.x = x;
    key.y = y;
    storeKey(frame, key);
    C2DVertex* joined = isHandleVertex() ? joinedVertex() : nullptr;
    if (!joined || frame >= joined->keyFrames.size())
        return;
    C2DKeyFrame joinedKey = std::as_const(joined->keyFrames)[frame];
    // A handle's position is stored twice, in its own key and as the point's control point, and
    // both must agree at the frame.
    const bool incoming = !owner->vertices.empty() && owner->vertices[0] == this;
    (incoming ? joinedKey.cp1 : joinedKey.cp2) = C2DPoint{x, y};
    joined->storeKey(frame, joinedKey);
}

void C2DVertex::copyKeyFramesFrom(const C2DVertex* source)
{
    // Replaces the whole list, sharing storage until one side writes. The live pose is not
    // touched.
    keyFrames = source->keyFrames;
}

void C2DVertex::keyAtOwnPosition()
{
    // saveKeyFrame stores cp1 and cp2 as they stand, so unedited handles are first brought onto
    // the point.
    if (!isControlPointsEditables) {
        cp1 = {x, y};
        cp2 = {x, y};
    }
    // All earlier keys are dropped for a single default one, which saveKeyFrame then fills from
    // the live pose. Without a pen, its width, angle and alpha remain the defaults.
    keyFrames = QVector<C2DKeyFrame>(1, C2DKeyFrame::defaultKey());
    saveKeyFrame(0);
}
