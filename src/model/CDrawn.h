// The drawing document: textures, the frame list whose first frame holds every shape in drawing
// order, the named vertex groups and their tree, the key-frame tracks, the page and grid, the
// frame range and rate, the export fields, the post effects, the audio reference and the undo
// snapshots. The canvas creates one and reaches the rest of the program through IDrawnHost.
#pragma once

#include "model/CGroupTreeNode.h"
#include "model/CPostEffects.h"
#include "model/CTrack.h"
#include "model/IDrawnHost.h"
#include "model/IMeshDocument.h"

#include <QColor>
#include <QObject>
#include <QPair>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class C2DMesh;
class C2DVertex;
class CAudioSample;
class CDrawnCommit;
class CFrameList;
class CMeshList;
class CTexture;
class IDrawnAudio;
class IGroupsView;
class QDataStream;
class QFile;
class QIODevice;

// The longest page side the program makes (the resize dialog's top): a file giving a longer one
// is damaged, and its pixels at export scale would be beyond an int.
constexpr int largestPageSide = 3000000;

class CDrawn : public QObject, public IMeshDocument
{
    Q_OBJECT

public:
    // host: the canvas (never null); selectionMesh: the canvas's selection, not owned (may be
    // null where there is no selection). The document registers itself as the current one.
    CDrawn(IDrawnHost* host, C2DMesh* selectionMesh);
    ~CDrawn() override;

    // The document that meshes, groups and tools belong to; null before the canvas made one.
    static CDrawn* current();

    CPostEffects postEffects;
    int currentFrame = 0;
    int lastFrame = 1; // the highest frame reached by stepping forward
    int frameStart = 0;
    int frameEnd = 100; // included
    int frameRate = 30; // frames per second
    int frameIn = -1;   // timeline range for copy and move; -1 = not set
    int frameOut = -1;
    float gridLineWidth = 1.0f;
    bool snapToGrid = false;
    QColor gridColor = Qt::black;
    QSize gridSize = QSize(50, 50);
    bool gridEnabled = false;
    double snapScale = 1.0; // the snap step is the grid cell divided by it
    // The current track's working markers: (frame, interpolation type), in the order made.
    QVector<QPair<int, int>> keyFrames;
    int currentTrackIndex = 0;
    QVector<CTrack> tracks;
    int width = 1920;
    int height = 1080;
    // The loaded clip, set by the audio layer; the model never dereferences it.
    CAudioSample* audioSample = nullptr;
    QString pngSequenceName;
    QString pngSequencePath;
    QString targetPath;
    QString spriteSheetPath;
    int spriteSheetColumnCount = 2;
    QString videoFileName;
    int videoCodec = 2;
    int videoQuality = 100;
    int audioSampleRate = 48000; // of the video export, in Hz
    int audioBitDepth = 16;
    bool videoSSAA = false;
    int exportTab = 0; // 0 PNG sequence, 1 sprite sheet, 2 video
    QColor backgroundColor = Qt::white;
    bool targetOnlySelection = false;
    QString filePath;             // empty for a drawing never saved
    CFrameList* frames = nullptr; // owned; always at least one frame, only the first used
    IDrawnHost* host = nullptr;
    std::vector<CTexture*> textures;        // owned; names are unique
    std::vector<C2DMesh*> groups;           // owned; a group's position is its index everywhere
    std::vector<CDrawnCommit*> commitStack; // owned, oldest first

    // Frame 0's meshes (never null while the document exists).
    CMeshList* meshes() const;

    // The groups tree and the audio clip; a stored stand-in is used until the panels and the
    // audio layer install theirs (not owned; null restores the stand-in).
    IGroupsView* groupsView() const { return m_groupsView; }
    void setGroupsView(IGroupsView* view);
    IDrawnAudio* audio() const { return m_audio; }
    void setAudio(IDrawnAudio* audio);
    // A clip is loaded.
    bool hasAudio() const;
    // The clip's file, or the reference to one that could not be loaded (kept so that a save
    // writes it back: the file may be readable again later); empty without either.
    QString audioReference() const;
    float audioReferenceOffset() const;
    // Loads the clip at offset; when it cannot be loaded, the document keeps the reference
    // without a clip and false is returned.
    bool attachAudio(const QString& path, float offset);
    // A clip loaded by the user takes the place of a kept reference.
    void dropKeptAudio();

    // Document
    void newDrawing(const QSizeF& size, const QColor& background);
    void saveCurrentFrame();
    // Stores the live state into the current frame, clamps frame to the range, loads it and
    // makes it current; returns the frame reached (the current one when frame is out of reach).
    int setCurrentFrame(int frame);
    // Entering a frame gives every point a key for each frame up to it: a frame far beyond the
    // drawn ones (the range may end at frame 2147483647) would take more memory than there is.
    bool canReachFrame(int frame) const;
    int updateLockedVertices();
    void updateBackgroundColorSelector();
    void addSquareShape();

