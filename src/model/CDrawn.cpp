/*
 * Keeps the drawing in memory and carries out the operations that touch several of its parts at
 * once. Groups and the selection only list vertices that belong to meshes, so they have to let go
 * of them before the meshes are deleted. The live pose of the vertices and the working marker list
 * are written back to their keys and their track before a save. Undo works with snapshots taken
 * before a change, and pens find their textures again by name after a restore. Opening a file
 * parses it first, then empties the drawing, then applies what was read.
 */
#include "model/CDrawn.h"

#include "base/CAtomicFile.h"
#include "base/CStopWatch.h"
#include "base/WholeFileReader.h"
#include "base/WriteFailure.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawnCommit.h"
#include "model/CDrawnJsonReader.h"
#include "model/CDrawnReader.h"
#include "model/CDrawnWriter.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CStoredDrawnAudio.h"
#include "model/CStoredGroupsView.h"
#include "model/CTexture.h"
#include "model/IDrawnAudio.h"
#include "model/IDrawnHost.h"
#include "model/IGroupsView.h"
#include "model/IMeshTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

// The built-in images live in a static library: they are registered on first use.
static void initResources()
{
    // The function stands outside the unnamed namespace because Q_INIT_RESOURCE cannot be used
    // inside a namespace.
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(images);
        done = true;
    }
}

namespace {

constexpr int penToolId = 100;
constexpr int handleToolId = 1001;

const QString defaultTrackName = QStringLiteral("Default");

// Takes the first match off the list without deleting the item. The result tells deleteGroup and
// removeGroup whether the item was still listed, and so whether it is theirs to delete.
template <typename T>
bool eraseFirst(std::vector<T*>& list, const T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

} // namespace

// The host must not be null: loading the default textures already calls it. The stored groups view
// and the stored audio are in place from the start, so the other methods use both pointers without
// a check.
CDrawn::CDrawn(IDrawnHost* drawnHost, C2DMesh* selection)
    : host(drawnHost), m_selectionMesh(selection),
      m_storedGroupsView(std::make_unique<CStoredGroupsView>()),
      m_storedAudio(std::make_unique<CStoredDrawnAudio>())
{
    m_groupsView = m_storedGroupsView.get();
    m_audio = m_storedAudio.get();
    IMeshDocument::setCurrent(this);
    loadDefaultTextures();
    const QStringList pictures =
        QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty())
        targetPath = pictures.first() + "/" + "mydrawn.png";
    frames = new CFrameList;
    frames->addFrame();
    resetTracks();
}

CDrawn::~CDrawn()
{
    for (CDrawnCommit* commit : commitStack)
        delete commit;
    commitStack.clear();
    forgetEvictedCommit();
    // The groups panel may be gone already at exit: the groups go without telling it.
    for (C2DMesh* group : groups) {
        // The vertices listed here belong to other meshes, so the list is emptied before the group
        // is deleted.
        group->clearVertexList();
        delete group;
    }
    groups.clear();
    delete frames;
    frames = nullptr;
    clearTextures();
    // A document made later may have become the current one; only this document's own entry is
    // cleared.
    if (IMeshDocument::current() == this)
        IMeshDocument::setCurrent(nullptr);
}

// Null when there is no current document, and also when the current one is another kind of
// IMeshDocument.
CDrawn* CDrawn::current()
{
    return dynamic_cast<CDrawn*>(IMeshDocument::current());
}

// The frames of the animation are keys inside the vertices, so the list of the first frame serves
// the whole drawing.
CMeshList* CDrawn::meshes() const
{
    return frames ? frames->firstFrame() : nullptr;
}

// Null puts the stored view back, which keeps the pointer usable when a panel goes away.
void CDrawn::setGroupsView(IGroupsView* view)
{
    m_groupsView = view ? view : m_storedGroupsView.get();
}

void CDrawn::setAudio(IDrawnAudio* audioClip)
{
    m_audio = audioClip ? audioClip : m_storedAudio.get();
}

bool CDrawn::hasAudio() const
{
    return !m_audio->fileName().isEmpty();
}

// A loaded clip comes first. Without one the answer is the path attachAudio kept when the file
// would not load, so the reference to the sound is not lost.
QString CDrawn::audioReference() const
{
    const QString clip = m_audio->fileName();
    return clip.isEmpty() ? m_keptAudioPath : clip;
}

// Asks the same question as audioReference, so that path and offset come from the same source.
float CDrawn::audioReferenceOffset() const
{
    return m_audio->fileName().isEmpty() ? m_keptAudioOffset : m_audio->offset();
}

bool CDrawn::attachAudio(const QString& path, float offset)
{
    const bool loaded = m_audio->load(path);
    if (!loaded)
        m_audio->unload(); // a clip of another file must not stand for this reference
    // A path is kept only after a failed load; after a successful one the clip's own file name is
    // the reference.
    m_keptAudioPath = loaded ? QString() : path;
    m_keptAudioOffset = offset;
    m_audio->setOffset(offset);
    return loaded;
}

void CDrawn::dropKeptAudio()
{
    m_keptAudioPath.clear();
    m_keptAudioOffset = 0.0f;
}

// A modified drawing shows a star before its path: "a.lmv" gives "Lumevora - *a.lmv". The path is
// read at the time of the call, so a new filePath needs a new call.
void CDrawn::setTitle(bool modified)
{
    host->setTitle(QStringLiteral("Lumevora - ") + (modified ? "*" : "") + filePath);
}

void CDrawn::repaint()
{
    host->changed(IDrawnHost::Change::Repaint);
}

// Leaves exactly one track, so that index 0 is valid.
void CDrawn::resetTracks()
{
    tracks.clear();
    tracks.append(CTrack::named(defaultTrackName));
    currentTrackIndex = 0;
}

void CDrawn::resetFrameCounters()
{
    currentFrame = 0;
    lastFrame = 1;
    frameStart = 0;
    frameEnd = 100;
    frameRate = 30;
    frameIn = -1;
    frameOut = -1;
}

// The fresh frame added right after clearing gives meshes() a list to return again.
void CDrawn::deleteAllMeshes()
{
    frames->clear();
    frames->addFrame();
}

