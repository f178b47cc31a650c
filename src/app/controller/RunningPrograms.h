// The designer's view of its sibling programs: a program runs while its single-instance lock is
// held; it is asked to quit or to open a file over its message socket, and started from the folder
// of the programs.
#pragma once

#include "pageview/PageViewServices.h"
#include "platform/ProgramStart.h"

#include <QString>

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
    // The answer of a program that takes the question (it ends, or its user is asked); one whose
    // user keeps it answers "no".
    static constexpr const char* kQuitTaken = "ok";

    // folder: the runtime folder of the locks and sockets (the user's when empty).
    explicit RunningPrograms(QString folder = QString());

    // programName: "Jorv Viewer" or "Jorv Viewer.app"; names outside the family are not running
    // and cannot be started.
    bool isRunning(const QString& programName) const override;
    // Asks the program to quit and waits for its answer, which may wait for the program's user
    // (meanwhile this program's windows are drawn but take no input). Ends when it took the
    // question or has ended (also when it did not run, or is no program of the family); Stays
    // when its user said no; Silent when it does not answer.
    QuitAnswer terminate(const QString& programName) override;
    bool launch(const QString& programName, const QStringList& arguments) override;
    bool openFile(const QString& programName, const QString& path) override;

    static std::optional<platform::ProgramFacts> factsOf(const QString& programName);

private:
    QString m_folder;
};
