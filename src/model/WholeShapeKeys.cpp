/*
 * Runs a key edit on some points, then repairs the frames on which it left a shape half shown. The
 * edit works on a temporary mesh that only lists the vertices; key lists are taken before and
 * after, frames whose hidden flags disagree are found, and the same edit runs again on whole
 * shapes to obtain the keys for those frames. A last pass brings each handle mesh and its joined
 * point into agreement. Other functions key points new to a shape and place their handles. When
 * lists are compared, one that is too short counts as repeating its last key.
 */
#include "model/WholeShapeKeys.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/IMeshTool.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

using KeyLists = QHash<C2DVertex*, QVector<C2DKeyFrame>>;

bool isHandleMesh(const C2DMesh* mesh)
{
    return mesh && mesh->tool && mesh->tool->isControlPointTool();
}

// The key a list shows at a frame: past its end the last key repeats (as the list grows when
// the frame is reached); null for an empty list.
const C2DKeyFrame* keyShownAt(const QVector<C2DKeyFrame>& keys, int frame)
{
    if (keys.isEmpty())
        return nullptr;
    return &keys.at(std::min(frame, keys.size() - 1));
}

// Key lists are shared with undo snapshots: taking and putting them back copies no key.
KeyLists takeKeys(const std::vector<C2DVertex*>& vertices)
{
    KeyLists lists;
    for (C2DVertex* v : vertices)
        lists.insert(v, v->keyFrames);
    return lists;
}

void putKeys(const KeyLists& lists)
{
    for (auto it = lists.constBegin(); it != lists.constEnd(); ++it)
        it.key()->keyFrames = it.value();
}

void writeKey(C2DVertex* v, int frame, const C2DKeyFrame& key)
{
    // The comparison reads through as_const, since a plain index would detach a list shared with a
    // snapshot even when nothing changes.
    if (std::as_const(v->keyFrames)[frame] != key)
        v->keyFrames[frame] = key;
}

void appendOnce(std::vector<C2DVertex*>* list, QSet<C2DVertex*>* seen, C2DVertex* v)
{
    if (v && !seen->contains(v)) {
        seen->insert(v);
        list->push_back(v);
    }
}

// The frames at which the key lists of a shape disagree on whether it is there.
std::vector<int> partlyShownFrames(const std::vector<C2DVertex*>& members, const KeyLists& keys)
{
    int count = 0;
    for (C2DVertex* v : members)
        count = std::max(count, int(keys.value(v).size()));
    // Filled in ascending order: editKeysKeepingShapesWhole searches it by halves and takes back()
    // as the last frame.
    std::vector<int> frames;
    for (int f = 0; f < count; ++f) {
        bool hidden = false, shown = false;
        for (C2DVertex* v : members) {
            const QVector<C2DKeyFrame>& list = keys.find(v).value();
            // An empty list has no say. With keys {shown, hidden} in one list and {shown} in
            // another, frame 1 is reported, since the short list still shows its only key there.
            if (const C2DKeyFrame* key = keyShownAt(list, f))
                (key->hidden ? hidden : shown) = true;
        }
        if (hidden && shown)
            frames.push_back(f);
    }
    return frames;
}

// Lists the vertices in an ownerless mesh for the length of one edit: they stay their shapes'.
class CBorrowedPoints
{
public:
    explicit CBorrowedPoints(const std::vector<C2DVertex*>& vertices) : m_mesh(nullptr)
    {
        for (C2DVertex* v : vertices)
            m_mesh.appendVertex(v);
    }
    // The list is emptied before m_mesh is destroyed, so the mesh's destructor finds none of the
    // shapes' vertices in it.
    ~CBorrowedPoints() { m_mesh.clearVertexList(); }
    CBorrowedPoints(const CBorrowedPoints&) = delete;
    CBorrowedPoints& operator=(const CBorrowedPoints&) = delete;

    C2DMesh& mesh() { return m_mesh; }

private:
    C2DMesh m_mesh;
};

