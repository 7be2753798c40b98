#include "tools/bones/CBonesMeshRender.h"

#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/SkinHandles.h"
#include "model/WholeShapeKeys.h"
#include "tools/bones/CNewSkeletonDialog.h"
#include "tools/bones/SkeletonRecords.h"

#include <QCoreApplication>
#include <QPainter>
#include <qgl.h>

#include <algorithm>

CBonesMeshRender::CBonesMeshRender(CRenderArea* canvas) : C2DMeshRender(canvas, ToolKind::Bones)
{
    finishOnRelease = 0;
    opaque = false;
    setCursorImage(QStringLiteral(":images/bonesCursor.png"));
    pen->texture = nullptr;
    pen->textureName.clear();
    statusText = tr("After build your skeleton, add points to each bone, adding these points to "
                    "its bone group");
    C2DMeshRender::onDocumentLoaded();
}

CBonesMeshRender::~CBonesMeshRender()
{
    clearChains();
}

QString CBonesMeshRender::toolTip()
{
    return tr("Bones creation tool");
}

QString CBonesMeshRender::shortcut()
{
    return QStringLiteral("Ctrl+3");
}

// ---- building skeletons ---------------------------------------------------------------------

void CBonesMeshRender::onMousePress(int x, int y, int button)
{
    // The base press takes its undo step before the joint, so the step takes back the joint
    // with the skin group it gets here.
    const int before = drawingState();
    C2DMeshRender::onMousePress(x, y, button);
    if (button != ToolButton::Left) {
        skeletonGroups.clear();
        return;
    }
    if (!currentMesh)
        return;
    if (before == DrawingState::Idle) {
        if (drawingState() != DrawingState::Idle) // not a press taken by a dropper
            askSkeletonName();
    } else if (!skeletonName.isEmpty() && !growsAtRoot()) {
        // A press that closes a running skeleton on its root counts as one more joint press.
        addJointGroup();
    }
}

// A skeleton an undo resumes goes on under its own name, whichever skeleton was named last; its
// groups are gathered afresh at the next joint.
void CBonesMeshRender::resumeDrawingName(const QString& name)
{
    skeletonName = name;
    skeletonGroups.clear();
}

void CBonesMeshRender::askSkeletonName()
{
    skeletonGroups.clear();
    CNewSkeletonDialog dialog(canvas, canvas->mainWindow->dialogParent());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The modal dialog swallowed the release of the press that opened it, and any Shift release.
    canvas->mouseDown = false;
    canvas->mainWindow->setShiftPressed(false);
    skeletonName = accepted ? dialog.name() : QString();
    if (!skeletonName.isEmpty() && currentMesh && !currentMesh->vertices.empty() && !growsAtRoot())
        skeletonGroups.push_back(createSkinGroup(currentMesh->vertices.front(), skeletonName));
    if (currentMesh)
        canvas->setCacheSplitIndex(currentMesh->indexInDocument());
    canvas->refresh(false);
}

// A skeleton continued from its root gets its new joints in front: the first vertex is then the
// rubber-band end, and every joint's index (the number in its group's name) shifts at each press.
// Such joints get no skin groups; a group holding the rubber-band end would outlive it.
bool CBonesMeshRender::growsAtRoot() const
{
    return currentMesh && currentMesh->growingEnd() != 0;
}

void CBonesMeshRender::addJointGroup()
{
    C2DMesh* mesh = currentMesh;
    const int count = mesh->vertexCount();
    if (count < 2)
        return;
    const int k = count - 2;
    skeletonGroups = groupsOfDrawnSkeleton();
    skeletonGroups.push_back(createSkinGroup(mesh->vertices[size_t(k)],
                                             skeletonName + QLatin1Char('_') + QString::number(k)));
    for (int i = int(skeletonGroups.size()) - 2; i >= 0; --i) {
        C2DMesh* next = skeletonGroups[size_t(i) + 1];
        C2DMesh* group = skeletonGroups[size_t(i)];
        next->removeDuplicateVertices();
        for (C2DVertex* v : next->vertices)
            group->appendVertex(v);
        group->removeDuplicateVertices();
    }
}

