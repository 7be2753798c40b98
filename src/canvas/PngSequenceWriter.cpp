#include "canvas/PngSequenceWriter.h"

#include "base/CAtomicFile.h"
#include "base/CSignalStack.h"

#include <QBuffer>

#include <algorithm>

PngSequenceWriter::PngSequenceWriter(int threads) : m_pending(std::max(1, threads))
{
    for (int i = 0; i < m_pending; ++i)
        m_workers.emplace_back([this] { work(); });
}

PngSequenceWriter::~PngSequenceWriter()
{
    (void)finish();
}

int PngSequenceWriter::defaultThreadCount()
{
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

bool PngSequenceWriter::add(const QImage& image, const QString& path)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] {
        return int(m_queue.size()) + m_busy < m_pending || !m_failedPath.isEmpty();
    });
    if (!m_failedPath.isEmpty())
        return false;
    m_queue.push_back({m_added++, image, path});
    m_changed.notify_all();
    return true;
}

QString PngSequenceWriter::finish()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finishing = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failedPath;
}

bool PngSequenceWriter::failed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_failedPath.isEmpty();
}

void PngSequenceWriter::work()
{
    const CSignalStack signalStack;
    for (;;) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_finishing; });
        if (m_queue.empty())
            return;
        const Frame frame = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_busy;
        lock.unlock();

        QByteArray png;
        QBuffer buffer(&png);
        const bool encoded =
            buffer.open(QIODevice::WriteOnly) && frame.image.save(&buffer, "PNG", -1);
        buffer.close();
        const bool written = writeInTurn(frame, png, encoded);

        lock.lock();
        if (!written && m_failedPath.isEmpty())
            m_failedPath = frame.path;
        --m_busy;
        ++m_nextToWrite;
        m_changed.notify_all();
    }
}

// Files go to disk in frame order; after a failure the later ones are dropped unwritten.
bool PngSequenceWriter::writeInTurn(const Frame& frame, const QByteArray& png, bool encoded)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_nextToWrite == frame.index; });
    if (!m_failedPath.isEmpty())
        return true; // not this file's failure, and not to be written
    lock.unlock();
    return encoded && CAtomicFile::write(frame.path, png);
}
