// The start every program of the family shares: its name, one copy per user (a second start asks
// the running copy to come forward, hands it the files it was given and ends), and the program
// questions the running copy answers on its message socket (reopen, quit, open a document).
#pragma once

#include "platform/ProgramFacts.h"
#include "platform/SingleInstanceLock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

class MessageServer;

class HandOverQueue;

// What a running program does when asked; a question without a handler is not answered.
struct ProgramQuestions {
    // "rapp": come forward (and take what was handed over meanwhile).
    std::function<void()> reopen;
    // "quit": end the program.
    std::function<void()> quit;
    // "odoc": open the document at an absolute path of a regular file, in the program's hand-over
    // queue. What the program cannot take is refused before anything is asked or shown here.
    std::function<void(const QString& path)> openDocument;
    // Whether the program can open the regular file (an album the designer reads, say); asked
    // before the answer. Empty: every regular file.
    std::function<bool(const QString& path)> canOpenDocument;
    // Whether the program is at work that a document handed over must not change (an export or
    // an order of the album under way): asked before the answer, and the hand-over queue holds
    // its work meanwhile. Empty: never.
    std::function<bool()> isBusy;
};

// Why a running program did not take a file handed to it; the second start names the reason.
enum class HandOverRefusal { None, NoSuchFile, Folder, CannotOpen, Busy };

class ProgramStart {
public:
    // The questions of the family (event class "aevt") and how long an asker waits.
    static constexpr const char* kEventClass = "aevt";
    static constexpr const char* kReopen = "rapp";
    static constexpr const char* kQuit = "quit";
    static constexpr const char* kOpenDocument = "odoc";
    static constexpr int kAnswerTimeoutMs = 5000;

    // Names the application after the program (ProgramNames) and takes its single-instance lock
    // in folder (the per-user runtime folder when empty). Made after the application object.
    explicit ProgramStart(const char* bundleName, const QString& folder = QString());

    const ProgramFacts& facts() const { return m_facts; }
    // This process is the only copy. Otherwise the running copy was asked to come forward and to
    // open each of the files (a relative path is taken from the working folder), and this one
    // should end with secondCopyExitCode(): a file the running copy did not take was reported to
    // the user in an alert naming it and the reason (no such file, a folder, a file the program
    // cannot open, a program busy with a dialog or other work, or a copy that does not answer).
    bool isFirstCopy(const QStringList& files = {});
    // 0 when the running copy took every file handed to it, 1 when one was reported.
    int secondCopyExitCode() const { return m_secondCopyExitCode; }

    // Answers the questions on server with the handlers. Each handler runs queued on the GUI
    // thread after the answer went out, so an alert it shows never holds the asking program nor
    // outlives the question's connection; the documents handed over are opened one at a time in
    // the hand-over queue answered (made as a child of server), and while a dialog of the program
    // is open a document handed over is refused as Busy. The program may post the other work it
    // is handed (a sibling's hand-over file) to the same queue.
    static HandOverQueue& answerQuestions(MessageServer& server, ProgramQuestions questions);

    // The check of a document handed over, before anything is asked: no such file, a folder,
    // something other than a regular file the program can open (canOpen empty: any), or a
    // program that cannot take it now (busy).
    static HandOverRefusal checkHandedDocument(const QString& path,
                                               const std::function<bool(const QString&)>& canOpen,
                                               bool busy);
    // The answer to "odoc" for a refusal (None: taken), and back.
    static QByteArray handOverAnswer(HandOverRefusal refusal);
    static HandOverRefusal handOverRefusal(const QByteArray& answer);

private:
    // Asks the running copy, which may still be starting: a copy not listening yet is asked
    // again until the answer's time is up.
    std::optional<QByteArray> askRunningCopy(const char* eventId, const QByteArray& data) const;

    ProgramFacts m_facts;
    QString m_folder;
    SingleInstanceLock m_lock;
    int m_secondCopyExitCode = 0;
};

} // namespace platform
