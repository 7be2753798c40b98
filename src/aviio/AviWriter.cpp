/*
 * Writes an AVI file front to back, then goes back to fill in what was unknown at the start.
 * Streams are declared first; open lays down headers with zero sizes and reserved index space,
 * writeChunk appends data and collects index entries in memory, and close patches counts, headers
 * and indexes. When the running estimate riffSize would reach riffLimit, the current RIFF part is
 * finished and an "AVIX" part begins. The legacy idx1 index covers the first part; with openDML
 * set, streams also get standard indexes, which a super index in the stream's header points to.
 */
#include "aviio/AviWriter.h"

#include <algorithm>
#include <limits>

namespace aviio {

namespace {

constexpr uint32_t kHasIndexInterleaved = 0x110;
// The "odml" type (4), the header of the dmlh chunk (8) and its 248 bytes of data.
constexpr uint32_t kOdmlListSize = 260;
constexpr uint32_t kDmlhSize = 248;

// Euclid's algorithm: 29970 and 1000 leave 970, 30, 10 and then 0, so the result is 10.
uint32_t greatestCommonDivisor(int32_t a, int32_t b)
{
    while (b != 0) {
        const int32_t rest = a % b;
        a = b;
        b = rest;
    }
    return uint32_t(a < 0 ? -a : a);
}

uint16_t bitsPerPixel(uint32_t fourcc)
{
    if (fourcc == fourCC("NV12"))
        return 12;
    if (fourcc == fourCC("YVYU") || fourcc == fourCC("YUY2") || fourcc == fourCC("UYVY"))
        return 16;
    return 24;
}

// The digits can be ORed over the zeros of "ix00" because '0' is 0x30 and each digit only adds low
// bits; stream 1 gives "ix01". Two digits are all the id has room for, so numbers above 99 become
// 99.
uint32_t standardIndexFcc(uint8_t stream)
{
    const int number = std::min<int>(stream, 99);
    return fourCC("ix00") | (uint32_t('0' + number / 10) << 16) |
           (uint32_t('0' + number % 10) << 24);
}

// Leaves entriesInUse and cb at zero; writeStandardIndexes sets them once the entries are known.
// An entry is two 32-bit words, offset and size.
IndexHeader newStandardIndex(uint8_t stream, uint32_t chunkId, uint64_t base)
{
    IndexHeader h;
    h.fcc = standardIndexFcc(stream);
    h.longsPerEntry = 2;
    h.indexSubType = 0;
    h.indexType = IndexHeader::kIndexOfChunks;
    h.chunkId = chunkId;
    h.baseOffset = base;
    return h;
}

} // namespace

AviWriter::AviWriter()
{
    resetHeader();
}

// Closing here fills in the sizes and indexes of a file still open; the result can only be
// dropped, so callers who need it must call close themselves.
AviWriter::~AviWriter()
{
    if (_f.is_open())
        (void)close();
}

// Also run at the end of close. Declared streams and their headers survive it, but the main header
// and both formats do not, so declare the streams again before opening another file.
void AviWriter::resetHeader()
{
    mainHeader = MainHeader();
    mainHeader.flags = kHasIndexInterleaved;
    videoFormat = BitmapInfoHeader();
    videoFormat.biSize = BitmapInfoHeader::kSize;
    videoFormat.biPlanes = 1;
    videoFormat.biBitCount = 24;
    audioFormat = WaveFormatExtensible();
    audioFormat.subFormat = WaveFormatExtensible::pcmSubFormat();
}

void AviWriter::setRiffLimits(uint64_t firstPart, uint64_t laterParts)
{
    firstRiffLimit = firstPart;
    laterRiffLimit = laterParts;
    // With a file open the new limit applies at once, picked by whether the first part is still
    // being written.
    if (riffPartCount == 0)
        riffLimit = firstPart;
    else
        riffLimit = laterParts;
}

bool AviWriter::setVideoProps(uint8_t stream, int32_t width, int32_t height, uint32_t fourcc,
                              uint32_t frameBufferSize, double fps, bool resetHeader)
{
    // A rate the header cannot hold (zero, negative, not a number, absurdly high) counts as 0.
    if (!(fps > 0.0 && fps < 1000000.0))
        fps = 0.0;
    // Rounded to the nearest microsecond: 25 fps gives 40000, 29.97 fps gives 33367.
    mainHeader.microSecPerFrame = fps > 0.0 ? uint32_t(int32_t(1000000.0 / fps + 0.5)) : 0;

    StreamHeader& h = streamHeaders[stream];
    // Without the reset, the header keeps the length counted so far, which matters when the stream
    // is declared again while a file is open.
    if (resetHeader)
        h = StreamHeader();
    h.fccType = fourCC("vids");
    h.fccHandler = fourcc;
    h.quality = 0xFFFFFFFFu;
    h.suggestedBufferSize = frameBufferSize;
    h.left = 0;
    h.top = 0;
    h.right = int16_t(width);
    h.bottom = int16_t(height);

    // The rate is kept to a thousandth of a frame and then reduced: 29.97 becomes 29970/1000 and,
    // divided by 10, rate 2997 and scale 100. The bound on fps above keeps the product within 32
    // bits.
    const int32_t numerator = int32_t(fps * 1000 + 0.5);
    const int32_t denominator = 1000;
    if (numerator != 0) {
        const uint32_t g = greatestCommonDivisor(numerator, denominator);
        h.rate = uint32_t(numerator) / g;
        h.scale = uint32_t(denominator) / g;
    } else {
        // A rate of 0 ends up here, and the scale of 1 keeps the fraction's denominator valid.
        // updateAudioLength tests for the zero rate.
        h.scale = 1;
        h.rate = uint32_t(int32_t(fps + 0.5));
    }

    streamTypes[stream] = Video;
    mainHeader.suggestedBufferSize = frameBufferSize;
    mainHeader.width = uint32_t(width);
    mainHeader.height = uint32_t(height);
    mainHeader.maxBytesPerSec = uint32_t(int32_t(fps + 0.5)) * frameBufferSize;
    mainHeader.streams = uint32_t(streamTypes.size());

    videoFormat.biWidth = width;
    videoFormat.biHeight = height;
    videoFormat.biCompression = fourcc;
    videoFormat.biSizeImage = frameBufferSize;
    videoFormat.biBitCount = bitsPerPixel(fourcc);
    // There is one videoFormat and one videoStream, so the video stream declared last supplies the
    // format, the frame totals and the duration used for audio.
    videoStream = stream;
    return true;
}

bool AviWriter::setAudioProps(uint8_t stream, int16_t format, int8_t channels, uint32_t sampleRate,
                              uint32_t bytesPerSecond, uint16_t bitsPerSample)
{
    audioFormat.wFormatTag = uint16_t(format);
    audioFormat.nChannels = uint16_t(channels);
    audioFormat.nSamplesPerSec = sampleRate;
    audioFormat.nAvgBytesPerSec = bytesPerSecond;
    audioFormat.wBitsPerSample = bitsPerSample;
    // Bytes of one sample frame across the channels: 2 channels of 16 bits give 4.
    audioFormat.nBlockAlign = uint16_t(channels * bitsPerSample / 8);
    audioFormat.cbSize = 0;
    audioFormat.wValidBitsPerSample = bitsPerSample;
    // Sets one low bit per channel: 2 channels give 0x3, 6 give 0x3F. The outer cases avoid
    // shifting a 32-bit value by a negative amount or by 32 and more, which is undefined.
    audioFormat.dwChannelMask = channels <= 0    ? 0u
                                : channels >= 32 ? 0xFFFFFFFFu
                                                 : (1u << channels) - 1;

    StreamHeader& h = streamHeaders[stream];
    h = StreamHeader();
    h.fccType = fourCC("auds");
    h.scale = 1;
    h.rate = sampleRate;
    // A provisional value based on the frame count set so far; close replaces it when there is a
    // video stream with a known rate.
    h.length = uint32_t(uint64_t(uint32_t(channels)) * sampleRate * (frameCount / 2));
    h.suggestedBufferSize = bytesPerSecond * uint32_t(channels);
    h.sampleSize = audioFormat.nBlockAlign;

    streamTypes[stream] = Audio;
    mainHeader.streams = uint32_t(streamTypes.size());
    // The stream was video until now, so no stream is left to count frames or time audio by.
    if (videoStream == stream)
        videoStream = -1;
    return true;
}

// The stream number is ignored: writeChunk holds the count against the chunks of all streams
// together.
bool AviWriter::setFrameCount(uint8_t, uint32_t count)
{
    frameCount = count;
    return true;
}

bool AviWriter::setOpenDML(bool on)
{
    openDML = on;
    return true;
}

// The first character sits in the low byte, so the little-endian write yields "00dc" for video
// stream 0 and "01wb" for audio stream 1.
uint32_t AviWriter::chunkId(uint8_t stream) const
{
    const int number = std::min<int>(stream, 99);
    const auto type = streamTypes.find(stream);
    const bool video = type != streamTypes.end() && type->second == Video;
    return uint32_t('0' + number / 10) | (uint32_t('0' + number % 10) << 8) |
           (video ? (uint32_t('d') << 16 | uint32_t('c') << 24)
                  : (uint32_t('w') << 16 | uint32_t('b') << 24));
}

// Readers number streams by the order of their header lists, while chunk ids carry the number
// itself, so a gap would make the two disagree. Streams 0 and 1 pass; 0 and 2 fail.
bool AviWriter::streamsNumberedFromZero() const
{
    uint32_t expected = 0;
    for (const auto& [stream, type] : streamTypes) {
        if (stream != expected)
            return false;
        ++expected;
    }
    return true;
}

void AviWriter::write(const void* data, size_t size)
{
    _f.write(static_cast<const char*>(data), std::streamsize(size));
}

void AviWriter::write32(uint32_t value)
{
    Bytes bytes;
    put32(bytes, value);
    write(bytes);
}

uint64_t AviWriter::position()
{
    const auto pos = _f.tellp();
    return pos < 0 ? 0 : uint64_t(pos);
}

// Overwrites bytes already in the file and returns to the end, where the next sequential write
// must go.
void AviWriter::patch(uint64_t pos, const Bytes& bytes)
{
    _f.seekp(std::streamoff(pos));
    write(bytes);
    _f.seekp(0, std::ios::end);
}

// A RIFF size leaves out its own field and what precedes it: a field at 4 in a file of 100 bytes
// gets 92. The chunk must still be the last thing in the file when this runs.
void AviWriter::patchSizeToEnd(uint64_t sizePos)
{
    _f.seekp(0, std::ios::end);
    Bytes size;
    put32(size, uint32_t(position() - sizePos - 4));
    patch(sizePos, size);
}

bool AviWriter::open(const std::string& path)
{
    if (_f.is_open()) {
        log("open: the file is already open");
        return false;
    }
    // Only OpenDML files may leave the frame count at zero; they get a default below.
    if (streamTypes.empty() || (!openDML && frameCount == 0) || !streamsNumberedFromZero()) {
        log("open: invalid stream configuration");
        return false;
    }
    _f.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!_f.is_open() || !_f.good()) {
        log("open: cannot create " + path);
        _f.close();
        return false;
    }

