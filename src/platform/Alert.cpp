// Modal alerts: resolved through the string table, moved to the GUI thread, answered by the test
// hook or shown by the process's presenter (the platform's dialog, AlertDialog.cpp).
#include "platform/Alert.h"

#include "platform/PlatformLog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <mutex>

namespace platform {
namespace {

// The installed test hooks form a chain through AlertTestHook::m_previous. The lock is recursive
// because an answerer may itself ask an alert; it is held while a hook answers, so that a hook
// cannot be destroyed under a running answer.
std::recursive_mutex& hookMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

AlertTestHook*& currentHook()
{
    static AlertTestHook* hook = nullptr;
    return hook;
}

std::atomic<Alert::Presenter>& presenterSlot()
{
    static std::atomic<Alert::Presenter> presenter{nullptr};
    return presenter;
}

// Runs on the GUI thread (or on the only thread there is without an application object).
int answerHere(const AlertRecord& record)
{
    {
        const std::lock_guard lock(hookMutex());
        if (AlertTestHook* hook = currentHook())
            return hook->answer(record);
    }
    if (const Alert::Presenter presenter = presenterSlot().load())
        return presenter(record);
    return Alert::answerWithoutInterface(record);
}

} // namespace

AlertRecord Alert::resolve(const AlertRequest& request)
{
    AlertRecord record;
    record.request = request;
    // An alert needs a way out: without any button it gets the Mac's default "OK".
    if (request.defaultButtonKey.isEmpty() && request.alternateButtonKey.isEmpty()
        && request.otherButtonKey.isEmpty())
        record.request.defaultButtonKey = QStringLiteral("OK");
    const auto localizedOrEmpty = [](const QString& key) {
        return key.isEmpty() ? QString() : Strings::localized(key);
    };
    record.title = localizedOrEmpty(request.titleKey);
    record.text = localizedOrEmpty(request.textKey);
    if (!request.textArguments.empty())
        record.text = Strings::format(record.text, request.textArguments);
    record.defaultButton = localizedOrEmpty(record.request.defaultButtonKey);
    record.alternateButton = localizedOrEmpty(record.request.alternateButtonKey);
    record.otherButton = localizedOrEmpty(record.request.otherButtonKey);
    return record;
}

int Alert::run(const AlertRequest& request)
{
    const AlertRecord record = resolve(request);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return answerHere(record);

    // A worker thread: the GUI thread shows the alert while this thread waits for the answer.
    int answer = DefaultReturn;
    const bool delivered = QMetaObject::invokeMethod(
        app, [&answer, &record] { answer = answerHere(record); }, Qt::BlockingQueuedConnection);
    if (!delivered) {
        qCWarning(lcPlatform).noquote()
            << "Alert could not reach the GUI thread:" << record.title << '-' << record.text;
        return DefaultReturn;
    }
    return answer;
}

AlertRequest Alert::message(AlertStyle style, const QString& titleKey, const QString& textKey,
                            std::vector<Strings::Arg> textArguments)
{
    AlertRequest request;
    request.style = style;
    request.titleKey = titleKey;
    request.textKey = textKey;
    request.textArguments = std::move(textArguments);
    return request;
}

AlertRequest Alert::error(const QString& textKey, std::vector<Strings::Arg> textArguments)
{
    return message(AlertStyle::Critical, QStringLiteral("Error"), textKey,
                   std::move(textArguments));
}

AlertRequest Alert::question(const QString& titleKey, const QString& textKey,
                             std::vector<Strings::Arg> textArguments)
{
    return message(AlertStyle::Question, titleKey, textKey, std::move(textArguments))
        .withButtons(QStringLiteral("Yes"), QStringLiteral("No"));
}

AlertRequest& AlertRequest::withButtons(const QString& defaultKey, const QString& alternateKey,
                                        const QString& otherKey) &
{
    defaultButtonKey = defaultKey;
    alternateButtonKey = alternateKey;
    otherButtonKey = otherKey;
    return *this;
}

AlertRequest&& AlertRequest::withButtons(const QString& defaultKey, const QString& alternateKey,
                                         const QString& otherKey) &&
{
    return std::move(withButtons(defaultKey, alternateKey, otherKey));
}

AlertRequest& AlertRequest::withOwner(QObject* window) &
{
    owner = window;
    return *this;
}

AlertRequest&& AlertRequest::withOwner(QObject* window) &&
{
    return std::move(withOwner(window));
}

int AlertRequest::run() const
{
    return Alert::run(*this);
}

int Alert::answerWithoutInterface(const AlertRecord& record)
{
    qCWarning(lcPlatform).noquote() << "Alert without a user interface:" << record.title << '-'
                                    << record.text << "(answered with the default button)";
    return DefaultReturn;
}

Alert::Presenter Alert::setPresenter(Presenter presenter)
{
    return presenterSlot().exchange(presenter);
}

AlertTestHook::AlertTestHook(int answer)
    : m_defaultAnswer(answer)
{
    const std::lock_guard lock(hookMutex());
    m_previous = currentHook();
    currentHook() = this;
}

AlertTestHook::AlertTestHook(Answerer answerer)
    : AlertTestHook(Alert::DefaultReturn)
{
    m_answerer = std::move(answerer);
}

AlertTestHook::~AlertTestHook()
{
    const std::lock_guard lock(hookMutex());
    // Unlink this hook wherever it is in the chain (hooks are normally destroyed in reverse order).
    for (AlertTestHook** link = &currentHook(); *link; link = &(*link)->m_previous) {
        if (*link == this) {
            *link = m_previous;
            break;
        }
    }
}

void AlertTestHook::scriptAnswers(std::vector<int> answers)
{
    const std::lock_guard lock(m_mutex);
    m_script = std::move(answers);
    m_scriptPosition = 0;
}

std::vector<AlertRecord> AlertTestHook::records() const
{
    const std::lock_guard lock(m_mutex);
    return m_records;
}

int AlertTestHook::count() const
{
    const std::lock_guard lock(m_mutex);
    return int(m_records.size());
}

int AlertTestHook::answer(const AlertRecord& record)
{
    Answerer answerer;
    {
        const std::lock_guard lock(m_mutex);
        m_records.push_back(record);
        if (m_scriptPosition < m_script.size())
            return m_script[m_scriptPosition++];
        if (!m_answerer)
            return m_defaultAnswer;
        answerer = m_answerer;
    }
    return answerer(record);
}

} // namespace platform