void runEdit(const std::vector<C2DVertex*>& vertices,
             const std::function<void(C2DMesh& keyed)>& edit)
{
    CBorrowedPoints borrowed(vertices);
    edit(borrowed.mesh());
}

struct CBrokenShape
{
    C2DMesh* shape;
    std::vector<C2DVertex*> members;
    std::vector<int> frames;
};

} // namespace

C2DMesh* shapeOfVertex(const C2DVertex* v)
{
    if (!v || !v->owner)
        return nullptr;
    // Only one step is taken, from handle to point, so the result can itself be a handle mesh;
    // editKeysKeepingShapesWhole tests for that.
    if (isHandleMesh(v->owner)) {
        const C2DVertex* point = v->owner->joinVertex();
        return point ? point->owner : nullptr;
    }
    return v->owner;
}

std::vector<C2DVertex*> pointsWithHandles(const std::vector<C2DVertex*>& points)
{
    std::vector<C2DVertex*> lists;
    QSet<C2DVertex*> seen;
    for (C2DVertex* v : points) {
        C2DVertex* joined = v && v->owner ? v->owner->joinVertex() : nullptr;
        C2DVertex* point = joined ? joined : v;
        if (!point)
            continue;
        appendOnce(&lists, &seen, point);
        if (point->handleMesh)
            for (C2DVertex* handle : point->handleMesh->vertices)
                appendOnce(&lists, &seen, handle);
        // Adds nothing when v is the point or one of its listed handles; it matters for a vertex
        // joined to the point but not listed in its handleMesh.
        appendOnce(&lists, &seen, v);
    }
    return lists;
}

std::vector<C2DVertex*> wholeShapeVertices(const C2DMesh* shape)
{
    std::vector<C2DVertex*> members;
    if (!shape)
        return members;
    QSet<C2DVertex*> seen;
    for (C2DVertex* v : shape->vertices)
        appendOnce(&members, &seen, v);
    for (const C2DMesh* handles : shape->handleMeshes)
        if (handles && handles != shape)
            for (C2DVertex* v : handles->vertices)
                appendOnce(&members, &seen, v);
    return members;
}

int longestKeyList(const std::vector<C2DVertex*>& lists)
{
    int count = 0;
    for (const C2DVertex* v : lists)
        if (v)
            count = std::max(count, int(v->keyFrames.size()));
    return count;
}

int longestKeyList(const C2DMesh* shape)
{
    return longestKeyList(wholeShapeVertices(shape));
}

void followJoinedPoint(C2DMesh* handles)
{
    const C2DVertex* point = handles ? handles->joinVertex() : nullptr;
    if (!point || handles->vertices.size() < 2)
        return;
    const QVector<C2DKeyFrame>& pointKeys = std::as_const(point->keyFrames);
    for (int side = 0; side < 2; ++side) {
        C2DVertex* handle = handles->vertices[size_t(side)];
        for (int f = 0; f < handle->keyFrames.size(); ++f) {
            const C2DKeyFrame* pointKey = keyShownAt(pointKeys, f);
            // Null here means that the point has no keys at all, so no later frame or side could
            // give one either.
            if (!pointKey)
                return;
            C2DKeyFrame key = std::as_const(handle->keyFrames)[f];
            if (pointKey->hidden) {
                key.hidden = 1;
            } else if (key.hidden) {
                // Only a key being shown again takes the point's position; a handle key that is
                // already shown keeps its own, even where it differs from cp1 or cp2.
                const C2DPoint& at = side == 0 ? pointKey->cp1 : pointKey->cp2;
                key.x = at.x;
                key.y = at.y;
                key.hidden = 0;
            }
            writeKey(handle, f, key);
        }
    }
}