// ---- Document ------------------------------------------------------------------------------

void CDrawn::newDrawing(const QSizeF& size, const QColor& background)
{
    clearCommits();
    loadDefaultTextures();
    removeAudio();
    keyFrames.clear();
    resetTracks();
    // The selection and the groups hold pointers to vertices of the meshes, so both are emptied
    // before the meshes go.
    if (m_selectionMesh)
        m_selectionMesh->clearVertexList();
    deleteGroups();
    deleteAllMeshes();
    backgroundColor = background;
    targetPath.clear();
    spriteSheetPath.clear();
    pngSequencePath.clear();
    videoFileName.clear();
    spriteSheetColumnCount = 2;
    videoSSAA = false;
    videoCodec = 2;
    videoQuality = 100;
    audioSampleRate = 48000;
    audioBitDepth = 16;
    width = int(size.width());
    height = int(size.height());
    filePath.clear();
    exportTab = 0;
    // Called again although clearCommits has set the title: at that time filePath still held the
    // old path.
    setTitle(false);
    resetFrameCounters();
    gridLineWidth = 1.0f;
    snapToGrid = false;
    gridEnabled = false;
    gridColor = QColor::fromRgb(0, 0, 100, 70);
    snapScale = 1.0;
    gridSize = QSize(50, 50);
    // Sent last, so that whoever reacts to it reads the finished state.
    host->changed(IDrawnHost::Change::NewDrawing);
}

// Writes the live pose into the keys of currentFrame. Whatever overwrites the live pose or writes
// the document out has to call this first, or the latest edits of the frame are lost.
void CDrawn::saveCurrentFrame()
{
    CMeshList* list = meshes();
    if (!list)
        return;
    for (C2DMesh* mesh : *list)
        if (mesh)
            mesh->saveKeyFrame(currentFrame);
}

// New keys that one change of frame may add to the whole drawing, in bytes; this also keeps each
// key list far below the largest list a QVector can hold.
constexpr qint64 kKeyGrowthBudget = qint64(1) << 30;

// Counts the keys still lacking up to the frame: for frame 9 a vertex with 4 keys needs 6 more,
// and one with 12 keys needs none. A negative frame, or a drawing without a mesh list, adds no
// keys and is accepted.
bool CDrawn::canReachFrame(int frame) const
{
    const CMeshList* list = meshes();
    if (!list || frame < 0)
        return true;
    // Widened before the 1 is added, so that the largest int does not overflow.
    const qint64 wanted = qint64(frame) + 1;
    qint64 newKeys = 0;
    for (const C2DMesh* mesh : *list) {
        if (!mesh)
            continue;
        for (const C2DVertex* v : mesh->vertices)
            newKeys += std::max<qint64>(0, wanted - v->keyFrames.size());
        // Tested after each mesh, so a hopeless request ends early; growth of exactly the budget
        // still passes.
        if (newKeys * qint64(sizeof(C2DKeyFrame)) > kKeyGrowthBudget)
            return false;
    }
    return true;
}

// Returns the frame really reached, which can differ from the one asked for; callers should go on
// with the result.
int CDrawn::setCurrentFrame(int frame)
{
    // The frame left keeps its keys without a tool's preview; it is shown again at the frame
    // reached.
    const PreviewsAside aside(host);
    // Has to run while currentFrame is still the old frame and before loadKeyFrame replaces the
    // live pose.
    saveCurrentFrame();
    // With a range of 0 to 100, frame 250 becomes 100 and -5 becomes 0. If the range were
    // reversed, frameStart would win.
    frame = std::max(std::min(frame, frameEnd), frameStart);
    // Refused before anything is loaded, so the old frame stays on display and its keys have just
    // been stored.
    if (!canReachFrame(frame))
        return currentFrame;
    if (CMeshList* list = meshes())
        for (C2DMesh* mesh : *list)
            if (mesh)
                mesh->loadKeyFrame(frame, false);
    currentFrame = frame;
    return frame;
}

// Works the lock flags out afresh from the groups and returns how many vertices are locked.
int CDrawn::updateLockedVertices()
{
    // Collecting first lets one locked group suffice for a vertex that is in several, whatever the
    // order of the groups.
    std::unordered_set<const C2DVertex*> locked;
    for (const C2DMesh* group : groups)
        if (group && group->locked)
            locked.insert(group->vertices.begin(), group->vertices.end());
    int count = 0;
    if (CMeshList* list = meshes())
        for (C2DMesh* mesh : *list) {
            if (!mesh)
                continue;
            for (C2DVertex* v : mesh->vertices) {
                // Assigned for both outcomes, so a vertex whose last locked group was unlocked or
                // removed is freed in the same pass.
                v->locked = locked.count(v) != 0;
                count += v->locked ? 1 : 0;
            }
        }
    return count;
}

void CDrawn::updateBackgroundColorSelector()
{
    host->changed(IDrawnHost::Change::Background);
}

void CDrawn::addSquareShape()
{
    IMeshTool* tool = host->toolById(penToolId);
    CMeshList* list = meshes();
    if (!tool || !list)
        return;
    C2DMesh* mesh = tool->createMesh();
    list->append(mesh);
    const float corners[4][2] = {{500, 500}, {650, 500}, {650, 650}, {500, 650}};
    C2DVertex* previous = nullptr;
    for (const auto& corner : corners) {
        CPen pen;
        C2DVertex* v = mesh->addVertex(corner[0], corner[1], &pen, -1);
        if (previous)
            previous->straightenSegmentTo(v);
        previous = v;
    }
    // The loop straightens the three segments between neighbouring corners; this is the fourth,
    // from the last corner back to the first.
    previous->straightenSegmentTo(mesh->vertices.front());
    mesh->isClosed = true;
    repaint();
}

// ---- Textures ------------------------------------------------------------------------------

