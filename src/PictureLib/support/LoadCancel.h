// A stop asked of the loads of one thread from another (a program that quits while a worker
// decodes a photo): the decoders that can read or decode for long check it between steps and
// fail as cancelled.
#pragma once

#include <atomic>

namespace picturelib {

// The message of a load that was cancelled.
inline constexpr char kLoadCancelledMessage[] = "The picture's load was cancelled";

class LoadCancel {
public:
    // While it lives, the loads of this thread stop once `flag` is set (from any thread). A scope
    // inside another one takes its place until it ends.
    class Scope {
    public:
        explicit Scope(const std::atomic<bool>& flag);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const std::atomic<bool>* m_previous;
    };

    // Whether the flag of this thread's scope is set; false without a scope.
    static bool requested();
};

} // namespace picturelib
