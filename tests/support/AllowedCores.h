// Runs a stretch of a test with the process allowed onto fewer processors, as taskset or a
// container's cpuset would start it.
#pragma once

#include <sched.h>

#include <algorithm>

namespace jorv::test {

// Restricts the calling process to the first `cores` processors it may use now (fewer when it
// may use fewer) and gives the old mask back on destruction. Threads started meanwhile keep the
// narrow mask; the ones the test starts are joined by then.
class AllowedCores {
public:
    explicit AllowedCores(int cores)
    {
        CPU_ZERO(&m_before);
        ::sched_getaffinity(0, sizeof(m_before), &m_before);
        cpu_set_t narrow;
        CPU_ZERO(&narrow);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
            if (CPU_ISSET(cpu, &m_before)) {
                CPU_SET(cpu, &narrow);
                ++taken;
            }
        }
        m_count = taken;
        ::sched_setaffinity(0, sizeof(narrow), &narrow);
    }
    ~AllowedCores() { ::sched_setaffinity(0, sizeof(m_before), &m_before); }
    AllowedCores(const AllowedCores&) = delete;
    AllowedCores& operator=(const AllowedCores&) = delete;

    // The processors now allowed.
    int count() const { return m_count; }

    // The processors the process may use now: the widest restriction a test can ask for.
    static int available()
    {
        cpu_set_t set;
        CPU_ZERO(&set);
        return ::sched_getaffinity(0, sizeof(set), &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;
    }

private:
    cpu_set_t m_before;
    int m_count = 0;
};

} // namespace jorv::test
