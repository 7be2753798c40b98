/*
 * Takes a snapshot of the document, compares two snapshots and writes one back. The constructor
 * lets the document store its live state first, then clones the meshes and rebuilds groups and
 * tracks so that they refer to the clones and no longer to the document. Pointers differ between
 * the document, a snapshot and a restored frame, so links are carried as positions: a mesh's place
 * in its list and a vertex's place in its mesh. Comparing and restoring both rest on that, and so
 * need clones in the same order as their originals. Restoring empties the document before it fills
 * it again, and tells the host once the content is in place.
 */
#include "model/CDrawnCommit.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CDrawnWriter.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/IDrawnAudio.h"
#include "model/IDrawnHost.h"
#include "model/IGroupsView.h"

#include <QDataStream>

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace {

// Positions of meshes in a list and of vertices in their meshes, looked up in constant time.
class CPositions
{
public:
    // Null entries are skipped but still count, so a stored position is an index into the list
    // itself. A vertex is entered only under the mesh that owns it; one that is merely listed
    // elsewhere gets no position from there.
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
        // The owner is read from the vertex, so v must be non-null and alive. The third vertex of
        // the second mesh gives (1, 2). Either both numbers are -1 or neither is, so callers may
        // test just the first.
        auto mesh = m_mesh.find(v->owner);
        auto vertex = m_vertex.find(v);
        if (mesh == m_mesh.end() || vertex == m_vertex.end())
            return {-1, -1};
        return {mesh->second, vertex->second};
    }
    // Gives -1 for a mesh outside the list and also for null, since null is never entered.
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

// Two pens count as equal when the document writer's stream form of them is equal. No pen gives an
// empty array, so two vertices without pens match.
QByteArray penBytes(const CPen* pen)
{
    QByteArray bytes;
    if (pen) {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        pen->writeStream(s, CDrawnWriter::version);
    }
    return bytes;
}

// Key lists are read through const: they stay shared with the document and other snapshots.
bool sameVertex(const C2DVertex& a, const C2DVertex& b)
{
    // The pens stand last because writing them to bytes is the costly part: the chain stops at the
    // first difference and seldom gets that far for vertices that differ.
    return a.x == b.x && a.y == b.y && a.k == b.k && a.color == b.color &&
           a.isControlPointsEditables == b.isControlPointsEditables && a.cp1.x == b.cp1.x &&
           a.cp1.y == b.cp1.y && a.cp2.x == b.cp2.x && a.cp2.y == b.cp2.y &&
           a.brushFrozen == b.brushFrozen && a.frozenStampValues == b.frozenStampValues &&
           std::as_const(a.keyFrames) == std::as_const(b.keyFrames) &&
           penBytes(a.pen) == penBytes(b.pen);
}

// Meshes of two snapshots, each with the positions of its own list.
bool sameMesh(const C2DMesh& a, const CPositions& inA, const C2DMesh& b, const CPositions& inB)
{
    // The sizes are compared here, before the loops below, which use one index for both meshes.
    if (a.tool != b.tool || a.kind != b.kind || a.isHidden != b.isHidden ||
        a.isOpaque != b.isOpaque || a.isClosed != b.isClosed ||
        a.brushCorrection != b.brushCorrection ||
        a.hasEditableControlPoints != b.hasEditableControlPoints || a.fillColor != b.fillColor ||
        a.foregroundColor != b.foregroundColor ||
        a.noiseScalesWithWidth != b.noiseScalesWithWidth ||
        a.vertices.size() != b.vertices.size() || a.brushes.size() != b.brushes.size())
        return false;
    // A join vertex lies in another mesh of the same snapshot, so its pointer can't be compared
    // across snapshots. A handle mesh joined to vertex 2 of mesh 0 has to give (0, 2) on both
    // sides; a mesh without a join stands as (-1, -1).
    const QPair<int, int> none(-1, -1);
    if ((a.joinVertex() ? inA.of(a.joinVertex()) : none) !=
        (b.joinVertex() ? inB.of(b.joinVertex()) : none))
        return false;
    // The order of the brushes counts: the same brushes listed in another order make the meshes
    // differ.
    for (size_t i = 0; i < a.brushes.size(); ++i)
        if (inA.of(a.brushes[i]) != inB.of(b.brushes[i]))
            return false;
    for (size_t i = 0; i < a.vertices.size(); ++i)
        if (!sameVertex(*a.vertices[i], *b.vertices[i]))
            return false;
    return true;
}

bool sameMeshes(const CMeshList& a, const CPositions& inA, const CMeshList& b,
                const CPositions& inB)
{
    if (a.size() != b.size())
        return false;
    for (size_t m = 0; m < a.size(); ++m) {
        // An empty slot matches only an empty slot: with one side null the pointers differ, with
        // both null the slot is passed over.
        if (!a[m] || !b[m]) {
            if (a[m] != b[m])
                return false;
            continue;
        }
        if (!sameMesh(*a[m], inA, *b[m], inB))
            return false;
    }
    return true;
}

// Groups hold vertices of their snapshot's meshes, compared by position in those meshes.
bool sameGroups(const std::vector<C2DMesh*>& a, const CPositions& inA,
                const std::vector<C2DMesh*>& b, const CPositions& inB)
{
    if (a.size() != b.size())
        return false;
    for (size_t g = 0; g < a.size(); ++g) {
        if (a[g]->name != b[g]->name || a[g]->locked != b[g]->locked ||
            a[g]->vertices.size() != b[g]->vertices.size())
            return false;
        for (size_t i = 0; i < a[g]->vertices.size(); ++i)
            if (inA.of(a[g]->vertices[i]) != inB.of(b[g]->vertices[i]))
                return false;
    }
    return true;
}

// Compares groupIndex and not the group pointer, which is null in the tracks of a snapshot.
bool sameTracks(const QVector<CTrack>& a, const QVector<CTrack>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].keyFrames != b[i].keyFrames ||
            a[i].groupIndex != b[i].groupIndex)
            return false;
    return true;
}

} // namespace

