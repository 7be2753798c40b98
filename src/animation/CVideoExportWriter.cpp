/*
 * Writes an AVI video with optional sound, encoding frames through a work pool and putting the
 * result in place only when it is complete. The constructor declares the streams and opens a part
 * file; writeFrame() and writeAudioChunk() then queue jobs whose commits write to the library, and
 * close() drains the queue and renames the part file over the target. A null m_writer means not
 * open, and writing or closing then returns false. Failures inside queued work show up only in the
 * result of close().
 */
#include "animation/CVideoExportWriter.h"

#include "animation/VideoFrameConversion.h"
#include "aviio/AviioExports.h"
#include "base/ImageHelpers.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QPainter>

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace {

// The first character goes into the lowest byte, so "NV12" becomes 0x3231564E. The uchar casts
// keep a negative char from spreading its sign over the higher bytes.
constexpr unsigned fourCC(const char (&code)[5])
{
    return unsigned(uchar(code[0])) | (unsigned(uchar(code[1])) << 8) |
           (unsigned(uchar(code[2])) << 16) | (unsigned(uchar(code[3])) << 24);
}

constexpr unsigned char kVideoStream = 0;
constexpr unsigned char kAudioStream = 1;

} // namespace

CVideoExportWriter::CVideoExportWriter(const QString& path, int codec, unsigned width,
                                       unsigned height, float fps, int audioSampleRate,
                                       int audioBits, int audioChannels, int frameCount,
                                       int quality)
    : m_quality(quality), m_width(width), m_height(height), m_fps(fps), m_codec(codec),
      m_path(path), m_partPath(path + QStringLiteral(".part"))
{
    // Returning before m_writer is assigned is how refused parameters make the later calls fail.
    if ((codec != Nv12 && codec != Yvyu && codec != Mjpg) || width == 0 || height == 0 ||
        fps <= 0 || frameCount <= 0) {
        qDebug() << "erro";
        return;
    }
    void* writer = aviwriter_create();

    // Raw frames are stored at an even size; a JPEG keeps the document's own size.
    QSize declared{int(width), int(height)};
    unsigned fourcc = fourCC("MJPG");
    // Raw formats have a fixed frame size: 640 by 360 takes 345600 bytes as NV12 and 460800 as
    // YVYU. The size of a JPEG is not known yet, so its buffer size grows in writeEncodedFrame().
    if (codec == Nv12) {
        declared = nv12FrameSize(declared);
        m_frameBufferSize = declared.width() * declared.height() * 3 / 2;
        fourcc = fourCC("NV12");
    } else if (codec == Yvyu) {
        declared = yvyuFrameSize(declared);
        m_frameBufferSize = declared.width() * declared.height() * 2;
        fourcc = fourCC("YVYU");
    }
    m_frameSize = declared;
    (void)aviwriter_set_video_props(writer, kVideoStream, declared.width(), declared.height(),
                                    fourcc, unsigned(m_frameBufferSize), double(fps), true);
    // One video and one sound chunk per frame.
    (void)aviwriter_set_frame_count(writer, kVideoStream, unsigned(frameCount) * 2);

    // Any depth other than 32 is written as 16 bit.
    const int bytesPerSample = audioBits == 32 ? 4 : 2;
    if (audioSampleRate > 0 && audioChannels > 0) {
        m_audioRate = audioSampleRate;
        m_audioBlockAlign = bytesPerSample * audioChannels;
        (void)aviwriter_set_audio_props(
            writer, kAudioStream, 1, static_cast<signed char>(audioChannels),
            unsigned(audioSampleRate), unsigned(bytesPerSample * audioSampleRate * audioChannels),
            static_cast<unsigned short>(bytesPerSample * 8));
    }
    (void)aviwriter_openDML(writer, 1);
    // The video grows in a file beside the target, which takes the target's place only once it
    // is complete: a full disk or a failed export leaves an earlier video as it was.
    errno = 0;
    if (!aviwriter_open(writer, QFile::encodeName(m_partPath).constData())) {
        noteSystemReason();
        aviwriter_destroy(writer);
        std::remove(QFile::encodeName(m_partPath).constData());
        return;
    }
    m_writer = writer;
    // Must equal the count declared to the library above.
    m_chunkLimit = frameCount * 2;
    m_encoders = std::make_unique<OrderedWorkPool>();
}

CVideoExportWriter::CVideoExportWriter(const CVideoSinkParams& params)
    : CVideoExportWriter(params.path, params.codec, params.width, params.height, params.fps,
                         params.audioRate, params.audioBits, params.audioChannels,
                         params.frameCount, params.quality)
{}

// The result of close() is lost here, so a caller who needs to know whether the video was saved
// has to call it himself.
CVideoExportWriter::~CVideoExportWriter()
{
    if (m_writer)
        (void)close();
}

// Set the colour before the first frame: queued jobs read the member when they run. Full alpha
// keeps the background of each frame opaque.
void CVideoExportWriter::setPageColor(const QColor& color)
{
    m_pageColor = color;
    m_pageColor.setAlpha(255);
}

// Takes the difference of two rounded totals, so the rounding never adds up to a drift. At 44100
// Hz and 24 fps a frame lasts 1837.5 samples: frame 0 gets 1837 and frame 1 gets 3675 - 1837 =
// 1838.
int CVideoExportWriter::audioChunkSizeAfterFrame(int frame) const
{
    if (m_audioRate <= 0 || frame < 0)
        return 0;
    const auto samplesBefore = [this](long long n) {
        return (long long)std::floor(double(n) * m_audioRate / double(m_fps));
    };
    return int((samplesBefore(frame + 1) - samplesBefore(frame)) * m_audioBlockAlign);
}

