// Spreading a move or a scaling of whole skeletons, made with the selection tool, over the
// frames between the previous and the next key frame, faded out toward both.
#include "tools/bones/CBonesMeshRender.h"

#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CPen.h"
#include "model/SkinHandles.h"
#include "tools/bones/SkeletonRecords.h"
#include "tools/selection/CSelectionMeshRender.h"

#include <QSet>

namespace {

constexpr int kMove = 0;
constexpr int kScaling = 1;

bool isRangeMode(const CSelectionMeshRender* selection)
{
    const int mode = selection->workingMode();
    return mode == SelectionWorkingMode::KeyFrameRange ||
           mode == SelectionWorkingMode::InterpolatedKeyFrameRange;
}

// The frame's key of a vertex whose key list reaches it; null otherwise.
C2DKeyFrame* keyAt(C2DVertex* v, int frame)
{
    return frame >= 0 && frame < v->keyFrames.size() ? &v->keyFrames[frame] : nullptr;
}

} // namespace

void CBonesMeshRender::onSelectionEditCommitted()
{
    spreadEdit(kMove);
}

void CBonesMeshRender::onSelectionEditFinished()
{
    spreadEdit(kScaling);
}

void CBonesMeshRender::spreadEdit(int kind)
{
    const auto* selection = static_cast<CSelectionMeshRender*>(canvas->selectionRender);
    if (!liveApplierEnabled || !selection || isRangeMode(selection))
        return;
    clearChains();
    if (!canvas->selectionMesh->vertices.empty()) {
        canvas->removeDuplicateSelectedPoints();
        collectSelectedChains(&chains);
    }
    if (chains.empty() || chains.front()->bones.empty())
        return;
    // A single dragged bone that is not a root was spread while it was dragged.
    const CBoneChain* first = chains.front();
    if (first->bones.size() == 1 && first->bones.front()->indexInMesh() != 0)
        return;
    propagateEditToNeighbourFrames(kind);
}

QHash<int, QPointF> CBonesMeshRender::scalingCentres(int from, int to)
{
    QHash<int, QPointF> centres;
    const auto* selection = static_cast<CSelectionMeshRender*>(canvas->selectionRender);
    const auto toDocument = [this](const QPointF& screen) {
        const C2DVertex p = canvas->screenToWorld(float(screen.x()), float(screen.y()));
        return QPointF(p.x, p.y);
    };
    if (!selection->framesDiffer) {
        const std::vector<C2DVertex*>& shape = canvas->selectionShapeMesh->vertices;
        const QPointF start = shape.size() > 1 ? shape[1]->pos() : QPointF();
        for (int f = from; f <= to; ++f)
            centres.insert(f, toDocument(start));
        return centres;
    }
    // One visit of each frame for all bones, before any key changes.
    ICanvasHost* host = canvas->mainWindow;
    const int current = canvas->drawn->currentFrame;
    for (int f = from; f <= to; ++f) {
        if (f == current)
            continue;
        host->goToFrame(f, false, false, true, true);
        centres.insert(f, toDocument(QPointF(canvas->selectionCenter(true))));
        host->goToFrame(current, false, false, true, true);
    }
    return centres;
}

namespace {

// The key frames around the current frame: the latest before it and the first after it, each
// the current frame itself where there is none.
struct NeighbourKeys
{
    int previous;
    int current;
    int next;
};

NeighbourKeys neighbourKeys(CDrawn& drawn)
{
    const int current = drawn.currentFrame;
    NeighbourKeys keys{current, current, current};
    for (const auto& entry : drawn.sortedKeyFrames()) {
        if (entry.first < current)
            keys.previous = entry.first;
        else if (entry.first > current && keys.next == current)
            keys.next = entry.first;
    }
    return keys;
}

// An ended move or scaling applied to the keys of one bone and its skin points on the frames
// between the neighbour key frames: in full next to the current frame, fading toward both.
class CEditSpread
{
public:
    CEditSpread(const CSelectionMeshRender& selection, int kind, const NeighbourKeys& keys)
        : m_selection(selection), m_kind(kind), m_keys(keys)
    {}

    QPointF shift;               // a move, in document units
    double factor = 1.0;         // a scaling
    QHash<int, QPointF> centres; // a scaling's centre at each frame, in document units

