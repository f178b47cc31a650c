// The memory one load may hold at once. Every large buffer a load makes (pixel block, alpha
// channel, 32-bit copy, reader buffers, the bitmap bridge's copy) is taken from one budget of the
// loading thread, so that a header of a few bytes cannot make one load claim gigabytes through
// several buffers that each stay below the per-buffer cap.
#pragma once

#include <cstdint>

namespace picturelib {

// The message of a load the budget refused.
inline constexpr char kLoadBudgetMessage[]
    = "Picture too large: it needs more memory than one load may use";

class PictureLoadBudget {
public:
    // Opens the budget of one load on this thread for the scope's lifetime. A load inside a load
    // (the bridge decoding its picture, a codec decoding an embedded body) shares the outer one.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Bytes set aside for a transient buffer (or a library's own memory) while the hold lives.
    // False (nothing taken) when the open budget cannot give them.
    class Hold {
    public:
        explicit Hold(std::uint64_t bytes);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        explicit operator bool() const { return m_taken; }

    private:
        std::uint64_t m_bytes;
        bool m_taken;
    };

    // A C-heap buffer that an image keeps, counted against the open budget while it lives
    // (without an open budget a plain allocation). Null when the budget or the heap refuses.
    static void* allocate(std::uint64_t bytes, bool zeroed);
    // Frees a buffer (from allocate or any C-heap block; null is fine) and gives back what it
    // held in the open budget.
    static void release(void* buffer);

    // Bytes the open budget can still give; without one, as good as unlimited.
    static std::uint64_t available();
    // Whether bytes would still fit (taking nothing); a refusal counts like any other.
    static bool fits(std::uint64_t bytes);
    // How many requests the budgets of this thread refused so far: a change across a step tells
    // that the step failed for want of budget.
    static std::uint64_t refusals();

    // Replaces the budget of every load for the rest of the process (0 restores the built-in
    // one). A seam for tests that check the counting with small pictures; not for use while
    // loads run elsewhere.
    static void SetLimitForTesting(std::uint64_t bytes);
};

} // namespace picturelib