    // Drops what the previous file left behind; the stream declarations stay.
    oldIndex.clear();
    superIndexPos.clear();
    superIndexHeader.clear();
    stdIndexHeaders.clear();
    stdIndexEntries.clear();
    stdIndexParts.clear();
    riffPartCount = 0;
    riffLimit = firstRiffLimit;
    videoFramesWritten = 0;
    mainHeader.totalFrames = 0;
    // writeChunk counts video lengths up from zero for each file.
    for (auto& [stream, header] : streamHeaders)
        if (streamTypes[stream] == Video)
            header.length = 0;

    if (openDML && frameCount == 0)
        frameCount = kDefaultFrameCount;
    // Room for one standard index per 2044 chunks, and never fewer than 128 indexes.
    superIndexSlots = std::max((frameCount + 2043) / 2044, kMinSuperIndexEntries);

    writeFourCC(fourCC("RIFF"));
    riffSizePos = position();
    write32(0);
    writeFourCC(fourCC("AVI "));
    writeFourCC(fourCC("LIST"));
    const uint64_t hdrlSizePos = position();
    write32(0);
    writeFourCC(fourCC("hdrl"));
    // Marks the chunk id, not the data, because close rewrites the whole chunk. dmlhPos below
    // marks the data instead.
    avihPos = position();
    writeFourCC(fourCC("avih"));
    write32(MainHeader::kSize);
    write(mainHeader.toBytes());

