/*
 * Turns a stored drawing into objects in two phases. parse walks the stream section by section
 * (textures, shapes, groups, then settings) and gathers the results in members; the format version
 * decides which fields are present. apply, meant to follow a parse that returned true, moves them
 * into the CDrawn, resolving the positions that records use to name one another once their targets
 * exist. Shapes read so far belong to the reader until apply hands them over, and the destructor
 * frees them otherwise. The stream pointer is valid only while parse runs, so the read methods
 * depend on being called from it.
 */
#include "model/CDrawnReader.h"

#include "base/NumberRange.h"
#include "model/C2DKeyFrame.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "model/IDrawnAudio.h"
#include "model/IGroupsView.h"
#include "model/IMeshTool.h"
#include "model/WholeShapeKeys.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <unordered_set>

namespace {

constexpr int brushToolId = 101;
// Nine doubles and one flag byte: 9 * 8 + 1 = 73. readKeyRecords and the size checks in readKeys
// rely on this number, so it has to change together with the fields of a record.
constexpr int keyRecordSize = 73;
constexpr qint64 largestKeyCount = 1 << 20;        // frames of one vertex
// A vertex at the largest count takes 1,048,576 * 73 = 76,546,048 bytes, so fourteen such vertices
// fit under this bound and a fifteenth is refused.
constexpr qint64 largestKeyData = qint64(1) << 30; // uncompressed key bytes of one file
// Bounds the recursion of readGroupTree, and with it the stack that a file can make it use.
constexpr int deepestTree = 64;

// The messages are looked up in the translation context of CDrawn, not in one named after the
// reader.
QString tr(const char* text)
{
    return QCoreApplication::translate("CDrawn", text);
}

// Every real of the file: a NaN reads as 0, and a value beyond any page (1e39 is a double but
// beyond a float) is held to the largest a file may give.
float readReal(QDataStream& s)
{
    double value = 0.0;
    s >> value;
    return heldToFloat(value, fileRealRange, 0.0f);
}

// A key's width and opacity take the ranges a pen's have.
void holdPenValues(C2DKeyFrame& key)
{
    key.width = heldToFloat(key.width, PenValueRange::storedWidth, 0.0f);
    key.alpha = heldToFloat(key.alpha, PenValueRange::alpha, 0.0f);
}

// Four 32-bit integers, 16 bytes in the file. Channels are clamped because QColor takes 0 to 255
// and yields an invalid colour beyond that: a stored 300 becomes 255 and a stored -1 becomes 0.
QColor readRgba(QDataStream& s)
{
    qint32 r = 0, g = 0, b = 0, a = 0;
    s >> r >> g >> b >> a;
    auto channel = [](qint32 v) {
        return int(qBound(0, int(v), 255));
    };
    return QColor::fromRgb(channel(r), channel(g), channel(b), channel(a));
}

// Serves as the ceiling for counts. Without a device it is 0, so a count above zero is then
// refused.
qint64 bytesLeft(QDataStream& s)
{
    return s.device() ? s.device()->bytesAvailable() : 0;
}

// A mesh read but not yet adopted by the document must not touch the document's groups.
void deleteUnadopted(C2DMesh* mesh)
{
    mesh->setKeepGroups(1);
    delete mesh;
}

// The keys of one vertex in the compressed form: 73-byte records of 8-byte doubles and a flag.
bool readKeyRecords(const QByteArray& packed, qint64 count, QVector<C2DKeyFrame>& keys)
{
    const QByteArray bytes = qUncompress(packed);
    // qUncompress returns an empty array on failure, so this one test covers both a broken block
    // and one of the wrong length. It also precedes the resize, so the list grows only when the
    // records are really there.
    if (bytes.size() != count * keyRecordSize)
        return false;
    QDataStream inner(bytes);
    // The same stream version as in parse, so that the records decode by the same rules as the
    // rest of the file.
    inner.setVersion(QDataStream::Qt_5_15);
    keys.resize(int(count));
    for (C2DKeyFrame& key : keys) {
        key.x = readReal(inner);
        key.y = readReal(inner);
        key.cp1.x = readReal(inner);
        key.cp1.y = readReal(inner);
        key.cp2.x = readReal(inner);
        key.cp2.y = readReal(inner);
        bool hidden = false;
        inner >> hidden;
        key.hidden = hidden ? 1 : 0;
        key.width = readReal(inner);
        key.angle = readReal(inner);
        key.alpha = readReal(inner);
        holdPenValues(key);
    }
    return inner.status() == QDataStream::Ok;
}

// The zlib data of qCompress starts with the uncompressed size, big-endian.
qint64 packedSize(const QByteArray& packed)
{
    // Too short to carry a size. The 0 returned matches an empty key list, and makes the block
    // count as damaged when keys were promised.
    if (packed.size() < 4)
        return 0;
    const auto* b = reinterpret_cast<const uchar*>(packed.constData());
    // The bytes 00 00 00 92 (hex) give 146, which is two records of 73. Widening to qint64 before
    // the shift keeps a first byte of 80 hex or more from turning the size negative.
    return (qint64(b[0]) << 24) | (qint64(b[1]) << 16) | (qint64(b[2]) << 8) | qint64(b[3]);
}

} // namespace

CDrawnReader::CDrawnReader(CDrawn& drawn) : m_drawn(drawn) {}

