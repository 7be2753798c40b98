#include "model/CDrawnCommit.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/IDrawnAudio.h"
#include "model/IGroupsView.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Positions of meshes in a list and of vertices in their meshes, looked up in constant time.
class CPositions
{
public:
    explicit CPositions(const std::vector<C2DMesh*>& meshes)
    {
        for (size_t m = 0; m < meshes.size(); ++m) {
            if (!meshes[m])
                continue;
            m_mesh.emplace(meshes[m], int(m));
            const auto& vertices = meshes[m]->vertices;
            for (size_t i = 0; i < vertices.size(); ++i)
                if (vertices[i]->owner == meshes[m])
                    m_vertex.emplace(vertices[i], int(i));
        }
    }
    // (mesh position, vertex position) of a vertex of one of the meshes, or (-1, -1).
    QPair<int, int> of(const C2DVertex* v) const
    {
        auto mesh = m_mesh.find(v->owner);
        auto vertex = m_vertex.find(v);
        if (mesh == m_mesh.end() || vertex == m_vertex.end())
            return {-1, -1};
        return {mesh->second, vertex->second};
    }
    int of(const C2DMesh* mesh) const
    {
        auto it = m_mesh.find(mesh);
        return it == m_mesh.end() ? -1 : it->second;
    }

private:
    std::unordered_map<const C2DMesh*, int> m_mesh;
    std::unordered_map<const C2DVertex*, int> m_vertex;
};

int positionOf(const C2DMesh* group, const std::vector<C2DMesh*>& groups)
{
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i] == group)
            return int(i);
    return -1;
}

} // namespace

CDrawnCommit::Grid CDrawnCommit::Grid::of(const CDrawn& drawn)
{
    Grid grid;
    grid.color = drawn.gridColor;
    grid.size = drawn.gridSize;
    grid.enabled = drawn.gridEnabled;
    grid.lineWidth = drawn.gridLineWidth;
    grid.snapScale = drawn.snapScale;
    grid.snapToGrid = drawn.snapToGrid;
    return grid;
}

void CDrawnCommit::Grid::applyTo(CDrawn& drawn) const
{
    drawn.gridColor = color;
    drawn.gridSize = size;
    drawn.gridEnabled = enabled;
    drawn.gridLineWidth = lineWidth;
    drawn.snapScale = snapScale;
    drawn.snapToGrid = snapToGrid;
}

bool CDrawnCommit::Grid::operator==(const Grid& other) const
{
    return color == other.color && size == other.size && enabled == other.enabled &&
           lineWidth == other.lineWidth && snapScale == other.snapScale &&
           snapToGrid == other.snapToGrid;
}

CDrawnCommit::CDrawnCommit(CDrawn* document)
    : drawn(document), meshes(std::make_unique<CMeshList>()),
      groups(std::make_unique<std::vector<C2DMesh*>>())
{
    audioPath = drawn->audioReference();
    if (!audioPath.isEmpty())
        audioOffset = drawn->audioReferenceOffset();
    drawn->saveCurrentFrame();
    CMeshList* frame = drawn->meshes();
    const std::vector<C2DMesh*> none;
    const std::vector<C2DMesh*>& source = frame ? *frame : none;
    CDrawn::cloneMeshes(source, *meshes);
    meshes->reparentMeshes();
    postEffects = drawn->postEffects;
    keyFrames = drawn->keyFrames;
    drawn->storeCurrentTrackPoints();
    currentTrackIndex = drawn->currentTrackIndex;
    for (const CTrack& track : drawn->tracks) {
        CTrack copy = track;
        copy.group = nullptr;
        copy.groupIndex = track.group ? positionOf(track.group, drawn->groups) : -1;
        tracks.append(copy);
    }
    width = drawn->width;
    height = drawn->height;
    grid = Grid::of(*drawn);
    backgroundColor = drawn->backgroundColor;
    currentFrame = drawn->currentFrame;

    if (!drawn->groups.empty()) {
        const CPositions positions(source);
        for (const C2DMesh* group : drawn->groups) {
            auto* copy = new C2DMesh(nullptr);
            copy->name = group->name;
            copy->locked = group->locked;
            for (const C2DVertex* v : group->vertices) {
                const QPair<int, int> at = positions.of(v);
                if (at.first < 0 || at.first >= int(meshes->size()))
                    continue;
                C2DMesh* mesh = (*meshes)[size_t(at.first)];
                if (at.second < mesh->vertexCount())
                    copy->appendVertex(mesh->vertices[size_t(at.second)]);
            }
            groups->push_back(copy);
        }
    }
    treeNodes = drawn->groupsView()->captureTreeState();
}

