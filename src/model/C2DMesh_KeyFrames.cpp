// Key-frame operations on every vertex of a mesh at once, and interpolation between poses.
#include "model/C2DMesh.h"

#include "model/CMathCommon.h"
#include "model/IMeshDocument.h"
#include "model/IMeshTool.h"
#include "model/WholeShapeKeys.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

IMeshTool* toolOfOwner(const C2DVertex* v)
{
    return v->owner ? v->owner->tool : nullptr;
}

// Whether the free interpolation sees a new pose: angle and alpha do not count, and the handles
// are compared only up to the first one that is not a number.
bool posesDiffer(const C2DKeyFrame& a, const C2DKeyFrame& b)
{
    if (a.x != b.x || a.y != b.y || a.hidden != b.hidden || a.width != b.width)
        return true;
    const float first[4] = {a.cp1.x, a.cp1.y, a.cp2.x, a.cp2.y};
    const float second[4] = {b.cp1.x, b.cp1.y, b.cp2.x, b.cp2.y};
    for (int i = 0; i < 4; ++i) {
        if (std::isnan(first[i]) || std::isnan(second[i]))
            return false;
        if (first[i] != second[i])
            return true;
    }
    return false;
}

// Writes key frame of v only when it changes: key lists are shared with undo snapshots.
void writeKey(C2DVertex* v, int frame, const C2DKeyFrame& key)
{
    if (std::as_const(v->keyFrames)[frame] != key)
        v->keyFrames[frame] = key;
}

bool isHandleOwner(const C2DVertex* v)
{
    return v->owner && v->owner->tool && v->owner->tool->isControlPointTool();
}

// True when some vertex was made since the last save (it had a single key).
bool saveVertexKeys(const std::vector<C2DVertex*>& vertices, int frame)
{
    // The shapes that points were added to, read before any of their points is stored.
    std::unordered_map<const C2DMesh*, std::vector<bool>> shapes;
    std::vector<bool> made(vertices.size(), false);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const C2DVertex* v = vertices[i];
        made[i] = v->keyFrames.size() == 1;
        if (made[i] && v->owner && !isHandleOwner(v) && !shapes.count(v->owner))
            shapes.emplace(v->owner, shapeHiddenOnItsFrames(v->owner));
    }
    bool added = false;
    const std::vector<bool> none;
    for (size_t i = 0; i < vertices.size(); ++i) {
        C2DVertex* v = vertices[i];
        v->ensureKeyFrame(frame, false);
        v->saveKeyFrame(frame);
        if (!made[i])
            continue;
        // A point drawn at this frame does not exist before it, unless it was added to a shape
        // that did: it then goes with the shape on every frame, so that the shape is never partly
        // there. (Handles follow their points afterwards.)
        const auto shape = v->owner ? shapes.find(v->owner) : shapes.end();
        const std::vector<bool>& shapeHidden = shape != shapes.end() ? shape->second : none;
        if (frame > 0 || !shapeHidden.empty()) {
            added = true;
            keyNewPointWithItsShape(v, frame, shapeHidden);
        }
    }
    // The fill now stored is the one shown: a later change of it is the user's.
    for (C2DVertex* v : vertices)
        if (C2DMesh* shape = v->owner; shape && shape->tool && shape->tool->isShapeTool()) {
            shape->fillAlphaFrame = frame;
            shape->fillAlphaShown = float(shape->fillColor.alphaF());
        }
    return added;
}

void interpolateKey(C2DVertex* v, int frame, const C2DKeyFrame& start, const C2DKeyFrame& end,
                    float step, float total, int type)
{
    C2DKeyFrame key = std::as_const(v->keyFrames)[frame];
    key.interpolate(start, end, step, total, type);
    writeKey(v, frame, key);
}

} // namespace

void C2DMesh::ensureKeyFrame(int frame)
{
    for (C2DVertex* v : vertices)
        v->ensureKeyFrame(frame, false);
}

void C2DMesh::saveKeyFrame(int frame)
{
    if (frame < 0)
        return;
    bool added = saveVertexKeys(vertices, frame);
    // The handles on screen are those of the handle meshes, which keep keys of their own: a
    // shape's frame is stored whole only with theirs, whatever else copies or reads it.
    for (C2DMesh* handles : handleMeshes)
        if (handles && handles != this)
            added = saveVertexKeys(handles->vertices, frame) || added;
    // New points or handles: on earlier frames each handle goes with its point.
    if (!added)
        return;
    if (tool && tool->isControlPointTool())
        followJoinedPoint(this);
    for (C2DMesh* handles : handleMeshes)
        if (handles && handles != this)
            followJoinedPoint(handles);
}

void C2DMesh::enterAtFrame(int frame)
{
    // Steps of the building may have grown the keys from a state it was still changing: a new
    // handle mesh, for one, lengthens its point's keys with copies of a pose without handles.
    const auto restart = [](C2DMesh* mesh) {
        for (C2DVertex* v : mesh->vertices)
            v->keyFrames = QVector<C2DKeyFrame>(1, C2DKeyFrame::defaultKey());
    };
    restart(this);
    for (C2DMesh* handles : handleMeshes)
        if (handles && handles != this)
            restart(handles);
    saveKeyFrame(std::max(frame, 0));
}

