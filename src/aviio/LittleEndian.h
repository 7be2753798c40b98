#pragma once
// Fixed-width little-endian fields of RIFF files, independent of the host's byte order and of
// the width of `long`.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace aviio {

using Bytes = std::vector<uint8_t>;

inline void put8(Bytes& out, uint8_t value)
{
    out.push_back(value);
}

inline void put16(Bytes& out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

inline void put32(Bytes& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(value >> shift));
}

inline void put64(Bytes& out, uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8)
        out.push_back(uint8_t(value >> shift));
}

inline uint16_t get16(const uint8_t* in)
{
    return uint16_t(in[0] | (in[1] << 8));
}

inline uint32_t get32(const uint8_t* in)
{
    return uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) |
           (uint32_t(in[3]) << 24);
}

inline uint64_t get64(const uint8_t* in)
{
    return uint64_t(get32(in)) | (uint64_t(get32(in + 4)) << 32);
}

// A four-character code as its value when its bytes are read as a little-endian word, so that
// fourCC("RIFF") is written as the bytes R, I, F, F.
constexpr uint32_t fourCC(const char (&code)[5])
{
    return uint32_t(uint8_t(code[0])) | (uint32_t(uint8_t(code[1])) << 8) |
           (uint32_t(uint8_t(code[2])) << 16) | (uint32_t(uint8_t(code[3])) << 24);
}

} // namespace aviio
