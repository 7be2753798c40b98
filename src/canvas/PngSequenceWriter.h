#pragma once
// Encodes the frames of a PNG sequence on a few threads while the next frames render, and
// writes the files strictly in frame order: once a file fails no later one is written, as if
// every frame had been encoded and written in turn. At most `pending` frames wait in memory.

#include <QImage>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class PngSequenceWriter
{
public:
    explicit PngSequenceWriter(int threads = defaultThreadCount());
    ~PngSequenceWriter();
    PngSequenceWriter(const PngSequenceWriter&) = delete;
    PngSequenceWriter& operator=(const PngSequenceWriter&) = delete;

    // Queues one frame's file, waiting while the pool is full. False once a file has failed:
    // the sequence stops there.
    bool add(const QImage& image, const QString& path);
    // Waits until every queued file is written; the path of the file that could not be, or an
    // empty text when all were.
    QString finish();
    bool failed() const;

    static int defaultThreadCount();

private:
    struct Frame
    {
        int index;
        QImage image;
        QString path;
    };

    void work();
    bool writeInTurn(const Frame& frame, const QByteArray& png, bool encoded);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Frame> m_queue;
    int m_pending; // queued and being encoded, at most
    int m_busy = 0;
    int m_added = 0;
    int m_nextToWrite = 0;
    QString m_failedPath;
    bool m_finishing = false;
    std::vector<std::thread> m_workers;
};
