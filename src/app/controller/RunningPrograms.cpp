#include "app/controller/RunningPrograms.h"

#include "platform/MessageChannel.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramLauncher.h"
#include "platform/SingleInstanceLock.h"

RunningPrograms::RunningPrograms(QString folder)
    : m_folder(std::move(folder))
{
}

std::optional<platform::ProgramFacts> RunningPrograms::factsOf(const QString& programName)
{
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

bool RunningPrograms::terminate(const QString& programName)
{
    const auto facts = factsOf(programName);
    if (!facts)
        return false;
    if (!isRunning(programName))
        return true;
    return platform::MessageClient::ask(facts->bundleIdentifier, kEventClass, kQuit, {},
                                        kAnswerTimeoutMs, m_folder)
        .has_value();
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
    return platform::MessageClient::ask(facts->bundleIdentifier, kEventClass, kOpenDocument,
                                        path.toUtf8(), kAnswerTimeoutMs, m_folder)
        .has_value();
}
