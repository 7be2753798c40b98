#pragma once
// Writes rendered animation frames (MJPG, NV12 or YVYU) and blocks of PCM sound into an AVI
// file through the AVI library's exported functions. Frames are made opaque and encoded on a
// few threads while the caller renders the next ones; every chunk still reaches the file in the
// order it was given, so the file is the one a writer doing everything in turn would make.
#include "base/OrderedWorkPool.h"
#include "canvas/ICanvasHost.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>

class CVideoExportWriter : public IVideoFrameSink
{
public:
    enum Codec
    {
        Nv12 = 0,
        Yvyu = 1,
        Mjpg = 2
    };

    // Configures and opens the file; isOpen() tells whether that worked. The frames go to
    // "PATH.part" until close() puts the finished file in place of any file at the path. An audio
    // sample rate of 0 writes no sound stream.
    CVideoExportWriter(const QString& path, int codec, unsigned width, unsigned height, float fps,
                       int audioSampleRate, int audioBits, int audioChannels, int frameCount,
                       int quality);
    explicit CVideoExportWriter(const CVideoSinkParams& params);
    CVideoExportWriter(const CVideoExportWriter&) = delete;
    CVideoExportWriter& operator=(const CVideoExportWriter&) = delete;
    ~CVideoExportWriter() override;

    // Transparent parts of a frame show this colour, made opaque (white by default).
    void setPageColor(const QColor& color);

    bool isOpen() const override { return m_writer != nullptr; }
    // Hands the frame (straight or premultiplied alpha, upright or bottom row first) to the
    // encoders. False when the file takes no more frames or an earlier chunk could not be written.
    [[nodiscard]] bool writeFrame(const QImage& image, bool bottomUp = false) override;
    int framesHeld() const override;
    // Bytes of sound that belong after the frame written last (after frame 0 before any).
    int audioChunkSize() const override;
    // Whole sample frames from floor(n x rate / fps) up to floor((n + 1) x rate / fps), in bytes.
    int audioChunkSizeAfterFrame(int frame) const;
    [[nodiscard]] bool writeAudioChunk(const char* data, int size) override;
    // Waits for every chunk, then finishes the file; false when any chunk or the file failed.
    [[nodiscard]] bool close() override;
    QString failureReason() const override { return m_failureReason; }

    int frameBufferSize() const { return m_frameBufferSize; }

private:
    QImage opaqueFrame(const QImage& image) const;
    // On an encoder: the frame's chunk data, and whether it could be made.
    QByteArray encodeFrame(const QImage& image, bool bottomUp, bool* encoded) const;
    // In turn: the frame's chunk into the file.
    [[nodiscard]] bool writeEncodedFrame(QByteArray& data);
    [[nodiscard]] bool takesAnotherChunk();
    // Keeps what the system said of the failed call (errno), unless a reason is kept already.
    void noteSystemReason();

    int m_quality = 100;
    unsigned m_width = 0;
    unsigned m_height = 0;
    QSize m_frameSize; // as declared to the file: raw frames have an even size
    float m_fps = 0;
    int m_codec = Nv12;
    int m_frameBufferSize = 10;
    int m_audioRate = 0;
    int m_audioBlockAlign = 0;
    int m_framesWritten = 0; // handed to the encoders
    int m_chunkLimit = 0;
    int m_chunksGiven = 0;
    QColor m_pageColor = Qt::white;
    QString m_path;
    QString m_partPath;
    QString m_failureReason; // what the system said of the first failed write
    void* m_writer = nullptr;
    std::unique_ptr<OrderedWorkPool> m_encoders; // while the file is open
};
