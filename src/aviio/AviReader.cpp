/*
 * Reads AVI files: open() walks all chunks once, collects headers, formats and indexes, and
 * readFrame() then fetches single chunks through the index. Entries come from the old "idx1" index
 * or from OpenDML indexes, which win when both exist. They are kept per stream in file order, so a
 * frame number is simply a place in that list. The helpers share one file stream and its error
 * bits: a failed read ends the walk unless the helper clears the bits and seeks on. The getters
 * answer from what open() stored.
 */
#include "aviio/AviReader.h"

#include <algorithm>
#include <cstring>

namespace aviio {

namespace {

std::string codeText(uint32_t code)
{
    std::string text(4, '?');
    for (int i = 0; i < 4; ++i) {
        const char c = char((code >> (8 * i)) & 0xFF);
        if (c != 0)
            text[size_t(i)] = c;
    }
    return text;
}

// OpenDML index blocks are accepted only for picture and sound chunks of streams 0 and 1.
bool isStandardIndexChunkId(uint32_t id)
{
    for (uint32_t allowed : {fourCC("00db"), fourCC("00dc"), fourCC("01db"), fourCC("01dc"),
                             fourCC("00wb"), fourCC("01wb")})
        if (id == allowed)
            return true;
    return false;
}

} // namespace

int AviReader::streamNumberOf(uint32_t chunkId)
{
    // The stream number is the first two characters, read from the low bytes: "01wb" gives 1,
    // while "ix00" or "rec " gives -1.
    const char tens = char(chunkId & 0xFF);
    const char ones = char((chunkId >> 8) & 0xFF);
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return -1;
    return (tens - '0') * 10 + (ones - '0');
}

uint64_t AviReader::position()
{
    const auto pos = inputFile.tellg();
    // tellg() gives -1 on a failed stream; answering with the file's end makes remaining() 0, so
    // callers see nothing left to read.
    return pos < 0 ? fileLength : uint64_t(pos);
}

uint64_t AviReader::remaining()
{
    const uint64_t pos = position();
    return pos < fileLength ? fileLength - pos : 0;
}

bool AviReader::readBytes(void* data, uint64_t size)
{
    inputFile.read(static_cast<char*>(data), std::streamsize(size));
    // A short read counts as failure and leaves the stream's error bits set, which stops the loop
    // in readChunks() unless the caller clears them.
    return inputFile.good() && uint64_t(inputFile.gcount()) == size;
}

bool AviReader::readU32(uint32_t& value)
{
    uint8_t bytes[4];
    if (!readBytes(bytes, 4))
        return false;
    value = get32(bytes);
    return true;
}

void AviReader::skip(uint64_t size)
{
    // RIFF chunks are padded to an even length, so a size of 5 moves on by 6.
    const uint64_t target = position() + size + (size & 1);
    inputFile.seekg(std::streamoff(std::min(target, fileLength)));
    // A chunk that claims to reach past the end marks the stream failed, which ends the walk.
    if (target > fileLength)
        inputFile.setstate(std::ios::failbit);
}

bool AviReader::open(const std::string& path)
{
    // Indexes are only ever appended to while reading, so entries of a previous file would
    // otherwise come before the new ones.
    forgetLastFile();
    inputFile.open(path, std::ios::in | std::ios::binary);
    if (!inputFile.good()) {
        log("Cannot parse, file is bad.");
        return false;
    }
    inputFile.seekg(0, std::ios::end);
    fileLength = uint64_t(std::max<std::streamoff>(inputFile.tellg(), 0));
    inputFile.seekg(0);
    // The walk normally ends by running into the end of the file; false here means a refused
    // layout, not a truncated file.
    if (!readChunks())
        return false;
    // The two indexes are not merged: their offsets have different meanings, and readFrame() uses
    // one rule for the whole file.
    if (!odmlIndex.empty()) {
        chunkIndex = odmlIndex;
        offsetsPointAtData = true;
        log("using OpenDML index");
    }
    // Reading to the end left the error bits set, and seeks and reads do nothing until they are
    // cleared.
    inputFile.clear();
    inputFile.seekg(0);
    return !moviPositions.empty();
}

void AviReader::forgetLastFile()
{
    clearMessages();
    moviPositions.clear();
    chunkIndex.clear();
    odmlIndex.clear();
    superIndexHeaders.clear();
    offsetsFromMovi = false;
    offsetsPointAtData = false;
    videoStream = 0;
    if (inputFile.is_open())
        inputFile.close();
    // Closing does not reset the error bits, which would make the next open look bad.
    inputFile.clear();
}

// Every chunk and list of the file in turn: headers, stream formats, indexes, and where each
// "movi" list starts. False for a file this reader refuses: a main header of another size, or
// more than two streams.
bool AviReader::readChunks()
{
    int stream = 0;
    bool isAudio = false;
    // Size of the latest "RIFF" or "LIST", kept across rounds because the "movi" case needs the
    // size read one round earlier.
    uint32_t lastSize = 0;
    while (inputFile.good()) {
        const uint64_t p = position();
        uint32_t code = 0;
        if (!readU32(code))
            break;
        log(formatMessage("%s @ %llu", codeText(code).c_str(), (unsigned long long)p));
        uint32_t size = 0;
        switch (code) {
        case fourCC("RIFF"):
            readU32(lastSize);
            break;
        case fourCC("LIST"):
            if (readU32(lastSize))
                enterOrSkipList(lastSize);
            break;
        // These codes are consumed as four bare bytes, so the next round reads their first child.
        // A list thus takes two rounds: "LIST" with its size, then its type. The nesting is walked
        // flat, without recursion.
        case fourCC("AVI "):
        case fourCC("AVIX"):
        case fourCC("hdrl"):
        case fourCC("INFO"):
        case fourCC("odml"):
        case fourCC("Tdat"):
            break;
        case fourCC("avih"):
            if (!readU32(size))
                break;
            // The header is read as a fixed block, so another size would put the walk out of step.
            if (size != MainHeader::kSize)
                return false;
            readMainHeader();
            break;
        case fourCC("strl"):
            // Keeps the index into streamHeaders at 0 or 1; `stream` grows only when a stream
            // header has been read.
            if (stream > 1)
                return false;
            readStreamHeader(stream, isAudio);
            break;
        case fourCC("strf"):
            // Relies on the "strh" read just before it in the same list, which set isAudio.
            readStreamFormat(isAudio);
            break;
        case fourCC("dmlh"):
            if (!readU32(size) || !readU32(odmlTotalFrames))
                break;
            // Four bytes of the chunk are already read: a size of 248 leaves 244 to skip.
            skip(size >= 4 ? size - 4 : 0);
            log(formatMessage("ODMLExtendedAVIHeader ( dwTotalFrames=%i )", int(odmlTotalFrames)));
            break;
        case fourCC("movi"):
            // The position of the "movi" code itself is kept, since idx1 offsets may count from
            // there. The list size counts from the same point, so p = 2048 and size 10000 continue
            // at 12048.
            moviPositions.push_back(p);
            // The list's own size was read with "LIST"; an unfinished file leaves it 0, and
            // then its chunks are walked one by one.
            inputFile.seekg(std::streamoff(
                std::min<uint64_t>(p + std::max<uint32_t>(lastSize, 4), fileLength)));
            break;
        case fourCC("vprp"):
            if (readU32(size))
                skipVideoProperties(size);
            break;
        case fourCC("idx1"):
            readOldIndex();
            break;
        case fourCC("indx"):
            readSuperIndex();
            break;
        default:
            if (readU32(size))
                skip(size);
            break;
        }
    }
    return true;
}

void AviReader::readMainHeader()
{
    uint8_t data[MainHeader::kSize];
    if (!readBytes(data, sizeof data))
        return;
    mainHeader = MainHeader::fromBytes(data);
    log(formatMessage("AVIMAINHEADER ( dwMicroSecPerFrame=%u dwTotalFrames=%u "
                      "dwStreams=%u dwWidth=%u dwHeight=%u )",
                      mainHeader.microSecPerFrame, mainHeader.totalFrames, mainHeader.streams,
                      mainHeader.width, mainHeader.height));
}

// The video properties are read but not used; the walk goes on after them.
void AviReader::skipVideoProperties(uint32_t size)
{
    // Taken before the read moves the position, so the end is right however much the header read
    // delivers.
    const uint64_t end = position() + size;
    uint8_t header[36] = {};
    readBytes(header, std::min<uint32_t>(size, sizeof header));
    // A short read must not end the walk; the seek below goes to the chunk's end in either case.
    inputFile.clear();
    inputFile.seekg(std::streamoff(std::min(end + (size & 1), fileLength)));
}

void AviReader::enterOrSkipList(uint32_t size)
{
    uint32_t type = 0;
    // The size includes this type code, so an unknown list of 100 bytes has 96 left to skip.
    if (!readU32(type))
        return;
    for (uint32_t known :
         {fourCC("hdrl"), fourCC("strl"), fourCC("movi"), fourCC("odml"), fourCC("INFO")}) {
        if (type == known) {
            // The list type is read as the next code.
            inputFile.seekg(-4, std::ios::cur);
            return;
        }
    }
    // A list of another writer's own (camera notes, for one): nothing in it is ours to read.
    skip(size >= 4 ? size - 4 : 0);
}

void AviReader::readStreamHeader(int& stream, bool& isAudio)
{
    const uint64_t start = position();
    uint32_t code = 0;
    uint32_t size = 0;
    if (!readU32(code) || !readU32(size))
        return;
    if (code != fourCC("strh")) {
        // Steps back so that the main loop handles the other chunk; neither the stream counter nor
        // isAudio has changed.
        inputFile.seekg(std::streamoff(start));
        return;
    }
    uint8_t data[StreamHeader::kSize] = {};
    // A shorter header leaves its missing fields zero; the surplus of a longer one is skipped.
    const uint32_t wanted = std::min(size, StreamHeader::kSize);
    if (!readBytes(data, wanted))
        return;
    skip(size - wanted);
    StreamHeader& h = streamHeaders[size_t(stream)];
    h = StreamHeader::fromBytes(data);
    isAudio = h.fccType == fourCC("auds");
    // Everything that is not audio counts as video, and the last such stream becomes the video
    // stream.
    if (!isAudio)
        videoStream = stream;
    log(formatMessage("AVISTREAMHEADER ( fccType=%s fccHandler=%s dwScale=%u dwRate=%u "
                      "dwLength=%u dwSuggestedBufferSize=%u )",
                      codeText(h.fccType).c_str(), codeText(h.fccHandler).c_str(), h.scale, h.rate,
                      h.length, h.suggestedBufferSize));
    ++stream;
}

void AviReader::readStreamFormat(bool isAudio)
{
    uint32_t size = 0;
    if (!readU32(size))
        return;
    const uint64_t start = position();
    uint8_t data[40] = {};
    // At most 40 bytes are parsed; a shorter format leaves zeros behind it. The three raw copies
    // below take their length from their own arrays, which must therefore not exceed these 40
    // bytes.
    const uint32_t wanted = std::min<uint32_t>(size, sizeof data);
    readBytes(data, wanted);
    // A truncated format is still used as far as it goes.
    inputFile.clear();
    if (isAudio) {
        audioFormatHeader = WaveFormatExtensible::fromBytes(
            data, std::min(wanted, WaveFormatExtensible::kPlainSize));
        const WaveFormatExtensible& f = audioFormatHeader;
        const char* kind = "WAVEFORMATEX (";
        if (f.wFormatTag == 0xFFFE) {
            std::memcpy(extensibleFormat.data(), data, extensibleFormat.size());
            kind = "WAVEFORMATEXTENSIBLE (";
        } else if (f.wFormatTag == 0x50) {
            std::memcpy(mpeg1Format.data(), data, mpeg1Format.size());
            kind = "MPEG1WAVEFORMAT (";
        } else if (f.wFormatTag == 0x55) {
            std::memcpy(mpegLayer3Format.data(), data, mpegLayer3Format.size());
            kind = "MPEGLAYER3WAVEFORMAT (";
        }
        log(formatMessage("%s wFormatTag=%u nChannels=%u nSamplesPerSec=%u "
                          "nAvgBytesPerSec=%u nBlockAlign=%u wBitsPerSample=%u )",
                          kind, f.wFormatTag, f.nChannels, f.nSamplesPerSec, f.nAvgBytesPerSec,
                          f.nBlockAlign, f.wBitsPerSample));
    } else {
        videoFormatHeader = BitmapInfoHeader::fromBytes(data);
        const BitmapInfoHeader& f = videoFormatHeader;
        log(formatMessage("BITMAPINFO ( biWidth=%d biHeight=%d biBitCount=%u "
                          "biCompression=%s biSizeImage=%u )",
                          f.biWidth, f.biHeight, f.biBitCount, codeText(f.biCompression).c_str(),
                          f.biSizeImage));
    }
    // Going back to the start and skipping by the declared size lands on the next chunk, padding
    // included, whatever was parsed.
    inputFile.seekg(std::streamoff(std::min(start, fileLength)));
    skip(size);
}

void AviReader::readOldIndex()
{
    uint32_t size = 0;
    if (!readU32(size))
        return;
    // Fixed before reading, so that the walk resumes after the whole chunk even if its size is no
    // multiple of an entry.
    const uint64_t end = std::min(position() + size + (size & 1), fileLength);
    const uint64_t available = std::min<uint64_t>(size, remaining());
    // Rounded down to whole entries and limited by what the file still holds, so a false size
    // cannot cause a huge allocation.
    std::vector<uint8_t> data(size_t(available / OldIndexEntry::kSize * OldIndexEntry::kSize));
    if (!readBytes(data.data(), data.size()))
        return;
    for (size_t at = 0; at + OldIndexEntry::kSize <= data.size(); at += OldIndexEntry::kSize) {
        const uint8_t* e = data.data() + at;
        const uint32_t id = get32(e);
        const int stream = streamNumberOf(id);
        const uint32_t length = get32(e + 12);
        // Skips record lists, ids without a stream number, and lengths that the file could not
        // hold.
        if (id == fourCC("rec ") || stream < 0 || length > fileLength)
            continue;
        chunkIndex[stream].push_back({id, get32(e + 4), get32(e + 8), length});
    }
    log(formatMessage("%x AVIOLDINDEX", unsigned(data.size() / OldIndexEntry::kSize)));
    inputFile.seekg(std::streamoff(end));
}

void AviReader::readSuperIndex()
{
    uint32_t size = 0;
    if (!readU32(size))
        return;
    const uint64_t end = std::min(position() + size + (size & 1), fileLength);
    Bytes bytes;
    // The loop has already consumed the code and readU32() the size; both are put back because
    // IndexHeader::fromBytes() expects the header from its first byte.
    put32(bytes, fourCC("indx"));
    put32(bytes, size);
    bytes.resize(IndexHeader::kSize);
    if (size < IndexHeader::kSize - 8 || !readBytes(bytes.data() + 8, IndexHeader::kSize - 8)) {
        // An index too short for its header is passed over, and the walk goes on behind it.
        inputFile.clear();
        inputFile.seekg(std::streamoff(end));
        return;
    }
    const IndexHeader header = IndexHeader::fromBytes(bytes.data());
    const int stream = streamNumberOf(header.chunkId);
    // An unexpected type is only logged; the entries are used all the same.
    if (header.indexSubType != 0)
        log("Warning: 0 != super_index.bIndexSubType");
    if (header.indexType != IndexHeader::kIndexOfIndexes)
        log("Warning: AVI_INDEX_OF_INDEXES != super_index.bIndexType");

    // The header's count is not relied on alone: it is limited by the chunk's size here and by the
    // rest of the file below.
    const uint64_t count = std::min<uint64_t>(
        header.entriesInUse, (size - (IndexHeader::kSize - 8)) / SuperIndexEntry::kSize);
    // All entries are read before the first is followed, because readStandardIndex() moves the
    // shared file position.
    std::vector<uint8_t> entries(size_t(std::min(count * SuperIndexEntry::kSize, remaining())));
    readBytes(entries.data(), entries.size());
    log(formatMessage("%ux AVISUPERINDEX_ENTRY (%s)", unsigned(entries.size() / 16),
                      codeText(header.chunkId).c_str()));
    if (stream >= 0) {
        // The first eight bytes of an entry are the file offset of one standard index. Following
        // them in order appends to the stream's list, so frame numbers run on from one index to
        // the next.
        for (size_t at = 0; at + SuperIndexEntry::kSize <= entries.size();
             at += SuperIndexEntry::kSize)
            readStandardIndex(get64(entries.data() + at), stream);
        superIndexHeaders[stream] = header;
    }
    inputFile.clear();
    // Returns from wherever the last standard index was to the chunk after this one.
    inputFile.seekg(std::streamoff(end));
}

void AviReader::readStandardIndex(uint64_t offset, int stream)
{
    // An earlier index that ended early may have left the error bits set.
    inputFile.clear();
    if (offset + IndexHeader::kSize > fileLength)
        return;
    inputFile.seekg(std::streamoff(offset));
    uint8_t data[IndexHeader::kSize];
    if (!readBytes(data, sizeof data))
        return;
    const IndexHeader header = IndexHeader::fromBytes(data);
    if (!isStandardIndexChunkId(header.chunkId))
        return;
    if (header.indexType != IndexHeader::kIndexOfChunks)
        log("Warning: AVI_INDEX_OF_CHUNKS != std_index.bIndexType");
    if (header.indexSubType != 0)
        log("Warning: 0 != std_index.bIndexSubType");
    // The last index of a file may end early; the entries that are there still count.
    const uint64_t listed = header.cb >= 24 ? header.cb - 24 : 0;
    // header.cb leaves out the chunk's first 8 bytes, so 24 of it are the rest of the 32-byte
    // header: cb = 824 leaves 800 bytes, or 100 entries of 8.
    std::vector<uint8_t> bytes(size_t(std::min(listed, remaining())));
    inputFile.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    const uint64_t got = uint64_t(std::max<std::streamsize>(inputFile.gcount(), 0));
    const uint64_t count = std::min<uint64_t>(header.entriesInUse, got / StdIndexEntry::kSize);
    std::vector<IndexEntry>& index = odmlIndex[stream];
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* e = bytes.data() + i * StdIndexEntry::kSize;
        // The size field also carries the kNotKeyFrame bit, which has to be removed to get the
        // length.
        const uint32_t entrySize = get32(e + 4) & ~StdIndexEntry::kNotKeyFrame;
        if (entrySize > fileLength)
            continue;
        // Offsets are relative to the index's 64-bit base, which lets them reach beyond 4 GB. The
        // sum points at the data and not at the chunk header, hence offsetsPointAtData in open().
        index.push_back({header.chunkId, 0, header.baseOffset + get32(e), entrySize});
    }
    inputFile.clear();
}

