// The programs' common start.
#include "platform/ProgramStart.h"

#include "platform/Fs.h"
#include "platform/MessageChannel.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {

ProgramFacts factsOf(const char* bundleName)
{
    auto facts = ProgramFacts::forBundle(QLatin1String(bundleName));
    Q_ASSERT(facts);
    return facts ? *facts : ProgramFacts();
}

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
    // A program's folder is its executable's: what it loads from there (the payment module too)
    // never follows the tests' setting in its environment.
    Fs::takeOwnProgramsFolder();
    QCoreApplication::setApplicationName(m_facts.displayName());
}

bool ProgramStart::isFirstCopy()
{
    if (m_lock.isOwner())
        return true;
    MessageClient::ask(m_facts.bundleIdentifier, kEventClass, kReopen, {}, kAnswerTimeoutMs,
                       m_folder);
    return false;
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