void pointTakesItsShownHandles(C2DMesh* handles)
{
    C2DVertex* point = handles ? handles->joinVertex() : nullptr;
    if (!point || handles->vertices.size() < 2)
        return;
    for (int side = 0; side < 2; ++side) {
        const QVector<C2DKeyFrame>& handleKeys =
            std::as_const(handles->vertices[size_t(side)]->keyFrames);
        // Only frames keyed in both lists are compared, so neither list grows.
        const int frames = std::min(handleKeys.size(), point->keyFrames.size());
        for (int f = 0; f < frames; ++f) {
            const C2DKeyFrame& at = handleKeys[f];
            C2DKeyFrame key = std::as_const(point->keyFrames)[f];
            C2DPoint& held = side == 0 ? key.cp1 : key.cp2;
            if (at.hidden || (held.x == at.x && held.y == at.y))
                continue;
            held = C2DPoint{at.x, at.y};
            writeKey(point, f, key);
        }
    }
}

int editKeysKeepingShapesWhole(const std::vector<C2DVertex*>& points,
                               const std::function<void(C2DMesh& keyed)>& edit)
{
    const std::vector<C2DVertex*> keyed = pointsWithHandles(points);
    std::vector<C2DMesh*> shapes;
    QSet<C2DMesh*> shapeSeen;
    // Holds the edited vertices plus all those of the shapes they reach. Their keys are what is
    // taken and put back, so members the edit was not given can be examined and restored too.
    std::vector<C2DVertex*> touched = keyed;
    QSet<C2DVertex*> touchedSeen(keyed.begin(), keyed.end());
    for (C2DVertex* v : keyed) {
        C2DMesh* shape = shapeOfVertex(v);
        if (!shape || isHandleMesh(shape) || shapeSeen.contains(shape))
            continue;
        shapeSeen.insert(shape);
        shapes.push_back(shape);
        for (C2DVertex* member : wholeShapeVertices(shape))
            appendOnce(&touched, &touchedSeen, member);
    }

    const KeyLists before = takeKeys(touched);
    runEdit(keyed, edit);
    const KeyLists after = takeKeys(touched);

    std::vector<CBrokenShape> broken;
    for (C2DMesh* shape : shapes) {
        std::vector<C2DVertex*> members = wholeShapeVertices(shape);
        std::vector<int> frames = partlyShownFrames(members, after);
        if (frames.empty())
            continue;
        // A frame the edit found partly shown already is not the edit's to complete.
        const std::vector<int> already = partlyShownFrames(members, before);
        // Both lists are ascending, as binary_search needs. If frames 2, 5 and 6 are partly shown
        // now and 5 already was before, 2 and 6 remain.
        frames.erase(std::remove_if(frames.begin(), frames.end(),
                                    [&](int f) {
                                        return std::binary_search(already.begin(), already.end(),
                                                                  f);
                                    }),
                     frames.end());
        if (!frames.empty())
            broken.push_back({shape, std::move(members), std::move(frames)});
    }

    int completed = 0;
    if (!broken.empty()) {
        // The same edit again from the keys it found, given the whole of each broken shape.
        std::vector<C2DVertex*> widened = keyed;
        QSet<C2DVertex*> widenedSeen(keyed.begin(), keyed.end());
        for (const CBrokenShape& b : broken)
            for (C2DVertex* member : b.members)
                appendOnce(&widened, &widenedSeen, member);
        // The second run has to start from the earlier keys, or the edit would be applied on top
        // of its own result. Its outcome is kept only in `whole`; the first result is put back at
        // once, so frames that need no completing keep what the first run wrote.
        putKeys(before);
        runEdit(widened, edit);
        const KeyLists whole = takeKeys(touched);
        putKeys(after);
        for (const CBrokenShape& b : broken) {
            // A list that ends before the frames to complete first grows by its own last key,
            // one frame past them, so that the frames after them still show what they showed.
            // Past the shape's longest list there is nothing to keep: every list repeats its
            // last key there, which is then the completed one, and a key grown past it would
            // repeat the partly shown frame instead.
            const int reach = std::min(b.frames.back() + 1, longestKeyList(b.members) - 1);
            // Take a list of 2 keys beside one of 5. To complete frame 2, reach is min(3, 4) = 3,
            // so key 3 keeps the old last value while key 2 is rewritten. To complete frame 4,
            // reach is min(5, 4) = 4 and no key 5 is made.
            for (C2DVertex* member : b.members)
                if (!member->keyFrames.isEmpty())
                    member->ensureKeyFrame(reach, false);
            for (int f : b.frames) {
                for (C2DVertex* member : b.members)
                    if (const C2DKeyFrame* key = keyShownAt(whole.find(member).value(), f))
                        writeKey(member, f, *key);
                ++completed;
            }
        }
    }
    for (C2DMesh* shape : shapes)
        for (C2DMesh* handles : shape->handleMeshes)
            if (handles && handles != shape) {
                // Runs for each shape reached, completed or not. followJoinedPoint goes first: it
                // hides handle keys where the point is hidden, and pointTakesItsShownHandles skips
                // hidden ones, so a hidden point's key is not altered.
                followJoinedPoint(handles);
                pointTakesItsShownHandles(handles);
            }
    return completed;
}