// The six fields are listed here, in applyTo() and in operator==. A field added to Grid has to go
// into all three, or it is lost on restore or overlooked when snapshots are compared.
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

namespace {

// The export fields, named alike in the document and in its snapshot: one list serves the copy
// either way and the comparison.
template <typename Holder>
auto exportFieldsOf(Holder& holder)
{
    // The tuple holds references, so assigning one tuple to another writes through to the fields,
    // and a const holder gives read-only ones. It must not outlive the holder. The order matters
    // only in that both sides share it.
    return std::tie(holder.targetPath, holder.targetOnlySelection, holder.pngSequenceName,
                    holder.pngSequencePath, holder.spriteSheetPath, holder.spriteSheetColumnCount,
                    holder.exportTab, holder.videoFileName, holder.videoCodec, holder.videoQuality,
                    holder.audioSampleRate, holder.audioBitDepth, holder.videoSSAA);
}

} // namespace

CDrawnCommit::ExportFields CDrawnCommit::ExportFields::of(const CDrawn& drawn)
{
    ExportFields fields;
    exportFieldsOf(fields) = exportFieldsOf(drawn);
    return fields;
}

void CDrawnCommit::ExportFields::applyTo(CDrawn& drawn) const
{
    exportFieldsOf(drawn) = exportFieldsOf(*this);
}

bool CDrawnCommit::ExportFields::operator==(const ExportFields& other) const
{
    return exportFieldsOf(*this) == exportFieldsOf(other);
}

