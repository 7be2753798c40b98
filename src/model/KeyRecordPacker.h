// Packs the keys of one vertex as the document file holds them: 73-byte records of big-endian
// 8-byte doubles and a hidden flag (57 bytes before version 9), zlib-compressed at level 1 after
// the big-endian length, byte for byte what qCompress makes. One packer serves a whole save:
// its buffers and compressor are reset from vertex to vertex instead of made anew for each.
#pragma once

#include "model/C2DKeyFrame.h"

#include <QByteArray>
#include <QVector>

#include <memory>
#include <vector>

class KeyRecordPacker
{
public:
    KeyRecordPacker();
    ~KeyRecordPacker();
    KeyRecordPacker(const KeyRecordPacker&) = delete;
    KeyRecordPacker& operator=(const KeyRecordPacker&) = delete;

    // The packed keys, valid until the next call.
    const QByteArray& pack(const QVector<C2DKeyFrame>& keys, int version);
    // Any bytes, packed as qCompress(bytes, 1) packs them; valid until the next call.
    const QByteArray& compress(const QByteArray& bytes);

private:
    struct Deflater;

    std::unique_ptr<Deflater> m_deflater;
    QByteArray m_records;
    QByteArray m_packed;
};
