/*
 * Numbers each submitted job, lets worker threads run them in parallel, and parks the results in a
 * map until their number is next. One mutex guards the counters, queue and map, while jobs and
 * commits run with it released. submit() must not follow finish(), because no worker is left to
 * take the job.
 */
#include "base/OrderedWorkPool.h"

#include "base/CSignalStack.h"

#include <algorithm>

OrderedWorkPool::OrderedWorkPool(int threads) : m_pending(std::max(1, threads))
{
    for (int i = 0; i < m_pending; ++i)
        m_workers.emplace_back([this] { work(); });
}

OrderedWorkPool::~OrderedWorkPool()
{
    (void)finish();
}

int OrderedWorkPool::defaultThreadCount()
{
    // hardware_concurrency() may return 0 when the count is unknown; the clamp still gives one
    // thread.
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

bool OrderedWorkPool::waitForRoom(std::unique_lock<std::mutex>& lock)
{
    // A failure also ends the wait, so a blocked submitter learns of it instead of waiting for
    // room.
    m_changed.wait(lock,
                   [this] { return m_added - m_committed < m_pending || m_failedIndex >= 0; });
    return m_failedIndex < 0;
}

bool OrderedWorkPool::submit(Job job)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!waitForRoom(lock))
        return false;
    m_queue.push_back({m_added++, std::move(job)});
    // One condition variable serves waits for room, for work and for the end, so all waiters are
    // woken to check their own condition.
    m_changed.notify_all();
    return true;
}

bool OrderedWorkPool::submitDone(Commit commit)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!waitForRoom(lock))
            return false;
        m_ready.emplace(m_added++, std::move(commit));
    }
    // Called after the lock's scope ends, since commitReady() takes the same mutex; the commit may
    // therefore run on the submitting thread.
    commitReady();
    return true;
}

int OrderedWorkPool::finish()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Commits skipped after a failure are counted too, so this wait still ends. A second call,
    // such as the destructor's, finds no workers to join and returns the same result.
    m_changed.wait(lock, [this] { return m_committed == m_added; });
    m_finishing = true;
    m_changed.notify_all();
    lock.unlock();
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
    lock.lock();
    return m_failedIndex;
}

bool OrderedWorkPool::failed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failedIndex >= 0;
}

void OrderedWorkPool::work()
{
    const CSignalStack signalStack;
    for (;;) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_finishing; });
        if (m_queue.empty())
            return;
        Queued queued = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        Commit commit = queued.job();
        queued.job = nullptr; // what the job held (a frame's pixels) goes before it counts done
        lock.lock();
        m_ready.emplace(queued.index, std::move(commit));
        lock.unlock();
        commitReady();
    }
}

// Whoever makes the next result ready commits it and every ready one after it; a thread that
// finds another committing leaves its result to that one, which looks again before it stops.
void OrderedWorkPool::commitReady()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The flag keeps commits one at a time although the lock is released while each runs.
    if (m_committing)
        return;
    m_committing = true;
    for (auto next = m_ready.find(m_committed); next != m_ready.end();
         next = m_ready.find(m_committed)) {
        Commit commit = std::move(next->second);
        m_ready.erase(next);
        const bool skipped = m_failedIndex >= 0;
        lock.unlock();
        const bool ok = skipped || !commit || commit();
        // Frees what the commit held before it is counted and a submitter gets its room.
        commit = nullptr;
        lock.lock();
        if (!ok && m_failedIndex < 0)
            m_failedIndex = m_committed;
        // Advanced only after the commit has run: if job 1 is ready before job 0, it stays in the
        // map until this goes from 0 to 1.
        ++m_committed;
        m_changed.notify_all();
    }
    m_committing = false;
}