// The groups are gathered afresh at each press: an undo in between replaces every group. They
// are the ones made under this skeleton's name for its joints; a continued skeleton's earlier
// groups start at the same joints but bear another name, which the dialog kept apart.
std::vector<C2DMesh*> CBonesMeshRender::groupsOfDrawnSkeleton() const
{
    std::vector<C2DMesh*> own;
    const QString prefix = skeletonName + QLatin1Char('_');
    for (C2DMesh* group : canvas->drawn->groups) {
        if (group->vertices.empty() || !currentMesh->hasVertex(group->vertices.front()))
            continue;
        bool numbered = false;
        if (group->name.startsWith(prefix))
            group->name.mid(prefix.size()).toUInt(&numbered);
        if (group->name == skeletonName || numbered)
            own.push_back(group);
    }
    return own;
}

C2DMesh* CBonesMeshRender::createSkinGroup(C2DVertex* joint, const QString& name)
{
    C2DMesh temporary(nullptr);
    temporary.appendVertex(joint);
    C2DMesh* group = canvas->drawn->createGroup(&temporary, name, true);
    temporary.clearVertexList();
    return group;
}

// ---- drawing --------------------------------------------------------------------------------

void CBonesMeshRender::drawMesh(C2DMesh* mesh)
{
    if (mesh && mesh == currentMesh && drawingState() != DrawingState::Idle)
        drawEditOverlay(mesh);
}

void CBonesMeshRender::drawEditOverlay(C2DMesh* mesh)
{
    if (!mesh || mesh->vertices.size() < 2 || canvas->exportMode || !canvas->currentTarget)
        return;
    CGLPrimitives* target = canvas->currentTarget;
    const float zoom = canvas->zoom;
    auto sx = [&](const C2DVertex* v) {
        return v->x * zoom + canvas->panX;
    };
    auto sy = [&](const C2DVertex* v) {
        return v->y * zoom + canvas->panY;
    };
    const C2DMesh* selection = canvas->selectionMesh.get();
    const QSet<const C2DVertex*> inSelection =
        selection ? QSet<const C2DVertex*>(selection->vertices.begin(), selection->vertices.end())
                  : QSet<const C2DVertex*>();
    std::vector<C2DVertex*> selected;
    std::vector<C2DVertex*> unselected;
    auto list = [&](C2DVertex* v) {
        if (inSelection.contains(v))
            selected.push_back(v);
        else
            unselected.push_back(v);
    };

    target->beginSmoothDrawing();
    const size_t n = mesh->vertices.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        C2DVertex* a = mesh->vertices[i];
        C2DVertex* b = mesh->vertices[i + 1];
        if (!a->locked) {
            if (!b->locked)
                target->drawLine(sx(a), sy(a), sx(b), sy(b), 4.0f, QColor(Qt::blue));
            list(a);
        }
        if (i + 2 == n && !b->locked)
            list(b);
    }
    CGLPrimitives::endSmoothDrawing();

    glDisable(GL_TEXTURE_2D);
    auto disc = [&](const C2DVertex* v) {
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(sx(v), sy(v), 0.0f);
        glScalef(10.0f, 10.0f, 1.0f);
        glCallList(target->discList());
        glPopMatrix();
    };
    glColor4f(0.7f, 0.7f, 0.7f, 1.0f);
    for (const C2DVertex* v : unselected)
        disc(v);
    for (const C2DVertex* v : selected) {
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
        disc(v);
        target->drawCircle(sx(v), sy(v), 15.0f, 2.0f, QColor::fromRgbF(0, 0, 1, 1), 16);
    }
}

void CBonesMeshRender::paintOverlay(C2DMesh* mesh, QPainter* painter)
{
    // Hidden skeletons get no labels: their joints would pile up at the page origin.
    if (!mesh || !painter || mesh->vertices.empty() || mesh->isHidden || !canvas->editionMode ||
        canvas->exportMode)
        return;
    QFont font = painter->font();
    font.setPixelSize(20);
    painter->setPen(QColor(Qt::darkBlue));
    painter->setFont(font);
    const QHash<const C2DVertex*, C2DMesh*> skins = skinGroupMap();
    for (const C2DVertex* joint : mesh->vertices) {
        const C2DMesh* skin = skins.value(joint);
        if (!skin || skin->name.isEmpty())
            continue;
        const int x = int(joint->x * canvas->zoom + canvas->panX);
        const int y = int(joint->y * canvas->zoom + canvas->panY - 10);
        painter->drawText(QPointF(x, y), skin->name);
    }
}

