// Tests of alerts: resolution through the string table, the test hook, and the hand-over from a
// worker thread to the GUI thread.
#include "platform/Alert.h"

#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

using platform::Alert;
using platform::AlertRecord;
using platform::AlertRequest;
using platform::AlertStyle;
using platform::AlertTestHook;

// Checks how an alert request becomes an answer. A request holds keys for title, text and buttons;
// running it resolves them into a record, which goes to the innermost live hook, or with no hook
// to the installed presenter, and whichever takes it decides the returned button. Most tests read
// the records back from a hook, while the later ones install a presenter or press buttons in the
// real message box. Hooks and the presenter outlast a single call, so each test holds them in
// scope objects that put the previous state back.
TEST(Alert, HookRecordsKeysAndResolvedTexts)
{
    AlertTestHook hook(Alert::AlternateReturn);
    const int answer = Alert::message(AlertStyle::Critical, "Error", "IDS_FILENOT_FOUND")
                           .withButtons("Yes", "No")
                           .run();
    EXPECT_EQ(answer, Alert::AlternateReturn);

    const std::vector<AlertRecord> records = hook.records();
    ASSERT_EQ(records.size(), 1u);
    // Refers into the local copy of the records, and is reached only once the size check has
    // passed, because front() on an empty vector is undefined.
    const AlertRecord& record = records.front();
    EXPECT_EQ(record.request.titleKey, "Error");
    EXPECT_EQ(record.request.textKey, "IDS_FILENOT_FOUND");
    EXPECT_EQ(record.request.style, AlertStyle::Critical);
    EXPECT_EQ(record.title, "Error");
    EXPECT_EQ(record.text, "The file could not be found.");
    EXPECT_EQ(record.request.defaultButtonKey, "Yes");
    EXPECT_EQ(record.request.alternateButtonKey, "No");
    EXPECT_TRUE(record.request.otherButtonKey.isEmpty());
    EXPECT_EQ(record.defaultButton, "Yes");
    EXPECT_EQ(record.alternateButton, "No");
    EXPECT_TRUE(record.otherButton.isEmpty());
}

TEST(Alert, EachWayOfMakingARequestGivesItsStyleTitleAndButtons)
{
    struct Case {
        const char* name;
        AlertRequest request;
        AlertStyle style;
        const char* title;
        // Keys in the order default, alternate, other; an empty string expects an empty key in
        // that place.
        std::array<const char*, 3> buttons;
    };
    // Building a request shows nothing, so the table can be filled before the hook exists.
    // withButtons replaces all three keys: a question starts with "Yes" and "No", and after
    // withButtons("Yes", "", "No") its alternate key is empty and "No" has moved to the other
    // place.
    const Case cases[] = {
        {"error", Alert::error("IDS_FILENOT_FOUND"), AlertStyle::Critical, "Error", {"OK", "", ""}},
        {"question",
         Alert::question("IDS_TITLE_SAVE_AS", "IDS_FILENOT_FOUND"),
         AlertStyle::Question,
         "IDS_TITLE_SAVE_AS",
         {"Yes", "No", ""}},
        {"message",
         Alert::message(AlertStyle::Informational, "Information", "IDS_FILENOT_FOUND"),
         AlertStyle::Informational,
         "Information",
         {"OK", "", ""}},
        {"three buttons",
         Alert::question("IDS_TITLE_SAVE_AS", "IDS_FILENOT_FOUND")
             .withButtons("Save", "Don't Save", "Cancel"),
         AlertStyle::Question,
         "IDS_TITLE_SAVE_AS",
         {"Save", "Don't Save", "Cancel"}},
        {"buttons replaced",
         Alert::question("Q", "IDS_FILENOT_FOUND").withButtons("Yes", "", "No"),
         AlertStyle::Question,
         "Q",
         {"Yes", "", "No"}},
        {"another default",
         Alert::error("IDS_FILENOT_FOUND").withButtons("Ok"),
         AlertStyle::Critical,
         "Error",
         {"Ok", "", ""}},
    };
    // The hook's answer is not matched against the buttons: even the cases with only an "OK"
    // button return OtherReturn.
    AlertTestHook hook(Alert::OtherReturn);
    for (const Case& c : cases) {
        EXPECT_EQ(c.request.run(), Alert::OtherReturn) << c.name;
        // The hook keeps adding records over the whole loop, so the last one belongs to the
        // request just run.
        const AlertRecord record = hook.records().back();
        EXPECT_EQ(record.request.style, c.style) << c.name;
        EXPECT_EQ(record.request.titleKey, c.title) << c.name;
        EXPECT_EQ(record.text, "The file could not be found.") << c.name;
        EXPECT_EQ(record.request.defaultButtonKey, c.buttons[0]) << c.name;
        EXPECT_EQ(record.request.alternateButtonKey, c.buttons[1]) << c.name;
        EXPECT_EQ(record.request.otherButtonKey, c.buttons[2]) << c.name;
    }
    EXPECT_EQ(hook.count(), int(std::size(cases)));
}