std::vector<bool> shapeHiddenOnItsFrames(const std::vector<const C2DVertex*>& points)
{
    std::vector<const C2DVertex*> keyed;
    int count = 0;
    for (const C2DVertex* v : points) {
        if (v && v->keyFrames.size() > 1) {
            keyed.push_back(v);
            count = std::max(count, int(v->keyFrames.size()));
        }
    }
    std::vector<bool> hidden(size_t(count), false);
    // One hidden point is enough to mark a frame hidden. A list of 2 keys whose last is hidden
    // also marks frame 2 when another point has 3 keys.
    for (const C2DVertex* v : keyed)
        for (int n = 0; n < count; ++n)
            if (keyShownAt(v->keyFrames, n)->hidden)
                hidden[size_t(n)] = true;
    return hidden;
}

std::vector<bool> shapeHiddenOnItsFrames(const C2DMesh* shape)
{
    return shapeHiddenOnItsFrames(
        std::vector<const C2DVertex*>(shape->vertices.begin(), shape->vertices.end()));
}

void keyNewPointWithItsShape(C2DVertex* v, int frame, const std::vector<bool>& shapeHidden)
{
    // For shapeHidden {false, true, false} and a point drawn at frame 0, last is 2: frame 1 goes
    // to invalidateKeyFrame and frame 2 gets the drawn key. For an empty shapeHidden and frame 3,
    // frames 0 to 2 are invalidated.
    const int last = std::max(frame, int(shapeHidden.size()) - 1);
    v->ensureKeyFrame(last, false);
    C2DKeyFrame drawn = std::as_const(v->keyFrames)[frame];
    drawn.hidden = 0;
    for (int n = 0; n <= last; ++n) {
        if (n == frame)
            continue;
        if (size_t(n) < shapeHidden.size() && !shapeHidden[size_t(n)])
            writeKey(v, n, drawn);
        else if (n < frame || size_t(n) < shapeHidden.size())
            v->invalidateKeyFrame(n);
    }
}

void placeHandlesWithPoint(C2DMesh* handles)
{
    const C2DVertex* point = handles ? handles->joinVertex() : nullptr;
    if (!point || handles->vertices.size() < 2 || point->keyFrames.isEmpty())
        return;
    for (int side = 0; side < 2; ++side) {
        C2DVertex* handle = handles->vertices[size_t(side)];
        // Unlike followJoinedPoint, this also extends the handle's list to the point's length and
        // overwrites positions already shown. On hidden frames only the flag is set and the old
        // position stays.
        handle->ensureKeyFrame(point->keyFrames.size() - 1, false);
        for (int f = 0; f < handle->keyFrames.size(); ++f) {
            // A handle list longer than the point's reads the point's last key for its extra
            // frames. The dereference has a key to read because a point without keys was turned
            // away above.
            const C2DKeyFrame& pointKey = *keyShownAt(point->keyFrames, f);
            C2DKeyFrame key = std::as_const(handle->keyFrames)[f];
            key.hidden = pointKey.hidden;
            if (!pointKey.hidden) {
                const C2DPoint& at = side == 0 ? pointKey.cp1 : pointKey.cp2;
                key.x = at.x;
                key.y = at.y;
            }
            writeKey(handle, f, key);
        }
    }
}
