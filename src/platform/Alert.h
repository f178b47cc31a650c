// Modal alerts by localized keys, always shown on the GUI thread, with a test hook that answers
// them.
#pragma once

#include "platform/Strings.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// Question is for alerts that ask the user to choose: the question icon, and callers give it a
// title that names what is asked (never "Error").
enum class AlertStyle : int { Warning = 0, Informational = 1, Critical = 2, Question = 3 };

// What an alert asks. Every text is a key looked up through Strings; an empty button key means
// no such button (an alert without any button gets "OK" as its default button).
struct AlertRequest {
    AlertStyle style = AlertStyle::Warning;
    QString titleKey;
    QString textKey;
    // Substituted into the localized text with Strings::format (never as a printf format).
    std::vector<Strings::Arg> textArguments;
    QString defaultButtonKey = QStringLiteral("OK");
    QString alternateButtonKey;
    QString otherButtonKey;
    // The window the alert belongs to (a document's question: the document's window), which the
    // window system keeps in front with it and hands the keyboard back to; none: the window the
    // user works in (WindowStacking).
    QPointer<QObject> owner;

    // The buttons in the order of the Mac's alert panel, replacing those the request had.
    AlertRequest& withButtons(const QString& defaultKey, const QString& alternateKey = QString(),
                              const QString& otherKey = QString()) &;
    AlertRequest&& withButtons(const QString& defaultKey, const QString& alternateKey = QString(),
                               const QString& otherKey = QString()) &&;
    // The alert belongs to that window (a widget; anything else is no owner).
    AlertRequest& withOwner(QObject* window) &;
    AlertRequest&& withOwner(QObject* window) &&;

    // Shows the alert (Alert::run) and answers the button pressed.
    int run() const;
};

// An alert as it was asked, with its texts resolved; handed to the test hook.
struct AlertRecord {
    AlertRequest request;
    QString title;
    QString text;
    QString defaultButton;
    QString alternateButton;
    QString otherButton;
};

class Alert {
public:
    // Answers, as on the Mac: which button ended the alert.
    static constexpr int DefaultReturn = 1;
    static constexpr int AlternateReturn = 0;
    static constexpr int OtherReturn = -1;

    // Shows the alert modally and answers the button pressed. Callable from any thread: from a
    // worker thread it blocks until the GUI thread has shown the alert and has the answer, so the
    // GUI thread must be running its event loop and must not be waiting for that worker. Without a
    // QApplication, or without the platform library's dialog (plain library use), the alert is
    // logged and answers DefaultReturn.
    static int run(const AlertRequest& request);

    // The ways to make a request; run() it, after withButtons() where it asks other buttons.
    // A failure told to the user: the critical style, titled "Error", one "OK" button.
    static AlertRequest error(const QString& textKey, std::vector<Strings::Arg> textArguments = {});
    // A question: the question style, a title naming what is asked, "Yes" and "No".
    static AlertRequest question(const QString& titleKey, const QString& textKey,
                                 std::vector<Strings::Arg> textArguments = {});
    // Any other alert: the style and title given, one "OK" button.
    static AlertRequest message(AlertStyle style, const QString& titleKey, const QString& textKey,
                                std::vector<Strings::Arg> textArguments = {});

    // The request with its texts looked up (what the user would read).
    static AlertRecord resolve(const AlertRequest& request);

    // What shows an alert that no test hook answers, on the GUI thread. The platform's widget
    // library installs its dialog at start-up; a process without it (a program of the image
    // library alone) answers every alert as answerWithoutInterface does. Answers the previous one.
    using Presenter = int (*)(const AlertRecord&);
    static Presenter setPresenter(Presenter presenter);

    // The answer of a process without a user interface: the alert is logged and answers
    // DefaultReturn.
    static int answerWithoutInterface(const AlertRecord& record);
};

// Test hook: while an object of this class lives, every alert of the process is recorded and
// answered by it instead of being shown. The hook runs where a real alert would (the GUI thread).
// Hooks nest: the most recent one answers, the previous one is back when it is destroyed.
class AlertTestHook {
public:
    using Answerer = std::function<int(const AlertRecord&)>;

    // Answers every alert with answer.
    explicit AlertTestHook(int answer = Alert::DefaultReturn);
    // Answers every alert with what answerer returns (called on the GUI thread).
    explicit AlertTestHook(Answerer answerer);
    ~AlertTestHook();
    AlertTestHook(const AlertTestHook&) = delete;
    AlertTestHook& operator=(const AlertTestHook&) = delete;

    // Answers the next alerts with these buttons in order; after them the default answer again.
    void scriptAnswers(std::vector<int> answers);

    // Copies of the alerts recorded so far, oldest first. Thread-safe.
    std::vector<AlertRecord> records() const;
    int count() const;

    // Called by Alert on the thread that would show the alert.
    int answer(const AlertRecord& record);

private:
    mutable std::mutex m_mutex;
    Answerer m_answerer;
    int m_defaultAnswer = Alert::DefaultReturn;
    std::vector<int> m_script;
    std::size_t m_scriptPosition = 0;
    std::vector<AlertRecord> m_records;
    AlertTestHook* m_previous = nullptr;
};

} // namespace platform
