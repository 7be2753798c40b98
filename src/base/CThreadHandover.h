#pragma once
// The order that QThread::wait() gives, stated in a form the thread checker can follow: the
// library's wait synchronises through locks that the checker does not see. The thread calls
// finished() last; whoever waited calls acceptAfterWait(), and from then on everything the
// thread did is ordered before it.
#include <atomic>

class CThreadHandover
{
public:
    void finished();
    void acceptAfterWait() const;

private:
    std::atomic<bool> m_finished{false};
};