CDrawnCommit::~CDrawnCommit()
{
    for (C2DMesh* mesh : *meshes)
        mesh->setKeepGroups(1);
    meshes.reset();
    for (C2DMesh* group : *groups) {
        group->clearVertexList();
        delete group;
    }
}

void CDrawnCommit::rebindPenTextures()
{
    drawn->rebindPenTextures(*meshes);
}

void CDrawnCommit::restore(bool adoptCopies)
{
    if (C2DMesh* selection = drawn->selectionMesh())
        selection->clearVertexList();
    // Groups first: a dying mesh then has no group to leave.
    drawn->deleteGroups();
    drawn->frames->clear();
    const bool resized = drawn->width != width || drawn->height != height;
    drawn->width = width;
    drawn->height = height;
    const bool gridChanged = Grid::of(*drawn) != grid;
    grid.applyTo(*drawn);
    drawn->backgroundColor = backgroundColor;
    drawn->keyFrames = keyFrames;
    CMeshList* frame = drawn->frames->addFrame();

    rebindPenTextures();
    const CPositions positions(*meshes);
    std::vector<C2DMesh*> copies;
    if (adoptCopies)
        copies.swap(*meshes); // laid out as clones are: brush links and handles among themselves
    else
        CDrawn::cloneMeshes(*meshes, copies);
    for (C2DMesh* mesh : copies)
        frame->append(mesh);
    for (const C2DMesh* g : *groups) {
        C2DMesh* group = drawn->createGroup(nullptr, g->name, true);
        for (const C2DVertex* v : g->vertices) {
            const QPair<int, int> at = positions.of(v);
            if (at.first >= 0 && at.second >= 0)
                group->appendVertex(frame->at(at.first)->vertices[size_t(at.second)]);
        }
        group->locked = g->locked;
        group->applyGroupLock();
    }

    drawn->tracks.clear();
    drawn->currentTrackIndex = currentTrackIndex;
    for (const CTrack& track : tracks) {
        CTrack copy = track;
        const bool bound = track.groupIndex >= 0 && track.groupIndex < int(drawn->groups.size());
        copy.group = bound ? drawn->groups[size_t(track.groupIndex)] : nullptr;
        copy.groupIndex = -1;
        drawn->tracks.append(copy);
    }

    frame->reparentMeshes();
    // The copies are loaded at their own frame: loaded at the frame shown before the undo, the
    // change of frame below would write that frame's keys into them.
    drawn->currentFrame = std::max(std::min(currentFrame, drawn->frameEnd), drawn->frameStart);
    for (C2DMesh* mesh : *frame)
        mesh->loadKeyFrame(drawn->currentFrame, false);
    // The frame is clamped into the range; the clamped frame is the one shown and edited.
    drawn->setCurrentFrame(currentFrame);
    drawn->postEffects = postEffects;

    IGroupsView* tree = drawn->groupsView();
    tree->restoreTreeState(treeNodes, true);
    for (C2DMesh* group : drawn->groups)
        tree->updateGroupItem(group, true, false);

    drawn->host->changed(IDrawnHost::Change::Restored);
    if (resized)
        drawn->host->changed(IDrawnHost::Change::PageSize);
    if (gridChanged)
        drawn->host->changed(IDrawnHost::Change::Grid);

    // Loading a clip may process events: it comes last, once the document is consistent.
    IDrawnAudio* audio = drawn->audio();
    if (!audioPath.isEmpty()) {
        if (audio->fileName() == audioPath)
            audio->setOffset(audioOffset);
        else if (!drawn->attachAudio(audioPath, audioOffset))
            qDebug("CDrawnCommit::restore() - audio file could not be loaded again");
    } else if (!drawn->audioReference().isEmpty()) {
        qDebug("Apagando o audio q exisita e colocando nenhum");
        drawn->removeAudio();
    }
}