CTexture* CDrawn::addTexture(CTexture* texture)
{
    // The document takes ownership, and the list holds one texture per name: a newcomer with a
    // name already present takes the old one's slot. It must be a new object, not one already
    // listed, because the texture it replaces is deleted.
    if (!texture)
        return nullptr;
    texture->buildInvertedImage();
    texture->uploadTexture();
    texture->buildOutlineTexture();
    auto same = std::find_if(textures.begin(), textures.end(), [&](const CTexture* t) {
        return t->textureName == texture->textureName;
    });
    if (same == textures.end()) {
        textures.push_back(texture);
        // The newest snapshot was taken without it: undoing back to it takes the texture out.
        if (!commitStack.empty())
            commitStack.back()->addedTextures << texture->textureName;
        host->texturesChanged(false);
        return texture;
    }
    CTexture* old = *same;
    // Pens of the live meshes are moved to the new object before the old one is deleted. Pens
    // inside undo snapshots are not touched; they are matched by name on restore.
    if (CMeshList* list = meshes())
        for (C2DMesh* mesh : *list) {
            if (!mesh)
                continue;
            for (C2DVertex* v : mesh->vertices)
                if (v->pen && v->pen->texture == old) {
                    v->pen->texture = texture;
                    v->pen->textureName = texture->textureName;
                }
        }
    *same = texture;
    // Told while the old texture still exists, so that the host can exchange pointers it holds.
    host->textureReplaced(old, texture);
    delete old;
    // Tool and clipboard pens find their texture again by name.
    host->texturesChanged(false);
    return texture;
}

void CDrawn::loadDefaultTextures()
{
    initResources();
    // From here until rebindPenTextures the live pens point at freed textures, so nothing in
    // between may read through them.
    clearTextures();
    const char* const names[][2] = {{"brush", ":images/brush.png"},
                                    {"brush2", ":images/brush2.png"}};
    for (const auto& name : names) {
        auto* texture = new CTexture(QString::fromLatin1(name[0]));
        // A missing image leaves an empty texture; stamps then draw nothing.
        (void)texture->load(QString::fromLatin1(name[1]));
        addTexture(texture);
    }
    // Looks the textures of the live pens up again by name; a pen whose texture is not among the
    // two defaults ends with none.
    rebindPenTextures();
    host->texturesChanged(true);
}

// Takes ownership and returns the texture to use. That can be one already present, with the
// argument deleted, so callers must go on with the result and not with what they passed in.
CTexture* CDrawn::takeInTexture(CTexture* texture)
{
    if (!texture)
        return nullptr;
    // Both sides are compared in one pixel format, so the same picture stored in another format
    // still counts as equal.
    const QImage pixels = texture->convertToFormat(QImage::Format_ARGB32);
    const auto equal = [&](const CTexture* present) {
        return present->isColorTexture() == texture->isColorTexture() &&
               present->convertToFormat(QImage::Format_ARGB32) == pixels;
    };
    // The same picture taken in before, under its name or under one of its own ("name n"),
    // whatever names between were freed since.
    const QString name = texture->textureName;
    const QString numbered = name + QLatin1Char(' ');
    const auto takenInUnder = [&](const QString& held) {
        if (held == name)
            return true;
        if (!held.startsWith(numbered))
            return false;
        bool isNumber = false;
        // toInt runs first and sets isNumber. For the name "oak", "oak 2" and "oak 17" are
        // accepted, while "oak 1" and "oak x" are not, since freeTextureName starts counting at 2.
        return held.mid(numbered.size()).toInt(&isNumber) >= 2 && isNumber;
    };
    for (CTexture* present : textures)
        if (takenInUnder(present->textureName) && equal(present)) {
            delete texture;
            return present;
        }
    // A free name makes addTexture append; under the old name it would replace a different picture
    // that pens still use.
    texture->textureName = freeTextureName(name);
    const bool stepNotesIt = !commitStack.empty();
    CTexture* added = addTexture(texture);
    // Noted on the newest step, it goes with that step's undo unless a tool still draws with
    // it; the canvas marks the drawing then.
    if (!stepNotesIt)
        markModified();
    return added;
}

// Returns the name itself when it is free, else the first free number: with "oak" and "oak 2"
// taken the answer is "oak 3".
QString CDrawn::freeTextureName(const QString& name) const
{
    if (!hasTexture(name))
        return name;
    for (int n = 2;; ++n) {
        const QString candidate = name + QLatin1Char(' ') + QString::number(n);
        if (!hasTexture(candidate))
            return candidate;
    }
}

void CDrawn::replaceTextureImage(CTexture* texture, const QImage& image)
{
    if (!texture)
        return;
    texture->deleteGLTextures();
    // Assigns only the image part, so the texture keeps its name and its address, and pens that
    // point at it show the new picture. The GL textures, the outline and the inverted image derive
    // from the pixels and are made again.
    static_cast<QImage&>(*texture) = image;
    texture->uploadTexture();
    texture->buildOutlineTexture();
    texture->buildInvertedImage();
    markModified();
}

// The form for a user's command: unlike deleteTexture it also marks the drawing as modified.
void CDrawn::removeTexture(CTexture* texture)
{
    if (!texture)
        return;
    deleteTexture(texture);
    markModified();
}

// Pens that point at the texture are left as they are. Ask textureUse beforehand, or call
// rebindPenTextures afterwards, which sets the live ones to null.
void CDrawn::deleteTexture(CTexture* texture)
{
    if (!texture)
        return;
    qDebug("Texture will be deleted [%p]", static_cast<void*>(texture));
    texture->deleteGLTextures();
    // The result is not looked at: a texture that was never listed is deleted all the same.
    eraseFirst(textures, texture);
    delete texture;
}

// Frees the textures without telling the pens or the host; loadDefaultTextures does both
// afterwards.
void CDrawn::clearTextures()
{
    for (CTexture* texture : textures)
        delete texture;
    textures.clear();
}

bool CDrawn::hasTexture(const QString& name) const
{
    return textureByName(name) != nullptr;
}

// Compares addresses only and reads nothing from the texture, unlike hasTexture, which goes by
// name.
bool CDrawn::containsTexture(const CTexture* texture) const
{
    return std::find(textures.begin(), textures.end(), texture) != textures.end();
}

CTexture* CDrawn::textureByName(const QString& name) const
{
    for (CTexture* texture : textures)
        if (texture->textureName == name)
            return texture;
    return nullptr;
}

