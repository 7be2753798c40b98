/*
 * Reads and builds RIFF files without using the AVI writer, so that tests can judge its output
 * independently. Walking a file gives a tree of chunks with their positions; the index readers
 * start from that tree, go back to the file for each entry and confirm that it points at a
 * matching chunk header. Problems are reported through an error string that the index readers set
 * but do not clear, so it should be empty before they are called. Other helpers assemble chunks in
 * memory and run outside tools.
 */
#include "RiffFile.h"

#include <QProcess>

#include <fstream>

namespace rifftest {

namespace {

std::string text4(const Bytes& b, size_t at)
{
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

bool walkList(std::ifstream& in, uint64_t begin, uint64_t end, std::vector<Chunk>& out,
              std::string& error)
{
    uint64_t pos = begin;
    while (pos < end) {
        if (pos + 8 > end) {
            error = "truncated chunk header at " + std::to_string(pos);
            return false;
        }
        // Twelve bytes cover the header and, for a list, its type. Near the end of the file fewer
        // may be left; the rest then stays zero, and the stream state is cleared so that the next
        // seek works.
        Bytes head(12, 0);
        in.seekg(std::streamoff(pos));
        in.read(reinterpret_cast<char*>(head.data()), 12);
        in.clear();
        Chunk c;
        c.fcc = text4(head, 0);
        c.pos = pos;
        c.size = u32(head, 4);
        // Chunks start at even distances, but the size field leaves out the pad byte: 267 bytes of
        // data advance by 8 + 267 + 1 = 276.
        const uint64_t next = pos + 8 + c.size + (c.size & 1);
        if (next > end) {
            error = c.fcc + " at " + std::to_string(pos) + " runs past its parent";
            return false;
        }
        if (c.fcc == "RIFF" || c.fcc == "LIST") {
            c.listType = text4(head, 8);
            // Children begin after the 4-byte list type and end where the list's data ends, before
            // any pad byte.
            if (!walkList(in, pos + 12, pos + 8 + c.size, c.children, error))
                return false;
        }
        // The chunk is copied into the result, so this has to wait until its children are filled
        // in.
        out.push_back(c);
        pos = next;
    }
    return true;
}

} // namespace

// Searches depth first in file order and does not test the chunk itself. An empty type accepts any
// list type. The pointer stays valid only as long as the tree does.
const Chunk* Chunk::find(const std::string& code, const std::string& type) const
{
    for (const Chunk& c : children) {
        if (c.fcc == code && (type.empty() || c.listType == type))
            return &c;
        if (const Chunk* inner = c.find(code, type))
            return inner;
    }
    return nullptr;
}

// Results keep file order, which lets tests take the n-th strh or strf as that of stream n.
std::vector<const Chunk*> Chunk::findAll(const std::string& code) const
{
    std::vector<const Chunk*> found;
    for (const Chunk& c : children) {
        if (c.fcc == code)
            found.push_back(&c);
        for (const Chunk* inner : c.findAll(code))
            found.push_back(inner);
    }
    return found;
}

std::vector<Chunk> walk(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    const uint64_t length = uint64_t(in.tellg());
    std::vector<Chunk> top;
    error.clear();
    walkList(in, 0, length, top, error);
    return top;
}

// Returns fewer bytes than asked when the file ends early, so callers can detect a bad position by
// the size.
Bytes readAt(const std::string& path, uint64_t pos, size_t size)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(std::streamoff(pos));
    Bytes b(size, 0);
    in.read(reinterpret_cast<char*>(b.data()), std::streamsize(size));
    b.resize(size_t(in.gcount()));
    return b;
}

// Values are little-endian, and a read past the end gives 0 instead of failing.
uint16_t u16(const Bytes& b, size_t at)
{
    return at + 2 <= b.size() ? uint16_t(b[at] | (b[at + 1] << 8)) : 0;
}

uint32_t u32(const Bytes& b, size_t at)
{
    // Widening before the shift keeps the upper half out of signed int arithmetic.
    return at + 4 <= b.size() ? uint32_t(u16(b, at)) | (uint32_t(u16(b, at + 2)) << 16) : 0;
}

uint64_t u64(const Bytes& b, size_t at)
{
    return uint64_t(u32(b, at)) | (uint64_t(u32(b, at + 4)) << 32);
}

// The super indexes sit in the first part's headers but may point into any part. The first bad
// entry ends the search, and the result then holds only the streams completed before it.
std::vector<StreamIndex> openDmlIndexes(const std::string& path, const std::vector<Chunk>& top,
                                        std::string& error)
{
    std::vector<StreamIndex> streams;
    if (top.empty())
        return streams;
    for (const Chunk* indx : top.front().findAll("indx")) {
        // Includes the 8-byte header, so offsets below count from the start of the chunk. Entries
        // start at 32 and take 16 bytes: entry 1 has its position at 48, its size at 56 and its
        // duration at 60.
        const Bytes super = readAt(path, indx->pos, 8 + indx->size);
        StreamIndex s;
        s.chunkId = text4(super, 16);
        const uint32_t count = u32(super, 12);
        for (uint32_t k = 0; k < count; ++k) {
            const uint64_t ixPos = u64(super, 32 + 16 * k);
            const uint32_t ixSize = u32(super, 40 + 16 * k);
            s.durations.push_back(u32(super, 44 + 16 * k));
            const Bytes ix = readAt(path, ixPos, ixSize);
            // The size in the super index includes the chunk header, hence the 8 added to the size
            // field.
            if (ix.size() != ixSize || text4(ix, 0).substr(0, 2) != "ix" ||
                u32(ix, 4) + 8 != ixSize || text4(ix, 16) != s.chunkId) {
                error = "super index entry " + std::to_string(k) + " of " + s.chunkId +
                        " does not point at its standard index";
                return streams;
            }
            const uint64_t base = u64(ix, 20);
            s.bases.push_back(base);
            for (uint32_t i = 0; i < u32(ix, 12); ++i) {
                // Entries hold a 32-bit offset from the 64-bit base, then a size. The offset leads
                // to the data, so the chunk header is looked up 8 bytes earlier.
                const IndexedChunk c{base + u32(ix, 32 + 8 * i), u32(ix, 36 + 8 * i)};
                const Bytes head = readAt(path, c.dataPos - 8, 8);
                // The sizes must agree in all bits, so an entry with the top bit set to mark a
                // non-key frame counts as an error.
                if (text4(head, 0) != s.chunkId || u32(head, 4) != c.size) {
                    error = s.chunkId + " entry " + std::to_string(i) + " of index " +
                            std::to_string(k) + " points at wrong bytes";
                    return streams;
                }
                s.chunks.push_back(c);
            }
        }
        streams.push_back(s);
    }
    return streams;
}

std::vector<IndexedChunk> oldIndex(const std::string& path, const std::vector<Chunk>& top,
                                   const std::string& chunkId, std::string& error)
{
    std::vector<IndexedChunk> found;
    if (top.empty())
        return found;
    const Chunk* movi = top.front().find("LIST", "movi");
    const Chunk* idx1 = top.front().find("idx1");
    if (!movi || !idx1) {
        error = "no movi or idx1 in the first part";
        return found;
    }
    const Bytes entries = readAt(path, idx1->pos + 8, idx1->size);
    for (size_t at = 0; at + 16 <= entries.size(); at += 16) {
        if (text4(entries, at) != chunkId)
            continue;
        // Offsets count from the list type at movi->pos + 8: the first chunk has offset 4 and its
        // header lies at movi->pos + 12.
        const uint64_t headerPos = movi->pos + 8 + u32(entries, at + 8);
        const Bytes head = readAt(path, headerPos, 8);
        // Besides code and size, the flags must be exactly 0x10, the key frame flag.
        if (text4(head, 0) != chunkId || u32(head, 4) != u32(entries, at + 12) ||
            u32(entries, at + 4) != 0x10) {
            error = "idx1 entry at " + std::to_string(at / 16) + " points at wrong bytes";
            return found;
        }
        found.push_back({headerPos + 8, u32(entries, at + 12)});
    }
    return found;
}

void append32(Bytes& b, uint32_t v)
{
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// The size field leaves out the pad byte: 3 bytes of data give a size of 3 but 12 bytes in all.
Bytes chunk(const std::string& fcc, const Bytes& data)
{
    Bytes b(fcc.begin(), fcc.end());
    append32(b, uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    if (data.size() & 1)
        b.push_back(0);
    return b;
}

// The list's size covers its type and the children with their headers and pad bytes, so one
// 12-byte child gives 16.
Bytes list(const std::string& fcc, const std::string& type, const std::vector<Bytes>& children)
{
    Bytes body(type.begin(), type.end());
    for (const Bytes& c : children)
        body.insert(body.end(), c.begin(), c.end());
    return chunk(fcc, body);
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

ToolResult runTool(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    ToolResult result;
    // A tool that is missing or takes longer than two minutes gives the default result without any
    // output.
    if (!process.waitForStarted(10000) || !process.waitForFinished(120000))
        return result;
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace rifftest