CDrawnCommit::CDrawnCommit(CDrawn* document)
    : drawn(document), meshes(std::make_unique<CMeshList>()),
      groups(std::make_unique<std::vector<C2DMesh*>>())
{
    // A step gives back the drawing as it was, not a preview shown on it when the step began.
    const PreviewsAside aside(drawn->host);
    // The offset is read only when there is a clip. Without one it stays 0, so two snapshots
    // without audio don't differ by a leftover offset.
    audioPath = drawn->audioReference();
    if (!audioPath.isEmpty())
        audioOffset = drawn->audioReferenceOffset();
    // Has to run before the meshes are cloned and the key-frame list is copied, so that both
    // include what it stores.
    drawn->saveCurrentFrame();
    CMeshList* frame = drawn->meshes();
    // A document without a frame is captured as an empty list of meshes.
    const std::vector<C2DMesh*> none;
    const std::vector<C2DMesh*>& source = frame ? *frame : none;
    CDrawn::cloneMeshes(source, *meshes);
    meshes->reparentMeshes();
    postEffects = drawn->postEffects;
    keyFrames = drawn->keyFrames;
    // Runs before the loop below copies the tracks, so that the copies include the points it
    // stores.
    drawn->storeCurrentTrackPoints();
    currentTrackIndex = drawn->currentTrackIndex;
    for (const CTrack& track : drawn->tracks) {
        CTrack copy = track;
        copy.group = nullptr;
        // The document's groups are deleted by a restore, so a pointer kept here would dangle. A
        // track bound to the third group keeps 2, and restore() binds it to the third group it
        // makes. No group, or one the document doesn't list, gives -1.
        copy.groupIndex = track.group ? positionOf(track.group, drawn->groups) : -1;
        tracks.append(copy);
    }
    width = drawn->width;
    height = drawn->height;
    grid = Grid::of(*drawn);
    backgroundColor = drawn->backgroundColor;
    exportFields = ExportFields::of(*drawn);
    currentFrame = drawn->currentFrame;

    if (!drawn->groups.empty()) {
        // Positions are looked up in the source and used in the clones: a member found at (1, 2)
        // becomes vertex 2 of clone 1. Members that belong to no mesh of the frame are left out of
        // the copy.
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

// The meshes go first, told to keep the groups out of their destruction. The groups don't own
// their vertices, so each list is emptied before its group is deleted. After a restore that
// adopted the copies the mesh list is already empty, and the first loop does nothing.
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

bool CDrawnCommit::sameAs(const CDrawnCommit& other) const
{
    // The plain values come first, so the position tables are built only when all of these agree.
    // The fields drawing, addedTextures, serial and restoreOutside take no part, as restore()
    // doesn't put them back.
    if (!(audioPath == other.audioPath && audioOffset == other.audioOffset &&
          postEffects == other.postEffects && keyFrames == other.keyFrames &&
          currentTrackIndex == other.currentTrackIndex && width == other.width &&
          height == other.height && grid == other.grid &&
          backgroundColor == other.backgroundColor && exportFields == other.exportFields &&
          currentFrame == other.currentFrame && treeNodes == other.treeNodes &&
          sameTracks(tracks, other.tracks)))
        return false;
    // Links between meshes and the groups' vertices are compared by position, found once.
    const CPositions inThis(*meshes), inOther(*other.meshes);
    return sameMeshes(*meshes, inThis, *other.meshes, inOther) &&
           sameGroups(*groups, inThis, *other.groups, inOther);
}

void CDrawnCommit::rebindPenTextures()
{
    drawn->rebindPenTextures(*meshes);
}

// Old content goes first, then come the page fields, meshes, groups, tracks, keys and tree, then
// the notices to the host, and audio last. With adoptCopies the mesh list is left empty and the
// groups' vertices belong to the document, so a second restore would bring back an empty frame.
void CDrawnCommit::restore(bool adoptCopies)
{
    // The selection lets go of its vertices before the frames that hold the meshes are cleared.
    if (C2DMesh* selection = drawn->selectionMesh())
        selection->clearVertexList();
    // Groups first: a dying mesh then has no group to leave.
    drawn->deleteGroups();
    drawn->frames->clear();
    // Both differences are taken before the fields are overwritten; the notices that depend on
    // them are sent near the end.
    const bool resized = drawn->width != width || drawn->height != height;
    drawn->width = width;
    drawn->height = height;
    const bool gridChanged = Grid::of(*drawn) != grid;
    grid.applyTo(*drawn);
    drawn->backgroundColor = backgroundColor;
    exportFields.applyTo(*drawn);
    drawn->keyFrames = keyFrames;
    CMeshList* frame = drawn->frames->addFrame();

    rebindPenTextures();
    // Must be built before the swap below: afterwards the list is empty and every lookup would
    // give (-1, -1). The table is keyed by pointers, which the swap doesn't change.
    const CPositions positions(*meshes);
    std::vector<C2DMesh*> copies;
    if (adoptCopies)
        copies.swap(*meshes); // laid out as clones are: brush links and handles among themselves
    else
        CDrawn::cloneMeshes(*meshes, copies);
    for (C2DMesh* mesh : copies)
        frame->append(mesh);
    // A member at (0, 3) becomes vertex 3 of the frame's first mesh: the clone's vertex, or the
    // very same one when the copies were adopted. This works because the copies were appended to a
    // new frame in list order.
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
        // An index outside the restored groups leaves the track unbound. In the document the
        // pointer is the binding, so the index goes back to -1.
        const bool bound = track.groupIndex >= 0 && track.groupIndex < int(drawn->groups.size());
        copy.group = bound ? drawn->groups[size_t(track.groupIndex)] : nullptr;
        copy.groupIndex = -1;
        drawn->tracks.append(copy);
    }

    frame->reparentMeshes();
    // The copies are loaded at their own frame: loaded at the frame shown before the undo, the
    // change of frame below would write that frame's keys into them.
    drawn->currentFrame = std::max(std::min(currentFrame, drawn->frameEnd), drawn->frameStart);
    // The frame range isn't part of the snapshot, so the captured frame may lie outside it by now:
    // in a range of 0 to 50, a captured 80 is loaded as 50.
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
    // When the same clip is still attached only its offset is set, which spares loading it again.
    // A clip that can't be loaded is only logged; the rest of the restore stands. If the snapshot
    // has no clip, the one in the document is removed.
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
