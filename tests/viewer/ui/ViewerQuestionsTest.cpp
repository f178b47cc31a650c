// The running viewer answering its siblings over its socket, as the designer's export asks it:
// "quit" brings the window in front, asks the user's own question there and answers whether the
// viewer ends; a second start ("Show in Viewer" while it runs) shows the folder the export
// handed over.
#include "TestEnvironment.h"
#include "ViewerDriving.h"

#include "viewer/FileSystemItem.h"
#include "viewer/QUBMac_Vr_AppDelegate.h"
#include "viewer/QUBMac_Vr_WinCtrller.h"
#include "viewer/ViewerAssembly.h"

#include "platform/Alert.h"
#include "platform/MessageChannel.h"
#include "platform/PreferencesStore.h"
#include "platform/ProgramStart.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QLineEdit>
#include <QtTest>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

using platform::Alert;
using platform::AlertRecord;
using platform::AlertTestHook;

class ViewerQuestionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<jorv::test::TempDir> m_root;
    std::unique_ptr<viewer::ViewerAssembly> m_viewer;
    viewer::QUBMac_Vr_WinCtrller* m_window = nullptr;

    QString folder(const QString& name) const { return m_root->filePath(name); }

    // Asks the running viewer as a sibling program does, from a thread of its own, while this
    // thread (the viewer's) handles its events.
    std::optional<QByteArray> ask(const char* question)
    {
        std::optional<QByteArray> answer;
        std::atomic<bool> done = false;
        std::thread asking([&] {
            answer = platform::MessageClient::ask(
                "com.Jorv.Viewer", platform::ProgramStart::kEventClass, question, {}, 20000);
            done = true;
        });
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        asking.join();
        return answer;
    }

private slots:
    void init()
    {
        m_root = std::make_unique<jorv::test::TempDir>();
        for (const char* path : {"disk/photos", "disk/Export/Trip_export"})
            QDir(m_root->path()).mkpath(QString::fromLatin1(path));
        for (const char* name :
             {"disk/photos/a.png", "disk/photos/b.png", "disk/Export/Trip_export/Page001.png"}) {
            QImage picture(30, 20, QImage::Format_RGB888);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(folder(QString::fromLatin1(name))));
        }
        const QString disk = folder("disk");
        viewer::FileSystemItem::resetRoots(
            [disk] {
                return std::vector<viewer::Volume>{{"Disk", disk}};
            },
            folder("desk"));
        m_viewer = jorv::test::viewerui::openViewerOn(folder("disk/photos"));
        QVERIFY(m_viewer);
        m_window = &m_viewer->window();
        m_viewer->launch();
    }
    void cleanup()
    {
        m_viewer.reset();
        m_window = nullptr;
        viewer::FileSystemItem::resetRoots({});
    }

    // The export asks the viewer to quit: the user's question is asked with the viewer's window
    // in front of the asking program's, and the answer says whether the viewer ends.
    void aQuitQuestionIsTheUsersAndAnsweredWithTheirChoice_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("yes") << int(Alert::DefaultReturn) << QByteArray("ok");
        QTest::newRow("no") << int(Alert::AlternateReturn) << QByteArray("no");
    }
    void aQuitQuestionIsTheUsersAndAnsweredWithTheirChoice()
    {
        QFETCH(int, choice);
        QFETCH(QByteArray, answer);
        // Another program's window has the keys, as the designer's has when its export asks.
        QWidget designer;
        designer.setWindowTitle("designer");
        designer.show();
        designer.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&designer));
        QWidget* activeAtQuestion = nullptr;
        AlertTestHook hook([&](const AlertRecord&) {
            activeAtQuestion = QApplication::activeWindow();
            return choice;
        });
        QCOMPARE(ask(platform::ProgramStart::kQuit), std::optional<QByteArray>(answer));
        QCOMPARE(hook.count(), 1);
        QCOMPARE(hook.records()[0].request.textKey, QString("IDS_BTN_CLOSE"));
        QCOMPARE(activeAtQuestion, static_cast<QWidget*>(m_window));
        QCOMPARE(m_window->isVisible(), choice != int(Alert::DefaultReturn));
    }

    // "Show in Viewer" while the viewer runs: the export stores its folder for the viewer and
    // starts it again; the running viewer shows that folder everywhere. A second start without
    // a folder handed over keeps the folder and the selection.
    void aSecondStartShowsTheFolderTheExportHandsOver()
    {
        thumbctrl::QUBThumbListCtrl* list = m_window->getThumbControl();
        QCOMPARE(jorv::test::viewerui::selectNames(*list, {"b.png"}), 1);
        QCOMPARE(ask(platform::ProgramStart::kReopen), std::optional<QByteArray>("ok"));
        QTRY_COMPARE(m_window->shownFolder(), folder("disk/photos"));
        QCOMPARE(m_window->getSelectedFiles(), QStringList{folder("disk/photos/b.png")});

        const QString exported = folder("disk/Export/Trip_export");
        platform::PreferencesStore::shared().setValue("com.Jorv", "XOL Viewer",
                                                      QJsonObject{{"LastSelectedPath", exported}});
        QCOMPARE(ask(platform::ProgramStart::kReopen), std::optional<QByteArray>("ok"));
        QTRY_COMPARE(m_window->shownFolder(), exported);
        QCOMPARE(m_viewer->delegate().FilePath()->text(), exported);
        QCOMPARE(jorv::test::viewerui::listedPaths(*list),
                 QStringList{folder("disk/Export/Trip_export/Page001.png")});
        QCOMPARE(m_window->folderTree()->currentIndex().data().toString(), QString("Trip_export"));
    }
};

JORV_QTEST_MAIN(ViewerQuestionsTest)
#include "ViewerQuestionsTest.moc"