// Frees the shapes of a parse that failed or was not applied. apply empties m_meshes after handing
// them over, so nothing is freed twice.
CDrawnReader::~CDrawnReader()
{
    for (Mesh& mesh : m_meshes)
        if (mesh.mesh)
            deleteUnadopted(mesh.mesh);
}

// Older headers need not carry a number: when nothing numeric is left after the letters are
// removed, toInt fails and the file is taken as version 1.
int CDrawnReader::versionOfHeader(const QByteArray& header)
{
    QString rest = QString::fromLatin1(header);
    rest.remove(QStringLiteral("LMV"));
    bool ok = false;
    const int version = rest.toInt(&ok);
    return ok ? version : 1;
}

// Returns false so that a reader can stop and report in one statement. The latest message wins:
// readTrackSettings, for example, replaces the text that checkStream has just stored with its own.
bool CDrawnReader::fail(const QString& why)
{
    m_error = why;
    qDebug("CDrawn::readFromDevice() - %s", qPrintable(why));
    return false;
}

// A QDataStream keeps its first error status until it is reset, so one check after a run of reads
// covers the whole run. Values from that run must not be relied on before the check, because reads
// past the end yield zeros.
bool CDrawnReader::checkStream(const char* where)
{
    if (m_stream->status() == QDataStream::Ok)
        return true;
    return fail(tr("The file ends early or is damaged (%1).").arg(QLatin1String(where)));
}

// Reads a 64-bit count and accepts it only if that many records of the smallest possible size fit
// in the remaining bytes. With 100 bytes left and textures of at least 9 bytes, 11 is the most
// accepted. Callers reserve memory from the result, so smallestRecord must not be larger than a
// real record can be, or good files would be refused.
bool CDrawnReader::readCount(qint64& count, qint64 smallestRecord, const char* what)
{
    *m_stream >> count;
    if (!checkStream(what))
        return false;
    // Dividing the bytes left, rather than multiplying the count, avoids an overflow with a huge
    // count.
    if (count < 0 || count > bytesLeft(*m_stream) / smallestRecord)
        return fail(tr("The file holds an impossible number of %1.").arg(QLatin1String(what)));
    return true;
}

bool CDrawnReader::parse(QIODevice& device, int version, bool replace)
{
    // Refused before a byte of the body is read, since the layout of a later format is not known
    // here.
    if (version > newestVersion)
        return fail(
            tr("The file was made by a newer version of Lumevora (format %1).").arg(version));
    QDataStream stream(&device);
    stream.setVersion(QDataStream::Qt_5_15);
    m_stream = &stream;
    m_device = &device;
    m_version = version;
    m_replace = replace;
    // The order is that of the file: each section starts where the one before it stopped, and the
    // first failure ends the chain. Settings come last, which is why an import can leave them
    // unread.
    const bool ok = readTextures() && readMeshes() && readGroups() && (!replace || readSettings());
    // The stream is a local of this method, so the member must not outlive the call.
    m_stream = nullptr;
    return ok;
}

bool CDrawnReader::readTextures()
{
    qint64 count = 0;
    // The smallest texture is two empty strings of 4 length bytes each and one flag byte: 9.
    if (!readCount(count, 9, "textures"))
        return false;
    for (qint64 i = 0; i < count; ++i) {
        Texture texture;
        QString hex;
        *m_stream >> texture.name >> hex >> texture.colorTexture;
        if (!checkStream("textures"))
            return false;
        CTexture::imageFromPngHex(hex, &texture.image);
        // A picture that cannot be decoded does not stop the reading, because its text was read in
        // full and the stream is still in step. A texture stored without a picture is blank but
        // not reported as damaged.
        if (!hex.isEmpty() && texture.image.isNull()) {
            texture.undecodedHex = hex;
            m_damagedTextures << texture.name;
        }
        m_textures.push_back(std::move(texture));
    }
    return true;
}

// The list in the file has slots that may be empty, each led by a presence flag. Empty slots stay
// null in m_byFilePosition so that positions stored by brushes, joins and groups still match: the
// flags 1, 0, 1 give shapes at positions 0 and 2 but two entries in m_meshes.
bool CDrawnReader::readMeshes()
{
    qint64 count = 0;
    if (!readCount(count, 1, "shapes"))
        return false;
    m_byFilePosition.assign(size_t(count), nullptr);
    for (qint64 i = 0; i < count; ++i) {
        bool present = false;
        *m_stream >> present;
        if (!checkStream("shapes"))
            return false;
        if (present && !readMesh(int(i)))
            return false;
    }
    return true;
}