    for (const auto& entry : streamTypes)
        writeStreamList(entry.first);

    if (openDML) {
        writeFourCC(fourCC("LIST"));
        write32(kOdmlListSize);
        writeFourCC(fourCC("odml"));
        writeFourCC(fourCC("dmlh"));
        write32(kDmlhSize);
        dmlhPos = position();
        write(Bytes(kDmlhSize, 0));
    }
    // Must come before the movi list starts, since the size is measured to the end of the file.
    patchSizeToEnd(hdrlSizePos);

    writeFourCC(fourCC("LIST"));
    moviSizePos = position();
    write32(0);
    // The offsets in idx1 count from the "movi" type itself, so the first chunk has offset 4.
    moviPos = position();
    writeFourCC(fourCC("movi"));
    riffSize = position() + 16;
    chunkCount = 0;
    stdIndexBase = 0;
    if (!_f.good()) {
        log("open: writing the headers failed");
        return false;
    }
    return true;
}

void AviWriter::writeStreamList(uint8_t stream)
{
    writeFourCC(fourCC("LIST"));
    const uint64_t listSizePos = position();
    write32(0);
    writeFourCC(fourCC("strl"));
    streamHeaderPos[stream] = position();
    writeFourCC(fourCC("strh"));
    write32(StreamHeader::kSize);
    write(streamHeaders[stream].toBytes());
    writeFourCC(fourCC("strf"));
    // Both formats are 40 bytes long, so one size serves video and audio.
    write32(BitmapInfoHeader::kSize);
    streamFormatPos[stream] = position();
    if (streamTypes[stream] == Video) {
        write(videoFormat.toBytes());
    } else {
        WaveFormatExtensible format = audioFormat;
        // The extensible format has 40 - 18 = 22 bytes after the plain one. Only the copy is
        // changed; the member keeps 0.
        format.cbSize = 22;
        write(format.toBytes());
    }
    if (openDML) {
        IndexHeader super;
        super.fcc = fourCC("indx");
        // cb leaves out the fcc and cb fields: with 128 slots it is 32 + 2048 - 8 = 2072.
        super.cb = IndexHeader::kSize + superIndexSlots * SuperIndexEntry::kSize - 8;
        super.longsPerEntry = 4;
        super.indexSubType = 0;
        super.indexType = IndexHeader::kIndexOfIndexes;
        super.entriesInUse = 1;
        super.chunkId = chunkId(stream);
        superIndexHeader[stream] = super;
        superIndexPos[stream] = position();
        // Reserves the full super index as zeros. It cannot grow later because other data follows
        // it, so the number of slots is fixed from here on.
        write(Bytes(super.cb + 8, 0));
    }
    patchSizeToEnd(listSizePos);
    if (openDML) {
        // Headers, entries and part numbers run in parallel, one element per standard index;
        // indexing the map with 0 creates the empty entry list. The base of 0 makes offsets in the
        // first index count from the start of the file.
        stdIndexHeaders[stream].push_back(newStandardIndex(stream, chunkId(stream), 0));
        stdIndexEntries[stream][0];
        stdIndexParts[stream].push_back(0);
    }
}

