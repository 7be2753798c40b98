/*
 * Saves a document as one forward-only binary sequence. write() puts down the raw header, opens
 * the stream and runs the section writers in a fixed order, which is the file layout. Counts and
 * presence flags come ahead of the variable parts, so a reader can tell how much follows.
 * References to meshes, vertices and groups go out as list positions, with -1 for none or not
 * found. The sections share one stream, and its error status is checked at the end.
 */
#include "model/CDrawnWriter.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CGroupTreeNode.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "model/IGroupsView.h"
#include "model/IMeshTool.h"
#include "model/KeyRecordPacker.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <optional>
#include <unordered_map>

namespace {

// Keys travel in the file as 8-byte doubles.
void writeReal(QDataStream& s, float value)
{
    s << double(value);
}

void writeRgba(QDataStream& s, const QColor& c)
{
    s << qint32(c.red()) << qint32(c.green()) << qint32(c.blue()) << qint32(c.alpha());
}

// Writes the pairs without a count; the caller puts the count into the stream first, for tracks
// with the group index in between.
void writeMarkers(QDataStream& s, const QVector<QPair<int, int>>& markers)
{
    for (const auto& marker : markers)
        s << qint64(marker.first) << qint32(marker.second);
}

} // namespace

bool CDrawnWriter::write(QIODevice& device)
{
    // Five raw bytes, with no length and no closing zero. The 22 is spelled out here and again in
    // the version constant, so a new format number touches both.
    if (device.write("LMV22", 5) != 5)
        return false;
    // A document without a mesh list ends right after the header and still counts as written.
    if (!m_drawn.meshes())
        return true;
    QDataStream s(&device);
    // Must come before the first value: Qt's encoding of types such as QColor depends on the
    // stream version, and a fixed one keeps the layout the same under a newer Qt.
    s.setVersion(QDataStream::Qt_5_15);
    writeTextures(s);
    writeMeshes(s);
    writeGroups(s);
    writeGroupTree(m_drawn.groupsView()->captureTreeState(), s);
    writeSettings(s);
    // A failed write stays in the stream's status and later writes are skipped, so one check
    // covers the sections.
    return s.status() == QDataStream::Ok;
}

void CDrawnWriter::writeTextures(QDataStream& s)
{
    s << qint64(m_drawn.textures.size());
    for (const CTexture* texture : m_drawn.textures)
        s << texture->textureName << texture->pngHexForFile() << texture->isColorTexture();
}

void CDrawnWriter::writeMeshes(QDataStream& s)
{
    const CMeshList& list = *m_drawn.meshes();
    std::unordered_map<const C2DMesh*, int> positions;
    for (size_t i = 0; i < list.size(); ++i)
        positions.emplace(list[i], int(i));
    KeyRecordPacker packer;
    s << qint64(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const C2DMesh* mesh = list[i];
        // A skipped entry still takes its place as a single false, so positions stay valid. In a
        // list of three with a null in the middle, the count is 3 and the third mesh keeps
        // position 2.
        if (!mesh || !mesh->tool || !mesh->tool->isSavedInDocument()) {
            s << false;
            continue;
        }
        s << true << qint32(i) << qint32(mesh->tool->toolId) << mesh->isClosed << mesh->isOpaque
          << mesh->brushCorrection;
        writeRgba(s, mesh->fillColor);
        writeRgba(s, mesh->foregroundColor);
        s << qint32(mesh->noiseScalesWithWidth);
        const bool hasJoin = mesh->tool->isControlPointTool();
        s << hasJoin;
        if (hasJoin) {
            qint32 joinMesh = -1, joinVertex = -1;
            // No join vertex gives -1, -1. When the vertex's owner is not in the list, the mesh is
            // -1 but the vertex index is still written.
            if (const C2DVertex* v = mesh->joinVertex()) {
                auto it = positions.find(v->owner);
                joinMesh = it == positions.end() ? -1 : it->second;
                joinVertex = v->indexInMesh();
            }
            s << joinMesh << joinVertex;
        }
        writeVertexBlock(*mesh, s, version, &packer);
        writeBrushBlock(*mesh, s, &positions);
    }
}

void CDrawnWriter::writeVertexBlock(const C2DMesh& mesh, QDataStream& s, int version,
                                    KeyRecordPacker* sharedPacker)
{
    std::optional<KeyRecordPacker> ownPacker;
    // Makes a packer of its own just when none is passed; the optional keeps it alive until the
    // method returns.
    KeyRecordPacker& packer = sharedPacker ? *sharedPacker : ownPacker.emplace();
    s << qint64(mesh.vertices.size());
    for (const C2DVertex* v : mesh.vertices) {
        writeReal(s, v->x);
        writeReal(s, v->y);
        s << v->k;
        writeRgba(s, v->color);
        s << v->isControlPointsEditables;
        if (v->isControlPointsEditables) {
            writeReal(s, v->cp1.x);
            writeReal(s, v->cp1.y);
            writeReal(s, v->cp2.x);
            writeReal(s, v->cp2.y);
        }
        s << bool(v->pen != nullptr);
        if (v->pen)
            v->pen->writeStream(s, version);
        // A caller that passes version 11 or lower gets a block without these fields.
        if (version > 11) {
            s << v->brushFrozen << qint32(v->frozenStampValues.size());
            for (int value : v->frozenStampValues)
                s << qint32(value);
        }
        s << qint64(v->keyFrames.size()) << packer.pack(v->keyFrames, version);
    }
}