namespace {

// By name: a snapshot's pen may still hold a texture that one of its name has since replaced
// and freed; restoring the snapshot binds the pen to the texture of its name.
bool meshesUseTexture(const std::vector<C2DMesh*>& meshes, const CTexture* texture)
{
    for (const C2DMesh* mesh : meshes) {
        if (!mesh)
            continue;
        for (const C2DVertex* v : mesh->vertices)
            if (v->pen && v->pen->texture &&
                (v->pen->texture == texture || v->pen->textureName == texture->textureName))
                return true;
    }
    return false;
}

} // namespace

// The live drawing is asked first, so a texture used both there and in a snapshot answers Drawing.
CDrawn::TextureUse CDrawn::textureUse(const CTexture* texture) const
{
    if (CMeshList* list = meshes(); list && meshesUseTexture(*list, texture))
        return TextureUse::Drawing;
    for (const CDrawnCommit* commit : commitStack)
        if (commit->meshes && meshesUseTexture(*commit->meshes, texture))
            return TextureUse::UndoData;
    // The snapshot set aside counts as well, because dropLastCommit may put it back on the stack.
    if (m_evictedCommit && m_evictedCommit->meshes &&
        meshesUseTexture(*m_evictedCommit->meshes, texture))
        return TextureUse::UndoData;
    return TextureUse::None;
}

void CDrawn::rebindPenTextures()
{
    if (CMeshList* list = meshes())
        rebindPenTextures(*list);
}

void CDrawn::rebindPenTextures(const std::vector<C2DMesh*>& list) const
{
    // A pen's texture may have been freed, and its address reused: only its name is trusted.
    for (C2DMesh* mesh : list) {
        if (!mesh)
            continue;
        for (C2DVertex* v : mesh->vertices)
            if (v->pen && v->pen->texture)
                v->pen->texture = textureByName(v->pen->textureName);
    }
}

// Forgets the kept path too, else audioReference would go on naming the old sound file.
void CDrawn::removeAudio()
{
    m_audio->unload();
    audioSample = nullptr;
    dropKeptAudio();
}

// ---- Groups --------------------------------------------------------------------------------

C2DMesh* CDrawn::createGroup(C2DMesh* source, const QString& name, bool addToTree)
{
    // A group is a mesh without a tool that repeats vertex pointers of other meshes, so it must be
    // emptied before it is deleted. The name is not checked for duplicates; groupsByName finds all
    // groups that share one.
    auto* group = new C2DMesh(nullptr);
    group->name = name;
    if (source)
        group->vertices = source->vertices;
    groups.push_back(group);
    if (addToTree)
        m_groupsView->addGroupItem(group);
    return group;
}

// Returns the group found, or null when no group has that name; a null source leaves the group as
// it is.
C2DMesh* CDrawn::addToGroup(C2DMesh* source, const QString& name)
{
    C2DMesh* group = groupByName(name);
    if (!group || !source)
        return group;
    // Skips points already in the group and repeats within the source: a group of a, b and a
    // source of b, c, c give a, b, c.
    std::unordered_set<const C2DVertex*> held(group->vertices.begin(), group->vertices.end());
    for (C2DVertex* v : source->vertices)
        if (held.insert(v).second)
            group->appendVertex(v);
    return group;
}

// Goes by the owner of each vertex and not by the mesh's own list. It reads the vertices, so it
// has to run before they are deleted.
template <typename Owned>
void CDrawn::removeFromGroups(Owned owned)
{
    for (C2DMesh* group : groups) {
        if (!group)
            continue;
        auto& list = group->vertices;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&owned](const C2DVertex* v) { return v && owned(v->owner); }),
                   list.end());
    }
}

void CDrawn::removeMeshFromGroups(C2DMesh* mesh)
{
    removeFromGroups([mesh](const C2DMesh* owner) { return owner == mesh; });
}

void CDrawn::removeMeshesFromGroups(const std::vector<C2DMesh*>& meshes)
{
    if (meshes.empty())
        return;
    // One set lookup per vertex lets a single pass over the groups serve any number of meshes.
    const std::unordered_set<const C2DMesh*> gone(meshes.begin(), meshes.end());
    removeFromGroups([&gone](const C2DMesh* owner) { return gone.count(owner) != 0; });
}

QStringList CDrawn::groupNames() const
{
    QStringList names;
    for (const C2DMesh* group : groups)
        names << group->name;
    return names;
}

// The first group wins when several share the name. An empty name finds nothing, though groups
// without a name may exist.
C2DMesh* CDrawn::groupByName(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (C2DMesh* group : groups)
        if (group->name == name)
            return group;
    return nullptr;
}

// Unlike groupByName this takes an empty name literally and returns the unnamed groups.
QVector<C2DMesh*> CDrawn::groupsByName(const QString& name) const
{
    QVector<C2DMesh*> found;
    for (C2DMesh* group : groups)
        if (group->name == name)
            found << group;
    return found;
}

// Tracks let go first, and do so even when the group is no longer listed, so that none is left
// pointing at a deleted group.
void CDrawn::deleteGroup(C2DMesh* group)
{
    for (CTrack& track : tracks)
        if (track.group == group) {
            track.group = nullptr;
            track.groupIndex = -1;
        }
    // A group that is not in the list is not owned here, so it is neither reported to the view nor
    // deleted.
    if (std::find(groups.begin(), groups.end(), group) == groups.end())
        return;
    m_groupsView->removeGroupItem(group);
    // Removing the tree item may itself have taken the group out of the list.
    if (!eraseFirst(groups, group))
        return;
    group->clearVertexList();
    delete group;
}

// The result says whether the group was listed at the start. It stays true when the view took the
// group out during the call.
bool CDrawn::removeGroup(C2DMesh* group, bool destroy, bool updateTree)
{
    if (std::find(groups.begin(), groups.end(), group) == groups.end())
        return false;
    if (updateTree)
        m_groupsView->removeGroupItem(group);
    if (!eraseFirst(groups, group))
        return true;
    // With destroy false the group lives on in the caller's hands, and the tracks keep pointing at
    // it.
    if (destroy) {
        for (CTrack& track : tracks)
            if (track.group == group) {
                track.group = nullptr;
                track.groupIndex = -1;
            }
        group->clearVertexList();
        delete group;
    }
    return true;
}

