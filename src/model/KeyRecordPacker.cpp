/*
 * Writes keys into m_records, then deflates them into m_packed, behind a length prefix. Both
 * buffers and the zlib state are reused, so each call overwrites the previous result.
 */
#include "model/KeyRecordPacker.h"

#include <QtEndian>

#include <cstring>
#include <zlib.h>

namespace {

constexpr int kLevel = 1;

char* putReal(char* out, float value)
{
    // The float is widened first, so 1.0f is stored as the eight bytes 3F F0 00 00 00 00 00 00.
    const double wide = value;
    quint64 bits = 0;
    std::memcpy(&bits, &wide, sizeof bits);
    qToBigEndian(bits, out);
    return out + sizeof bits;
}

} // namespace

// One deflate state for the packer's life; a reset costs a fraction of an init, which
// allocates and clears a quarter of a megabyte.
struct KeyRecordPacker::Deflater
{
    Deflater() { ready = deflateInit(&stream, kLevel) == Z_OK; }
    ~Deflater()
    {
        if (ready)
            deflateEnd(&stream);
    }

    z_stream stream{};
    bool ready = false;
};

KeyRecordPacker::KeyRecordPacker() : m_deflater(std::make_unique<Deflater>()) {}

// Defined here because unique_ptr needs the complete Deflater to delete it.
KeyRecordPacker::~KeyRecordPacker() = default;

const QByteArray& KeyRecordPacker::pack(const QVector<C2DKeyFrame>& keys, int version)
{
    // Nine doubles and the flag byte make 9 * 8 + 1 = 73; without angle and alpha, 7 * 8 + 1 = 57.
    // The size must match the writes below, which are not bounds-checked.
    const int recordSize = version > 8 ? 73 : 57;
    m_records.resize(keys.size() * recordSize);
    char* out = m_records.data();
    for (const C2DKeyFrame& key : keys) {
        out = putReal(out, key.x);
        out = putReal(out, key.y);
        out = putReal(out, key.cp1.x);
        out = putReal(out, key.cp1.y);
        out = putReal(out, key.cp2.x);
        out = putReal(out, key.cp2.y);
        *out++ = key.hidden != 0 ? 1 : 0;
        out = putReal(out, key.width);
        if (version > 8) {
            out = putReal(out, key.angle);
            out = putReal(out, key.alpha);
        }
    }
    return compress(m_records);
}

// The input must not be the array an earlier call returned, since m_packed is resized before the
// input is read.
const QByteArray& KeyRecordPacker::compress(const QByteArray& bytes)
{
    constexpr int header = 4; // the uncompressed length, big-endian
    if (bytes.isEmpty()) {
        m_packed = QByteArray(header, '\0');
        return m_packed;
    }
    z_stream& z = m_deflater->stream;
    if (!m_deflater->ready || deflateReset(&z) != Z_OK) {
        m_packed = qCompress(bytes, kLevel);
        return m_packed;
    }
    // With deflateBound bytes of room, a single Z_FINISH call can complete the stream.
    const uLong bound = deflateBound(&z, uLong(bytes.size()));
    m_packed.resize(header + int(bound));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(m_packed.data() + header);
    z.avail_out = uInt(bound);
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
        m_packed = qCompress(bytes, kLevel);
        return m_packed;
    }
    // total_out counts from the last reset, so it is this stream's length alone.
    m_packed.resize(header + int(z.total_out));
    qToBigEndian(quint32(bytes.size()), m_packed.data());
    return m_packed;
}
