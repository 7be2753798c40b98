#include "base/CThreadHandover.h"

void CThreadHandover::finished()
{
    m_finished.store(true, std::memory_order_release);
}

void CThreadHandover::acceptAfterWait() const
{
    // The value is known (the thread has ended); the acquiring load is what matters.
    static_cast<void>(m_finished.load(std::memory_order_acquire));
}