// Reads the fixed fields first, creates the shape through the tool of its kind, then reads its
// points and brush positions. References to other shapes are kept as numbers here, since their
// targets may come later in the file.
bool CDrawnReader::readMesh(int filePosition)
{
    QDataStream& s = *m_stream;
    qint32 index = 0, kind = 0, noise = 0;
    bool closed = false, opaque = false, brushCorrection = false, hasJoin = false;
    s >> index >> kind >> closed >> opaque >> brushCorrection;
    const QColor fill = readRgba(s);
    const QColor foreground = readRgba(s);
    // Files before version 10 lack this field, and noise keeps its 0.
    if (m_version >= 10)
        s >> noise;
    // Up to version 10 the stored opaque flag is overruled for this kind of shape; from version 11
    // on it counts as stored.
    if (m_version <= 10 && kind == brushToolId)
        opaque = false;
    s >> hasJoin;
    qint32 joinMesh = -1, joinVertex = -1;
    if (hasJoin)
        s >> joinMesh >> joinVertex;
    if (!checkStream("shape"))
        return false;
    // The tool is what creates the mesh, so a kind without one ends the reading. The stream was
    // checked first, so a file that merely ends early is not reported as an unknown kind.
    IMeshTool* tool = m_drawn.host->toolById(kind);
    if (!tool)
        return fail(tr("The file holds a shape of a kind that this version of Lumevora does not "
                       "know (%1): it was made by a newer version, or it is damaged.")
                        .arg(kind));

    Mesh entry;
    entry.mesh = tool->createMesh();
    entry.mesh->setKeepGroups(1);
    entry.filePosition = filePosition;
    // Entered in the list before the points are read: if one of them fails, the destructor finds
    // the half-read shape and frees it.
    m_meshes.push_back(entry);
    C2DMesh* mesh = entry.mesh;
    mesh->isClosed = closed;
    mesh->isOpaque = opaque;
    mesh->brushCorrection = brushCorrection;
    mesh->noiseScalesWithWidth = noise;
    mesh->fillColor = fill;
    mesh->foregroundColor = foreground;
    // A join is recorded only for shapes of control point tools with both positions given;
    // otherwise joinMesh stays -1 and joinHandleMeshes passes the shape over.
    if (tool->isControlPointTool() && joinMesh >= 0 && joinVertex >= 0) {
        mesh->pendingProperties.insert(QStringLiteral("obj_join_parent_index"), joinMesh);
        mesh->pendingProperties.insert(QStringLiteral("obj_join_vertex_index"), joinVertex);
        // Written to the list element, because entry was copied into the list above and later
        // changes to it would be lost.
        m_meshes.back().joinMesh = joinMesh;
        m_meshes.back().joinVertex = joinVertex;
    }
    m_byFilePosition[size_t(filePosition)] = mesh;
    return readVertices(mesh) && readBrushes(mesh);
}

// Reads the points of one shape. The pen has to be read before the keys, because older formats
// lack some key values and readKeys fills them from the pen.
bool CDrawnReader::readVertices(C2DMesh* mesh)
{
    QDataStream& s = *m_stream;
    qint64 count = 0;
    if (!readCount(count, 43, "points"))
        return false;
    mesh->vertices.reserve(size_t(count));
    for (qint64 i = 0; i < count; ++i) {
        auto* v = new C2DVertex(mesh);
        // Attached before its fields are read, so that an early return leaves the vertex with its
        // mesh instead of loose.
        mesh->appendVertex(v);
        v->x = readReal(s);
        v->y = readReal(s);
        s >> v->k;
        v->color = readRgba(s);
        bool editedHandles = false;
        s >> editedHandles;
        // The four values are read and dropped; skipping the reads would put everything after them
        // out of step.
        if (editedHandles)
            for (int h = 0; h < 4; ++h)
                readReal(s);
        // Every vertex read gets a pen; the file's own, when it has one.
        v->pen = new CPen;
        bool hasPen = false;
        s >> hasPen;
        if (hasPen)
            v->pen->readStream(s, m_version);
        // Cleared whatever the file says. joinHandleMesh sets both flags again for points that
        // really get a handle mesh.
        v->isControlPointsEditables = false;
        mesh->hasEditableControlPoints = false;
        if (m_version >= 12) {
            qint32 frozenCount = 0;
            s >> v->brushFrozen >> frozenCount;
            if (!checkStream("point"))
                return false;
            // Each stamp takes 4 bytes, so the count is tested against the bytes left before the
            // resize allocates memory for it.
            if (frozenCount < 0 || frozenCount > bytesLeft(s) / 4)
                return fail(tr("The file holds an impossible number of brush stamps."));
            v->frozenStampValues.resize(frozenCount);
            for (int& value : v->frozenStampValues) {
                qint32 stored = 0;
                s >> stored;
                value = stored;
            }
        }
        // The pen and the point must have been read properly by now, as the pen's values are about
        // to serve as defaults for the keys.
        if (!checkStream("point"))
            return false;
        if (!readKeys(v->keyFrames, v->pen->width, v->pen->angle, v->pen->color.alphaF()))
            return false;
        if (v->keyFrames.isEmpty())
            v->keyAtOwnPosition();
    }
    return true;
}