TEST(Alert, ScriptedAnswersComeInOrderThenTheDefault)
{
    AlertTestHook hook;
    // Two answers for three calls: the third finds the script used up and gets DefaultReturn, the
    // answer of a hook made without one.
    hook.scriptAnswers({Alert::OtherReturn, Alert::AlternateReturn});
    const auto ask = [] {
        return Alert::message(AlertStyle::Warning, "Error", "IDS_SAVE_EXALBUM")
            .withButtons("Save", "Don't Save", "Cancel")
            .run();
    };
    EXPECT_EQ(ask(), Alert::OtherReturn);
    EXPECT_EQ(ask(), Alert::AlternateReturn);
    EXPECT_EQ(ask(), Alert::DefaultReturn);
    EXPECT_EQ(hook.count(), 3);
    EXPECT_EQ(hook.records().back().otherButton, "Cancel");
}

TEST(Alert, TextArgumentsAreSubstitutedAndButtonlessAlertsGetOk)
{
    AlertTestHook hook;
    AlertRequest request;
    request.titleKey = "Error";
    // The arguments fill the placeholders in order: %@ takes "/tmp/a", %d takes 100, and %%
    // becomes a single percent sign. The key's spelling comes through unchanged, so the expected
    // text must match it.
    request.textKey = "Disk full while accesing %@ (%d%%)";
    request.textArguments = {"/tmp/a", 100};
    // With no default key left, run() fills in "OK", and the record shows it both in the request
    // and as the resolved button.
    request.defaultButtonKey.clear();
    Alert::run(request);
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.records().front().text, "Disk full while accesing /tmp/a (100%)");
    EXPECT_EQ(hook.records().front().request.defaultButtonKey, "OK");
    EXPECT_EQ(hook.records().front().defaultButton, "OK");
}

TEST(Alert, HooksNestAndRestoreThePreviousOne)
{
    AlertTestHook outer(Alert::AlternateReturn);
    {
        AlertTestHook inner([](const AlertRecord& record) {
            return record.request.textKey == "A" ? Alert::OtherReturn : Alert::DefaultReturn;
        });
        EXPECT_EQ(Alert::message(AlertStyle::Informational, "Information", "A").run(),
                  Alert::OtherReturn);
        EXPECT_EQ(Alert::message(AlertStyle::Informational, "Information", "B").run(),
                  Alert::DefaultReturn);
        EXPECT_EQ(inner.count(), 2);
    }
    EXPECT_EQ(Alert::message(AlertStyle::Informational, "Information", "C").run(),
              Alert::AlternateReturn);
    // One record, not three: "A" and "B" went to the inner hook alone, and the outer one answers
    // again once the inner scope has ended.
    ASSERT_EQ(outer.count(), 1);
    EXPECT_EQ(outer.records().front().request.textKey, "C");
}

namespace {

// What the stand-in presenter saw; it answers OtherReturn.
std::vector<AlertRecord> presentedAlerts;

int recordingAlertPresenter(const AlertRecord& record)
{
    presentedAlerts.push_back(record);
    return Alert::OtherReturn;
}

// Installs a presenter for the scope and puts the previous one (the platform's dialog) back.
struct AlertPresenterScope {
    // setPresenter returns the presenter it replaces, which is what the destructor needs to
    // restore.
    explicit AlertPresenterScope(Alert::Presenter presenter)
        : previous(Alert::setPresenter(presenter))
    {
    }
    ~AlertPresenterScope() { Alert::setPresenter(previous); }
    // A copy would restore the previous presenter a second time, possibly while another scope is
    // still open.
    AlertPresenterScope(const AlertPresenterScope&) = delete;
    AlertPresenterScope& operator=(const AlertPresenterScope&) = delete;
    Alert::Presenter previous;
};

} // namespace

TEST(Alert, ThePlatformsDialogIsThePresenterOfAProgramLinkingIt)
{
    // The current presenter is read by swapping it out, so it has to be put back at once for the
    // tests that follow.
    const Alert::Presenter dialog = Alert::setPresenter(nullptr);
    Alert::setPresenter(dialog);
    EXPECT_NE(dialog, nullptr);
}

