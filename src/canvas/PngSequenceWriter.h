#pragma once
// Encodes the frames of a PNG sequence on a few threads while the next frames render, and
// writes the files strictly in frame order: once a file fails no later one is written, as if
// every frame had been encoded and written in turn. At most `pending` frames wait in memory.
// A premultiplied frame is stored in straight alpha, as any other.

#include "base/OrderedWorkPool.h"

#include <QImage>
#include <QString>

class PngSequenceWriter
{
public:
    explicit PngSequenceWriter(int threads = defaultThreadCount());
    ~PngSequenceWriter();
    PngSequenceWriter(const PngSequenceWriter&) = delete;
    PngSequenceWriter& operator=(const PngSequenceWriter&) = delete;

    // Queues one frame's file, waiting while the pool is full. False once a file has failed:
    // the sequence stops there. `bottomUp`: the image holds the frame bottom row first.
    bool add(const QImage& image, const QString& path, bool bottomUp = false);
    // Waits until every queued file is written; the path of the file that could not be, or an
    // empty text when all were.
    QString finish();
    // What the system said of the failed file; empty when it said nothing.
    QString failureReason() const { return m_failureReason; }
    bool failed() const;

    static int defaultThreadCount() { return OrderedWorkPool::defaultThreadCount(); }

private:
    OrderedWorkPool m_pool;
    QString m_failedPath; // written by the commits, read once they are all done
    QString m_failureReason;
};
