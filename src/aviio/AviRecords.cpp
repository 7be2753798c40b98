/*
 * Converts the AVI records to and from packed little-endian bytes without relying on how the
 * compiler lays out a struct. Each toBytes and fromBytes passes a visitor to its record's
 * eachField: FieldWriter appends to a growing buffer, FieldReader walks a pointer through the
 * input. Both directions share one field list, so a change to the order or width of a field
 * affects reading and writing alike.
 */
#include "aviio/AviRecords.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace aviio {

namespace {

// Appends each field as its little-endian bytes; signed fields keep their two's-complement bits.
struct FieldWriter
{
    Bytes& out;

    // The comma fold runs strictly left to right, so the bytes come out in the order in which
    // eachField names the fields.
    template <class... Fields>
    void operator()(const Fields&... fields)
    {
        (put(fields), ...);
    }

    // Overload resolution prefers this one for arrays because it is more specialised; the elements
    // follow one another with no count or padding.
    template <class T, std::size_t N>
    void put(const std::array<T, N>& values)
    {
        for (const T& value : values)
            put(value);
    }

    template <class T>
    void put(T value)
    {
        static_assert(std::is_integral_v<T>);
        if constexpr (sizeof(T) == 1)
            put8(out, uint8_t(value));
        else if constexpr (sizeof(T) == 2)
            put16(out, uint16_t(value));
        else if constexpr (sizeof(T) == 4)
            put32(out, uint32_t(value));
        else
            put64(out, uint64_t(value));
    }
};

// Reads each field from its little-endian bytes, one after the other.
struct FieldReader
{
    // Advanced by the width of each integer read, so the caller must supply as many bytes as the
    // record's fields take up.
    const uint8_t* in;

    template <class... Fields>
    void operator()(Fields&... fields)
    {
        (get(fields), ...);
    }

    template <class T, std::size_t N>
    void get(std::array<T, N>& values)
    {
        for (T& value : values)
            get(value);
    }

    template <class T>
    void get(T& value)
    {
        static_assert(std::is_integral_v<T>);
        if constexpr (sizeof(T) == 1)
            value = T(in[0]);
        else if constexpr (sizeof(T) == 2)
            value = T(get16(in));
        else if constexpr (sizeof(T) == 4)
            value = T(get32(in));
        else
            value = T(get64(in));
        in += sizeof(T);
    }
};

template <class Record>
Bytes recordBytes(const Record& record)
{
    Bytes out;
    out.reserve(Record::kSize);
    Record::eachField(record, FieldWriter{out});
    return out;
}

template <class Record>
Record recordFrom(const uint8_t* data)
{
    Record record;
    Record::eachField(record, FieldReader{data});
    return record;
}

} // namespace

Bytes MainHeader::toBytes() const
{
    return recordBytes(*this);
}

MainHeader MainHeader::fromBytes(const uint8_t* data)
{
    return recordFrom<MainHeader>(data);
}

Bytes StreamHeader::toBytes() const
{
    return recordBytes(*this);
}

StreamHeader StreamHeader::fromBytes(const uint8_t* data)
{
    return recordFrom<StreamHeader>(data);
}

Bytes BitmapInfoHeader::toBytes() const
{
    return recordBytes(*this);
}

BitmapInfoHeader BitmapInfoHeader::fromBytes(const uint8_t* data)
{
    return recordFrom<BitmapInfoHeader>(data);
}

Bytes WaveFormatExtensible::toBytes() const
{
    return recordBytes(*this);
}

WaveFormatExtensible WaveFormatExtensible::fromBytes(const uint8_t* data, uint32_t size)
{
    // The reader takes a full record, so a short format is first copied into a zeroed block. With
    // a size of 18 the fields up to cbSize are filled and the last three stay zero; bytes past 40
    // are ignored.
    uint8_t full[kSize] = {};
    std::memcpy(full, data, std::min(size, kSize));
    return recordFrom<WaveFormatExtensible>(full);
}

std::array<uint8_t, 16> WaveFormatExtensible::pcmSubFormat()
{
    return {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
}

Bytes IndexHeader::toBytes() const
{
    return recordBytes(*this);
}

IndexHeader IndexHeader::fromBytes(const uint8_t* data)
{
    return recordFrom<IndexHeader>(data);
}

} // namespace aviio