// ---- skeleton queries -----------------------------------------------------------------------

bool CBonesMeshRender::isBone(const C2DVertex* v) const
{
    return v && v->owner && v->owner->tool && v->owner->tool->toolId == toolId;
}

C2DVertex* CBonesMeshRender::rootBoneOf(C2DMesh* skeleton) const
{
    if (!skeleton || skeleton->vertices.empty())
        return nullptr;
    C2DVertex* first = skeleton->vertices.front();
    return isBone(first) ? first : nullptr;
}

C2DVertex* CBonesMeshRender::parentJointOf(C2DVertex* joint) const
{
    if (!joint || !joint->owner)
        return nullptr;
    const int index = joint->indexInMesh();
    return index < 1 ? nullptr : joint->owner->vertices[size_t(index) - 1];
}

QHash<const C2DVertex*, C2DMesh*> CBonesMeshRender::skinGroupMap() const
{
    QHash<const C2DVertex*, C2DMesh*> skins;
    const CDrawn* drawn = canvas ? canvas->drawn : nullptr;
    if (!drawn)
        return skins;
    for (C2DMesh* group : drawn->groups) {
        if (group->vertices.empty() || CRenderArea::isSpotlightGroup(group))
            continue;
        const C2DVertex* first = group->vertices.front();
        if (!skins.contains(first))
            skins.insert(first, group);
    }
    return skins;
}

C2DMesh* CBonesMeshRender::skinGroupOf(const C2DVertex* bone) const
{
    const CDrawn* drawn = canvas ? canvas->drawn : nullptr;
    if (!bone || !drawn)
        return nullptr;
    for (C2DMesh* group : drawn->groups)
        if (!group->vertices.empty() && group->vertices.front() == bone &&
            !CRenderArea::isSpotlightGroup(group))
            return group;
    return nullptr;
}

std::vector<C2DVertex*> CBonesMeshRender::allJoints() const
{
    std::vector<C2DVertex*> joints;
    const CMeshList* meshes = canvas && canvas->drawn ? canvas->drawnMeshes() : nullptr;
    if (!meshes)
        return joints;
    for (C2DMesh* mesh : *meshes)
        if (mesh->tool == this)
            joints.insert(joints.end(), mesh->vertices.begin(), mesh->vertices.end());
    return joints;
}

C2DVertex* CBonesMeshRender::boneOfSkinVertex(C2DVertex* v) const
{
    const QHash<const C2DVertex*, C2DMesh*> skins = skinGroupMap();
    for (C2DVertex* joint : allJoints()) {
        const C2DMesh* skin = skins.value(joint);
        if (skin &&
            std::find(skin->vertices.begin(), skin->vertices.end(), v) != skin->vertices.end())
            return joint;
    }
    return nullptr;
}

std::vector<C2DVertex*> CBonesMeshRender::selectedBones() const
{
    std::vector<C2DVertex*> bones;
    if (!canvas || !canvas->selectionMesh)
        return bones;
    for (C2DVertex* v : canvas->selectionMesh->vertices)
        if (isBone(v))
            bones.push_back(v);
    return bones;
}

void CBonesMeshRender::collectSelectedChains(std::vector<CBoneChain*>* out) const
{
    for (C2DVertex* joint : selectedBones())
        addToChains(joint, out);
}

void CBonesMeshRender::addToChains(C2DVertex* joint, std::vector<CBoneChain*>* list) const
{
    bool matched = false;
    const int index = joint->indexInMesh();
    for (CBoneChain* chain : *list) {
        if (chain->skeleton != joint->owner)
            continue;
        matched = true;
        auto at = std::find_if(chain->bones.begin(), chain->bones.end(),
                               [&](C2DVertex* b) { return b->indexInMesh() > index; });
        chain->bones.insert(at, joint);
    }
    if (matched)
        return;
    auto* chain = new CBoneChain;
    chain->skeleton = joint->owner;
    chain->bones.push_back(joint);
    const int place = joint->owner->indexInDocument();
    auto at = std::find_if(list->begin(), list->end(), [&](CBoneChain* c) {
        return !c->bones.empty() && c->bones.front()->owner->indexInDocument() > place;
    });
    list->insert(at, chain);
}

