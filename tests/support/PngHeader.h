// The first bytes of a PNG file: enough for a reader to learn the picture's size, and nothing of
// its pixels. A file that declares a huge picture this way costs a few bytes on disk.
#pragma once

#include <QByteArray>
#include <QtEndian>

inline quint32 pngChunkCrc(const QByteArray& typeAndData)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : typeAndData) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return crc ^ 0xffffffffu;
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    char crc[4];
    qToBigEndian(pngChunkCrc(type + data), crc);
    return QByteArray(length, 4) + type + data + QByteArray(crc, 4);
}

// The signature, a header chunk for an 8-bit RGBA picture of width x height, and an empty data
// chunk where the pixels would start.
inline QByteArray pngHeaderDeclaring(quint32 width, quint32 height)
{
    char size[8];
    qToBigEndian(width, size);
    qToBigEndian(height, size + 4);
    const QByteArray header = QByteArray(size, 8) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray()) + pngChunk("IEND", QByteArray());
}
