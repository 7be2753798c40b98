// Writes a document in the current binary form: the header "LMV22", then one data stream with
// the textures, the meshes of frame 0 with their vertices, keys and brushes, the groups, the
// groups tree and the document settings.
#pragma once

#include <QVector>

#include <unordered_map>

class C2DMesh;
class CDrawn;
class KeyRecordPacker;
class QDataStream;
class QIODevice;
struct CGroupTreeNode;

class CDrawnWriter
{
public:
    static constexpr int version = 22;

    explicit CDrawnWriter(CDrawn& drawn) : m_drawn(drawn) {}

    // False on any write error of the device.
    [[nodiscard]] bool write(QIODevice& device);

    static void writeGroupTree(const QVector<CGroupTreeNode>& nodes, QDataStream& stream);
    // packer: one shared over many blocks spares the compressor's set-up per vertex.
    static void writeVertexBlock(const C2DMesh& mesh, QDataStream& stream, int version,
                                 KeyRecordPacker* packer = nullptr);
    // positions: frame 0's meshes by position, to spare a search per brush.
    static void writeBrushBlock(const C2DMesh& mesh, QDataStream& stream,
                                const std::unordered_map<const C2DMesh*, int>* positions = nullptr);

private:
    void writeTextures(QDataStream& s);
    void writeMeshes(QDataStream& s);
    void writeGroups(QDataStream& s);
    void writeSettings(QDataStream& s);

    CDrawn& m_drawn;
};
