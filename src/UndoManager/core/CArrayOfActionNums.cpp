#include "UndoManager/core/CArrayOfActionNums.h"

#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UndoLog.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace {

constexpr int kDefaultUndoLevel = 10;

struct TargetStacks {
    std::unique_ptr<CArrayOfActionNums> undo;
    std::unique_ptr<CArrayOfActionNums> redo;
};

// Main thread only, like the rest of the undo core. Made before main() so that it outlives the
// managers made later (the global one lives in a function's static): a manager releases its
// targets' stacks when it goes, also when the program ends through exit().
std::map<const UMTarget*, TargetStacks> stacks;

std::map<const UMTarget*, TargetStacks>& stacksByTarget()
{
    return stacks;
}

std::function<int()>& levelSource()
{
    static std::function<int()> source;
    return source;
}

TargetStacks& stacksOf(const UMTarget* target)
{
    TargetStacks& stacks = stacksByTarget()[target];
    if (!stacks.undo) {
        const int level = CArrayOfActionNums::undoLevel();
        stacks.undo = std::make_unique<CArrayOfActionNums>(target, CArrayOfActionNums::UndoCounts,
                                                           level);
        stacks.redo = std::make_unique<CArrayOfActionNums>(target, CArrayOfActionNums::RedoCounts,
                                                           level);
    }
    return stacks;
}

} // namespace

CArrayOfActionNums::CArrayOfActionNums(const UMTarget* target, Kind kind, int capacity)
    : m_target(target)
    , m_kind(kind)
    , m_capacity(std::max(capacity, 1))
{
}

CArrayOfActionNums* CArrayOfActionNums::getUndoStackObject(const UMTarget* target)
{
    return stacksOf(target).undo.get();
}

CArrayOfActionNums* CArrayOfActionNums::getRedoStackObject(const UMTarget* target)
{
    return stacksOf(target).redo.get();
}

void CArrayOfActionNums::setUndoLevelSource(std::function<int()> source)
{
    levelSource() = std::move(source);
}

int CArrayOfActionNums::undoLevel()
{
    return levelSource() ? levelSource()() : kDefaultUndoLevel;
}

void CArrayOfActionNums::releaseStacks(const UMTarget* target)
{
    stacksByTarget().erase(target);
}

void CArrayOfActionNums::releaseAllStacks()
{
    stacksByTarget().clear();
}

void CArrayOfActionNums::pushLastActionNumbers(int n)
{
    if (n == 0)
        return;
    if (isFull()) {
        const int oldest = m_counts.front();
        m_counts.pop_front();
        // Only the undo counts describe the bottom of the undo stack; a stale redo count must
        // not take done actions with it.
        if (m_kind == UndoCounts && undo::core::umCheck(gUndoManager != nullptr, "gUndoManager"))
            gUndoManager->RemoveFirstActions(m_target, oldest);
    }
    m_counts.push_back(n);
}

int CArrayOfActionNums::popActionNumbers()
{
    if (m_counts.empty())
        return 0;
    const int top = m_counts.back();
    m_counts.pop_back();
    return top;
}

void CArrayOfActionNums::removeLastActionNum()
{
    if (!m_counts.empty())
        m_counts.pop_back();
}

void CArrayOfActionNums::clearStack()
{
    m_counts.clear();
}

bool CArrayOfActionNums::isFull() const
{
    return static_cast<int>(m_counts.size()) >= m_capacity;
}

bool CArrayOfActionNums::isEmpty() const
{
    return m_counts.empty();
}

int CArrayOfActionNums::getStackSize() const
{
    return static_cast<int>(m_counts.size());
}