// Two layouts: from version 14 a count and one compressed block, before that plain fields that
// grew with the versions. False means the file as a whole is refused; a damaged block alone gives
// true with zero keys, because its length is stored and the stream can go on behind it.
bool CDrawnReader::readKeys(QVector<C2DKeyFrame>& keys, float penWidth, float penAngle,
                            float penAlpha)
{
    QDataStream& s = *m_stream;
    keys.clear();
    if (m_version >= 14) {
        qint64 count = 0;
        QByteArray packed;
        s >> count;
        if (!checkStream("keys"))
            return false;
        // The bytes left cannot bound this count, since compressed keys may take far less room
        // than 73 bytes each. A fixed limit per vertex and the running total in m_keyBytes do it
        // instead.
        if (count < 0 || count > largestKeyCount)
            return fail(tr("The file holds an impossible number of key frames."));
        s >> packed;
        if (!checkStream("keys"))
            return false;
        const qint64 expected = count * keyRecordSize;
        // A point without keys. If the count is 0 but the block claims some size, the code goes
        // on: the size differs from the expected 0, so zeroKeys leaves the list empty and counts
        // the point as damaged.
        if (count == 0 && packedSize(packed) == 0)
            return true;
        // Zero keys of a damaged block cost memory as well: both count against the bound.
        if (m_keyBytes + expected > largestKeyData)
            return fail(tr("The file holds more key frames than Lumevora can open."));
        m_keyBytes += expected;
        // A block whose stated size does not fit its count is damaged: it is not uncompressed.
        if (packedSize(packed) != expected || !readKeyRecords(packed, count, keys))
            zeroKeys(keys, count);
        return true;
    }
    qint64 count = 0;
    // The six coordinates, 48 bytes, are the whole record in versions 1 and 2. The flag makes it
    // 49 from version 3, the width 57 from version 5, and angle and alpha 73 from version 9. The
    // smallest size bounds the count for the whole range.
    if (!readCount(count, 48, "key frames"))
        return false;
    keys.resize(int(count));
    for (C2DKeyFrame& key : keys) {
        key.x = readReal(s);
        key.y = readReal(s);
        key.cp1.x = readReal(s);
        key.cp1.y = readReal(s);
        key.cp2.x = readReal(s);
        key.cp2.y = readReal(s);
        if (m_version >= 3) {
            bool hidden = false;
            s >> hidden;
            // Version 3 stored the flag without using it.
            key.hidden = (hidden && m_version >= 4) ? 1 : 0;
        }
        // Before version 5 a key had no width of its own and takes the pen's. From 5 to 8 the
        // width is stored, but angle and alpha below still come from the pen.
        key.width = m_version >= 5 ? readReal(s) : penWidth;
        if (m_version >= 9) {
            key.angle = readReal(s);
            key.alpha = readReal(s);
        } else {
            key.angle = penAngle;
            key.alpha = penAlpha;
        }
        // Applies to values taken from the pen as well as to stored ones.
        holdPenValues(key);
    }
    return checkStream("keys");
}

// What the key block stands for when it cannot be read: as many keys as it counts, every value
// zero, the alpha included.
void CDrawnReader::zeroKeys(QVector<C2DKeyFrame>& keys, qint64 count)
{
    C2DKeyFrame zero;
    zero.alpha = 0.0f;
    // fill also sets the length, so keys that readKeyRecords had already put in the list are
    // replaced rather than kept in part.
    keys.fill(zero, int(count));
    ++m_damagedKeyPoints;
}

// Stores bare file positions; bindBrushes turns them into pointers once the shapes are in place,
// so a shape may name a brush that comes after it.
bool CDrawnReader::readBrushes(C2DMesh* mesh)
{
    qint64 count = 0;
    if (!readCount(count, 4, "brushes"))
        return false;
    mesh->brushIndexes.reserve(size_t(count));
    for (qint64 i = 0; i < count; ++i) {
        qint32 position = 0;
        *m_stream >> position;
        mesh->brushIndexes.push_back(position);
    }
    return checkStream("brushes");
}

bool CDrawnReader::readGroups()
{
    qint64 count = 0;
    // The smallest group is an empty name of 4 bytes, the lock flag and an 8-byte member count:
    // 13. A member below is two 4-byte integers, 8 bytes.
    if (!readCount(count, 13, "groups"))
        return false;
    for (qint64 i = 0; i < count; ++i) {
        Group group;
        qint64 members = 0;
        *m_stream >> group.name >> group.locked;
        if (!checkStream("groups") || !readCount(members, 8, "group members"))
            return false;
        group.members.reserve(size_t(members));
        for (qint64 m = 0; m < members; ++m) {
            qint32 vertex = 0, mesh = 0;
            *m_stream >> vertex >> mesh;
            group.members.push_back({vertex, mesh});
        }
        if (!checkStream("groups"))
            return false;
        m_groups.push_back(std::move(group));
    }
    if (m_version >= 13) {
        // Tells a file with an empty tree from one that is too old to have a tree; applyTree
        // builds a flat list only for the latter.
        m_hasTree = true;
        // Indexes are read unshifted here. The shift for an import is made in applyTree, so it
        // must not be made here too.
        m_tree = readGroupTree(*m_stream, 0);
        if (!checkStream("groups tree"))
            return false;
    }
    return true;
}

// Each node is followed directly by its own child list, so the method calls itself for every node.
// Errors travel only through the stream status: the nodes returned after a failure are incomplete,
// and the caller has to check the status before using them.
QVector<CGroupTreeNode> CDrawnReader::readGroupTree(QDataStream& s, int indexOffset, int depth)
{
    QVector<CGroupTreeNode> nodes;
    qint64 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok)
        return nodes;
    // Even a leaf has its empty child list read one level deeper. Nodes can therefore sit at
    // depths 0 to 63: the lists below those are read at depth 64 and pass, while a node at depth
    // 64 would need a list at 65 and fails.
    if (depth > deepestTree || count < 0 || count > bytesLeft(s) / 13) {
        // The status stays set, which ends the loops of the outer calls as well.
        s.setStatus(QDataStream::ReadCorruptData);
        return nodes;
    }
    nodes.reserve(int(count));
    for (qint64 i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
        CGroupTreeNode node;
        qint32 index = 0;
        s >> index >> node.expanded;
        node.groupIndex = index + indexOffset;
        node.children = readGroupTree(s, indexOffset, depth + 1);
        nodes.append(node);
    }
    return nodes;
}

