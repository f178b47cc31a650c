// What the targets of files a user can be handed check beyond "no crash": each input is handled
// within a time budget (a reader whose work grows faster than its input then shows as a named
// finding, before libFuzzer's own time-out), and a broken property names itself on the way out.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace jorvfuzz {

inline void requireProperty(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// Checks at its end that the input took at most the budget: far more than any reader needs for
// the largest input a target takes, far less than libFuzzer's time-out.
class TimeBudget {
public:
    explicit TimeBudget(std::chrono::milliseconds budget = std::chrono::seconds(4))
        : m_budget(budget)
    {
    }
    ~TimeBudget()
    {
        requireProperty(std::chrono::steady_clock::now() - m_start <= m_budget,
                        "every input is handled within its time budget");
    }
    TimeBudget(const TimeBudget&) = delete;
    TimeBudget& operator=(const TimeBudget&) = delete;

private:
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    const std::chrono::milliseconds m_budget;
};

} // namespace jorvfuzz
