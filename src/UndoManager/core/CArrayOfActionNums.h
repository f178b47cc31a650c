// How many actions each user step recorded, so that Undo and Redo take back or replay whole
// steps and the undo depth is counted in steps. Each target has its own pair of stacks (undo
// counts and redo counts): a step of one page never consumes or drops a count of another.
#pragma once

#include <deque>
#include <functional>

class UMTarget;

class CArrayOfActionNums {
public:
    enum Kind { UndoCounts, RedoCounts };

    // A capacity below 1 is taken as 1.
    CArrayOfActionNums(const UMTarget* target, Kind kind, int capacity);

    // The target's stacks, made empty on first request with the capacity the undo-level source
    // gives at that moment. They live until the target is removed from the undo manager or the
    // manager is destroyed.
    static CArrayOfActionNums* getUndoStackObject(const UMTarget* target);
    static CArrayOfActionNums* getRedoStackObject(const UMTarget* target);
    // Where new stacks read their capacity (the designer: the preference "UndoLevel"); without
    // a source the capacity is 10.
    static void setUndoLevelSource(std::function<int()> source);
    static int undoLevel();
    // Forgets the stacks of one target, or of every target.
    static void releaseStacks(const UMTarget* target);
    static void releaseAllStacks();

    // Records the action count of one step; 0 is ignored. A full stack first drops its oldest
    // count; for the undo counts the actions of that step are destroyed at the bottom of the
    // target's undo stack.
    void pushLastActionNumbers(int n);
    // The top count, taken off; 0 when the stack is empty.
    int popActionNumbers();
    void removeLastActionNum();
    void clearStack();
    bool isFull() const;
    bool isEmpty() const;
    int getStackSize() const;
    int getCapacity() const { return m_capacity; }
    // Oldest first.
    const std::deque<int>& counts() const { return m_counts; }

private:
    const UMTarget* m_target;
    Kind m_kind;
    std::deque<int> m_counts;
    int m_capacity;
};
