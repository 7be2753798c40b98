#pragma once
// Test helpers for RIFF files: a strict sequential walker (sizes, pad bytes, nesting), the
// OpenDML and legacy index resolvers, a builder for hand-made files and a runner for the
// outside tools that judge our files.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace rifftest {

using Bytes = std::vector<uint8_t>;

struct Chunk
{
    std::string fcc;
    std::string listType; // for RIFF and LIST
    uint64_t pos = 0;     // of the four-character code
    uint32_t size = 0;
    std::vector<Chunk> children;
    const Chunk* find(const std::string& code, const std::string& type = {}) const;
    std::vector<const Chunk*> findAll(const std::string& code) const;
};

// Walks the whole file as a reader that knows no index would. An empty `error` means that every
// size and pad byte is right and the top-level parts fill the file exactly.
std::vector<Chunk> walk(const std::string& path, std::string& error);

Bytes readAt(const std::string& path, uint64_t pos, size_t size);
uint32_t u32(const Bytes& b, size_t at);
uint64_t u64(const Bytes& b, size_t at);
uint16_t u16(const Bytes& b, size_t at);

// One indexed chunk: where its data lies and how long it is.
struct IndexedChunk
{
    uint64_t dataPos = 0;
    uint32_t size = 0;
};

struct StreamIndex
{
    std::string chunkId;
    std::vector<IndexedChunk> chunks;
    std::vector<uint64_t> bases;     // of each standard index
    std::vector<uint32_t> durations; // super index entries
};

// Resolves every standard index through each stream's super index; `error` names the first
// entry that does not point at a chunk header of the right id and size.
std::vector<StreamIndex> openDmlIndexes(const std::string& path, const std::vector<Chunk>& top,
                                        std::string& error);
// The same for "idx1", whose offsets count from the first "movi" list type.
std::vector<IndexedChunk> oldIndex(const std::string& path, const std::vector<Chunk>& top,
                                   const std::string& chunkId, std::string& error);

// Hand-made files.
Bytes chunk(const std::string& fcc, const Bytes& data);
Bytes list(const std::string& fcc, const std::string& type, const std::vector<Bytes>& children);
void append32(Bytes& b, uint32_t v);
void writeFile(const std::string& path, const Bytes& bytes);

// Runs an outside tool; its standard output and error, and whether it exited with 0.
struct ToolResult
{
    bool ok = false;
    QString out;
    QString err;
};
ToolResult runTool(const QString& program, const QStringList& args);

} // namespace rifftest
