// The programs' common start.
#include "platform/ProgramStart.h"

#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/HandOverQueue.h"
#include "platform/MessageChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include <algorithm>

namespace platform {

namespace {

ProgramFacts factsOf(const char* bundleName)
{
    auto facts = ProgramFacts::forBundle(QLatin1String(bundleName));
    Q_ASSERT(facts);
    return facts ? *facts : ProgramFacts();
}

// A copy that did not answer yet is asked again after this pause.
constexpr int kAskAgainMs = 100;

// Runs the work on the GUI thread once the current event is handled.
void later(std::function<void()> work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

// The answers to "odoc"; a copy that knows no reason answers "no" for every refusal.
struct RefusalWords {
    HandOverRefusal refusal;
    const char* answer;
    const char* textKey;
};
constexpr RefusalWords kRefusals[] = {
    {HandOverRefusal::None, "ok", ""},
    {HandOverRefusal::NoSuchFile, "no", "IDS_HANDED_FILE_REFUSED"},
    {HandOverRefusal::Folder, "folder", "IDS_HANDED_FILE_FOLDER"},
    {HandOverRefusal::CannotOpen, "kind", "IDS_HANDED_FILE_CANNOT_OPEN"},
    {HandOverRefusal::Busy, "busy", "IDS_HANDED_FILE_BUSY"},
};

QString refusalTextKey(HandOverRefusal refusal)
{
    for (const RefusalWords& words : kRefusals)
        if (words.refusal == refusal)
            return QLatin1String(words.textKey);
    return QStringLiteral("IDS_HANDED_FILE_REFUSED");
}

} // namespace

QByteArray ProgramStart::handOverAnswer(HandOverRefusal refusal)
{
    for (const RefusalWords& words : kRefusals)
        if (words.refusal == refusal)
            return words.answer;
    return "no";
}

HandOverRefusal ProgramStart::handOverRefusal(const QByteArray& answer)
{
    for (const RefusalWords& words : kRefusals)
        if (answer == words.answer)
            return words.refusal;
    return HandOverRefusal::NoSuchFile;
}

HandOverRefusal ProgramStart::checkHandedDocument(
    const QString& path, const std::function<bool(const QString&)>& canOpen, bool busy)
{
    if (!QDir::isAbsolutePath(path) || !Fs::exists(path))
        return HandOverRefusal::NoSuchFile;
    if (Fs::isFolder(path))
        return HandOverRefusal::Folder;
    if (!Fs::isRegularFile(path))
        return HandOverRefusal::CannotOpen;
    // Nothing more is looked at while the program cannot take the file anyway.
    if (busy)
        return HandOverRefusal::Busy;
    if (canOpen && !canOpen(path))
        return HandOverRefusal::CannotOpen;
    return HandOverRefusal::None;
}

ProgramStart::ProgramStart(const char* bundleName, const QString& folder)
    : m_facts(factsOf(bundleName))
    , m_folder(folder)
    , m_lock(m_facts.bundleIdentifier, folder)
{
    QCoreApplication::setApplicationName(m_facts.displayName());
}

bool ProgramStart::isFirstCopy(const QStringList& files)
{
    if (m_lock.isOwner())
        return true;
    const bool answers = askRunningCopy(kReopen, {}).has_value();
    for (const QString& file : files) {
        const QString path = QFileInfo(file).absoluteFilePath();
        const auto answer = answers ? askRunningCopy(kOpenDocument, path.toUtf8()) : std::nullopt;
        const HandOverRefusal refusal = answer ? handOverRefusal(*answer) : HandOverRefusal::None;
        if (answer && refusal == HandOverRefusal::None)
            continue;
        m_secondCopyExitCode = 1;
        // Said in this process: the running copy may be the one that cannot speak, and it shows
        // nothing for a file it refuses. Second starts refused at once (a burst of double
        // clicks) say so one after the other rather than in a stack of alerts.
        QLockFile turn((m_folder.isEmpty() ? Fs::scratchFolder() : m_folder) + QLatin1Char('/')
                       + m_facts.bundleIdentifier + QStringLiteral(".refusals.lock"));
        turn.lock();
        Alert::message(AlertStyle::Warning, QStringLiteral("Error"),
                       answer ? refusalTextKey(refusal)
                              : QStringLiteral("IDS_HANDED_FILE_UNANSWERED"),
                       {path, m_facts.displayName()})
            .run();
    }
    return false;
}

std::optional<QByteArray> ProgramStart::askRunningCopy(const char* eventId,
                                                       const QByteArray& data) const
{
    // The copy holds its lock from its first moment and listens once its windows are made.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = std::max<qint64>(kAnswerTimeoutMs - clock.elapsed(), 1);
        if (auto answer = MessageClient::ask(m_facts.bundleIdentifier, kEventClass, eventId, data,
                                             int(left), m_folder))
            return answer;
        if (clock.elapsed() + kAskAgainMs >= kAnswerTimeoutMs)
            return std::nullopt;
        QThread::msleep(kAskAgainMs);
    }
}

HandOverQueue& ProgramStart::answerQuestions(MessageServer& server, ProgramQuestions questions)
{
    auto* handOvers = new HandOverQueue(questions.isBusy, &server);
    const QByteArray ok("ok");
    if (questions.reopen)
        server.setQuestionHandler(kEventClass, kReopen,
                                  [ok, reopen = questions.reopen](const QByteArray&) {
                                      later(reopen);
                                      return ok;
                                  });
    if (questions.quit)
        server.setQuestionHandler(kEventClass, kQuit,
                                  [ok, quit = questions.quit](const QByteArray&) {
                                      later(quit);
                                      return ok;
                                  });
    if (questions.openDocument)
        server.setQuestionHandler(kEventClass, kOpenDocument,
                                  [handOvers, open = questions.openDocument,
                                   canOpen = questions.canOpenDocument](const QByteArray& data) {
                                      // Only an absolute path in UTF-8 names a file.
                                      const auto path = decodeUtf8Strict(data);
                                      const HandOverRefusal refusal = path
                                          ? checkHandedDocument(*path, canOpen, handOvers->isBusy())
                                          : HandOverRefusal::NoSuchFile;
                                      if (refusal == HandOverRefusal::None)
                                          handOvers->post([open, file = *path] { open(file); });
                                      return handOverAnswer(refusal);
                                  });
    return *handOvers;
}

} // namespace platform
