// Dragging joints with the selection tool: a bone turns about its parent instead of stretching,
// Alt (or the IK preference) bends the whole chain toward the mouse, everything hanging from the
// bone follows, and the Live applier spreads the new pose toward the neighbouring key frames.
#include "tools/bones/CBonesMeshRender.h"

#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "canvas/KeyboardState.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/SkinHandles.h"
#include "tools/bones/SkeletonRecords.h"
#include "tools/selection/CSelectionMeshRender.h"

#include <QSet>

#include <cmath>

namespace {

float angleOf(float x1, float y1, float x2, float y2)
{
    return float(directionAngleDegrees(x1, y1, x2, y2));
}

float angleOf(const C2DVertex* a, const C2DVertex* b)
{
    return angleOf(a->x, a->y, b->x, b->y);
}

float distance(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

// Key `frame` of v turned by degrees about the screen point (wx, wy), then moved by shift
// (document units).
void turnKey(CRenderArea* canvas, C2DVertex* v, int frame, float wx, float wy, float degrees,
             QPointF shift = QPointF())
{
    if (frame < 0 || frame >= v->keyFrames.size())
        return;
    const C2DKeyFrame& key = std::as_const(v->keyFrames)[frame];
    const C2DVertex s = canvas->worldToScreen(key.x, key.y);
    const float r = distance(wx, wy, s.x, s.y);
    float nx = 0;
    float ny = 0;
    pointAtAngle(wx, wy, r, angleOf(wx, wy, s.x, s.y) + degrees, &nx, &ny);
    const C2DVertex back = canvas->screenToWorld(nx, ny);
    const QPointF from(key.x, key.y);
    v->setKeyPosition(frame, back.x + float(shift.x()), back.y + float(shift.y()));
    carryKeyHandles(v, frame, from, CHandleCarry{degrees});
}

// The live position of v turned by degrees about the screen point centre, measured from the
// screen point from (the centre before the step moved it).
void turnLive(CRenderArea* canvas, C2DVertex* v, float fromX, float fromY, float centreX,
              float centreY, float degrees)
{
    const C2DVertex s = canvas->vertexToScreen(v);
    const float r = distance(fromX, fromY, s.x, s.y);
    float nx = 0;
    float ny = 0;
    pointAtAngle(centreX, centreY, r, angleOf(fromX, fromY, s.x, s.y) + degrees, &nx, &ny);
    const C2DVertex back = canvas->screenToWorld(nx, ny);
    const QPointF from = v->pos();
    v->x = back.x;
    v->y = back.y;
    v->syncBoundPosition();
    carryHandles(v, from, CHandleCarry{degrees});
}

} // namespace

bool CBonesMeshRender::onSelectionDragStarted()
{
    canvas->removeDuplicateSelectedPoints();
    dependents.clear();
    clearChains();
    if (canvas->selectionMesh && !canvas->selectionMesh->vertices.empty())
        collectSelectedChains(&chains);
    if (chains.empty())
        return true;
    if (liveApplierEnabled)
        ensureChainKeyFrames();

    C2DVertex* joint = chains.front()->bones.front();
    C2DMesh* skeleton = joint->owner;
    if (joint->indexInMesh() != 0) {
        dragStartScreenPositions.clear();
        for (C2DVertex* v : skeleton->vertices)
            dragStartScreenPositions.insert(v, canvas->vertexToScreen(v));
        C2DVertex* parent = parentJointOf(joint);
        dragStartAngle = angleOf(parent, joint);
        dragStartLength = distance(parent->x, parent->y, joint->x, joint->y);
        if (gatherDependents(joint))
            canvas->refresh(false);
        return false;
    }

    // A root: the skeleton, its skins and all hung on it move as one translation, the skin
    // points' edited handles with them.
    canvas->selectMeshPoints(skeleton, false, false, false);
    // Each list goes into the selection in one call: selecting point by point is quadratic.
    C2DMesh joining(nullptr);
    C2DMesh handles(nullptr);
    const auto addHandles = [&handles](const C2DVertex* v) {
        if (v->isControlPointsEditables && v->handleMesh)
            for (C2DVertex* h : v->handleMesh->vertices)
                handles.appendVertex(h);
    };
    const QHash<const C2DVertex*, C2DMesh*> skins = skinGroupMap();
    for (const C2DVertex* v : skeleton->vertices) {
        if (C2DMesh* skin = skins.value(v)) {
            canvas->selectMeshPoints(skin, false, false, false);
            for (const C2DVertex* p : skin->vertices)
                addHandles(p);
        }
    }
    if (gatherDependents(joint)) {
        for (C2DVertex* v : dependents) {
            joining.appendVertex(v);
            addHandles(v);
        }
        canvas->selectMeshPoints(&joining, true, false, false);
        canvas->refresh(false);
    }
    canvas->selectMeshPoints(&handles, false, false, false);
    joining.clearVertexList();
    handles.clearVertexList();
    canvas->removeDuplicateSelectedPoints();
    return true;
}

void CBonesMeshRender::onSelectionDragged()
{
    if (chains.empty() || chains.front()->bones.size() != 1)
        return;
    C2DVertex* joint = chains.front()->bones.front();
    const int jointIndex = joint->indexInMesh();
    if (jointIndex < 1 || joint->owner->tool != this)
        return;
    C2DVertex* parent = parentJointOf(joint);
    const C2DVertex parentScreen = canvas->vertexToScreen(parent);

    const CLumevoraSettings* settings = CLumevoraSettings::instance;
    const bool ikWanted = isAltKeyPressed() || (settings && settings->enableBoneIK());
    const bool ikBlocked = ikWanted && liveApplierEnabled;
    auto* selection = dynamic_cast<CSelectionMeshRender*>(canvas->selectionRender);

    auto placeJoint = [&](float a) {
        pointAtAngle(parent->x, parent->y, dragStartLength, a, &joint->x, &joint->y);
    };
    placeJoint(angleOf(parent, joint));
    float turn = 0.0f;
    if (ikWanted && !ikBlocked && jointIndex >= 2 && selection) {
        // One sweep of cyclic coordinate descent from the joint before the parent to the root.
        const C2DVertex target =
            canvas->screenToWorld(float(selection->cursorX), float(selection->cursorY));
        const std::vector<C2DVertex*>& joints = joint->owner->vertices;
        for (int k = jointIndex - 2; k >= 0; --k) {
            C2DVertex* k0 = joints[size_t(k)];
            C2DVertex* k1 = joints[size_t(k) + 1];
            std::vector<CBoneSegment> segments;
            for (int m = k + 1; m < jointIndex; ++m)
                segments.emplace_back(joints[size_t(m)], joints[size_t(m) + 1]);
            const float a = angleOf(k0, k1);
            const float len = distance(k0->x, k0->y, k1->x, k1->y);
            const float delta = angleOf(k0->x, k0->y, target.x, target.y) - angleOf(k0, joint);
            pointAtAngle(k0->x, k0->y, len, a + delta, &k1->x, &k1->y);
            for (const CBoneSegment& s : segments)
                pointAtAngle(s.start->x, s.start->y, s.length, s.angle + delta, &s.end->x,
                             &s.end->y);
        }
        const float a = angleOf(parent->x, parent->y, target.x, target.y);
        placeJoint(a);
        turn = a - dragStartAngle;
        turnDependents(parent, parentScreen, turn);
        turnIkSkins(parent);
    } else {
        turn = angleOf(parent, joint) - dragStartAngle;
        turnDependents(parent, parentScreen, turn);
    }

    QString message = tr("Bones: Live applier is DISABLED");
    if (liveApplierEnabled)
        message = ikBlocked ? tr("Bones: Live applier is ENABLED, but IK is disable cause it "
                                 "can't be used at same time")
                            : tr("Bones: Live applier is ENABLED");
    canvas->mainWindow->showStatusMessage(message, 0, false);

    if (liveApplierEnabled && canvas->drawn) {
        const int current = canvas->drawn->currentFrame;
        int before = -1;
        int after = -1;
        for (const QPair<int, int>& key : canvas->drawn->sortedKeyFrames()) {
            if (key.first < current)
                before = key.first;
            else if (key.first > current && after < 0)
                after = key.first;
        }
        if (before >= 0)
            applyBoneBetweenKeys(joint, parent, before, current, 1);
        if (after >= 0)
            applyBoneBetweenKeys(joint, parent, current, after, 0);
    }
    if (selection && selection->workingMode() == SelectionWorkingMode::KeyFrameRange)
        applyKeyFrameRange(joint);
    canvas->refresh(true);
}

void CBonesMeshRender::turnDependents(C2DVertex* parent, const C2DVertex& parentScreen,
                                      float degrees)
{
    auto* selection = dynamic_cast<CSelectionMeshRender*>(canvas->selectionRender);
    for (C2DVertex* v : dependents) {
        const C2DVertex now = canvas->vertexToScreen(parent);
        if (selection)
            selection->rotatePenAngle(v, now.x, now.y, degrees, -1);
        turnLive(canvas, v, parentScreen.x, parentScreen.y, now.x, now.y, degrees);
    }
}

void CBonesMeshRender::turnIkSkins(C2DVertex* parent)
{
    auto* selection = dynamic_cast<CSelectionMeshRender*>(canvas->selectionRender);
    const std::vector<C2DVertex*>& joints = parent->owner->vertices;
    for (int j = 0; j < parent->indexInMesh(); ++j) {
        C2DVertex* a = joints[size_t(j)];
        C2DVertex* b = joints[size_t(j) + 1];
        const C2DVertex sa = dragStartScreenPositions.value(a, canvas->vertexToScreen(a));
        const C2DVertex sb = dragStartScreenPositions.value(b, canvas->vertexToScreen(b));
        const float rot = angleOf(a, b) - angleOf(sa.x, sa.y, sb.x, sb.y);
        const C2DVertex centre = canvas->vertexToScreen(a);
        for (C2DVertex* v : CIkJointList(b).dependents) {
            turnLive(canvas, v, sa.x, sa.y, centre.x, centre.y, rot);
            if (selection)
                selection->rotatePenAngle(v, centre.x, centre.y, rot, -1);
        }
    }
}

void CBonesMeshRender::applyKeyFrameRange(C2DVertex* joint)
{
    const std::vector<C2DVertex*>& joints = joint->owner->vertices;
    if (joints.size() < 2)
        return;
    // A marked range is turned to its marked end, however the keys grow from one step of the
    // drag to the next. Without marks every key is turned, and the frames after them repeat the
    // last.
    const std::pair<qint64, qint64> range = canvas->editRangeOf(joint);
    if (range.first < 0 || range.second < 0)
        return;
    const int in = int(range.first);
    const int out = int(range.second);
    auto* selection = dynamic_cast<CSelectionMeshRender*>(canvas->selectionRender);

    // Segment i runs from joint i to joint i + 1 and carries that joint's skin. A point listed
    // in two skins goes with the later bone only: the earlier one carries that bone anyway.
    struct Segment
    {
        float turn;
        std::vector<C2DVertex*> hanging;
    };
    std::vector<Segment> segments(joints.size() - 1);
    QSet<C2DVertex*> carried;
    for (size_t i = segments.size(); i-- > 0;) {
        C2DVertex* a = joints[i];
        C2DVertex* b = joints[i + 1];
        const C2DVertex sa = dragStartScreenPositions.value(a, canvas->vertexToScreen(a));
        const C2DVertex sb = dragStartScreenPositions.value(b, canvas->vertexToScreen(b));
        segments[i].turn = angleOf(a, b) - angleOf(sa.x, sa.y, sb.x, sb.y);
        for (C2DVertex* v : CIkJointList(b).dependents)
            if (!carried.contains(v)) {
                carried.insert(v);
                segments[i].hanging.push_back(v);
            }
    }
    // Every point turned is keyed through the range (and past a marked one); its edited
    // handles keep keys of their own, which must reach as far.
    const auto keyThrough = [this, out](C2DVertex* v) {
        canvas->editRangeOf(v);
        v->ensureKeyFrame(out, false);
        keyHandlesThrough(v, out);
    };
    for (C2DVertex* v : joints)
        keyThrough(v);
    for (const Segment& segment : segments)
        for (C2DVertex* v : segment.hanging)
            keyThrough(v);

    // Each segment turns rigidly about where its start joint was at that frame, then goes
    // where the segments before it took that joint; its length and its skin's place stay.
    std::vector<QPointF> before(joints.size());
    for (int frame = in + 1; frame <= out; ++frame) {
        for (size_t i = 0; i < joints.size(); ++i)
            before[i] = QPointF(joints[i]->keyFrames[frame].x, joints[i]->keyFrames[frame].y);
        for (size_t i = 0; i < segments.size(); ++i) {
            const C2DKeyFrame& startKey = joints[i]->keyFrames[frame];
            const QPointF shift = QPointF(startKey.x, startKey.y) - before[i];
            const C2DVertex centre =
                canvas->worldToScreen(float(before[i].x()), float(before[i].y()));
            const float turn = segments[i].turn;
            turnKey(canvas, joints[i + 1], frame, centre.x, centre.y, turn, shift);
            for (C2DVertex* v : segments[i].hanging) {
                if (selection)
                    selection->rotatePenAngle(v, centre.x, centre.y, turn, frame);
                turnKey(canvas, v, frame, centre.x, centre.y, turn, shift);
                v->syncBoundPosition();
            }
        }
    }
}

void CBonesMeshRender::applyBoneBetweenKeys(C2DVertex* joint, C2DVertex* parent, int fromFrame,
                                            int toFrame, int direction)
{
    parent->ensureKeyFrame(toFrame, false);
    joint->ensureKeyFrame(toFrame, false);
    auto keyAngle = [&](int frame) {
        const C2DKeyFrame& p = parent->keyFrames[frame];
        const C2DKeyFrame& j = joint->keyFrames[frame];
        return angleOf(p.x, p.y, j.x, j.y);
    };
    const float live = angleOf(parent, joint);
    const float v = direction == 1 ? keyAngle(fromFrame) : live;
    const float u = direction == 1 ? live : keyAngle(toFrame);
    const float vr = float(double(v) * 0.017453292519943295);
    const float ur = float(double(u) * 0.017453292519943295);
    for (int k = fromFrame + 1; k < toFrame; ++k) {
        const float t = float(k - fromFrame) / float(toFrame - fromFrame);
        const float target = float(std::atan2((1 - t) * std::sin(vr) + t * std::sin(ur),
                                              (1 - t) * std::cos(vr) + t * std::cos(ur)) *
                                   57.29577951308232);
        const float rot = target - keyAngle(k);
        const C2DKeyFrame& centreKey = parent->keyFrames[k];
        const C2DVertex centre = canvas->worldToScreen(centreKey.x, centreKey.y);
        for (C2DVertex* d : dependents) {
            d->ensureKeyFrame(toFrame, false);
            turnKey(canvas, d, k, centre.x, centre.y, rot);
        }
        turnKey(canvas, joint, k, centre.x, centre.y, rot);
    }
}
