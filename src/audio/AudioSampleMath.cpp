/*
 * Stateless arithmetic on volumes and samples, where each function depends on its arguments alone.
 */
#include "audio/AudioSampleMath.h"

#include <QDebug>

#include <cmath>
#include <cstring>

float perceptualVolume(float x)
{
    // The curve works on 0..1 and is scaled back to 0..3 at the end; x = 1 gives 3 x log10(4),
    // about 1.81.
    const float y = x / 3.0f;
    if (y < 0.0f || y > 1.0f) {
        qDebug() << "Erro: o valor deve estar entre 0.0 e 1.0";
        return 0.0f;
    }
    return 3.0f * std::log10(9.0f * y + 1.0f);
}

void mixSaturated16(char* a, const char* b, int bytes, float gainA, float gainB)
{
    // A single odd byte at the end is left as it was. Samples go through memcpy because the
    // buffers need not be aligned for 16 bits.
    for (int i = 0; i + 1 < bytes; i += 2) {
        qint16 sa;
        qint16 sb;
        std::memcpy(&sa, a + i, 2);
        std::memcpy(&sb, b + i, 2);
        const int x = qint16(int(float(sa) * gainA));
        const int y = qint16(int(float(sb) * gainB));
        int mixed = x + y;
        // Only equal signs can overflow, so only they are bent: 20000 + 20000 - 12207 = 27793, and
        // twice -32768 gives -65536 + 32768 = -32768.
        if (x < 0 && y < 0)
            mixed = x + y + ((x * y) >> 15);
        else if (x > 0 && y > 0)
            mixed = x + y - (x * y) / 32767;
        const qint16 out = qint16(mixed);
        std::memcpy(a + i, &out, 2);
    }
}

int readInt24BigEndian(const uchar* bytes)
{
    const int value = (bytes[0] << 16) | (bytes[1] << 8) | bytes[2];
    // Bit 23 is the sign: FF FF FF reads as 16777215 and becomes -1.
    return value & 0x800000 ? value - 0x1000000 : value;
}