bool AviReader::close()
{
    if (failed())
        return false;
    inputFile.close();
    return !inputFile.fail();
}

bool AviReader::streamCount(uint32_t& count)
{
    if (failed())
        return false;
    // Counts the streams found in the index, which may differ from the number in the main header.
    count = uint32_t(chunkIndex.size());
    return true;
}

bool AviReader::size(int32_t& width, int32_t& height)
{
    if (failed())
        return false;
    width = int32_t(mainHeader.width);
    height = int32_t(mainHeader.height);
    return true;
}

bool AviReader::videoRate(double& fps)
{
    if (failed())
        return false;
    // 40000 microseconds a frame give 25 fps; a header with 0 gives 0.0 instead of a division by
    // zero.
    fps = mainHeader.microSecPerFrame ? 1000000.0 / mainHeader.microSecPerFrame : 0.0;
    return true;
}

bool AviReader::frameCount(int32_t stream, uint32_t& count)
{
    if (failed())
        return false;
    // The number of indexed chunks, which is the range readFrame() accepts, and not the header's
    // total.
    count = uint32_t(chunkIndex[stream].size());
    return true;
}

bool AviReader::codec(int32_t stream, uint32_t& code)
{
    if (failed())
        return false;
    // For video a four-character code, for other streams the wave format tag, such as 0x55.
    code = stream == videoStream ? videoFormatHeader.biCompression
                                 : uint32_t(audioFormatHeader.wFormatTag);
    return true;
}