bool AviWriter::writeChunk(uint8_t stream, const void* data, uint32_t size)
{
    if (!_f.is_open() || !_f.good()) {
        log("writeChunk: the file is not open");
        return false;
    }
    if (chunkCount >= frameCount) {
        log("writeChunk: the file is full");
        return false;
    }
    // A stream configured after open has no index of its own to write into.
    const auto headers = stdIndexHeaders.find(stream);
    if (streamTypes.find(stream) == streamTypes.end() ||
        (openDML && (headers == stdIndexHeaders.end() || headers->second.empty()))) {
        log("writeChunk: stream not configured");
        return false;
    }
    const uint32_t id = chunkId(stream);
    // Chunk data is padded to an even length: 101 bytes take up 102.
    const uint64_t paddedSize = uint64_t(size) + (size & 1);
    const bool newPart = riffSize + paddedSize + 8 >= riffLimit;

    // Decide on a new standard index before anything is written, so that a refusal leaves the
    // file as it was.
    bool newIndex = false;
    if (openDML) {
        const std::vector<StdIndexEntry>& entries =
            stdIndexEntries[stream][stdIndexHeaders[stream].size() - 1];
        const uint64_t base = stdIndexHeaders[stream].back().baseOffset;
        const uint64_t dataEnd = position() + 8 + paddedSize;
        // An index still without entries is reused. Otherwise a new one is due when the current
        // one is full, when the part changes now or was changed by another stream's chunk, or when
        // the distance from the base would exceed the span allowed for 32-bit offsets.
        newIndex = !entries.empty() && (entries.size() >= kMaxStdIndexEntries || newPart ||
                                        stdIndexParts[stream].back() != riffPartCount ||
                                        dataEnd - base > indexSpanLimit);
        if (newIndex && stdIndexHeaders[stream].size() >= superIndexSlots) {
            log("writeChunk: the super index is full");
            return false;
        }
    }

    if (newPart) {
        // Resets riffSize, so this chunk is added afterwards. It also writes headers, which is why
        // the index code below asks for the position anew.
        startNewPart();
        riffSize += paddedSize + 8;
    } else if (riffPartCount == 0) {
        // In the first part each chunk costs its 8-byte header plus a 16-byte idx1 entry; later
        // parts have no idx1.
        riffSize += paddedSize + 24;
        oldIndex.push_back({id, OldIndexEntry::kKeyFrame, uint32_t(position() - moviPos), size});
    } else {
        riffSize += paddedSize + 8;
    }

    if (openDML) {
        const uint64_t pos = position();
        std::vector<IndexHeader>& headers = stdIndexHeaders[stream];
        if (newIndex) {
            headers.push_back(newStandardIndex(stream, id, pos));
            stdIndexEntries[stream][headers.size() - 1];
            stdIndexParts[stream].push_back(riffPartCount);
            superIndexHeader[stream].entriesInUse = uint32_t(headers.size());
        } else if (stdIndexEntries[stream][headers.size() - 1].empty() && riffPartCount > 0) {
            // A stream's first chunk in a later part: its unused index starts here.
            headers.back().baseOffset = pos;
            stdIndexParts[stream].back() = riffPartCount;
        }
        // Entries point at the data, 8 bytes past the chunk header, so the first entry of a new
        // index has offset 8. A set top bit in the size would mark a frame that is not a key
        // frame, so it is cleared.
        stdIndexBase = headers.back().baseOffset;
        stdIndexEntries[stream][headers.size() - 1].push_back(
            {uint32_t(pos + 8 - stdIndexBase), size & ~StdIndexEntry::kNotKeyFrame});
    }

    writeChunkHeaderAndData(id, data, size);
    if (!_f.good()) {
        log("writeChunk: write failed");
        return false;
    }

    if (int32_t(stream) == videoStream) {
        ++videoFramesWritten;
        // The main header counts the frames of the first part alone; videoFramesWritten covers all
        // parts and goes into dmlh.
        if (riffPartCount == 0)
            ++mainHeader.totalFrames;
    }
    ++streamHeaders[stream].length;
    ++chunkCount;
    return true;
}