// The caller must have bounded count by the bytes left, as it is reserved without a check. Without
// a stored type the marker gets type 0.
bool CDrawnReader::readMarkers(QVector<QPair<int, int>>& markers, qint64 count, bool withType)
{
    QDataStream& s = *m_stream;
    markers.reserve(int(count));
    for (qint64 i = 0; i < count; ++i) {
        qint64 frame = 0;
        qint32 type = 0;
        s >> frame;
        if (withType)
            s >> type;
        // Frames are stored in 64 bits but kept in an int, so a larger value is refused rather
        // than cut off.
        if (frame < 0 || frame > std::numeric_limits<int>::max())
            return fail(tr("The file holds a key frame at an impossible frame."));
        markers.append({int(frame), int(type)});
    }
    return checkStream("key frames");
}

bool CDrawnReader::readSettings()
{
    if (!readPageSettings())
        return false;
    // Each later section came with a version of the format; an older file ends before it.
    const struct
    {
        int since;
        bool (CDrawnReader::*read)();
    } sections[] = {
        {7, &CDrawnReader::readKeyFrameSettings}, {15, &CDrawnReader::readAudioSettings},
        {16, &CDrawnReader::readVideoSettings},   {19, &CDrawnReader::readTrackSettings},
        {20, &CDrawnReader::readGlareSettings},
    };
    // The rows must stay in ascending order of version, as the first one newer than the file ends
    // the reading. A version 17 file gets the sections of 7, 15 and 16 and stops at 19.
    for (const auto& section : sections) {
        if (m_version < section.since)
            return true;
        if (!(this->*section.read)())
            return false;
    }
    return true;
}

// The page, its grid and colour corrections, the frame range and the export targets.
bool CDrawnReader::readPageSettings()
{
    QDataStream& s = *m_stream;
    Settings& st = m_settings;
    qint32 w = 0, h = 0;
    s >> w >> h;
    st.width = w;
    st.height = h;
    st.background = readRgba(s);
    s >> st.targetPath >> st.targetOnlySelection;
    // The grid fields sit in the middle of the page block, so reading them for an older file would
    // misread everything after them. A version 21 file has no line width and keeps the default of
    // 1.
    if (m_version >= 21) {
        st.hasGrid = true;
        s >> st.gridEnabled;
        if (m_version >= 22)
            st.gridLineWidth = readReal(s);
        s >> st.gridColor >> st.snapScale >> st.gridSize;
    }
    s >> st.saturationOn;
    st.saturation = readReal(s);
    s >> st.exposureOn;
    st.exposure = readReal(s);
    st.gamma = readReal(s);
    qint64 start = 0, end = 0, rate = 0;
    s >> start >> end >> rate;
    // Checked before the values are judged, so that a file cut short is reported as such and not
    // as one with a page of 0 x 0.
    if (!checkStream("settings"))
        return false;
    if (st.width <= 0 || st.height <= 0 || st.width > largestPageSide ||
        st.height > largestPageSide)
        return fail(tr("The file gives the page an impossible size (%1 x %2).")
                        .arg(st.width)
                        .arg(st.height));
    // Accepts 1 to 1000. The test is made on the 64-bit value, before it is narrowed to int.
    if (rate <= 0 || rate > 1000)
        return fail(tr("The file gives an impossible frame rate (%1).").arg(rate));
    // The program never makes a range that starts after its end; opening one would go to its
    // start and give every point keys up to there, which a damaged start makes gigabytes.
    if (start < 0 || end < 0 || start > end || end > std::numeric_limits<int>::max())
        return fail(tr("The file gives an impossible frame range."));
    st.frameStart = int(start);
    st.frameEnd = int(end);
    st.frameRate = int(rate);
    if (m_version >= 2)
        s >> st.pngSequenceName >> st.pngSequencePath;
    // For older files the column count keeps its default of 2 and the export tab its 0.
    if (m_version >= 6) {
        qint32 columns = 0, tab = 0;
        s >> st.spriteSheetPath >> columns >> tab;
        st.spriteSheetColumns = columns;
        st.exportTab = tab;
    }
    return checkStream("settings");
}

bool CDrawnReader::readKeyFrameSettings()
{
    QDataStream& s = *m_stream;
    Settings& st = m_settings;
    qint32 markerCount = 0;
    s >> markerCount;
    // 8 bytes is a marker without a type, the form before version 17. Later markers take 12, so
    // the bound is looser for them but still limits what readMarkers reserves.
    if (!checkStream("key frames") || markerCount < 0 || markerCount > bytesLeft(s) / 8)
        return fail(tr("The file holds an impossible number of key frames."));
    // Set even when the count is 0, so that applySettings then replaces the document's markers
    // with an empty list.
    st.hasKeyFrames = true;
    return readMarkers(st.keyFrames, markerCount, m_version >= 17);
}

bool CDrawnReader::readAudioSettings()
{
    QDataStream& s = *m_stream;
    Settings& st = m_settings;
    qint32 hasAudio = 0;
    s >> hasAudio;
    st.hasAudioField = true;
    st.hasAudio = hasAudio != 0;
    // The path and offset are in the file only when the flag is not zero.
    if (st.hasAudio) {
        s >> st.audioPath;
        st.audioOffset = readReal(s);
    }
    return checkStream("audio");
}