void C2DMesh::loadKeyFrame(int frame, bool hideNew)
{
    if (frame < 0)
        return;
    for (C2DVertex* v : vertices) {
        v->ensureKeyFrame(frame, hideNew);
        v->loadKeyFrame(frame);
    }
    if (tool) {
        settleHiddenAtFrame(frame, hideNew);
        return;
    }
    // Borrowed points (the selection, a group): each shape they belong to is settled whole,
    // shapes before handle meshes, which follow them.
    std::vector<C2DMesh*> shapes, handles;
    std::unordered_set<C2DMesh*> seen;
    for (C2DVertex* v : vertices) {
        C2DMesh* owner = v->owner;
        if (!owner || owner == this || !owner->tool || !seen.insert(owner).second)
            continue;
        (owner->tool->isControlPointTool() ? handles : shapes).push_back(owner);
    }
    for (C2DMesh* shape : shapes)
        shape->settleHiddenAtFrame(frame, hideNew);
    for (C2DMesh* handleMesh : handles)
        handleMesh->settleHiddenAtFrame(frame, hideNew);
}

void C2DMesh::settleHiddenAtFrame(int frame, bool hideNew)
{
    if (tool && tool->isControlPointTool()) {
        if (const C2DMesh* parent = joinParent()) {
            isHidden = parent->isHidden;
            return;
        }
    }
    bool hidden = false;
    for (const C2DVertex* v : vertices) {
        const QVector<C2DKeyFrame>& keys = std::as_const(v->keyFrames);
        if (!keys.isEmpty() && keys.at(std::min(frame, keys.size() - 1)).hidden) {
            hidden = true;
            break;
        }
    }
    isHidden = hidden;
    for (C2DMesh* handleMesh : handleMeshes)
        if (handleMesh && handleMesh != this && handleMesh->joinParent() == this)
            handleMesh->loadKeyFrame(frame, hideNew);
}

int C2DMesh::keyFrameCount() const
{
    return vertices.empty() ? 0 : vertices.front()->keyFrames.size();
}

bool C2DMesh::isHiddenAtFrame(int frame) const
{
    for (const C2DVertex* v : vertices)
        if (v->isHiddenAtFrame(frame))
            return true;
    return false;
}

void C2DMesh::setKeyFrameCount(int count)
{
    for (C2DVertex* v : vertices) {
        v->ensureKeyFrame(count - 1, false);
        if (v->keyFrames.size() != std::max(count, 0))
            v->keyFrames.resize(std::max(count, 0));
    }
}

void C2DMesh::invalidateKeyFrame(int frame, int currentFrame, IMeshTool* skipTool)
{
    if (frame < 0)
        return;
    for (C2DVertex* v : vertices) {
        if (skipTool && toolOfOwner(v) == skipTool)
            continue;
        v->ensureKeyFrame(frame, false);
        v->invalidateKeyFrame(frame);
        if (frame == currentFrame && v->owner)
            v->owner->isHidden = true;
    }
    if (frame == currentFrame)
        isHidden = true;
}

void C2DMesh::invalidateKeyFrameRange(int first, int last, int currentFrame, IMeshTool* skipTool)
{
    if (last < first || first < 0 || last < 0)
        return;
    for (C2DVertex* v : vertices) {
        if (skipTool && toolOfOwner(v) == skipTool)
            continue;
        v->ensureKeyFrame(last, false);
        for (int f = first; f <= last; ++f)
            v->invalidateKeyFrame(f);
        if (currentFrame >= first && currentFrame <= last) {
            if (v->owner)
                v->owner->isHidden = true;
            isHidden = true;
        }
    }
}

void C2DMesh::copyKeyFrame(int from, int to)
{
    if (vertices.empty() || from < 0 || to < 0)
        return;
    const int count = vertices.front()->keyFrames.size();
    if (from >= count || to >= count)
        return;
    for (size_t i = 0; i < vertices.size(); ++i) {
        C2DVertex* v = vertices[i];
        if (v->owner && v->owner != this && v->isHiddenAtFrame(from) != v->isHiddenAtFrame(to)) {
            // A shape is never left partly hidden: its whole frame goes first.
            v->owner->copyKeyFrame(from, to);
        }
        v->copyKeyFrame(from, to);
        if (i + 1 < vertices.size()) {
            const int next = vertices[i + 1]->keyFrames.size();
            if (next <= from || next <= to)
                break;
        }
    }
}

std::vector<std::vector<C2DKeyFrame>> C2DMesh::saveKeyRange(int first, int last) const
{
    std::vector<std::vector<C2DKeyFrame>> saved;
    saved.reserve(vertices.size());
    for (const C2DVertex* v : vertices) {
        const int end = std::min(last, v->keyFrames.size() - 1);
        std::vector<C2DKeyFrame> keys;
        if (end >= first)
            keys.assign(v->keyFrames.constBegin() + first, v->keyFrames.constBegin() + end + 1);
        saved.push_back(std::move(keys));
    }
    return saved;
}

