// Quitting the real designer while the real enhancement tool retouches a photo of its album: the
// designer asks the tool to end, the tool goes back (nothing unsaved: no question) and ends, and
// the quit goes on with the album's own question. A tool that ended without a word does not hold
// the quit either; one whose user cancels takes it back. The editor holding a photo of the page
// is asked alike (played by the test, as the tool is where its answers are timed).
#include "PostedEvents.h"
#include "RealPagesFixture.h"
#include "TestFiles.h"

#include "pageobjects/CPaintObj.h"
#include "platform/Alert.h"
#include "platform/EditorFileList.h"
#include "platform/EnhancementTempFile.h"
#include "platform/MessageChannel.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramStart.h"
#include "platform/SingleInstanceLock.h"

#include <QFile>
#include <QtTest>

#include <functional>
#include <optional>

using jorv::test::designerui::plainPhotoAt;
using jorv::test::designerui::RealPagesFixture;

namespace {

const QString kToolIdentifier = QStringLiteral("com.Jorv.Enhancement");
const QString kEditorIdentifier = QStringLiteral("com.Jorv.Editor");

bool toolRuns()
{
    return platform::SingleInstanceLock::isHeld(kToolIdentifier);
}

// A sibling program played by the test: it runs (holds its lock) and answers the quit question
// as `answer` says; end() lets it go.
class PlayedProgram {
public:
    PlayedProgram(const QString& identifier, std::function<QByteArray()> answer)
        : m_lock(std::in_place, identifier)
        , m_server(identifier)
    {
        m_server.setQuestionHandler(platform::ProgramStart::kEventClass,
                                    platform::ProgramStart::kQuit,
                                    [this, answer = std::move(answer)](const QByteArray&) {
                                        asked = true;
                                        return answer();
                                    });
    }
    bool ready() { return m_lock->isOwner() && m_server.listen(); }
    void end() { m_lock.reset(); }

    bool asked = false;

private:
    std::optional<platform::SingleInstanceLock> m_lock;
    platform::MessageServer m_server;
};

} // namespace

class SiblingQuitRoadTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        m_pages->listens = true;
        QVERIFY(m_pages->startDesigner());
        QVERIFY(QFile::link(QStringLiteral(JORV_ENHANCEMENT_PROGRAM),
                            m_pages->programs() + QStringLiteral("/JorvEnhancement")));
        m_original = plainPhotoAt(m_photos.filePath("beach.png"), Qt::darkGreen);
        jorv::test::albummaker::AlbumPages album;
        album.photos = {m_original};
        QVERIFY(
            m_pages->openAlbum(jorv::test::albummaker::makeAlbum(m_pages->albumsFolder(), album)));
        // The user works in the page.
        QWidget* page = m_pages->pageView()->window();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        m_pages->pageView()->select(m_pages->pageView()->qubDocument()->getObjects().back(), false);
    }
    void cleanup()
    {
        // A tool left running is asked to end (it has nothing unsaved).
        if (toolRuns())
            platform::MessageClient::ask(kToolIdentifier, platform::ProgramStart::kEventClass,
                                         platform::ProgramStart::kQuit, {},
                                         platform::ProgramStart::kAnswerTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!toolRuns(), 20000);
        m_pages.reset();
    }

    void quittingAsksTheToolToEndAndGoesOn()
    {
        QVERIFY(m_pages->trigger(QStringLiteral("launchXOLEnhancement:")));
        QTRY_VERIFY_WITH_TIMEOUT(toolRuns(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(platform::Fs::scratchFolder() + QLatin1Char('/')
                                               + kToolIdentifier + QStringLiteral(".sock")),
                                 30000);

        // File > Quit; the album's question is answered No, so the designer stays for the test.
        platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
        QVERIFY(m_pages->trigger(QStringLiteral("onQuitQUB:")));
        QTRY_VERIFY_WITH_TIMEOUT(!toolRuns(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_pages->controller().enhancementRunning(), 10000);
        // The quit went on: the album asked whether to close.
        QTRY_COMPARE_WITH_TIMEOUT(alerts.count(), 1, 10000);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_PROMPTMSG"));
        QVERIFY(!m_pages->controller().isTerminating());
        // The photo kept its file: the tool saved nothing.
        QCOMPARE(m_pages->pageView()->qubDocument()->getObjects().back()->getPhotoFileName(),
                 m_original);
    }

    // The tool ended without a word (it was killed): the quit takes what it saved and goes on.
    void aToolGoneWithoutAWordDoesNotHoldTheQuit()
    {
        // A tool that starts and is gone at once.
        QFile::remove(m_pages->programs() + QStringLiteral("/JorvEnhancement"));
        const QString tool = m_pages->programs() + QStringLiteral("/JorvEnhancement");
        jorv::test::writeAll(tool, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(m_pages->trigger(QStringLiteral("launchXOLEnhancement:")));
        QVERIFY(m_pages->controller().enhancementRunning());
        const QString saved = plainPhotoAt(m_photos.filePath("beach retouched.png"), Qt::green);
        QVERIFY(platform::EnhancementTempFile::write(saved));

        platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
        QVERIFY(m_pages->trigger(QStringLiteral("onQuitQUB:")));
        QVERIFY(!m_pages->controller().enhancementRunning());
        QCOMPARE(m_pages->pageView()->qubDocument()->getObjects().back()->getPhotoFileName(),
                 saved);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_PROMPTMSG"));
    }

    // The tool's end may come while the designer still awaits its answer to the quit (the tool
    // answers, tells that it ended and is gone before the designer looks at the answer): the quit
    // goes on all the same. The test plays the tool: it runs (holds the tool's lock), answers the
    // quit, and tells its end before the answer is read.
    void aToolsEndToldBeforeItsAnswerIsSeenLetsTheQuitGoOn()
    {
        const QString tool = m_pages->programs() + QStringLiteral("/JorvEnhancement");
        QFile::remove(tool);
        jorv::test::writeAll(tool, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto running = std::make_optional<platform::SingleInstanceLock>(kToolIdentifier);
        QVERIFY(running->isOwner());
        platform::MessageServer playedTool(kToolIdentifier);
        QVERIFY(playedTool.listen());
        const QString saved = plainPhotoAt(m_photos.filePath("beach retouched.png"), Qt::green);
        bool asked = false;
        playedTool.setQuestionHandler(platform::ProgramStart::kEventClass,
                                      platform::ProgramStart::kQuit, [&](const QByteArray&) {
                                          asked = true;
                                          platform::EnhancementTempFile::write(saved);
                                          platform::MessageClient::postNotification(
                                              QStringLiteral("EnhancementTermination"),
                                              QStringLiteral("myObj"));
                                          // The designer takes the news of the tool's end before the answer comes.
                                          QTest::qWait(300);
                                          running.reset();
                                          return QByteArrayLiteral("ok");
                                      });
        QVERIFY(m_pages->trigger(QStringLiteral("launchXOLEnhancement:")));
        QVERIFY(m_pages->controller().enhancementRunning());

        platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
        QVERIFY(m_pages->trigger(QStringLiteral("onQuitQUB:")));
        QTRY_VERIFY_WITH_TIMEOUT(asked, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_pages->controller().enhancementRunning(), 10000);
        QCOMPARE(m_pages->pageView()->qubDocument()->getObjects().back()->getPhotoFileName(),
                 saved);
        // The quit went on: the album asked whether to close.
        QTRY_COMPARE_WITH_TIMEOUT(alerts.count(), 1, 10000);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_PROMPTMSG"));
    }

    // The tool's user chose Cancel in its question: the tool stays and says so, and the designer
    // takes its quit back without a word (the user knows); the tool's end later, on Back, is no
    // quit of the designer.
    void aToolWhoseUserCancelsTakesTheQuitBack()
    {
        stubProgram(QStringLiteral("JorvEnhancement"));
        PlayedProgram tool(kToolIdentifier, [] { return QByteArrayLiteral("no"); });
        QVERIFY(tool.ready());
        QVERIFY(m_pages->trigger(QStringLiteral("launchXOLEnhancement:")));

        platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
        QVERIFY(m_pages->trigger(QStringLiteral("onQuitQUB:")));
        QVERIFY(tool.asked);
        QCOMPARE(alerts.count(), 0);
        QVERIFY(!m_pages->controller().quitsAfterEnhancement());
        QVERIFY(!m_pages->controller().isTerminating());
        QVERIFY(m_pages->controller().enhancementRunning());

        // Back in the tool later: it ends, and the designer takes its answer and stays.
        tool.end();
        m_pages->controller().onEnhancementTermination();
        jorv::test::handlePostedEvents();
        QVERIFY(!m_pages->controller().enhancementRunning());
        QCOMPARE(alerts.count(), 0);
        QVERIFY(!m_pages->controller().isTerminating());
    }

    // The editor holds a photo of the page when the designer quits: it is asked to end, as the
    // enhancement tool is. Its user keeps it (Cancel in its question about unsaved corrections):
    // the designer stays, without a question of its own. Its user saves: what was saved reaches
    // the page before the album's own question.
    void quittingAsksTheEditorHoldingAPhotoOfThePage_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("its user keeps it") << false;
        QTest::newRow("its user saves, it ends") << true;
    }
    void quittingAsksTheEditorHoldingAPhotoOfThePage()
    {
        QFETCH(bool, saved);
        stubProgram(QStringLiteral("JorvEditor"));
        QVERIFY(m_pages->trigger(QStringLiteral("launchXOLEditor:")));
        const QString copy = plainPhotoAt(m_photos.filePath("beach corrected.png"), Qt::green);
        std::function<void()> ends;
        PlayedProgram editor(kEditorIdentifier, [&] {
            if (!saved)
                return QByteArrayLiteral("no");
            platform::EditorFileList::writePair(m_original, copy);
            ends();
            return QByteArrayLiteral("ok");
        });
        ends = [&editor] { editor.end(); };
        QVERIFY(editor.ready());

        platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
        QVERIFY(m_pages->trigger(QStringLiteral("onQuitQUB:")));
        QVERIFY(editor.asked);
        const CPaintObj& photo = *m_pages->pageView()->qubDocument()->getObjects().back();
        QVERIFY(!m_pages->controller().isTerminating());
        if (!saved) {
            QCOMPARE(alerts.count(), 0);
            QCOMPARE(photo.getPhotoFileName(), m_original);
            return;
        }
        QCOMPARE(photo.getPhotoFileName(), copy);
        // The quit went on: the album asked whether to close (answered No).
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_PROMPTMSG"));
    }

    // An editor that holds no photo of the album's pages (the viewer started it) is not the
    // designer's to end.
    void anEditorWithoutPhotosOfThePagesIsNotAsked()
    {
        PlayedProgram editor(kEditorIdentifier, [] { return QByteArrayLiteral("no"); });
        QVERIFY(editor.ready());
        platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
        QVERIFY(m_pages->trigger(QStringLiteral("onQuitQUB:")));
        QVERIFY(!editor.asked);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_PROMPTMSG"));
    }

private:
    // The program of the folder of the programs replaced by one that starts and does nothing.
    void stubProgram(const QString& executable)
    {
        const QString path = m_pages->programs() + QLatin1Char('/') + executable;
        QFile::remove(path);
        jorv::test::writeAll(path, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    jorv::test::TempDir m_photos;
    std::unique_ptr<RealPagesFixture> m_pages;
    QString m_original;
};

JORV_QTEST_MAIN(SiblingQuitRoadTest)
#include "SiblingQuitRoadTest.moc"
