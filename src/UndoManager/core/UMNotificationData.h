// What a target is told after an action was recorded, undone or redone.
#pragma once

#include <cstdint>

class CUndoManager;
class UMTarget;

// The two stacks of an action manager; an int underneath, so that a caller's wrong kind is a
// value the checks can refuse.
enum StackKind : int { UNDO = 0, REDO = 1 };

// Built for one notification and passed by reference; the receiver must not keep it.
struct UMNotificationData {
    CUndoManager* manager = nullptr;
    // 0 = an action was recorded (or the pending action finished), 1 = undo, 2 = redo.
    std::uint32_t operation = 0;
    // 1 for a recorded action, the requested count for undo and redo.
    std::int32_t count = 0;
    // The undo stack's size differs from the clean mark.
    bool dirty = false;
};

namespace undo::core {

using UMNotifyFn = void (*)(UMTarget* target, const UMNotificationData& data);

} // namespace undo::core