bool CDrawnReader::readVideoSettings()
{
    QDataStream& s = *m_stream;
    Settings& st = m_settings;
    qint32 codec = 0, quality = 0, sampleRate = 0, bitDepth = 0;
    s >> st.videoFileName >> codec >> quality >> sampleRate >> bitDepth >> st.videoSSAA;
    st.hasVideo = true;
    st.videoCodec = codec;
    st.videoQuality = quality;
    st.audioSampleRate = sampleRate;
    st.audioBitDepth = bitDepth;
    return checkStream("video");
}

bool CDrawnReader::readTrackSettings()
{
    QDataStream& s = *m_stream;
    Settings& st = m_settings;
    qint32 trackCount = 0;
    s >> trackCount;
    // A track takes at least 12 bytes: the name's length, the entry count and the group index, 4
    // each. A marker in a track takes 12 as well, 8 for the frame and 4 for the type.
    if (!checkStream("tracks") || trackCount < 0 || trackCount > bytesLeft(s) / 12)
        return fail(tr("The file holds an impossible number of tracks."));
    st.hasTracks = true;
    for (qint32 i = 0; i < trackCount; ++i) {
        Track track;
        qint32 entries = 0, groupIndex = -1;
        s >> track.name >> entries >> groupIndex;
        if (!checkStream("tracks") || entries < 0 || entries > bytesLeft(s) / 12)
            return fail(tr("The file holds an impossible number of key frames."));
        // Kept as a number, because the groups do not exist in the document until apply;
        // applySettings checks its range.
        track.groupIndex = groupIndex;
        if (!readMarkers(track.keyFrames, entries, true))
            return false;
        st.tracks.push_back(std::move(track));
    }
    return true;
}

bool CDrawnReader::readGlareSettings()
{
    QDataStream& s = *m_stream;
    Settings& st = m_settings;
    s >> st.glareOn;
    st.brightThreshold = readReal(s);
    st.blurAmount = readReal(s);
    st.glareMix = readReal(s);
    st.hasGlare = true;
    return checkStream("glare");
}

// ---- Apply -----------------------------------------------------------------------------------

void CDrawnReader::apply(bool replace, const QString& path)
{
    // Both bases are taken before anything is added. When importing into a drawing with 3 groups,
    // group 0 of the file ends up at index 3, and the tree indexes are shifted by the same 3.
    const int groupOffset = replace ? 0 : int(m_drawn.groups.size());
    m_drawn.m_importBaseIndex = replace ? 0 : int(m_drawn.meshes()->count());
    // Files before version 21 say nothing about the grid, so these defaults are what they end up
    // with; applySettings overrides them for newer files.
    if (replace) {
        m_drawn.gridLineWidth = 1.0f;
        m_drawn.snapToGrid = false;
        m_drawn.gridEnabled = false;
        m_drawn.gridColor = QColor::fromRgb(0, 0, 100, 70);
        m_drawn.snapScale = 1.0;
        m_drawn.gridSize = QSize(50, 50);
    }
    // The order matters: pens look up textures by their final names, brushes and joins need the
    // shapes, groups need their points, and the tree and the tracks in the settings need the
    // groups.
    applyTextures(replace);
    applyMeshes();
    bindBrushes();
    joinHandleMeshes();
    applyGroups(groupOffset);
    applyTree(replace, groupOffset);
    if (replace) {
        m_drawn.filePath = path;
        m_drawn.setTitle(false);
        applySettings();
    }
    for (const Mesh& mesh : m_meshes)
        mesh.mesh->loadKeyFrame(m_drawn.currentFrame, false);
    // The document owns the shapes from here on. Left in the list, they would be deleted by the
    // destructor while still in use.
    m_meshes.clear();
    if (replace && m_settings.hasAudio)
        loadAudio(path);
}

void CDrawnReader::applyTextures(bool replace)
{
    if (replace)
        m_drawn.clearTextures();
    for (Texture& t : m_textures) {
        auto* texture = new CTexture(t.name);
        // Assigns only the image part of the texture; the name given to the constructor stays.
        static_cast<QImage&>(*texture) = t.image;
        texture->undecodedPngHex = t.undecodedHex;
        texture->setColorTexture(t.colorTexture);
        if (replace) {
            m_drawn.addTexture(texture);
            continue;
        }
        // Imported strokes keep their picture and the drawing's strokes keep theirs.
        const CTexture* used = m_drawn.takeInTexture(texture);
        // takeInTexture may answer with a texture of another name. The pair is noted so that
        // applyMeshes can point the imported pens to it.
        if (used->textureName != t.name)
            m_textureRenames.insert(t.name, used->textureName);
    }
    if (replace)
        m_drawn.host->texturesChanged(true);
}

void CDrawnReader::applyMeshes()
{
    CMeshList* frame = m_drawn.meshes();
    for (const Mesh& entry : m_meshes) {
        C2DMesh* mesh = entry.mesh;
        // Undoes the setting made in readMesh for the time when the shape was not yet part of the
        // document.
        mesh->setKeepGroups(0);
        frame->append(mesh);
        for (C2DVertex* v : mesh->vertices) {
            // A name without an entry in the rename table is its own fallback and stays as it is.
            // The pointer is looked up afterwards, so it belongs to the final name.
            v->pen->textureName = m_textureRenames.value(v->pen->textureName, v->pen->textureName);
            v->pen->texture = m_drawn.textureByName(v->pen->textureName);
        }
    }
}

