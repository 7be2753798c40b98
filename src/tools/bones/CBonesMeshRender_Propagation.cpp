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

void CBonesMeshRender::propagateEditToNeighbourFrames(int kind)
{
    auto* selection = static_cast<CSelectionMeshRender*>(canvas->selectionRender);
    CDrawn* drawn = canvas->drawn;
    if (!selection || !drawn || isRangeMode(selection))
        return;
    ensureChainKeyFrames();
    drawn->saveCurrentFrame();

    const int current = drawn->currentFrame;
    int previous = current;
    int next = current;
    for (const auto& entry : drawn->sortedKeyFrames()) {
        if (entry.first < current)
            previous = entry.first;
        else if (entry.first > current && next == current)
            next = entry.first;
    }

    QPointF shift;
    double factor = 1.0;
    QHash<int, QPointF> centres;
    if (kind == kMove) {
        const QPointF d = selection->lastEditPosition() - selection->moveStartPosition();
        const C2DVertex world = canvas->screenToWorldVector(float(d.x()), float(d.y()));
        shift = QPointF(world.x, world.y);
    } else {
        factor = CSelectionMeshRender::scaleFactor();
        centres = scalingCentres(previous, next - 1);
    }

    const QHash<const C2DVertex*, C2DMesh*> skins = skinGroupMap();
    // A point in the skins of two selected bones follows the first of them only: carried by
    // both it would take the change twice.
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
    // Moves the bone's key by the fraction of the move and carries its skin points along.
    const auto moveFrame = [&](C2DVertex* bone, const std::vector<C2DVertex*>& points, int f,
                               double amount) {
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
    };
    const auto scaleKey = [&](C2DKeyFrame* key, const QPointF& c, double s) {
        if (selection->scaleHorizontally)
            key->x = float((key->x - c.x()) * s + c.x());
        if (selection->scaleVertically)
            key->y = float((key->y - c.y()) * s + c.y());
    };
    const auto scaleFrame = [&](C2DVertex* bone, const std::vector<C2DVertex*>& points, int f,
                                double s) {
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
            how.scaleX = selection->scaleHorizontally ? float(s) : 1.0f;
            how.scaleY = selection->scaleVertically ? float(s) : 1.0f;
            carryKeyHandles(v, f, from, how);
            // A scaling that keeps pen sizes leaves the widths alone.
            if (selection->scalePenSize)
                key->width = v->pen ? float(key->width * s) : 1.0f;
            v->syncBoundPosition();
        }
    };

    QSet<C2DVertex*> visited;
    for (CBoneChain* chain : chains) {
        for (C2DVertex* bone : chain->bones) {
            if (visited.contains(bone))
                continue;
            visited.insert(bone);
            if (!skins.value(bone))
                continue;
            const std::vector<C2DVertex*> points = skinPointsOf(bone);
            for (int f = previous; f < current; ++f) {
                const double t = double(f - previous) / double(current - previous);
                if (kind == kMove)
                    moveFrame(bone, points, f, t);
                else
                    scaleFrame(bone, points, f, t * (factor - 1.0) + 1.0);
            }
            for (int f = current + 1; f < next; ++f) {
                const double t = double(f - current) / double(next - current - 1);
                if (kind == kMove)
                    moveFrame(bone, points, f, 1.0 - t);
                else
                    scaleFrame(bone, points, f, t * (1.0 - factor) + factor);
            }
        }
    }
    canvas->update();
}