// Does not detach the tracks: newDrawing and emptyForOpen, which call this, discard all tracks
// themselves.
void CDrawn::deleteGroups()
{
    // The list is emptied before any group is deleted, so code that runs during the deletions
    // finds no half-deleted groups in it.
    const std::vector<C2DMesh*> all = std::move(groups);
    groups.clear();
    for (C2DMesh* group : all) {
        if (!group)
            continue;
        group->clearVertexList();
        delete group;
    }
    m_groupsView->clearAll();
}

// ---- Working key-frame list ----------------------------------------------------------------

bool CDrawn::hasKeyFrame(int frame)
{
    // The working list is neither sorted nor free of repeated frames; the lookups here stop at the
    // first marker of a frame.
    return std::any_of(keyFrames.cbegin(), keyFrames.cend(),
                       [frame](const QPair<int, int>& m) { return m.first == frame; });
}

// The pointer leads into the vector itself, so it is valid only until the list is changed, copied
// over or cleared.
QPair<int, int>* CDrawn::keyFrame(int frame)
{
    // Reading through at() does not detach a list that is shared with a track; only the marker
    // found is reached through the detaching operator.
    for (int i = 0; i < keyFrames.size(); ++i)
        if (keyFrames.at(i).first == frame)
            return &keyFrames[i];
    return nullptr;
}

// Removes only the first marker of the frame: of two markers on frame 5 the later one stays.
bool CDrawn::removeKeyFrame(int frame)
{
    for (int i = 0; i < keyFrames.size(); ++i)
        if (keyFrames.at(i).first == frame) {
            keyFrames.remove(i);
            return true;
        }
    return false;
}

// Both ends count: 3 to 5 removes frames 3, 4 and 5. With first above last nothing matches.
void CDrawn::removeKeyFramesInRange(int first, int last)
{
    keyFrames.erase(std::remove_if(keyFrames.begin(), keyFrames.end(),
                                   [=](const QPair<int, int>& m) {
                                       return m.first >= first && m.first <= last;
                                   }),
                    keyFrames.end());
}

QVector<QPair<int, int>> CDrawn::sortedKeyFrames()
{
    // Stable by frame, first marker of a frame kept: the order the list was made in decides.
    QVector<QPair<int, int>> sorted = keyFrames;
    // Works on a copy, so keyFrames keeps its order. The markers (5,1), (2,0), (5,3) are sorted to
    // (2,0), (5,1), (5,3), and (5,3) is then dropped.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const QPair<int, int>& a, const QPair<int, int>& b) { return a.first < b.first; });
    // std::unique compares neighbours only, so it needs the sort before it.
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [](const QPair<int, int>& a, const QPair<int, int>& b) {
                                 return a.first == b.first;
                             }),
                 sorted.end());
    return sorted;
}

// keyFrames is the working copy of the current track's markers; without this step a save would
// write the track as it was before the latest edits. With no valid current track nothing is
// stored.
void CDrawn::storeCurrentTrackPoints()
{
    if (tracks.isEmpty())
        return;
    if (currentTrackIndex < 0 || currentTrackIndex >= tracks.size())
        return;
    tracks[currentTrackIndex].keyFrames = keyFrames;
}

// ---- Undo ----------------------------------------------------------------------------------

void CDrawn::commitDrawn()
{
    // Takes a snapshot of the document as it stands, so it has to be called before the change that
    // undo should take back.
    CStopWatch watch;
    watch.start();
    // The step before this one stands now: the snapshot the cap let go of for it is gone for good.
    forgetEvictedCommit();
    auto* commit = new CDrawnCommit(this);
    // Serials only grow, so a caller can note the latest one and later tell which snapshots were
    // taken since.
    commit->serial = ++m_commitSerial;
    if (host)
        commit->drawing = host->drawingInProgress();
    watch.stop();
    qDebug("CRenderArea::commitDrawn() - %3.2f", watch.elapsedMilliseconds());
    commitStack.push_back(commit);
    const int cap =
        CLumevoraSettings::instance ? CLumevoraSettings::instance->undoHistorySize() : 100;
    // With a limit of 100 the 101st snapshot pushes the oldest out and 100 remain. A negative
    // limit counts as 0.
    if (commitStack.size() > size_t(std::max(cap, 0))) {
        // Kept aside until the next step: if this one is dropped as changing nothing, the
        // oldest comes back, so a command that changes nothing costs no history.
        m_evictedCommit = commitStack.front();
        // Remembered together with the snapshot, so that dropLastCommit can put both back as they
        // were.
        m_droppedBeforeEviction = m_droppedCommit;
        commitStack.erase(commitStack.begin());
        // Once a snapshot has been let go, undoing all that remain no longer leads back to the
        // last saved state.
        m_droppedCommit = true;
    }
    setTitle(true);
}

// Takes the newest snapshot away without restoring it; the document itself does not change.
void CDrawn::dropLastCommit()
{
    if (commitStack.empty())
        return;
    // Copied before the snapshot that holds the names is deleted.
    const QStringList added = commitStack.back()->addedTextures;
    delete commitStack.back();
    commitStack.pop_back();
    // What came in after the dropped snapshot came in after the one before it as well.
    if (!commitStack.empty())
        commitStack.back()->addedTextures << added;
    // The one set aside was the oldest, so it returns to the front. With a limit of 3, a stack 1 2
    // 3 becomes 2 3 4 on the next step, and dropping 4 gives 1 2 3 again.
    if (m_evictedCommit && !commitStack.empty()) {
        commitStack.insert(commitStack.begin(), m_evictedCommit);
        m_evictedCommit = nullptr;
        m_droppedCommit = m_droppedBeforeEviction;
    }
    refreshTitle();
}

