#pragma once
// Runs jobs on a few threads while their results are committed strictly in the order the jobs
// were given: encoders of an export work ahead of the file they write, and the file still
// comes out as if every frame had been encoded and written in turn. At most `pending` jobs are
// outstanding (queued, running, or done and waiting for their turn); once a commit fails no
// later one runs.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class OrderedWorkPool
{
public:
    // The step that commits a job's result: runs in turn, one at a time; false when it failed.
    using Commit = std::function<bool()>;
    // A job's work, on a worker thread; it gives back its commit step (which may be empty).
    using Job = std::function<Commit()>;

    explicit OrderedWorkPool(int threads = defaultThreadCount());
    ~OrderedWorkPool();
    OrderedWorkPool(const OrderedWorkPool&) = delete;
    OrderedWorkPool& operator=(const OrderedWorkPool&) = delete;

    // Queues a job, waiting while the pool is full. False once a commit has failed.
    bool submit(Job job);
    // Queues a result that needs no work: its commit runs in its turn.
    bool submitDone(Commit commit);
    // Waits until every job has committed (or been dropped after a failure); the position of the
    // job whose commit failed, in the order given, or -1 when none did.
    int finish();
    bool failed() const;

    // One thread less than the cores, at most three: the main thread renders meanwhile.
    static int defaultThreadCount();

private:
    struct Queued
    {
        int index;
        Job job;
    };

    bool waitForRoom(std::unique_lock<std::mutex>& lock);
    void work();
    void commitReady();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Queued> m_queue;
    std::map<int, Commit> m_ready; // done, by position, waiting for their turn
    int m_pending;
    int m_added = 0;
    int m_committed = 0;
    int m_failedIndex = -1;
    bool m_committing = false;
    bool m_finishing = false;
    std::vector<std::thread> m_workers;
};
