#include "animation/CVideoExportWriter.h"

#include "animation/VideoFrameConversion.h"
#include "aviio/AviioExports.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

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
    if ((codec != Nv12 && codec != Yvyu && codec != Mjpg) || width == 0 || height == 0 ||
        fps <= 0 || frameCount <= 0) {
        qDebug() << "erro";
        return;
    }
    void* writer = aviwriter_create();

    // Raw frames are stored at an even size; a JPEG keeps the document's own size.
    QSize declared{int(width), int(height)};
    unsigned fourcc = fourCC("MJPG");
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
    if (!aviwriter_open(writer, QFile::encodeName(m_partPath).constData())) {
        qDebug() << "erro";
        aviwriter_destroy(writer);
        std::remove(QFile::encodeName(m_partPath).constData());
        return;
    }
    m_writer = writer;
}

CVideoExportWriter::CVideoExportWriter(const CVideoSinkParams& params)
    : CVideoExportWriter(params.path, params.codec, params.width, params.height, params.fps,
                         params.audioRate, params.audioBits, params.audioChannels,
                         params.frameCount, params.quality)
{}

CVideoExportWriter::~CVideoExportWriter()
{
    if (m_writer)
        (void)close();
}

void CVideoExportWriter::setPageColor(const QColor& color)
{
    m_pageColor = color;
    m_pageColor.setAlpha(255);
}

int CVideoExportWriter::audioChunkSizeAfterFrame(int frame) const
{
    if (m_audioRate <= 0 || frame < 0)
        return 0;
    const auto samplesBefore = [this](long long n) {
        return (long long)std::floor(double(n) * m_audioRate / double(m_fps));
    };
    return int((samplesBefore(frame + 1) - samplesBefore(frame)) * m_audioBlockAlign);
}

int CVideoExportWriter::audioChunkSize() const
{
    return audioChunkSizeAfterFrame(std::max(m_framesWritten - 1, 0));
}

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

bool CVideoExportWriter::writeJpeg(const QImage& frame)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!frame.save(&buffer, "jpg", m_quality))
        return false;
    if (jpeg.size() > m_frameBufferSize) {
        m_frameBufferSize = jpeg.size() + 100;
        (void)aviwriter_set_video_props(m_writer, kVideoStream, m_frameSize.width(),
                                        m_frameSize.height(), fourCC("MJPG"),
                                        unsigned(m_frameBufferSize), double(m_fps), false);
    }
    jpeg.append(QByteArray(m_frameBufferSize - jpeg.size(), '\0'));
    return aviwriter_write_frame(m_writer, kVideoStream, jpeg.data());
}

bool CVideoExportWriter::writeFrame(const QImage& image)
{
    if (!m_writer || image.isNull())
        return false;
    // Odd raw sizes were declared even: the frame keeps the document's size and the
    // conversion repeats its last column and row.
    const QImage frame = opaqueFrame(image);
    bool written = false;
    if (m_codec == Mjpg) {
        written = writeJpeg(frame);
    } else {
        QByteArray data = m_codec == Nv12 ? imageToNv12(frame) : imageToYvyu(frame);
        written = data.size() == m_frameBufferSize &&
                  aviwriter_write_frame(m_writer, kVideoStream, data.data());
    }
    if (written)
        ++m_framesWritten;
    return written;
}

bool CVideoExportWriter::writeAudioChunk(const char* data, int size)
{
    if (!m_writer || m_audioRate <= 0 || size < 0)
        return false;
    return aviwriter_write_chunk(m_writer, kAudioStream, const_cast<char*>(data), unsigned(size));
}

bool CVideoExportWriter::close()
{
    if (!m_writer)
        return false;
    const bool closed = aviwriter_close(m_writer);
    aviwriter_destroy(m_writer);
    m_writer = nullptr;
    const QByteArray part = QFile::encodeName(m_partPath);
    // rename() replaces the target in one step; it fails only where the part could not be kept.
    if (closed && std::rename(part.constData(), QFile::encodeName(m_path).constData()) == 0)
        return true;
    std::remove(part.constData());
    return false;
}
