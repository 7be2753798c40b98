/*
 * Registers a heap block as the alternate signal stack of the calling thread. That setting belongs
 * to each thread separately, so arming, checking and disarming affect only the thread that calls
 * them.
 */
#include "base/CSignalStack.h"

#include <signal.h>

CSignalStack::CSignalStack(Arm arm) : m_memory(new char[kBytes])
{
    if (arm == Arm::Now)
        armCurrentThread();
}

CSignalStack::~CSignalStack()
{
    if (!isArmedOnCurrentThread())
        return;
    // Disarmed before m_memory is freed, or the kernel would keep a pointer to released memory.
    stack_t none{};
    none.ss_flags = SS_DISABLE;
    sigaltstack(&none, nullptr);
}

void CSignalStack::armCurrentThread() noexcept
{
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE))
        return;
    stack_t own{};
    own.ss_sp = m_memory.get();
    own.ss_size = kBytes;
    sigaltstack(&own, nullptr);
}

bool CSignalStack::isArmedOnCurrentThread() const noexcept
{
    stack_t current{};
    return sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) &&
           current.ss_sp == m_memory.get();
}
