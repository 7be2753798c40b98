// Reads a binary document of any version from 1 to 22. The whole file is read and checked
// before the document changes: a damaged, truncated or foreign file is refused and costs the
// open document nothing. Every count, size, position and depth read is bounded by what the
// file can hold.
#pragma once

#include "model/CGroupTreeNode.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

class C2DMesh;
class CDrawn;
class QDataStream;
class QIODevice;

class CDrawnReader
{
public:
    static constexpr int newestVersion = 22;

    explicit CDrawnReader(CDrawn& drawn);
    CDrawnReader(const CDrawnReader&) = delete;
    CDrawnReader& operator=(const CDrawnReader&) = delete;
    ~CDrawnReader();

    // The version named by a header ("LMV22" -> 22); 1 when the rest is not a number.
    static int versionOfHeader(const QByteArray& header);

    // Reads the body that follows the 5 header bytes. replace: the settings are read too.
    // Nothing of the document changes; false with error() on any fault.
    [[nodiscard]] bool parse(QIODevice& device, int version, bool replace);
    // Puts what parse read into the document: in place of its content (replace) or after it.
    void apply(bool replace, const QString& path);

    QString error() const { return m_error; }
    // Points whose key block was damaged; they were given zero keys.
    int damagedKeyPoints() const { return m_damagedKeyPoints; }
    // Textures whose picture could not be read; they are blank.
    QStringList damagedTextures() const { return m_damagedTextures; }

    // A groups tree block; group indices get indexOffset added. Nodes deeper than the depth
    // bound, or more than the bytes left can hold, fail the stream (status ReadCorruptData).
    static QVector<CGroupTreeNode> readGroupTree(QDataStream& stream, int indexOffset,
                                                 int depth = 0);

    // Makes the two-vertex handle mesh carry the handles of vertex of owner; false (and no
    // change) when the handle mesh or the position does not fit.
    static bool joinHandleMesh(C2DMesh* handles, C2DMesh* owner, int vertex);

private:
    struct Texture
    {
        QString name;
        QImage image;
        bool colorTexture = false;
    };
    struct Mesh
    {
        C2DMesh* mesh = nullptr; // owned until apply
        int filePosition = -1;   // entry number in the file, absent entries counted
        int joinMesh = -1;
        int joinVertex = -1;
    };
    struct Group
    {
        QString name;
        bool locked = false;
        std::vector<QPair<int, int>> members; // (vertex position, mesh position)
    };
    struct Track
    {
        QString name;
        QVector<QPair<int, int>> keyFrames;
        int groupIndex = -1;
    };
    struct Settings
    {
        int width = 0;
        int height = 0;
        QColor background;
        QString targetPath;
        bool targetOnlySelection = false;
        bool hasGrid = false;
        bool gridEnabled = false;
        float gridLineWidth = 1.0f;
        QColor gridColor;
        double snapScale = 1.0;
        QSize gridSize;
        bool saturationOn = false;
        float saturation = 1.0f;
        bool exposureOn = false;
        float exposure = 1.0f;
        float gamma = 1.0f;
        int frameStart = 0;
        int frameEnd = 100;
        int frameRate = 30;
        QString pngSequenceName;
        QString pngSequencePath;
        QString spriteSheetPath;
        int spriteSheetColumns = 2;
        int exportTab = 0;
        bool hasKeyFrames = false;
        QVector<QPair<int, int>> keyFrames;
        bool hasAudioField = false;
        bool hasAudio = false;
        QString audioPath;
        float audioOffset = 0.0f;
        bool hasVideo = false;
        QString videoFileName;
        int videoCodec = 2;
        int videoQuality = 100;
        int audioSampleRate = 48000;
        int audioBitDepth = 16;
        bool videoSSAA = false;
        bool hasTracks = false;
        std::vector<Track> tracks;
        bool hasGlare = false;
        bool glareOn = false;
        float brightThreshold = 0.9f;
        float blurAmount = 3.0f;
        float glareMix = 0.5f;
    };

    bool fail(const QString& why);
    bool checkStream(const char* where);
    bool readCount(qint64& count, qint64 smallestRecord, const char* what);
    bool readTextures();
    bool readMeshes();
    bool readMesh(int filePosition);
    bool readVertices(C2DMesh* mesh);
    bool readKeys(QVector<struct C2DKeyFrame>& keys, float penWidth, float penAngle,
                  float penAlpha);
    void zeroKeys(QVector<struct C2DKeyFrame>& keys, qint64 count);
    bool readBrushes(C2DMesh* mesh);
    bool readGroups();
    bool readSettings();
    bool readPageSettings();
    bool readKeyFrameSettings();
    bool readAudioSettings();
    bool readVideoSettings();
    bool readTrackSettings();
    bool readGlareSettings();
    bool readMarkers(QVector<QPair<int, int>>& markers, qint64 count, bool withType);

    void applyTextures(bool replace);
    void applyMeshes();
    void bindBrushes();
    void joinHandleMeshes();
    void applyGroups(int groupOffset);
    void applyTree(bool replace, int groupOffset);
    void applySettings();
    void loadAudio(const QString& path);
    C2DMesh* meshAtFilePosition(int position) const;

    CDrawn& m_drawn;
    QDataStream* m_stream = nullptr;
    QIODevice* m_device = nullptr;
    int m_version = 0;
    bool m_replace = true;
    QString m_error;
    qint64 m_keyBytes = 0; // uncompressed key data read so far
    int m_damagedKeyPoints = 0;
    QStringList m_damagedTextures;

    std::vector<Texture> m_textures;
    // Imported textures that came in under a name of their own: the drawing holds another
    // picture under the name the file gives.
    QHash<QString, QString> m_textureRenames;
    std::vector<Mesh> m_meshes;
    std::vector<C2DMesh*> m_byFilePosition; // null for absent entries
    std::vector<Group> m_groups;
    bool m_hasTree = false;
    QVector<CGroupTreeNode> m_tree;
    Settings m_settings;
};
