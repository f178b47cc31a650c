// Stand-ins for the undo core's tests: a document target, a recording notifier, actions that
// write what happens to them into a shared journal, and a catcher of the core's log.
#pragma once

#include "UndoManager/core/CAction.h"
#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UMDocumentTarget.h"
#include "UndoManager/core/UMNotificationData.h"

#include "QStringPrinter.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace jorv::test::undofakes {

// A page document as the core sees it: the change counts it was sent.
class FakeDocument : public UMDocumentTarget {
public:
    void updateChangeCount(int change) override { changes.push_back(change); }
    std::vector<int> changes;
};

// A target that is not a document.
class PlainTarget : public UMTarget {};

// The notifications of every target, in order.
struct Notice {
    UMTarget* target;
    UMNotificationData data;
};
inline std::vector<Notice>& notices()
{
    static std::vector<Notice> all;
    return all;
}
inline void recordingNotifier(UMTarget* target, const UMNotificationData& data)
{
    notices().push_back({target, data});
}

// What happened to the actions: "do A", "undo A", "redo A", "finish A", "gone A".
inline QStringList& journal()
{
    static QStringList lines;
    return lines;
}

class JournalAction : public CAction {
public:
    JournalAction(UMTarget* target, QString label, bool registerFlag = true)
        : CAction(target, 1, registerFlag)
        , m_label(std::move(label))
    {
    }
    ~JournalAction() override { journal() << "gone " + m_label; }
    void Do() override
    {
        CAction::Do();
        journal() << "do " + m_label;
    }
    void Undo() override
    {
        CAction::Undo();
        journal() << "undo " + m_label;
    }
    void Redo() override
    {
        CAction::Redo();
        journal() << "redo " + m_label;
    }
    void Finish() override
    {
        CAction::Finish();
        journal() << "finish " + m_label;
    }

private:
    QString m_label;
};

// Records one action of the target; the manager owns it.
inline JournalAction* record(UMTarget* target, const QString& label)
{
    return undo::core::DoRecorded(std::make_unique<JournalAction>(target, label));
}

// Collects the warnings the process logs while it lives.
class LogCatcher {
public:
    LogCatcher();
    ~LogCatcher();
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;
    QStringList messages() const;
};

// A fresh global undo manager per test, with the journal and notices emptied.
class UndoCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CUndoManager::destroyGlobal();
        CArrayOfActionNums::releaseAllStacks();
        CArrayOfActionNums::setUndoLevelSource(nullptr);
        CUndoManager::createGlobal();
        journal().clear();
        notices().clear();
    }
    void TearDown() override
    {
        CUndoManager::destroyGlobal();
        CArrayOfActionNums::releaseAllStacks();
        CArrayOfActionNums::setUndoLevelSource(nullptr);
    }
};

} // namespace jorv::test::undofakes