    // Textures
    // Takes texture in and returns the one to use; a texture of a name already held takes that
    // one's place. A new name is noted on the newest undo snapshot, which was taken without it.
    CTexture* addTexture(CTexture* texture);
    // A texture from outside the drawing (a brush preset, an imported drawing, a paste): an
    // equal picture of its name, or of a name of its own given before ("name n"), is the one to
    // use and texture is deleted; a different picture comes in under a name of its own, so that
    // strokes drawn with the drawing's texture keep their look. Returns the texture to use; a
    // texture taken in without an undo step to note it on marks the drawing modified.
    CTexture* takeInTexture(CTexture* texture);
    // The name itself when the drawing has no texture of it, else the name with the lowest
    // free " n" after it.
    QString freeTextureName(const QString& name) const;
    void loadDefaultTextures();
    // Takes texture out and deletes it, as an undo does when nothing draws with it any more.
    void deleteTexture(CTexture* texture);
    // The user's changes of a texture, kept by the file though no snapshot holds textures: they
    // take no undo step and mark the drawing modified. Both need the canvas's GL context.
    void replaceTextureImage(CTexture* texture, const QImage& image);
    void removeTexture(CTexture* texture);
    void clearTextures();
    bool hasTexture(const QString& name) const;
    bool containsTexture(const CTexture* texture) const;
    CTexture* textureByName(const QString& name) const;
    CTexture* textureNamed(const QString& name) const { return textureByName(name); }
    // Who still draws with texture: a pen of frame 0 first, else a pen of an undo snapshot.
    enum class TextureUse
    {
        None,
        Drawing,
        UndoData
    };
    TextureUse textureUse(const CTexture* texture) const;
    // Points every textured pen of frame 0 (or of list) at the document's texture of its
    // texture name, or at none; pens without texture stay without.
    void rebindPenTextures();
    void rebindPenTextures(const std::vector<C2DMesh*>& list) const;

    // Audio reference of the last opening
    // Unloads the clip and forgets a kept reference.
    void removeAudio();
    bool isAudioMissing() const { return m_audioMissing; }
    QString audioErrorMessage() const { return m_audioErrorMessage; }
    // The message shown when an audio file cannot be read.
    // `failure`: the audio layer's words for a file refused for its size.
    static QString audioErrorMessageFor(const QString& path, const QString& failure = QString());
    QString audioFilePath() const { return m_audioFilePath; }
    float audioOffset() const { return m_audioOffset; }
    int importBaseIndex() const { return m_importBaseIndex; }

    // Groups
    C2DMesh* createGroup(C2DMesh* source, const QString& name, bool addToTree);
    C2DMesh* addToGroup(C2DMesh* source, const QString& name);
    void removeMeshFromGroups(C2DMesh* mesh) override;
    // The same for many meshes in one pass over each group, for deleting them together.
    void removeMeshesFromGroups(const std::vector<C2DMesh*>& meshes);
    QStringList groupNames() const;
    C2DMesh* groupByName(const QString& name) const;
    QVector<C2DMesh*> groupsByName(const QString& name) const;
    void deleteGroup(C2DMesh* group);
    bool removeGroup(C2DMesh* group, bool destroy, bool updateTree);
    void deleteGroups();

    // Working key-frame list
    bool hasKeyFrame(int frame) override;
    QPair<int, int>* keyFrame(int frame);
    bool removeKeyFrame(int frame);
    void removeKeyFramesInRange(int first, int last);
    QVector<QPair<int, int>> sortedKeyFrames() override;
    // Copies the working list into the current track.
    void storeCurrentTrackPoints();

    // Undo
    void commitDrawn();
    // Takes the newest snapshot off unrestored: the command it was taken for changed nothing.
    void dropLastCommit();
    // Snapshots taken so far; a command notes it before it runs (see EmptyStepGuard).
    quint64 commitSerial() const { return m_commitSerial; }
    // Drops the newest snapshot when it is the only one left of those taken since the serial and
    // the document is still as that snapshot holds it.
    void dropCommitIfUnchangedSince(quint64 serial);
    // Keeps only the first of the snapshots taken since the serial: it holds the document as it
    // was before all of them, so one undo takes back what they framed together.
    void foldCommitsSince(quint64 serial);
    void undo();
    bool hasCommits() const { return !commitStack.empty(); }
    // Unsaved changes: snapshots on the stack, or one dropped by the cap since the last clear.
    bool isModified() const { return hasCommits() || m_droppedCommit; }
    // A change that takes no snapshot (frame range, texture freeze) still needs saving.
    void markModified()
    {
        m_droppedCommit = true;
        setTitle(true);
    }
    void clearCommits();
    std::vector<CDrawnCommit*> commits() const { return commitStack; }
    // Shows the path and whether it needs saving, after the path changed without a save.
    void refreshTitle() { setTitle(isModified()); }