// The size field does not count the pad byte: 5 bytes of data occupy 8 + 5 + 1 = 14 in the file.
void AviWriter::writeChunkHeaderAndData(uint32_t id, const void* data, uint32_t size)
{
    write32(id);
    write32(size);
    if (size > 0)
        write(data, size);
    if (size & 1)
        write("", 1);
}

// `data` must hold as many bytes as the buffer size last given to setVideoProps.
bool AviWriter::writeFrame(uint8_t stream, const void* data)
{
    return writeChunk(stream, data, videoFormat.biSizeImage);
}

void AviWriter::startNewPart()
{
    // The old part must be finished before the new header is written, as its sizes run to the end
    // of the file. writeOldIndex patches both sizes itself.
    if (riffPartCount == 0) {
        writeOldIndex();
        riffLimit = laterRiffLimit;
    } else {
        patchSizeToEnd(moviSizePos);
        patchSizeToEnd(riffSizePos);
    }
    log(formatMessage("#%u: RIFFSize = %u", chunkCount, uint32_t(riffSize)).substr(0, 31));
    ++riffPartCount;
    // Six 4-byte fields: RIFF, its size, AVIX, LIST, its size and movi.
    riffSize = 24;
    writeFourCC(fourCC("RIFF"));
    riffSizePos = position();
    write32(0);
    writeFourCC(fourCC("AVIX"));
    writeFourCC(fourCC("LIST"));
    moviSizePos = position();
    write32(0);
    writeFourCC(fourCC("movi"));
}

