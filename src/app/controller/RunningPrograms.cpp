/*
 * Finds a sibling program's facts by its name and uses them to test its lock, put a question to it
 * or start it. Each operation resolves the name first, and a name without facts ends there.
 * Quitting and opening a file also test the lock before asking, so no question goes to a program
 * that does not hold it.
 */
#include "app/controller/RunningPrograms.h"

#include "platform/GuiThread.h"
#include "platform/MessageChannel.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramLauncher.h"
#include "platform/SingleInstanceLock.h"

#include <atomic>
#include <thread>

RunningPrograms::RunningPrograms(QString folder)
    : m_folder(std::move(folder))
{
}

std::optional<platform::ProgramFacts> RunningPrograms::factsOf(const QString& programName)
{
    // The suffix test is case-sensitive: "X" becomes "X.app", but "X.APP" becomes "X.APP.app".
    const QString bundle = programName.endsWith(QStringLiteral(".app"))
        ? programName
        : programName + QStringLiteral(".app");
    return platform::ProgramFacts::forBundle(bundle);
}

bool RunningPrograms::isRunning(const QString& programName) const
{
    const auto facts = factsOf(programName);
    return facts && platform::SingleInstanceLock::isHeld(facts->bundleIdentifier, m_folder);
}

IProgramRegistry::QuitAnswer RunningPrograms::terminate(const QString& programName)
{
    const auto facts = factsOf(programName);
    if (!facts || !isRunning(programName))
        return QuitAnswer::Ends;
    // The answer may wait for the program's user: it is awaited on a thread of its own while
    // this program's windows are kept drawn.
    std::optional<QByteArray> answer;
    std::atomic<bool> answered = false;
    std::thread asking([&] {
        answer = platform::MessageClient::ask(facts->bundleIdentifier, kEventClass, kQuit, {},
                                              kQuitAnswerMs, m_folder);
        answered = true;
    });
    // The limit exceeds the question's own by kAnswerTimeoutMs, so the question should give up
    // first and leave the join little to wait for.
    platform::guithread::waitWithoutInput([&answered] { return answered.load(); },
                                          kQuitAnswerMs + kAnswerTimeoutMs);
    // Joined before answer is read: the thread writes to locals of this call, and answered only
    // ends the wait.
    asking.join();
    // A program that stays says "no"; one that ended before it could answer has quit too.
    if ((answer && *answer == kQuitTaken) || !isRunning(programName))
        return QuitAnswer::Ends;
    return answer ? QuitAnswer::Stays : QuitAnswer::Silent;
}

bool RunningPrograms::launch(const QString& programName, const QStringList& arguments)
{
    const auto facts = factsOf(programName);
    return facts && platform::ProgramLauncher::launchApplication(facts->bundleName, arguments);
}

bool RunningPrograms::openFile(const QString& programName, const QString& path)
{
    const auto facts = factsOf(programName);
    if (!facts || !isRunning(programName))
        return false;
    // Any reply counts as success; its content is not looked at.
    return platform::MessageClient::ask(facts->bundleIdentifier, kEventClass, kOpenDocument,
                                        path.toUtf8(), kAnswerTimeoutMs, m_folder)
        .has_value();
}
