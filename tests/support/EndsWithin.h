#pragma once

// Runs a call that might block for good (an open of a pipe) or grow without end (a read of
// /dev/zero) in a child process, so that such a fault fails the test within seconds instead of
// stopping the suite: the child is killed once the time is up.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jorv::test {

// Success when `work` returned 0 in a child process within `limit`. The child ends with _exit, so
// it runs no exit handlers of the test process; what the work checks it answers as its number
// (an exception escaping it answers kThrew).
inline constexpr int kThrew = 125;
inline ::testing::AssertionResult endsWithin(std::chrono::milliseconds limit,
                                             const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        int answer = kThrew;
        try {
            answer = work();
        } catch (...) {
        }
        ::_exit(answer);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            break;
        if (ended < 0)
            return ::testing::AssertionFailure() << "the child was lost";
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return ::testing::AssertionFailure()
                << "did not end within " << limit.count() << " ms (it blocked or kept growing)";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFSIGNALED(status))
        return ::testing::AssertionFailure() << "ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == kThrew)
        return ::testing::AssertionFailure() << "let an exception escape";
    if (WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "answered " << WEXITSTATUS(status);
    return ::testing::AssertionSuccess();
}

// Caps the address space of the calling process at what it maps now plus extraBytes, so that a
// reader asking for far more memory than it needs fails at once instead of filling the machine.
// For the child of endsWithin only.
inline bool limitAddressSpace(std::uint64_t extraBytes)
{
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    if (!(statm >> pages))
        return false;
    const std::uint64_t now = pages * std::uint64_t(::sysconf(_SC_PAGESIZE));
    const rlimit limit{rlim_t(now + extraBytes), rlim_t(now + extraBytes)};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

} // namespace jorv::test
