/*
 * Splits each frame into a pool job that encodes the PNG into memory and a commit, returned by
 * that job, that writes the bytes to disk and on failure records path and reason.
 */
#include "canvas/PngSequenceWriter.h"

#include "base/CAtomicFile.h"
#include "base/ImageHelpers.h"

#include <QBuffer>

PngSequenceWriter::PngSequenceWriter(int threads) : m_pool(threads) {}

PngSequenceWriter::~PngSequenceWriter()
{
    (void)finish();
}

bool PngSequenceWriter::add(const QImage& image, const QString& path, bool bottomUp)
{
    return m_pool.submit([this, image, path, bottomUp]() -> OrderedWorkPool::Commit {
        const QImage straight = uprightStraight(image, bottomUp);
        QByteArray png;
        QBuffer buffer(&png);
        const bool encoded = buffer.open(QIODevice::WriteOnly) && straight.save(&buffer, "PNG", -1);
        buffer.close();
        return [this, png, path, encoded] {
            QString reason;
            if (encoded && CAtomicFile::write(path, png, &reason))
                return true;
            // A frame that failed to encode lands here too, with its path set but the reason
            // empty.
            m_failedPath = path;
            m_failureReason = reason;
            return false;
        };
    });
}

QString PngSequenceWriter::finish()
{
    (void)m_pool.finish();
    return m_failedPath;
}

bool PngSequenceWriter::failed() const
{
    return m_pool.failed();
}
