// An undo snapshot: deep copies of frame 0's meshes and of the groups, the groups tree, the
// working key-frame list, the tracks, the page size, grid and background, the post effects, the
// current frame, the export fields and the audio reference. Frame range and textures are not
// kept.
#pragma once

#include "model/CGroupTreeNode.h"
#include "model/CMeshList.h"
#include "model/CPostEffects.h"
#include "model/CTrack.h"
#include "model/IDrawnHost.h"

#include <QColor>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class C2DMesh;
class CDrawn;

class CDrawnCommit
{
public:
    // The document's grid fields, as the grid dialog and the tool bar's two toggles set them.
    struct Grid
    {
        QColor color;
        QSize size;
        bool enabled = false;
        float lineWidth = 1.0f;
        double snapScale = 1.0;
        bool snapToGrid = false;

        static Grid of(const CDrawn& drawn);
        void applyTo(CDrawn& drawn) const;
        bool operator==(const Grid& other) const;
        bool operator!=(const Grid& other) const { return !(*this == other); }
    };

    // Captures the document as it is now, after storing its live state at the current frame.
    explicit CDrawnCommit(CDrawn* drawn);
    CDrawnCommit(const CDrawnCommit&) = delete;
    CDrawnCommit& operator=(const CDrawnCommit&) = delete;
    virtual ~CDrawnCommit();

    // Puts the captured state back into the document. The snapshot keeps its copies, or with
    // adoptCopies the document takes them and the commit is spent: only deleting it remains.
    void restore(bool adoptCopies = false);
    // The other snapshot holds the same document: every value a restore puts back is equal.
    bool sameAs(const CDrawnCommit& other) const;
    // Points the copies' pens whose texture left the document at the texture of their name.
    void rebindPenTextures();

    // The fields the export dialogs fill in, saved with the drawing: an export is undone like an
    // edit, so that its undo gives back the file as it was.
    struct ExportFields
    {
        QString targetPath;
        bool targetOnlySelection = false;
        QString pngSequenceName;
        QString pngSequencePath;
        QString spriteSheetPath;
        int spriteSheetColumnCount = 2;
        int exportTab = 0;
        QString videoFileName;
        int videoCodec = 2;
        int videoQuality = 100;
        int audioSampleRate = 48000;
        int audioBitDepth = 16;
        bool videoSSAA = false;

        static ExportFields of(const CDrawn& drawn);
        void applyTo(CDrawn& drawn) const;
        bool operator==(const ExportFields& other) const;
    };

    CDrawn* drawn = nullptr;
    QString audioPath; // empty without audio
    float audioOffset = 0.0f;
    CPostEffects postEffects;
    // Owned copies of frame 0, in order; being listed, their handle meshes are the list's.
    std::unique_ptr<CMeshList> meshes;
    std::unique_ptr<std::vector<C2DMesh*>> groups; // owned; their vertices point into meshes
    QVector<CGroupTreeNode> treeNodes;
    QVector<QPair<int, int>> keyFrames;
    int currentTrackIndex = 0;
    QVector<CTrack> tracks; // group null; groupIndex = the bound group's position or -1
    int width = 0;          // page size in pixels: choosing another one is undone like an edit
    int height = 0;
    Grid grid; // the grid toggles and settings are undone like an edit
    QColor backgroundColor;
    ExportFields exportFields;
    int currentFrame = 0;
    // The shape drawn point by point when the snapshot was taken (told by the document's
    // host): an undo to the snapshot goes on drawing it.
    DrawingInProgress drawing;
    // Textures the document took in while this was the newest snapshot (CDrawn::addTexture
    // records them); the canvas drops each one that nothing uses once this snapshot is back.
    QStringList addedTextures;
    quint64 serial = 0; // taken as the document's serial-th snapshot
    // What the step's command changed outside the document (the textures it gave the tools),
    // put back by the canvas once this snapshot is restored; may be empty.
    std::function<void()> restoreOutside;
};