// Null for a position outside the file's list as well as for an empty slot, so callers have to
// test the result.
C2DMesh* CDrawnReader::meshAtFilePosition(int position) const
{
    if (position < 0 || position >= int(m_byFilePosition.size()))
        return nullptr;
    return m_byFilePosition[size_t(position)];
}

// Entries that cannot serve as a brush are logged and skipped, so brushes may end up shorter than
// brushIndexes. For positions 2, -1 and 5, where 5 is not a brush stroke, only the shape at 2 is
// bound.
void CDrawnReader::bindBrushes()
{
    const int count = int(m_drawn.meshes()->count());
    for (const Mesh& entry : m_meshes) {
        C2DMesh* mesh = entry.mesh;
        mesh->brushes.clear();
        for (int position : mesh->brushIndexes) {
            // Positions name entries of this file; a stored -1 names none.
            C2DMesh* brush = meshAtFilePosition(position);
            if (!brush) {
                qDebug("C2DMesh::loadBrush() : Failing loading brush %d / %d", position, count);
                continue;
            }
            if (!brush->tool || !brush->tool->isBrushStrokeTool()) {
                qDebug("C2DMesh::loadBrush() : Failing loading brush(InvalidNature) %p "
                       "brushIndex %d kind %d",
                       static_cast<void*>(brush), position, brush->tool ? brush->tool->toolId : 0);
                continue;
            }
            mesh->addBrush(brush);
        }
    }
}

// The result of a join is not used: if it does not fit, the shape stays unjoined and loading
// continues.
void CDrawnReader::joinHandleMeshes()
{
    for (const Mesh& entry : m_meshes)
        if (entry.joinMesh >= 0)
            joinHandleMesh(entry.mesh, meshAtFilePosition(entry.joinMesh), entry.joinVertex);
}

bool CDrawnReader::joinHandleMesh(C2DMesh* handles, C2DMesh* owner, int vertex)
{
    // These tests come before the first change, which is how a refused join leaves both shapes as
    // they were.
    if (!owner || handles->vertexCount() < 2 || vertex < 0 || vertex >= owner->vertexCount())
        return false;
    C2DVertex* v = owner->vertices[size_t(vertex)];
    // Handle point 0 is tied to cp1 and point 1 to cp2 of the owner's vertex. The addresses of its
    // fields are passed, not copies of their values.
    handles->vertices[0]->bindPosition(&v->cp1.x, &v->cp1.y);
    handles->vertices[1]->bindPosition(&v->cp2.x, &v->cp2.y);
    handles->setJoinVertex(v);
    v->isControlPointsEditables = true;
    owner->hasEditableControlPoints = true;
    // A file may hold handle keys left hidden where their point is shown: they would draw the
    // point's curve out of the page's corner.
    followJoinedPoint(handles);
    handles->vertices[0]->syncBoundPosition();
    handles->vertices[1]->syncBoundPosition();
    return true;
}

void CDrawnReader::applyGroups(int groupOffset)
{
    (void)groupOffset;
    if (m_replace)
        m_drawn.deleteGroups();
    // Members whose shape or point does not exist are left out, but the group is added even if it
    // ends up empty. Dropping it would shift the later groups, and the tree and tracks name groups
    // by index.
    for (const Group& g : m_groups) {
        // A group is a mesh without a tool whose list refers to points of the shapes; it does not
        // copy them.
        auto* group = new C2DMesh(nullptr);
        group->name = g.name;
        for (const auto& member : g.members) {
            C2DMesh* mesh = meshAtFilePosition(member.second);
            if (mesh && member.first >= 0 && member.first < mesh->vertexCount())
                group->appendVertex(mesh->vertices[size_t(member.first)]);
        }
        group->locked = g.locked;
        m_drawn.groups.push_back(group);
    }
    // Covers the groups the document already had as well as the new ones.
    for (C2DMesh* group : m_drawn.groups) {
        group->removeDuplicateVertices();
        group->applyGroupLock();
    }
}

namespace {

// Keeps the nodes whose group exists; the children of a dropped node take its place.
QVector<CGroupTreeNode> validNodes(const QVector<CGroupTreeNode>& nodes, int groupCount,
                                   std::unordered_set<int>& seen)
{
    QVector<CGroupTreeNode> kept;
    for (const CGroupTreeNode& node : nodes) {
        // Children are handled before their parent, so they claim an index first: if node 0
        // contains another node 0, the inner one stays and the outer one is dropped. With 3
        // groups, a node for group 5 holding 1 and 2 gives way to 1 and 2.
        const QVector<CGroupTreeNode> children = validNodes(node.children, groupCount, seen);
        if (node.groupIndex >= 0 && node.groupIndex < groupCount &&
            seen.insert(node.groupIndex).second) {
            CGroupTreeNode copy = node;
            copy.children = children;
            kept.append(copy);
        } else {
            kept += children;
        }
    }
    return kept;
}

// Has to run before validNodes, which compares indexes with the groups of the document and not
// with those of the file.
void offsetNodes(QVector<CGroupTreeNode>& nodes, int offset)
{
    for (CGroupTreeNode& node : nodes) {
        node.groupIndex += offset;
        offsetNodes(node.children, offset);
    }
}

} // namespace