void AviWriter::writeOldIndex()
{
    // The movi size is fixed before idx1 is appended, which keeps the index outside the list; the
    // RIFF size is patched last so that it includes the index.
    patchSizeToEnd(moviSizePos);
    writeFourCC(fourCC("idx1"));
    write32(uint32_t(oldIndex.size() * OldIndexEntry::kSize));
    Bytes entries;
    entries.reserve(oldIndex.size() * OldIndexEntry::kSize);
    for (const OldIndexEntry& e : oldIndex) {
        put32(entries, e.chunkId);
        put32(entries, e.flags);
        put32(entries, e.offset);
        put32(entries, e.length);
    }
    write(entries);
    patchSizeToEnd(riffSizePos);
}

// Appends the indexes at the end of the file and then fills the space reserved for each super
// index. close runs this before patching the last movi size, so the indexes fall inside that list.
void AviWriter::writeStandardIndexes()
{
    for (auto& [stream, headers] : stdIndexHeaders) {
        const bool audio = streamTypes[stream] != Video;
        std::vector<SuperIndexEntry> superEntries;
        for (size_t k = 0; k < headers.size(); ++k) {
            const std::vector<StdIndexEntry>& entries = stdIndexEntries[stream][k];
            if (entries.empty())
                continue;
            IndexHeader header = headers[k];
            header.indexType = IndexHeader::kIndexOfChunks;
            header.entriesInUse = uint32_t(entries.size());
            // The header without fcc and cb is 24 bytes: 100 entries give 824, and the super index
            // entry records the whole chunk, 832.
            header.cb = 24 + 8 * header.entriesInUse;
            SuperIndexEntry super{position(), header.cb + 8, header.entriesInUse};
            if (audio && audioFormat.nBlockAlign > 0) {
                // An audio index lasts as many sample frames as its chunks hold.
                uint64_t frames = 0;
                // With a block of 4 bytes, a chunk of 4096 counts as 1024. Video keeps the number
                // of entries as its duration.
                for (const StdIndexEntry& e : entries)
                    frames += e.size / audioFormat.nBlockAlign;
                super.duration = uint32_t(frames);
            }
            Bytes bytes = header.toBytes();
            bytes.reserve(bytes.size() + entries.size() * StdIndexEntry::kSize);
            for (const StdIndexEntry& e : entries) {
                put32(bytes, e.offset);
                put32(bytes, e.size);
            }
            write(bytes);
            superEntries.push_back(super);
        }
        IndexHeader& super = superIndexHeader[stream];
        super.entriesInUse = uint32_t(superEntries.size());
        Bytes bytes = super.toBytes();
        for (const SuperIndexEntry& e : superEntries) {
            put64(bytes, e.offset);
            put32(bytes, e.size);
            put32(bytes, e.duration);
        }
        // Overwrites only the header and the entries in use; the remaining slots stay zero. The
        // slot check in writeChunk keeps this within the reserved space.
        patch(superIndexPos[stream], bytes);
    }
}

