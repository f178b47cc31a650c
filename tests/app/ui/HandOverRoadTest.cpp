// Albums handed to the running designer, as a second start (the desktop's double click) hands them:
// one that comes while the designer holds a dialog (the export's first question, its Save As
// panel) is refused as the designer being busy and changes nothing, also after the dialog; a file
// that is no album is refused without a question; an album handed to an idle designer asks to
// close the open album and takes its place.
#include "PostedEvents.h"
#include "RealPagesFixture.h"
#include "TestFiles.h"

#include "QUBArchiving/CAlbumManager.h"
#include "platform/Alert.h"
#include "platform/MessageChannel.h"
#include "platform/Places.h"
#include "platform/ProgramStart.h"
#include "platform/Strings.h"

#include <QFileDialog>
#include <QtTest>

#include <atomic>
#include <optional>
#include <thread>

using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;

namespace {

// Hands the file to the designer as a second start does, while this thread keeps serving.
std::optional<QByteArray> handToDesigner(const QString& runtime, const QString& file)
{
    std::optional<QByteArray> answer;
    std::atomic<bool> done = false;
    std::thread asker([&] {
        answer = platform::MessageClient::ask(QStringLiteral("com.Jorv.Qubalo"),
                                              platform::ProgramStart::kEventClass,
                                              platform::ProgramStart::kOpenDocument, file.toUtf8(),
                                              platform::ProgramStart::kAnswerTimeoutMs, runtime);
        done = true;
    });
    const bool answered = QTest::qWaitFor([&] { return done.load(); },
                                          2 * platform::ProgramStart::kAnswerTimeoutMs);
    asker.join();
    if (!answered)
        return std::nullopt;
    return answer;
}

int closeQuestions(const platform::AlertTestHook& alerts)
{
    int count = 0;
    for (const platform::AlertRecord& record : alerts.records())
        count += record.request.textKey == QLatin1String("IDS_PROMPTMSG");
    return count;
}

} // namespace

class HandOverRoadTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        m_designer->listens = true;
        QVERIFY(m_designer->startDesigner());
        m_other = jorv::test::albummaker::makeAlbum(m_others.path(), 1);
        QVERIFY(!m_other.isEmpty());
    }
    void cleanup()
    {
        platform::AlertTestHook quiet(platform::Alert::AlternateReturn);
        m_designer.reset();
    }

    void anAlbumHandedWhileTheExportsFirstQuestionIsOpenChangesNothing()
    {
        // A new album: its export asks for its name first.
        jorv::test::albummaker::AlbumPages untitled;
        untitled.name = platform::Strings::localized(QStringLiteral("ALBUM_NAME"));
        const QString album = jorv::test::albummaker::makeAlbum(
            platform::Places::path(platform::Place::NewAlbums), untitled);
        QVERIFY(m_designer->openAlbum(album));
        platform::AlertTestHook alerts;
        std::optional<QByteArray> answer;
        QString albumMeanwhile;
        bool asked = false;
        whenShown<QFileDialog>([&](QFileDialog& panel) {
            asked = true;
            answer = handToDesigner(m_designer->runtime(), m_other);
            jorv::test::handlePostedEvents();
            albumMeanwhile = m_designer->controller().album()->get_LBM_FilePath();
            panel.reject();
        });
        QVERIFY(m_designer->trigger(QStringLiteral("onExportClick:")));
        QVERIFY(asked);
        QCOMPARE(answer, std::optional<QByteArray>("busy"));
        QCOMPARE(albumMeanwhile, album);
        // Nothing of it comes afterwards either.
        QVERIFY(jorv::test::handlePostedEvents());
        QCOMPARE(m_designer->controller().album()->get_LBM_FilePath(), album);
        QCOMPARE(closeQuestions(alerts), 0);
    }

    void whatIsNoAlbumIsRefusedWithoutAQuestion()
    {
        QVERIFY(m_designer->openAlbum());
        const QString notes = m_others.filePath("notes.xlb");
        jorv::test::writeAll(notes, "Pages to print\n");
        platform::AlertTestHook alerts;
        QCOMPARE(handToDesigner(m_designer->runtime(), notes), std::optional<QByteArray>("kind"));
        QVERIFY(jorv::test::handlePostedEvents());
        QCOMPARE(alerts.count(), 0);
        QCOMPARE(m_designer->controller().album()->get_LBM_FilePath(), m_designer->albumFile);
    }

    void anAlbumHandedToAnIdleDesignerTakesThePlaceOfTheOpenOne()
    {
        QVERIFY(m_designer->openAlbum());
        platform::AlertTestHook alerts;
        QCOMPARE(handToDesigner(m_designer->runtime(), m_other), std::optional<QByteArray>("ok"));
        QTRY_COMPARE(m_designer->controller().album()->get_LBM_FilePath(), m_other);
        QCOMPARE(closeQuestions(alerts), 1);
    }

private:
    std::unique_ptr<RealPagesFixture> m_designer;
    jorv::test::TempDir m_others;
    QString m_other;
};

JORV_QTEST_MAIN(HandOverRoadTest)
#include "HandOverRoadTest.moc"