// For a command that may turn out to change nothing: the caller passes the serial noted before it.
// With 7 noted and only 8 taken since, 8 goes if nothing changed; with 8 and 9 taken since, both
// stay.
void CDrawn::dropCommitIfUnchangedSince(quint64 serial)
{
    // The newest snapshot must be the only one left of those taken since: the first of several
    // folded into one holds the document from before them as well.
    const size_t n = commitStack.size();
    if (n == 0 || commitStack.back()->serial <= serial ||
        (n > 1 && commitStack[n - 2]->serial > serial))
        return;
    // A texture taken in is saved with the drawing, though no snapshot holds textures.
    if (!commitStack.back()->addedTextures.isEmpty())
        return;
    // A temporary snapshot of the present state, made only for the comparison. The cheaper tests
    // come first because this one captures the whole document.
    const CDrawnCommit now(this);
    if (commitStack.back()->sameAs(now))
        dropLastCommit();
}

// Makes one undo step of several. With serial 7 and snapshots 8, 9 and 10, first 10 and then 9 go;
// 8 stays, since it holds the state before the whole series.
void CDrawn::foldCommitsSince(quint64 serial)
{
    // The snapshots taken since are the newest ones: while the one below the newest is one of
    // them too, the newest goes, passing its taken-in textures on.
    while (commitStack.size() > 1 && commitStack[commitStack.size() - 2]->serial > serial)
        dropLastCommit();
}

// Goes back to the newest snapshot and then deletes it. The state being left is not kept, so there
// is no way forward again.
void CDrawn::undo()
{
    if (commitStack.empty())
        return;
    CDrawnCommit* commit = commitStack.back();
    // The snapshot goes right after: the document takes its copies instead of cloning them.
    commit->restore(true);
    commitStack.pop_back();
    delete commit;
    // The snapshot set aside was waiting for the newest step to be dropped as empty; that step has
    // just been undone.
    forgetEvictedCommit();
    // Undoing every step since the last save leaves nothing to save: the title says so too.
    refreshTitle();
}

// Makes the present state the unmodified one, with no steps behind it: used for a new drawing,
// after opening and after a save.
void CDrawn::clearCommits()
{
    for (CDrawnCommit* commit : commitStack)
        delete commit;
    commitStack.clear();
    forgetEvictedCommit();
    m_droppedCommit = false;
    setTitle(false);
}

void CDrawn::forgetEvictedCommit()
{
    delete m_evictedCommit;
    m_evictedCommit = nullptr;
}

// Appends a clone of each source mesh in the same order, then joins the clones to each other in
// later passes, since a link needs both of its ends. The source must hold no null entries.
void CDrawn::cloneMeshes(const std::vector<C2DMesh*>& source, std::vector<C2DMesh*>& target)
{
    // Entries already in the target stay in front: with 2 there, source[i] becomes target[2 + i].
    const size_t base = target.size();
    target.reserve(base + source.size());
    std::unordered_map<const C2DMesh*, C2DMesh*> brushClones;
    for (C2DMesh* mesh : source) {
        C2DMesh* copy = mesh->clone(false);
        copy->isHidden = mesh->isHidden;
        target.push_back(copy);
        if (mesh->tool && mesh->tool->isBrushStrokeTool())
            brushClones[mesh] = copy;
    }
    for (size_t i = 0; i < source.size(); ++i) {
        C2DMesh* mesh = source[i];
        if (!mesh->tool || !mesh->tool->isShapeTool())
            continue;
        // The originals' brush lists name original meshes; each is translated to its clone through
        // the map.
        for (C2DMesh* brush : mesh->brushes) {
            auto it = brushClones.find(brush);
            // A brush that is not in the source has no clone, and the link is left out instead of
            // leading to the original.
            if (it != brushClones.end())
                target[base + i]->addBrush(it->second);
        }
    }
    // A cloned shape made its own handle meshes; they take the places of the separate clones.
    std::unordered_map<const C2DMesh*, C2DMesh*> handleOf;
    // cloneSource names the original a handle mesh was copied from, which gives the way from an
    // original handle mesh to the copy its shape made.
    for (size_t i = base; i < target.size(); ++i)
        for (C2DMesh* h : target[i]->handleMeshes)
            if (h && h->cloneSource())
                handleOf.emplace(h->cloneSource(), h);
    for (size_t i = 0; i < source.size(); ++i) {
        C2DMesh* mesh = source[i];
        if (!mesh->tool || mesh->tool->toolId != handleToolId)
            continue;
        auto it = handleOf.find(mesh);
        // The shape of this handle mesh was not cloned along with it, so the separate clone stays.
        if (it == handleOf.end())
            continue;
        C2DMesh* separate = target[base + i];
        separate->setKeepGroups(1);
        delete separate;
        // The shape's own copy gets the index of the original, so the order still matches the
        // source and no handle mesh appears twice.
        target[base + i] = it->second;
    }
}

// ---- IMeshDocument -------------------------------------------------------------------------

IMeshTool* CDrawn::documentToolById(int id)
{
    return host->toolById(id);
}

CanvasView CDrawn::documentView()
{
    return host->view();
}

void CDrawn::selectVertex(C2DVertex* vertex, bool repaintNow)
{
    if (!vertex || !m_selectionMesh)
        return;
    // Keeps a vertex from being listed twice in the selection.
    if (!m_selectionMesh->hasVertex(vertex))
        m_selectionMesh->appendVertex(vertex);
    if (repaintNow)
        repaint();
}

void CDrawn::unselectVertex(C2DVertex* vertex, bool repaintNow)
{
    if (!vertex || !m_selectionMesh)
        return;
    m_selectionMesh->removeVertex(vertex);
    if (repaintNow)
        repaint();
}