    void applyTo(C2DVertex* bone, const std::vector<C2DVertex*>& points) const
    {
        const NeighbourKeys& k = m_keys;
        for (int f = k.previous; f < k.current; ++f) {
            const double t = double(f - k.previous) / double(k.current - k.previous);
            if (m_kind == kMove)
                moveFrame(bone, points, f, t);
            else
                scaleFrame(bone, points, f, t * (factor - 1.0) + 1.0);
        }
        for (int f = k.current + 1; f < k.next; ++f) {
            const double t = double(f - k.current) / double(k.next - k.current - 1);
            if (m_kind == kMove)
                moveFrame(bone, points, f, 1.0 - t);
            else
                scaleFrame(bone, points, f, t * (1.0 - factor) + factor);
        }
    }

private:
    // Moves the bone's key by the fraction of the move and carries its skin points along.
    void moveFrame(C2DVertex* bone, const std::vector<C2DVertex*>& points, int f,
                   double amount) const
    {
        C2DKeyFrame* boneKey = keyAt(bone, f);
        if (!boneKey)
            return;
        const float dx = float(shift.x() * amount);
        const float dy = float(shift.y() * amount);
        for (C2DVertex* v : points) {
            if (C2DKeyFrame* key = keyAt(v, f)) {
                const QPointF from(key->x, key->y);
                key->x = boneKey->x + dx + (key->x - boneKey->x);
                key->y = boneKey->y + dy + (key->y - boneKey->y);
                carryKeyHandles(v, f, from, CHandleCarry());
            }
        }
        boneKey->x += dx;
        boneKey->y += dy;
    }

    void scaleKey(C2DKeyFrame* key, const QPointF& c, double s) const
    {
        if (m_selection.scaleHorizontally)
            key->x = float((key->x - c.x()) * s + c.x());
        if (m_selection.scaleVertically)
            key->y = float((key->y - c.y()) * s + c.y());
    }

    void scaleFrame(C2DVertex* bone, const std::vector<C2DVertex*>& points, int f, double s) const
    {
        const QPointF c = centres.value(f);
        if (C2DKeyFrame* boneKey = keyAt(bone, f))
            scaleKey(boneKey, c, s);
        for (C2DVertex* v : points) {
            C2DKeyFrame* key = keyAt(v, f);
            if (!key)
                continue;
            const QPointF from(key->x, key->y);
            scaleKey(key, c, s);
            CHandleCarry how;
            how.scaleX = m_selection.scaleHorizontally ? float(s) : 1.0f;
            how.scaleY = m_selection.scaleVertically ? float(s) : 1.0f;
            carryKeyHandles(v, f, from, how);
            // A scaling that keeps pen sizes leaves the widths alone.
            if (m_selection.scalePenSize)
                key->width = v->pen ? float(key->width * s) : 1.0f;
            v->syncBoundPosition();
        }
    }

    const CSelectionMeshRender& m_selection;
    const int m_kind;
    const NeighbourKeys m_keys;
};

} // namespace

void CBonesMeshRender::propagateEditToNeighbourFrames(int kind)
{
    auto* selection = static_cast<CSelectionMeshRender*>(canvas->selectionRender);
    CDrawn* drawn = canvas->drawn;
    if (!selection || !drawn || isRangeMode(selection))
        return;
    ensureChainKeyFrames();
    drawn->saveCurrentFrame();

    const NeighbourKeys keys = neighbourKeys(*drawn);
    CEditSpread spread(*selection, kind, keys);
    if (kind == kMove) {
        const QPointF d = selection->lastEditPosition() - selection->moveStartPosition();
        const C2DVertex world = canvas->screenToWorldVector(float(d.x()), float(d.y()));
        spread.shift = QPointF(world.x, world.y);
    } else {
        spread.factor = CSelectionMeshRender::scaleFactor();
        spread.centres = scalingCentres(keys.previous, keys.next - 1);
    }

    const QHash<const C2DVertex*, C2DMesh*> skins = skinGroupMap();
    // A point in the skins of two selected bones follows the first of them only, and a handle
    // point listed beside its point goes with the point: carried by both, it would take the
    // change twice.
    QSet<C2DVertex*> carried;
    const auto skinPointsOf = [&](C2DVertex* bone) {
        std::vector<C2DVertex*> points;
        for (C2DVertex* v : skins.value(bone)->vertices)
            if (v != bone && !isBone(v) && !carried.contains(v)) {
                carried.insert(v);
                points.push_back(v);
            }
        return points;
    };
    std::vector<std::pair<C2DVertex*, std::vector<C2DVertex*>>> skinned;
    QSet<C2DVertex*> visited;
    for (CBoneChain* chain : chains) {
        for (C2DVertex* bone : chain->bones) {
            if (visited.contains(bone))
                continue;
            visited.insert(bone);
            if (skins.value(bone))
                skinned.emplace_back(bone, skinPointsOf(bone));
        }
    }
    std::vector<std::vector<C2DVertex*>*> lists;
    for (auto& entry : skinned)
        lists.push_back(&entry.second);
    dropHandlesCarriedByTheirPoint(lists);
    for (const auto& [bone, points] : skinned)
        spread.applyTo(bone, points);
    canvas->update();
}