bool AviReader::allocSize(int32_t stream, uint32_t& size)
{
    if (failed())
        return false;
    // Starts from the largest indexed chunk, so a buffer of this size is enough for readFrame()
    // even if the header declares less.
    uint64_t largest = 0;
    for (const IndexEntry& e : chunkIndex[stream])
        largest = std::max<uint64_t>(largest, e.size);
    if (stream == videoStream)
        largest = std::max<uint64_t>(largest, videoFormatHeader.biSizeImage);
    else if (stream == 0 || stream == 1)
        largest = std::max<uint64_t>(largest, streamHeaders[size_t(stream)].suggestedBufferSize);
    // A declared size beyond the file's own length cannot be a chunk of it.
    size = uint32_t(std::min(largest, fileLength));
    return true;
}

bool AviReader::videoFormat(BitmapInfoHeader& format)
{
    if (failed())
        return false;
    format = videoFormatHeader;
    return true;
}

bool AviReader::audioFormat(WaveFormatExtensible& format)
{
    if (failed())
        return false;
    // Only the plain fields are copied; the others keep their defaults.
    format = WaveFormatExtensible();
    format.wFormatTag = audioFormatHeader.wFormatTag;
    format.nChannels = audioFormatHeader.nChannels;
    format.nSamplesPerSec = audioFormatHeader.nSamplesPerSec;
    format.nAvgBytesPerSec = audioFormatHeader.nAvgBytesPerSec;
    format.nBlockAlign = audioFormatHeader.nBlockAlign;
    format.wBitsPerSample = audioFormatHeader.wBitsPerSample;
    return true;
}