void CDrawn::selectMeshPoints(C2DMesh* mesh, bool repaintNow, bool withHandleMeshes,
                              bool withBrushes)
{
    if (!mesh || !m_selectionMesh)
        return;
    // Stands in for a hasVertex call per point, which would search the whole selection each time;
    // it also catches points reached twice through brushes or handles.
    std::unordered_set<const C2DVertex*> selected(m_selectionMesh->vertices.begin(),
                                                  m_selectionMesh->vertices.end());
    auto add = [&](C2DMesh* from) {
        if (!from)
            return;
        for (C2DVertex* v : from->vertices)
            if (selected.insert(v).second)
                m_selectionMesh->appendVertex(v);
    };
    auto addWithHandles = [&](C2DMesh* from) {
        add(from);
        if (withHandleMeshes && from)
            for (C2DMesh* h : from->handleMeshes)
                add(h);
    };
    addWithHandles(mesh);
    // withHandleMeshes governs only the handles of the mesh itself; the handle meshes of a brush
    // come along with the brush.
    if (withBrushes)
        for (C2DMesh* brush : mesh->brushes) {
            add(brush);
            if (brush)
                for (C2DMesh* h : brush->handleMeshes)
                    add(h);
        }
    if (repaintNow)
        repaint();
}

// Covers the points and handle meshes of this mesh; brushes that selectMeshPoints added stay
// selected.
void CDrawn::unselectMeshPoints(C2DMesh* mesh, bool repaintNow)
{
    if (!mesh || !m_selectionMesh)
        return;
    // Each listing of a point takes out one entry of the selection, the earliest, in one pass.
    std::unordered_map<const C2DVertex*, int> toRemove;
    // Counts the listings of each point: if the mesh lists a once, a selection of a, b, a, c
    // becomes b, a, c.
    for (const C2DVertex* v : mesh->vertices)
        ++toRemove[v];
    for (const C2DMesh* h : mesh->handleMeshes)
        if (h)
            for (const C2DVertex* v : h->vertices)
                ++toRemove[v];
    auto& list = m_selectionMesh->vertices;
    // The counts are captured by reference, since remove_if may copy its predicate and a copied
    // map would not count down properly.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&toRemove](const C2DVertex* v) {
                                  const auto it = toRemove.find(v);
                                  if (it == toRemove.end() || it->second == 0)
                                      return false;
                                  --it->second;
                                  return true;
                              }),
               list.end());
    if (repaintNow)
        repaint();
}

void CDrawn::removeVertexReferences(C2DVertex* vertex)
{
    removeVertexReferences(std::vector<C2DVertex*>{vertex});
}

// Takes the vertices off the groups, the meshes and the selection, but does not delete them; that
// is left to the caller. One set serves all lists, so many vertices cost little more than one.
void CDrawn::removeVertexReferences(const std::vector<C2DVertex*>& vertices)
{
    const std::unordered_set<const C2DVertex*> gone(vertices.begin(), vertices.end());
    auto purge = [&gone](C2DMesh* mesh) {
        if (!mesh)
            return;
        // Applies to each list visited, so repeated entries go even where none of the given
        // vertices is listed.
        mesh->removeDuplicateVertices();
        auto& list = mesh->vertices;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&gone](const C2DVertex* v) { return gone.count(v) != 0; }),
                   list.end());
    };
    // Walks a copy, so the loop stays valid if the list of groups changes while one is purged.
    const std::vector<C2DMesh*> groupList = groups;
    for (C2DMesh* group : groupList)
        purge(group);
    if (CMeshList* list = meshes())
        for (C2DMesh* mesh : *list)
            purge(mesh);
    purge(m_selectionMesh);
}

// ---- Files ---------------------------------------------------------------------------------

void CDrawn::ensureFileExtension()
{
    // Case does not matter: "A.LMV" stays as it is, while "a.png" becomes "a.png.lmv".
    if (!filePath.toLower().endsWith(QLatin1String(".lmv")))
        filePath += QLatin1String(".lmv");
}

// The live pose and the working markers are stored first, because the writer takes the document as
// it stands.
bool CDrawn::save()
{
    ensureFileExtension();
    // Held until the function returns, so that a tool's preview gets neither into the keys nor
    // into the file.
    const PreviewsAside aside(host);
    saveCurrentFrame();
    storeCurrentTrackPoints();
    // After a failed write the undo steps and the title stay untouched, so the drawing still
    // counts as modified.
    if (!writeToFile())
        return false;
    clearCommits();
    return true;
}

// Takes no path: the caller has to put the new name into filePath beforehand.
bool CDrawn::saveAs()
{
    ensureFileExtension();
    return save();
}

bool CDrawn::writeToFile()
{
    QString why;
    const bool ok = CAtomicFile::write(
        filePath, [this](QIODevice& device) { return CDrawnWriter(*this).write(device); }, &why);
    // Set on both outcomes, so the text of an earlier failure does not outlive a successful write.
    m_lastError = ok ? QString() : writeFailureText(filePath, why);
    return ok;
}

// Leaves no track at all, unlike newDrawing; the reader supplies them, or open adds a default one.
void CDrawn::emptyForOpen()
{
    if (m_selectionMesh)
        m_selectionMesh->clearVertexList();
    clearCommits();
    deleteGroups();
    removeAudio();
    keyFrames.clear();
    tracks.clear();
    currentTrackIndex = 0;
    resetFrameCounters();
    deleteAllMeshes();
}

bool CDrawn::readFromDevice(QIODevice* device, const QString& path, bool replace)
{
    // Five bytes decide the form: those beginning with "LMV" are read as binary, anything else is
    // tried as text.
    const QByteArray header = device->read(5);
    // Results of an earlier open are cleared before this one can set its own.
    m_audioMissing = false;
    m_openNotice.clear();
    if (!header.startsWith("LMV")) {
        // The text form is read whole, and widened to 16 bits a character: beyond this it would
        // not fit one string. The binary form is read piece by piece and has no such bound.
        constexpr qint64 largestText = 512 * kMebibyte;
        // Plain ASCII of 512 MiB becomes a string of 1 GiB; a file of exactly that size is still
        // accepted.
        if (device->size() > largestText) {
            m_lastError = tooLargeFileMessage(path, device->size(), largestText);
            device->close();
            return false;
        }
        // The bytes read as a header belong to the text, so reading starts again from the
        // beginning.
        device->seek(0);
        const QString text = QString::fromUtf8(device->readAll());
        device->close();
        return setContentAsText(text, replace, path);
    }
    CDrawnReader reader(*this);
    if (!reader.parse(*device, CDrawnReader::versionOfHeader(header), replace)) {
        m_lastError = reader.error();
        device->close();
        return false;
    }
    device->close();
    // Emptying waits until parse has succeeded, so an unreadable file does not cost the open
    // drawing. It comes before apply, or it would delete what was just read. Without replace the
    // content is added to the drawing.
    if (replace)
        emptyForOpen();
    reader.apply(replace, path);
    m_lastError.clear();
    m_openNotice = damagedPartsNotice(reader.damagedKeyPoints(), reader.damagedTextures());
    return true;
}