// Refers to the frame queued last, so ask after writeFrame(); before any frame it answers for
// frame 0.
int CVideoExportWriter::audioChunkSize() const
{
    return audioChunkSizeAfterFrame(std::max(m_framesWritten - 1, 0));
}

// Painting over the page colour removes transparency, which the output formats do not carry. An
// image of another size is stretched to the document's.
QImage CVideoExportWriter::opaqueFrame(const QImage& image) const
{
    const QSize size{int(m_width), int(m_height)};
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(m_pageColor);
    QPainter painter(&frame);
    if (image.size() == size)
        painter.drawImage(0, 0, image);
    else
        painter.drawImage(QRect(QPoint(0, 0), size), image);
    return frame;
}

QByteArray CVideoExportWriter::encodeFrame(const QImage& image, bool bottomUp, bool* encoded) const
{
    // Odd raw sizes were declared even: the frame keeps the document's size and the
    // conversion repeats its last column and row.
    const QImage frame = opaqueFrame(uprightStraight(image, bottomUp));
    QByteArray data;
    if (m_codec == Mjpg) {
        QBuffer buffer(&data);
        *encoded = buffer.open(QIODevice::WriteOnly) && frame.save(&buffer, "jpg", m_quality);
    } else {
        data = m_codec == Nv12 ? imageToNv12(frame) : imageToYvyu(frame);
        *encoded = data.size() == m_frameBufferSize;
    }
    return data;
}

// Pads each JPEG with zeros to one common size. A larger one raises that size: with 50000 set, a
// JPEG of 52000 bytes makes it 52100 for itself and the following frames. Encoding jobs read
// m_frameBufferSize for raw formats only, so this change does not disturb them.
bool CVideoExportWriter::writeEncodedFrame(QByteArray& data)
{
    if (m_codec == Mjpg) {
        if (data.size() > m_frameBufferSize) {
            m_frameBufferSize = data.size() + 100;
            (void)aviwriter_set_video_props(m_writer, kVideoStream, m_frameSize.width(),
                                            m_frameSize.height(), fourCC("MJPG"),
                                            unsigned(m_frameBufferSize), double(m_fps), false);
        }
        data.append(QByteArray(m_frameBufferSize - data.size(), '\0'));
    }
    // Cleared first, or an older error could be noted as the reason of this failure.
    errno = 0;
    if (aviwriter_write_frame(m_writer, kVideoStream, data.data()))
        return true;
    noteSystemReason();
    return false;
}

void CVideoExportWriter::noteSystemReason()
{
    // The first failure says why; what follows it is only its consequence.
    if (m_failureReason.isEmpty() && errno != 0)
        m_failureReason = qt_error_string(errno);
}

// The library refuses chunks past the count declared at open; so does this side, at once.
bool CVideoExportWriter::takesAnotherChunk()
{
    // Frames and sound draw on the same count, so 100 frames allow 200 chunks together.
    if (m_chunksGiven >= m_chunkLimit)
        return false;
    ++m_chunksGiven;
    return true;
}

int CVideoExportWriter::framesHeld() const
{
    return OrderedWorkPool::defaultThreadCount();
}

bool CVideoExportWriter::writeFrame(const QImage& image, bool bottomUp)
{
    // The chunk is taken last, so a call refused for another reason uses none up.
    if (!m_writer || image.isNull() || !takesAnotherChunk())
        return false;
    // The job encodes and returns a commit that writes, which keeps the library out of the
    // encoding. The captured QImage shares its pixels; if it wraps a foreign buffer, that buffer
    // must live until the job is done.
    const bool queued = m_encoders->submit([this, image, bottomUp]() -> OrderedWorkPool::Commit {
        bool encoded = false;
        QByteArray data = encodeFrame(image, bottomUp, &encoded);
        return [this, data, encoded]() mutable {
            return encoded && writeEncodedFrame(data);
        };
    });
    if (queued)
        ++m_framesWritten;
    return queued;
}

bool CVideoExportWriter::writeAudioChunk(const char* data, int size)
{
    if (!m_writer || m_audioRate <= 0 || size < 0 || !takesAnotherChunk())
        return false;
    // Sound needs no encoding but passes through the same pool as the frames. QByteArray copies
    // the bytes, so the caller may reuse the buffer at once.
    return m_encoders->submitDone([this, chunk = QByteArray(data, size)]() mutable {
        errno = 0;
        if (aviwriter_write_chunk(m_writer, kAudioStream, chunk.data(), unsigned(chunk.size())))
            return true;
        noteSystemReason();
        return false;
    });
}

bool CVideoExportWriter::close()
{
    if (!m_writer)
        return false;
    // The pool is finished and released before the writer is closed, since its commits use
    // m_writer. A negative result means that no job failed.
    const bool chunksWritten = m_encoders->finish() < 0;
    m_encoders.reset();
    errno = 0;
    const bool fileClosed = aviwriter_close(m_writer);
    if (!fileClosed)
        noteSystemReason();
    const bool closed = fileClosed && chunksWritten;
    aviwriter_destroy(m_writer);
    m_writer = nullptr;
    const QByteArray part = QFile::encodeName(m_partPath);
    // rename() replaces the target in one step; it fails only where the part could not be kept.
    if (closed && std::rename(part.constData(), QFile::encodeName(m_path).constData()) == 0)
        return true;
    if (closed)
        noteSystemReason();
    // Reached after any failure: the part file goes and an earlier video at the target stays.
    std::remove(part.constData());
    return false;
}
