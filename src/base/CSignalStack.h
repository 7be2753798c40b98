// A stack of its own for the fatal-signal handler of one thread, so that a fault on that thread,
// a stack overflow included, still ends in a crash log. The main thread gets one from the crash
// handler; every thread the program starts holds one for as long as it runs.
#pragma once

#include <cstddef>
#include <memory>

class CSignalStack
{
public:
    enum class Arm
    {
        Now,  // on the constructing thread: the usual way, as the first line of a thread's run()
        Later // by armCurrentThread() on the thread it is meant for
    };

    // Room for the handler's text buffers, the unwinder and the kernel's signal frame.
    static constexpr std::size_t kBytes = 128 * 1024;

    explicit CSignalStack(Arm arm = Arm::Now);
    CSignalStack(const CSignalStack&) = delete;
    CSignalStack& operator=(const CSignalStack&) = delete;
    // Takes the stack back from the destroying thread if it uses it. A thread that armed it must
    // have ended, or be the destroying one.
    ~CSignalStack();

    // Makes this the calling thread's signal stack unless the thread already has one. Only
    // system calls: safe on a real-time thread, and cheap enough to repeat on every callback.
    void armCurrentThread() noexcept;
    // True when the calling thread's signal stack is this one.
    bool isArmedOnCurrentThread() const noexcept;

private:
    std::unique_ptr<char[]> m_memory;
};