QString CDrawn::damagedKeysNotice(int points)
{
    // No damage gives an empty text, which damagedPartsNotice leaves out.
    if (points <= 0)
        return QString();
    if (points == 1)
        return tr("The key frames of one point were damaged in the file. The rest of the drawing "
                  "was opened; that point's key frames were set to zero.");
    return tr("The key frames of %1 points were damaged in the file. The rest of the drawing was "
              "opened; the key frames of those points were set to zero.")
        .arg(points);
}

QString CDrawn::damagedTexturesNotice(const QStringList& names)
{
    if (names.isEmpty())
        return QString();
    if (names.size() == 1)
        return tr("The picture of the texture \"%1\" was damaged in the file. The rest of the "
                  "drawing was opened; that texture is blank.")
            .arg(names.first());
    // The count is filled in before the names: a texture name containing something like %1 would
    // be taken for a place to fill by a later arg.
    return tr("The pictures of %1 textures (%2) were damaged in the file. The rest of the "
              "drawing was opened; those textures are blank.")
        .arg(names.size())
        .arg(names.join(QStringLiteral(", ")));
}

// Puts a blank line between the two notices when both apply, and returns an empty text when
// neither does.
QString CDrawn::damagedPartsNotice(int keyPoints, const QStringList& textures)
{
    QStringList notices;
    for (const QString& notice : {damagedKeysNotice(keyPoints), damagedTexturesNotice(textures)})
        if (!notice.isEmpty())
            notices << notice;
    return notices.join(QStringLiteral("\n\n"));
}

bool CDrawn::setContentAsText(const QString& text, bool replace)
{
    return setContentAsText(text, replace, filePath);
}

bool CDrawn::setContentAsText(const QString& text, bool replace, const QString& path)
{
    CDrawnJsonReader reader(*this);
    // A text that cannot be parsed returns before the drawing is emptied.
    if (!reader.parse(text, replace)) {
        m_lastError = reader.error();
        return false;
    }
    if (replace) {
        emptyForOpen();
        // Assigned before setTitle, which reads the path.
        filePath = path;
        setTitle(false);
    }
    reader.apply(replace);
    m_lastError.clear();
    // The text form reports damaged textures only, hence the 0 for key points.
    m_openNotice = damagedPartsNotice(0, reader.damagedTextures());
    return true;
}

// An empty result means success, and the file is then open. The extension is tested first, in any
// case of letters, so other files are not touched.
QString CDrawn::openForReading(const QString& path, QFile& file)
{
    if (!path.toLower().endsWith(QLatin1String(".lmv")))
        return tr("Only Lumevora documents (.lmv) can be opened.");
    if (!file.open(QIODevice::ReadOnly))
        return tr("The file could not be opened: %1").arg(file.errorString());
    return QString();
}

// With replace the file takes the place of the drawing; without it the content is added and the
// host is not told.
bool CDrawn::open(const QString& path, bool replace)
{
    QFile file(path);
    m_lastError = openForReading(path, file);
    if (!m_lastError.isEmpty())
        return false;
    const bool ok = readFromDevice(&file, path, replace);
    if (ok && replace) {
        // emptyForOpen removed the tracks, so a file that brought none gets the default track,
        // filled with the markers read into the working list.
        if (tracks.isEmpty()) {
            CTrack track = CTrack::named(defaultTrackName);
            track.keyFrames = keyFrames;
            tracks.append(track);
            currentTrackIndex = 0;
        }
        snapToGrid = false;
    }
    // Told of a failed read as well as a successful one; a file that could not be opened at all
    // has returned above.
    if (replace)
        host->fileOpened(path, ok);
    return ok;
}

void CDrawn::writeGroupTree(const QVector<CGroupTreeNode>& nodes, QDataStream& stream)
{
    CDrawnWriter::writeGroupTree(nodes, stream);
}

QVector<CGroupTreeNode> CDrawn::readGroupTree(QDataStream& stream, int indexOffset)
{
    return CDrawnReader::readGroupTree(stream, indexOffset);
}

QString CDrawn::openFailureText(const QString& path, const QString& reason)
{
    if (reason.trimmed().isEmpty())
        return tr("There was a problem when Lumevora was loading this file. It could be "
                  "permission issues or this file was created with some new Lumevora version");
    // Both places are filled by one call, so a "%2" inside the path is not replaced by the reason.
    return tr("The file %1 could not be opened. %2").arg(QDir::toNativeSeparators(path), reason);
}

// Chooses among three messages: a given failure text means the sound is too long, an existing file
// that will not open is unreadable, and the rest get the general advice. Path and reason are
// escaped because the messages contain HTML.
QString CDrawn::audioErrorMessageFor(const QString& path, const QString& failure)
{
    if (!failure.isEmpty())
        return QCoreApplication::translate("CDrawn",
                                           "The audio file <b>%1</b> is too long to be loaded. %2")
            .arg(path.toHtmlEscaped(), failure.toHtmlEscaped());
    // A file that cannot even be opened is not to blame for its content.
    QFile file(path);
    // Opened only to learn whether it can be read and why not. A missing path fails isFile and
    // falls through to the general message.
    if (QFileInfo(path).isFile() && !file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate(
                   "CDrawn", "The audio file <b>%1</b> could not be read (%2). The drawing keeps "
                             "its sound track; it plays again once the file can be read.")
            .arg(path.toHtmlEscaped(), file.errorString().toHtmlEscaped());
    return QCoreApplication::translate(
               "CDrawn", "It was not possible open audio file <b>%1</b>. Please verify "
                         "this file and try to import it again to your project.")
        .arg(path.toHtmlEscaped());
}