void C2DMesh::copyFrameRange(int first, int last, int target, bool clearSource, bool reverse)
{
    if (last < first)
        std::swap(first, last);
    if (first < 0 || target < 0)
        return;
    const int n = last - first + 1;
    ensureKeyFrame(first);
    ensureKeyFrame(last);
    ensureKeyFrame(last - first + target);
    if (vertices.empty())
        return;
    const auto saved = saveKeyRange(first, last);
    if (clearSource) {
        for (C2DVertex* v : vertices)
            for (int f = first; f <= last; ++f)
                writeKey(v, f, C2DKeyFrame::clearedKey());
    }
    for (size_t vi = 0; vi < vertices.size(); ++vi) {
        const std::vector<C2DKeyFrame>& keys = saved[vi];
        if (int(keys.size()) < n)
            continue;
        for (int i = 0; i < n; ++i)
            writeKey(vertices[vi], target + i, keys[size_t(reverse ? n - 1 - i : i)]);
    }
}

void C2DMesh::stretchFrameRange(int first, int last, int target, int times)
{
    if (last < first)
        std::swap(first, last);
    if (first < 0 || target < 0)
        return;
    ensureKeyFrame(first);
    ensureKeyFrame(last);
    ensureKeyFrame(target + std::max(times, 0) * (last - first));
    if (times <= 0)
        return;
    const auto saved = saveKeyRange(first, last);
    for (size_t vi = 0; vi < vertices.size(); ++vi) {
        const std::vector<C2DKeyFrame>& keys = saved[vi];
        if (keys.size() <= 1)
            continue;
        C2DVertex* v = vertices[vi];
        for (size_t j = 0; j + 1 < keys.size(); ++j) {
            for (int i = 0; i < times; ++i) {
                const int frame = target + int(j) * times + i;
                v->ensureKeyFrame(frame, false);
                interpolateKey(v, frame, keys[j], keys[j + 1], float(i + 1), float(times),
                               CMathCommon::Linear);
            }
        }
    }
}

CInterpolationResult C2DMesh::interpolateKeyFrames(int from, int to,
                                                   std::vector<C2DVertex*> excluded, int type)
{
    IMeshDocument* document = IMeshDocument::current();
    const QVector<QPair<int, int>> markers =
        document ? document->sortedKeyFrames() : QVector<QPair<int, int>>();
    const std::unordered_set<const C2DVertex*> skip(excluded.begin(), excluded.end());
    CInterpolationResult result;

    if (markers.size() > 1) {
        // The later marker of each pair is read too, so the lists reach the last marker.
        ensureKeyFrame(std::max({from, to, markers.constLast().first}));
        for (int m = 0; m + 1 < markers.size(); ++m) {
            const int a = markers[m].first;
            const int b = markers[m + 1].first;
            const int markerType = markers[m].second;
            if (a < 0)
                continue;
            for (C2DVertex* v : vertices) {
                const C2DKeyFrame start = v->keyFrames.at(a);
                const C2DKeyFrame end = v->keyFrames.at(b);
                for (int f = a + 1; f < b; ++f) {
                    if (f < from)
                        continue;
                    if (f > to)
                        break;
                    ++result.count;
                    if (!skip.count(v))
                        interpolateKey(v, f, start, end, float(f - a), float(b - a), markerType);
                }
            }
        }
        result.keyframed = true;
        return result;
    }

    const int lo = std::min(from, to);
    const int hi = std::max(from, to);
    if (lo < 0)
        return result;
    ensureKeyFrame(hi);
    const auto saved = saveKeyRange(lo, hi);
    const int n = hi - lo + 1;
    for (size_t vi = 0; vi < vertices.size(); ++vi) {
        const std::vector<C2DKeyFrame>& s = saved[vi];
        if (n <= 1 || int(s.size()) < n)
            continue;
        C2DVertex* v = vertices[vi];
        int d = 0;
        while (d < n - 1) {
            int e = d;
            if (markers.isEmpty()) {
                for (int j = d + 1; j < n; ++j) {
                    if (posesDiffer(s[size_t(j)], s[size_t(d)])) {
                        e = j;
                        break;
                    }
                }
            } else {
                e = n - 1;
                for (int j = d + 1; j < n; ++j) {
                    if (document->hasKeyFrame(lo + j)) {
                        e = j;
                        break;
                    }
                }
            }
            if (s[size_t(d)].hidden != s[size_t(e)].hidden)
                e = std::max(d, e - 1);
            if (!skip.count(v)) {
                for (int k = 0; k <= e - d; ++k)
                    interpolateKey(v, lo + d + k, s[size_t(d)], s[size_t(e)], float(k),
                                   float(e - d), type);
            }
            d = (markers.isEmpty() || e - 1 <= d) ? e + 1 : e;
        }
    }
    result.count = vertexCount();
    return result;
}