void CDrawnWriter::writeBrushBlock(const C2DMesh& mesh, QDataStream& s,
                                   const std::unordered_map<const C2DMesh*, int>* positions)
{
    s << qint64(mesh.brushes.size());
    for (const C2DMesh* brush : mesh.brushes) {
        // A null brush, or one outside the map, keeps its slot as -1, so the count above still
        // holds.
        int position = -1;
        if (brush && positions) {
            auto it = positions->find(brush);
            position = it == positions->end() ? -1 : it->second;
        } else if (brush) {
            position = brush->indexInDocument();
        }
        s << qint32(position);
    }
}

void CDrawnWriter::writeGroups(QDataStream& s)
{
    // (vertex position, mesh position) of every vertex of frame 0, found once.
    std::unordered_map<const C2DVertex*, QPair<qint32, qint32>> positions;
    if (!m_drawn.groups.empty()) {
        const CMeshList& list = *m_drawn.meshes();
        for (size_t m = 0; m < list.size(); ++m) {
            if (!list[m])
                continue;
            const auto& vertices = list[m]->vertices;
            // The owner test leaves out a vertex that this list holds for another mesh, so a
            // position points into the owner's own list.
            for (size_t i = 0; i < vertices.size(); ++i)
                if (vertices[i]->owner == list[m])
                    positions.emplace(vertices[i], qMakePair(qint32(i), qint32(m)));
        }
    }
    s << qint64(m_drawn.groups.size());
    for (const C2DMesh* group : m_drawn.groups) {
        s << group->name << group->locked << qint64(group->vertices.size());
        for (const C2DVertex* v : group->vertices) {
            auto it = positions.find(v);
            const QPair<qint32, qint32> at = it == positions.end() ? qMakePair(-1, -1) : it->second;
            // Vertex position first, then mesh position, the reverse of the join pair in
            // writeMeshes. The fourth vertex of the second mesh gives 3, 1.
            s << at.first << at.second;
        }
    }
}

// Goes depth first: a node is followed at once by the count and nodes of its children, a leaf by a
// count of 0. One root with one leaf child gives count 1, root, count 1, child, count 0.
void CDrawnWriter::writeGroupTree(const QVector<CGroupTreeNode>& nodes, QDataStream& s)
{
    s << qint64(nodes.size());
    for (const CGroupTreeNode& node : nodes) {
        s << qint32(node.groupIndex) << node.expanded;
        writeGroupTree(node.children, s);
    }
}

void CDrawnWriter::writeSettings(QDataStream& s)
{
    const CDrawn& d = m_drawn;
    const CPostEffects& fx = d.postEffects;
    s << qint32(d.width) << qint32(d.height);
    writeRgba(s, d.backgroundColor);
    s << d.targetPath << d.targetOnlySelection;
    s << d.gridEnabled << double(d.gridLineWidth) << d.gridColor << d.snapScale << d.gridSize;
    s << fx.isSaturationEnabled() << double(fx.saturationValue());
    s << fx.isExposureEnabled() << double(fx.exposureValue()) << double(fx.exposureGamma());
    s << qint64(d.frameStart) << qint64(d.frameEnd) << qint64(d.frameRate);
    s << d.pngSequenceName << d.pngSequencePath;
    s << d.spriteSheetPath << qint32(d.spriteSheetColumnCount) << qint32(d.exportTab);
    s << qint32(d.keyFrames.size());
    writeMarkers(s, d.keyFrames);

    if (!d.audioReference().isEmpty()) {
        const QFileInfo clip(d.audioReference());
        const QString documentFolder = QFileInfo(d.filePath).absolutePath();
        // A clip in the document's own folder is stored by file name, so the two can move
        // together: for a document in /a, /a/s.wav gives s.wav, while /b/s.wav stays whole.
        // filePath must already name the document's place.
        const bool besideDocument = clip.absolutePath() == documentFolder;
        s << qint32(1) << (besideDocument ? clip.fileName() : clip.absoluteFilePath())
          << double(d.audioReferenceOffset());
    } else {
        s << qint32(0);
    }

    s << d.videoFileName << qint32(d.videoCodec) << qint32(d.videoQuality)
      << qint32(d.audioSampleRate) << qint32(d.audioBitDepth) << d.videoSSAA;
    s << qint32(d.tracks.size());
    for (const CTrack& track : d.tracks) {
        int groupIndex = -1;
        // A track without a group skips the loop and keeps -1.
        for (size_t i = 0; track.group && i < d.groups.size(); ++i)
            if (d.groups[i] == track.group) {
                groupIndex = int(i);
                break;
            }
        s << track.name << qint32(track.keyFrames.size()) << qint32(groupIndex);
        writeMarkers(s, track.keyFrames);
    }
    s << fx.isGlareEnabled() << double(fx.brightThreshold()) << double(fx.blurAmount())
      << double(fx.glareMix());
}