void AviWriter::updateAudioLength(uint8_t stream)
{
    StreamHeader& audio = streamHeaders[stream];
    if (videoStream < 0)
        return;
    const StreamHeader& video = streamHeaders[uint8_t(videoStream)];
    if (video.rate == 0 || audio.scale == 0)
        return;
    // The playing time of the video expressed in audio units: 250 frames at 25/1 with audio at
    // 48000/1 give 250 * 48000 / 25 = 480000. Multiplying first, in 64 bits, keeps the precision.
    const uint64_t blocks =
        uint64_t(video.length) * video.scale * audio.rate / (uint64_t(video.rate) * audio.scale);
    audio.length = uint32_t(blocks);
}

bool AviWriter::close()
{
    // A stream that has failed is closed without patching, so the file keeps its provisional
    // sizes.
    if (!_f.is_open() || !_f.good()) {
        log("close: the file is not open or has failed");
        if (_f.is_open())
            _f.close();
        return false;
    }
    _f.seekp(0, std::ios::end);
    Bytes avih;
    put32(avih, fourCC("avih"));
    put32(avih, MainHeader::kSize);
    Bytes main = mainHeader.toBytes();
    avih.insert(avih.end(), main.begin(), main.end());
    patch(avihPos, avih);

    if (openDML) {
        Bytes total;
        // Only the first 4 bytes of dmlh are filled; the rest stays zero.
        put32(total, videoFramesWritten);
        patch(dmlhPos, total);
        writeStandardIndexes();
    }

    for (auto& [stream, type] : streamTypes) {
        if (type != Video)
            updateAudioLength(stream);
        Bytes strh;
        put32(strh, fourCC("strh"));
        put32(strh, StreamHeader::kSize);
        Bytes header = streamHeaders[stream].toBytes();
        strh.insert(strh.end(), header.begin(), header.end());
        patch(streamHeaderPos[stream], strh);
        // The video format may have been declared again after opening (a larger buffer).
        if (type == Video)
            patch(streamFormatPos[stream], videoFormat.toBytes());
    }

    // With several parts, idx1 was already written when the first one ended, and only the last
    // part's sizes are open.
    if (riffPartCount > 0) {
        patchSizeToEnd(moviSizePos);
        patchSizeToEnd(riffSizePos);
    } else {
        writeOldIndex();
    }

    resetHeader();
    // Closing flushes buffered bytes and can fail by itself, so the state is checked both before
    // and after.
    const bool written = _f.good();
    _f.close();
    if (!written || _f.fail()) {
        log("close: writing the file failed");
        return false;
    }
    return true;
}

} // namespace aviio