void CBonesMeshRender::clearChains()
{
    for (CBoneChain* chain : chains)
        delete chain;
    chains.clear();
}

namespace {

// Keys v up to frameEnd, each new key repeating its last. A point drawn at the current frame
// (one key) is keyed before it as storing its frame would key it: absent when its shape is new,
// else with its shape.
void keyUpTo(C2DVertex* v, int current, int frameEnd)
{
    if (v->keyFrames.size() == 1) {
        const bool handle = v->owner && v->owner->joinVertex();
        keyNewPointWithItsShape(v, current,
                                handle || !v->owner ? std::vector<bool>()
                                                    : shapeHiddenOnItsFrames(v->owner));
    }
    v->ensureKeyFrame(frameEnd, false);
}

} // namespace

void CBonesMeshRender::ensureChainKeyFrames()
{
    const int frameEnd = canvas->drawn ? canvas->drawn->frameEnd : 0;
    const int current = canvas->drawn ? canvas->drawn->currentFrame : 0;
    // The skins hanging on the joints are keyed with them: a later frame that a joint has a key
    // for and its skin has not would show the skin in the pose the drag leaves at this frame,
    // beside a joint still in its old one.
    const QHash<const C2DVertex*, C2DMesh*> skins = skinGroupMap();
    QSet<C2DVertex*> keyed;
    std::vector<C2DVertex*> pending;
    for (CBoneChain* chain : chains)
        pending.insert(pending.end(), chain->skeleton->vertices.begin(),
                       chain->skeleton->vertices.end());
    while (!pending.empty()) {
        C2DVertex* v = pending.back();
        pending.pop_back();
        if (keyed.contains(v))
            continue;
        keyed.insert(v);
        keyUpTo(v, current, frameEnd);
        if (C2DMesh* handles = editedHandleMesh(v)) {
            for (C2DVertex* h : handles->vertices)
                keyUpTo(h, current, frameEnd);
            followJoinedPoint(handles);
        }
        if (const C2DMesh* skin = skins.value(v))
            pending.insert(pending.end(), skin->vertices.begin(), skin->vertices.end());
    }
}

bool CBonesMeshRender::gatherDependents(C2DVertex* joint)
{
    visitedBones.clear();
    DependentWalk walk;
    walk.skins = skinGroupMap();
    walk.taken = QSet<C2DVertex*>(dependents.begin(), dependents.end());
    walkDependents(joint, &walk);
    leaveSelection(walk.leaving);
    dependents.erase(std::remove(dependents.begin(), dependents.end(), joint), dependents.end());
    dropHandlesCarriedByTheirPoint(&dependents);
    return !dependents.empty();
}

void CBonesMeshRender::walkDependents(C2DVertex* w, DependentWalk* walk)
{
    if (!w || !isBone(w))
        return;
    visitedBones.push_back(w);
    C2DMesh* skin = walk->skins.value(w);
    if (!skin)
        return;
    const int wIndex = w->indexInMesh();
    const std::vector<C2DVertex*> members = skin->vertices;
    for (C2DVertex* v : members) {
        if (v == w)
            continue;
        const bool joint = isBone(v);
        if (joint && v->owner == w->owner && v->indexInMesh() < wIndex)
            continue;
        if (!walk->taken.contains(v)) {
            walk->taken.insert(v);
            dependents.push_back(v);
        }
        if (joint) {
            if (std::find(visitedBones.begin(), visitedBones.end(), v) == visitedBones.end())
                walkDependents(v, walk);
            continue;
        }
        // Its handles leave with it: the bone carries them, not the selection tool.
        walk->leaving.insert(v);
        if (v->handleMesh)
            for (C2DVertex* h : v->handleMesh->vertices)
                walk->leaving.insert(h);
    }
}

void CBonesMeshRender::leaveSelection(const QSet<C2DVertex*>& leaving)
{
    if (leaving.isEmpty() || !canvas->selectionMesh)
        return;
    std::vector<C2DVertex*>& selected = canvas->selectionMesh->vertices;
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [&leaving](C2DVertex* v) { return leaving.contains(v); }),
                   selected.end());
    canvas->update();
}