    // Deep copies of meshes, in order, with brush links and handle meshes re-created among the
    // copies.
    static void cloneMeshes(const std::vector<C2DMesh*>& source, std::vector<C2DMesh*>& target);

    // Files
    void ensureFileExtension();
    [[nodiscard]] bool save();
    [[nodiscard]] bool saveAs();
    // replace: open in place of this document; else import into it. On failure the document,
    // its path and its undo stack are as they were.
    [[nodiscard]] bool open(const QString& path, bool replace);
    [[nodiscard]] bool writeToFile();
    [[nodiscard]] bool readFromDevice(QIODevice* device, const QString& path, bool replace);
    [[nodiscard]] bool setContentAsText(const QString& text, bool replace);
    // The same, for the file at path: an opened text document takes that path.
    [[nodiscard]] bool setContentAsText(const QString& text, bool replace, const QString& path);
    static void writeGroupTree(const QVector<CGroupTreeNode>& nodes, QDataStream& stream);
    static QVector<CGroupTreeNode> readGroupTree(QDataStream& stream, int indexOffset);
    // Why the last open, import or save failed, in words for the user; empty after success.
    QString lastError() const { return m_lastError; }
    // The message of a failed open or import of the file at path, with the reader's reason.
    static QString openFailureText(const QString& path, const QString& reason);
    // What a successful open or import could not read as stored, in words for the user; empty
    // when everything was read.
    QString openNotice() const { return m_openNotice; }

    // IMeshDocument
    CMeshList* documentMeshList() override { return meshes(); }
    int documentCurrentFrame() override { return currentFrame; }
    const std::vector<C2DMesh*>& documentGroups() override { return groups; }
    IMeshTool* documentToolById(int id) override;
    CanvasView documentView() override;
    C2DMesh* selectionMesh() override { return m_selectionMesh; }
    void selectVertex(C2DVertex* vertex, bool repaint) override;
    void unselectVertex(C2DVertex* vertex, bool repaint) override;
    void selectMeshPoints(C2DMesh* mesh, bool repaint, bool withHandleMeshes,
                          bool withBrushes) override;
    void unselectMeshPoints(C2DMesh* mesh, bool repaint) override;
    void removeVertexReferences(C2DVertex* vertex) override;
    // The same for many vertices at once: one pass over groups, meshes and selection.
    void removeVertexReferences(const std::vector<C2DVertex*>& vertices);

private:
    // Opens `file` for reading when `path` names a document; else says why not.
    static QString openForReading(const QString& path, QFile& file);
    friend class CDrawnCommit;
    friend class CDrawnReader;
    friend class CDrawnJsonReader;
    friend class CDrawnWriter;

    void setTitle(bool modified);
    void resetTracks();
    void emptyForOpen();
    void resetFrameCounters();
    void deleteAllMeshes();
    void repaint();
    static QString damagedKeysNotice(int points);
    static QString damagedTexturesNotice(const QStringList& names);
    static QString damagedPartsNotice(int keyPoints, const QStringList& textures);
    // Takes out of every group each vertex whose owner the predicate names.
    template <typename Owned>
    void removeFromGroups(Owned owned);

    C2DMesh* m_selectionMesh = nullptr;
    IGroupsView* m_groupsView = nullptr;
    IDrawnAudio* m_audio = nullptr;
    std::unique_ptr<IGroupsView> m_storedGroupsView;
    std::unique_ptr<IDrawnAudio> m_storedAudio;
    bool m_audioMissing = false;
    QString m_audioErrorMessage;
    QString m_audioFilePath;
    float m_audioOffset = 0.0f;
    QString m_keptAudioPath; // a reference whose clip could not be loaded
    float m_keptAudioOffset = 0.0f;
    int m_importBaseIndex = 0;
    bool m_droppedCommit = false;
    // The oldest snapshot, let go by the cap for the newest one, until another step is taken;
    // dropping the newest puts it back, with the unsaved mark it had.
    CDrawnCommit* m_evictedCommit = nullptr;
    bool m_droppedBeforeEviction = false;
    void forgetEvictedCommit();
    quint64 m_commitSerial = 0;
    QString m_lastError;
    QString m_openNotice;
};