TEST(Alert, ThePresenterShowsWhatNoHookAnswers)
{
    // The list is shared by the whole program run, so records from an earlier run of this test
    // must go first.
    presentedAlerts.clear();
    AlertPresenterScope scope(&recordingAlertPresenter);
    EXPECT_EQ(Alert::error("IDS_FILENOT_FOUND").withButtons("OK", "Cancel").run(),
              Alert::OtherReturn);
    ASSERT_EQ(presentedAlerts.size(), 1u);
    EXPECT_EQ(presentedAlerts.front().text, "The file could not be found.");
    EXPECT_EQ(presentedAlerts.front().alternateButton, "Cancel");
    {
        AlertTestHook hook(Alert::AlternateReturn);
        EXPECT_EQ(Alert::message(AlertStyle::Warning, "Error", "IDS_FILENOT_FOUND").run(),
                  Alert::AlternateReturn);
    }
    // Still one: the hook answered the second alert, so the presenter never saw it.
    EXPECT_EQ(presentedAlerts.size(), 1u);
}

TEST(Alert, WithoutAPresenterTheDefaultButtonAnswers)
{
    AlertPresenterScope scope(nullptr);
    EXPECT_EQ(Alert::question("Question", "IDS_FILENOT_FOUND").run(), Alert::DefaultReturn);
}

TEST(Alert, WorkerThreadIsAnsweredOnTheGuiThread)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    QThread* const guiThread = QCoreApplication::instance()->thread();
    ASSERT_EQ(QThread::currentThread(), guiThread);

    std::atomic<QThread*> answeredOn{nullptr};
    AlertTestHook hook([&answeredOn](const AlertRecord&) {
        answeredOn = QThread::currentThread();
        return Alert::OtherReturn;
    });

    // The worker's state is shared, so that a broken hand-over fails the test instead of hanging
    // it.
    struct WorkerState {
        std::atomic<bool> done{false};
        std::atomic<int> answer{0};
        std::atomic<QThread*> thread{nullptr};
    };
    const auto state = std::make_shared<WorkerState>();
    std::thread worker([state] {
        state->thread = QThread::currentThread();
        // Blocks until the GUI thread has answered, which is why the test must process events
        // before it joins the worker.
        state->answer = Alert::error("IDS_FILE_SAVE_ERROR").run();
        // Set last, so that whoever sees it true also finds the thread and the answer filled in.
        state->done = true;
    });

    const QDeadlineTimer deadline(10000);
    while (!state->done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!state->done) {
        // Destroying a joinable std::thread ends the program, so a stuck worker is let go; its own
        // shared pointer keeps the state alive after the test returns.
        worker.detach();
        FAIL() << "the worker's alert was not answered";
    }
    worker.join();

    EXPECT_EQ(state->answer.load(), Alert::OtherReturn);
    // Only the addresses are compared; the worker has ended, so its QThread pointer must not be
    // dereferenced.
    EXPECT_NE(state->thread.load(), guiThread);
    EXPECT_EQ(answeredOn.load(), guiThread);
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.records().front().request.textKey, "IDS_FILE_SAVE_ERROR");
}

namespace {

// Presses a button of the next message box once it is shown (by its text, or Escape when the
// text is empty), from the GUI thread's event loop while the box runs modally.
void pressWhenShown(const QString& buttonText, QString* seenText)
{
    // run() does not return while the box is open, so the press has to be arranged beforehand; the
    // timer fires inside the box's own event loop.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, buttonText, seenText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box is not up yet; the timer keeps running and looks again 5 ms later.
        if (!box)
            return;
        timer->stop();
        // Deletion is deferred because this lambda belongs to the timer's connection and still
        // uses its captures.
        timer->deleteLater();
        *seenText = box->text();
        if (buttonText.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == buttonText)
                button->click();
        }
    });
    timer->start(5);
}

} // namespace

TEST(Alert, MessageBoxButtonsAnswerAsOnTheMac)
{
    struct Case {
        const char* press; // empty: the Escape key
        int expected;
    };
    // Escape is expected to give the same answer as "Cancel", the other button.
    for (const Case& c :
         {Case{"Save", Alert::DefaultReturn}, Case{"Don't Save", Alert::AlternateReturn},
          Case{"Cancel", Alert::OtherReturn}, Case{"", Alert::OtherReturn}}) {
        QString seenText;
        // Must come before run(). The pointer to the local string stays valid because run()
        // returns only after the box has closed.
        pressWhenShown(QString::fromUtf8(c.press), &seenText);
        const int answer = Alert::message(AlertStyle::Warning, "Error", "IDS_FILE_SAVE_ERROR")
                               .withButtons("Save", "Don't Save", "Cancel")
                               .run();
        EXPECT_EQ(answer, c.expected) << c.press;
        EXPECT_EQ(seenText, "The file could not be saved.");
    }
}
