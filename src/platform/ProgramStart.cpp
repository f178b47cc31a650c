// The programs' common start.
#include "platform/ProgramStart.h"

#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/MessageChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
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

} // namespace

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
        if (answer == QByteArray("ok"))
            continue;
        m_secondCopyExitCode = 1;
        // Said in this process: the running copy may be the one that cannot speak.
        Alert::message(AlertStyle::Warning, QStringLiteral("Error"),
                       answer ? QStringLiteral("IDS_HANDED_FILE_REFUSED")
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

void ProgramStart::answerQuestions(MessageServer& server, ProgramQuestions questions)
{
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
                                  [ok, open = questions.openDocument](const QByteArray& data) {
                                      // Only an absolute path of a regular file, in UTF-8, is opened.
                                      const auto path = decodeUtf8Strict(data);
                                      if (!path || !QDir::isAbsolutePath(*path)
                                          || !Fs::isRegularFile(*path))
                                          return QByteArray("no");
                                      later([open, file = *path] { open(file); });
                                      return ok;
                                  });
}

} // namespace platform
