// The designer's view of its sibling programs: a program runs while its single-instance lock is
// held; it is asked to quit or to open a file over its message socket, and started from the folder
// of the programs.
#pragma once

#include "pageview/PageViewServices.h"

#include <QString>

#include <optional>

namespace platform {
struct ProgramFacts;
}

class RunningPrograms final : public IProgramRegistry {
public:
    // The questions the programs of the family answer over their sockets (event class "aevt").
    static constexpr const char* kEventClass = "aevt";
    static constexpr const char* kReopen = "rapp";
    static constexpr const char* kQuit = "quit";
    static constexpr const char* kOpenDocument = "odoc";
    // How long a question waits for its answer.
    static constexpr int kAnswerTimeoutMs = 5000;

    // folder: the runtime folder of the locks and sockets (the user's when empty).
    explicit RunningPrograms(QString folder = QString());

    // programName: "Jorv Viewer" or "Jorv Viewer.app"; names outside the family are not running
    // and cannot be started.
    bool isRunning(const QString& programName) const override;
    bool terminate(const QString& programName) override;
    bool launch(const QString& programName, const QStringList& arguments) override;
    bool openFile(const QString& programName, const QString& path) override;

    static std::optional<platform::ProgramFacts> factsOf(const QString& programName);

private:
    QString m_folder;
};
