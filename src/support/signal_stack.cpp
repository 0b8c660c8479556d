/*
 * Gives a thread a second stack for its signal handlers, held by a thread-local object: the first
 * call on a thread maps and registers it, later calls there change nothing, and the thread's end
 * unregisters and unmaps it.
 */
#include "support/signal_stack.hpp"

#include <algorithm>
#include <csignal>
#include <sys/mman.h>
#include <unistd.h>

namespace corvanta {

namespace {

class AlternateStack {
public:
    AlternateStack()
    {
        long minimum = sysconf(_SC_MINSIGSTKSZ);
        // sysconf answers -1 when it has no value, which counts as 0 here. A minimum of 20000
        // gives 80000 bytes; one of 2048 stays at the 64 KiB floor.
        m_size = std::max<size_t>(64 * 1024, minimum > 0 ? size_t(minimum) * 4 : 0);
        void* memory = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return;
        stack_t stack{};
        stack.ss_sp = memory;
        stack.ss_size = m_size;
        if (sigaltstack(&stack, nullptr) == 0)
            m_memory = memory;
        else
            munmap(memory, m_size);
    }
    ~AlternateStack()
    {
        if (!m_memory)
            return;
        // The stack is switched off before it is unmapped; otherwise a later signal on this thread
        // could run its handler on memory that is gone.
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(m_memory, m_size);
    }
    AlternateStack(const AlternateStack&) = delete;
    AlternateStack& operator=(const AlternateStack&) = delete;

private:
    void* m_memory = nullptr;
    size_t m_size = 0;
};

}

void use_alternate_signal_stack()
{
    thread_local AlternateStack stack;
}

}
