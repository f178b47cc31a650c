// The designer's view of its sibling programs: a program runs while its single-instance lock is
// held; it is asked to quit or to open a file over its message socket, and started from the folder
// of the programs.
#pragma once

#include "pageview/PageViewServices.h"
#include "platform/ProgramStart.h"

#include <QString>

#include <functional>
#include <optional>

class RunningPrograms final : public IProgramRegistry {
public:
    // The questions the programs of the family answer over their sockets (ProgramStart).
    static constexpr const char* kEventClass = platform::ProgramStart::kEventClass;
    static constexpr const char* kReopen = platform::ProgramStart::kReopen;
    static constexpr const char* kQuit = platform::ProgramStart::kQuit;
    static constexpr const char* kOpenDocument = platform::ProgramStart::kOpenDocument;
    static constexpr int kAnswerTimeoutMs = platform::ProgramStart::kAnswerTimeoutMs;
    // A program asked to quit may ask its user first: the answer is awaited this long.
    static constexpr int kQuitAnswerMs = 120000;
    // After it agreed, the time it has to end.
    static constexpr int kEndMs = 10000;

    // folder: the runtime folder of the locks and sockets (the user's when empty).
    explicit RunningPrograms(QString folder = QString());

    // programName: "Jorv Viewer" or "Jorv Viewer.app"; names outside the family are not running
    // and cannot be started.
    bool isRunning(const QString& programName) const override;
    // Asks the program to quit and waits until it has ended: true then (also when it did not
    // run). False when it keeps running: its user said no (it answers "no"), or it did not end
    // in time. The program may ask its user first; meanwhile this program's windows are drawn but
    // take no input.
    bool terminate(const QString& programName) override;
    bool launch(const QString& programName, const QStringList& arguments) override;
    bool openFile(const QString& programName, const QString& path) override;

    static std::optional<platform::ProgramFacts> factsOf(const QString& programName);

private:
    // Runs this thread's events but the user's until done() or the time-out.
    static void waitWithoutInput(const std::function<bool()>& done, int timeoutMs);
    static constexpr int kPollMs = 20;

    QString m_folder;
};