bool AviReader::streamType(int32_t stream, uint32_t& type)
{
    if (failed())
        return false;
    // 1 stands for the video stream and 2 for any other number.
    type = stream == videoStream ? 1 : 2;
    return true;
}

int32_t AviReader::readFrame(uint32_t frame, int32_t stream, void* buffer)
{
    if (failed())
        return 0;
    const std::vector<IndexEntry>& entries = chunkIndex[stream];
    // Returns 0 for a frame beyond the index. Otherwise up to entry.size bytes go into `buffer`
    // without a check of its room, so the caller has to size it, for instance by allocSize().
    if (frame >= entries.size())
        return 0;
    const IndexEntry& entry = entries[frame];
    // An empty chunk is a valid frame without data: 1 tells it apart from failure, and the buffer
    // is not written.
    if (entry.size == 0)
        return 1;

    // OpenDML offsets point at the data itself; idx1 offsets point at the chunk's header,
    // counted from the file's start or from "movi". The header's size is compared as well as
    // its id, so that regularly spaced chunks cannot be taken for one another.
    uint8_t header[8];
    // On a match the file stands just behind the 8-byte header, which is where readData() has to
    // start.
    const auto headerAt = [&](uint64_t pos) {
        inputFile.clear();
        inputFile.seekg(std::streamoff(pos));
        return readBytes(header, sizeof header) && get32(header) == entry.chunkId &&
               get32(header + 4) == entry.size;
    };
    if (offsetsPointAtData) {
        inputFile.clear();
        inputFile.seekg(std::streamoff(entry.offset));
        return readData(buffer, entry.size);
    }
    // Offsets from the file's start are tried first, until a frame has been found by counting from
    // "movi"; that finding is kept for later frames.
    if (!offsetsFromMovi && headerAt(entry.offset))
        return readData(buffer, entry.size);
    if (!moviPositions.empty()) {
        // With "movi" at 2048 and an offset of 4, the header is expected at 2052 and the data at
        // 2060.
        offsetsFromMovi = headerAt(moviPositions.front() + entry.offset);
        if (offsetsFromMovi)
            return readData(buffer, entry.size);
    }
    // When neither place shows the expected header, the offset is taken as that of the data
    // itself.
    inputFile.clear();
    inputFile.seekg(std::streamoff(entry.offset));
    return readData(buffer, entry.size);
}

int32_t AviReader::readData(void* buffer, uint32_t size)
{
    inputFile.read(static_cast<char*>(buffer), std::streamsize(size));
    const std::streamsize got = inputFile.gcount();
    // A chunk cut off by the file's end returns the bytes it has; clearing the error bits keeps
    // the next read working.
    inputFile.clear();
    return int32_t(std::max<std::streamsize>(got, 0));
}

} // namespace aviio