void CDrawnReader::applyTree(bool replace, int groupOffset)
{
    QVector<CGroupTreeNode> nodes;
    if (m_hasTree) {
        nodes = m_tree;
        offsetNodes(nodes, groupOffset);
        // Filling the set with the existing groups also catches bad indexes: with an offset of 3,
        // a stored -1 becomes 2, which is an old group, and its node is dropped.
        std::unordered_set<int> seen;
        // Groups already in the document keep their own items when importing.
        if (!replace)
            for (int i = 0; i < groupOffset; ++i)
                seen.insert(i);
        nodes = validNodes(nodes, int(m_drawn.groups.size()), seen);
    } else {
        // Without a stored tree, each group that came from the file gets one item at the top
        // level.
        for (int i = groupOffset; i < int(m_drawn.groups.size()); ++i) {
            CGroupTreeNode node;
            node.groupIndex = i;
            nodes.append(node);
        }
    }
    m_drawn.groupsView()->restoreTreeState(nodes, replace);
}

// Called by apply only when the document is replaced, after the groups are in place. The has flags
// separate sections that the file contained from those it is too old to have.
void CDrawnReader::applySettings()
{
    CDrawn& d = m_drawn;
    const Settings& st = m_settings;
    d.width = st.width;
    d.height = st.height;
    d.backgroundColor = st.background;
    d.targetPath = st.targetPath;
    d.targetOnlySelection = st.targetOnlySelection;
    if (st.hasGrid) {
        d.gridEnabled = st.gridEnabled;
        // The grid dialog's ranges: line width 0.1 to 50 pixels, snapping 1/1 to 1/128.
        d.gridLineWidth = heldToFloat(st.gridLineWidth, NumberRange{0.1, 50.0}, 1.0f);
        d.gridColor = st.gridColor;
        d.snapScale = heldToRange(st.snapScale, NumberRange{1.0, 128.0}, 1.0);
        d.gridSize = st.gridSize;
    }
    // Reset first, so that effects the file does not mention, such as glare before version 20,
    // stand at their defaults and not at the values of the previous drawing.
    d.postEffects.resetToDefaults();
    d.postEffects.setSaturationEnabled(st.saturationOn);
    d.postEffects.setSaturationValue(st.saturation);
    d.postEffects.setExposureEnabled(st.exposureOn);
    d.postEffects.setExposureValue(st.exposure);
    d.postEffects.setExposureGamma(st.gamma);
    d.frameStart = st.frameStart;
    d.frameEnd = st.frameEnd;
    d.frameRate = st.frameRate;
    d.pngSequenceName = m_version >= 2 ? st.pngSequenceName : QString();
    d.pngSequencePath = m_version >= 2 ? st.pngSequencePath : QString();
    d.spriteSheetPath = st.spriteSheetPath;
    d.spriteSheetColumnCount = st.spriteSheetColumns;
    d.exportTab = st.exportTab;
    if (st.hasKeyFrames)
        d.keyFrames = st.keyFrames;
    if (st.hasVideo) {
        d.videoFileName = st.videoFileName;
        d.videoCodec = st.videoCodec;
        d.videoQuality = st.videoQuality;
        d.audioSampleRate = st.audioSampleRate;
        d.audioBitDepth = st.audioBitDepth;
        d.videoSSAA = st.videoSSAA;
    }
    for (const Track& t : st.tracks) {
        CTrack track = CTrack::named(t.name);
        track.keyFrames = t.keyFrames;
        // An index outside the list, including the default -1, gives a track without a group. File
        // indexes fit the document directly, because replacing starts from an empty group list.
        const bool bound = t.groupIndex >= 0 && t.groupIndex < int(d.groups.size());
        track.group = bound ? d.groups[size_t(t.groupIndex)] : nullptr;
        d.tracks.append(track);
        if (track.group)
            d.groupsView()->updateGroupItem(track.group, false, true);
    }
    if (st.hasGlare) {
        d.postEffects.setGlareEnabled(st.glareOn);
        d.postEffects.setBrightThreshold(st.brightThreshold);
        d.postEffects.setBlurAmount(st.blurAmount);
        d.postEffects.setGlareMix(st.glareMix);
    }
    // Runs last, after the stored values have been set, so that it covers the glare values too.
    d.postEffects.holdToRanges();
}

void CDrawnReader::loadAudio(const QString& path)
{
    const Settings& st = m_settings;
    QString resolved = st.audioPath;
    // A bare file name is looked for beside the document: "song.wav" in a drawing stored in /art
    // becomes /art/song.wav. A path with a folder in it is used as stored.
    if (st.audioPath == QFileInfo(st.audioPath).fileName())
        resolved = QFileInfo(path).absolutePath() + "/" + st.audioPath;
    m_drawn.m_audioFilePath = resolved;
    m_drawn.m_audioOffset = st.audioOffset;
    IDrawnAudio* audio = m_drawn.audio();
    // A clip that cannot be loaded keeps its reference, which the next save writes back; a
    // stored path without a name names nothing worth keeping.
    const bool loaded = st.audioPath.trimmed().isEmpty()
                            ? audio->load(resolved)
                            : m_drawn.attachAudio(resolved, st.audioOffset);
    if (!loaded && !resolved.trimmed().isEmpty()) {
        m_drawn.m_audioMissing = true;
        m_drawn.m_audioErrorMessage = CDrawn::audioErrorMessageFor(resolved, audio->loadFailure());
    }
    // Set whether or not the clip was loaded.
    audio->setOffset(st.audioOffset);
}
