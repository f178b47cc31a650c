// The editor's controller as the designer and the user meet it: the hand-over intake, the
// hand-back with the designer's start and notification, the Close rule and the tool window's
// groups.
#include "AlertKeys.h"
#include "MisreadTexts.h"
#include "StartedEditor.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/QUBMac_Edtr_ToolbarController.h"
#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/EditorFileList.h"
#include "platform/EditorRequest.h"
#include "platform/Fs.h"
#include "platform/MessageChannel.h"
#include "platform/PreferencesStore.h"
#include "platform/SingleInstanceLock.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A photo document that only remembers its path.
struct OpenedPhotos {
    std::vector<std::unique_ptr<platform::Document>> documents;
    QStringList opened;

    platform::Document* open(const QString& path)
    {
        opened << path;
        auto document = std::make_unique<platform::Document>();
        document->setFileName(path);
        platform::DocumentController::sharedDocumentController().addDocument(document.get());
        documents.push_back(std::move(document));
        return documents.back().get();
    }
};

} // namespace

class EditorControllerTest : public QObject {
    Q_OBJECT

private slots:
    // The shared open and save panels are made as the editor starts, once the photo named on its
    // command line has been painted, not before it. (First of this class: no panel was made in
    // this process yet.)
    void theSharedPanelsAreMadeAfterTheStartsPhotoIsPainted()
    {
        const auto panels = [] {
            int made = 0;
            for (QWidget* window : QApplication::topLevelWidgets())
                made += int(qobject_cast<QUB_Mac_OpenPanel*>(window) != nullptr)
                    + int(qobject_cast<QUB_Mac_SavePanel*>(window) != nullptr);
            return made;
        };
        QCOMPARE(panels(), 0);
        jorv::test::TempDir photos;
        const QString path = editortest::photoAt(photos.filePath("IMG_1.png"));
        editortest::StartedEditor editor;
        QCOMPARE(panels(), 0);

        // Notes how many panels there were when the photo's window first painted.
        struct FirstPaint : QObject {
            QString title;
            std::function<int()> count;
            int panelsThen = -1;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Paint && panelsThen < 0 && watched->isWidgetType()
                    && static_cast<QWidget*>(watched)->window()->windowTitle() == title)
                    panelsThen = count();
                return false;
            }
        } firstPaint;
        firstPaint.title = path;
        firstPaint.count = panels;
        qApp->installEventFilter(&firstPaint);
        editor.assembly->launch({path});
        QTRY_COMPARE(panels(), 2);
        qApp->removeEventFilter(&firstPaint);
        QCOMPARE(firstPaint.panelsThen, 0);
        QCOMPARE(editor::QUBMac_Edtr_Document::currentOrFirst()->fileName(), path);
    }

    void handedOverPhotosJoinTheListAndTheFirstOpens()
    {
        jorv::test::TempDir dir;
        const QString a = dir.filePath("a.jpg");
        const QString b = dir.filePath("b.jpg");
        jorv::test::touch(a);
        jorv::test::touch(b);
        const QString handOver = platform::EditorRequest::path(dir.path());
        editor::QUBMac_Edtr_Controller controller({dir.path(), dir.path()});
        OpenedPhotos photos;
        controller.setDocumentOpener([&](const QString& path) { return photos.open(path); });
        platform::AlertTestHook alerts;

        QVERIFY(platform::EditorRequest::write({b, a}, dir.path()));
        controller.applicationDidBecomeActive();
        QCOMPARE(controller.fileList().paths(), QStringList({a, b}));
        QCOMPARE(photos.opened, QStringList({b}));
        QCOMPARE(jorv::test::alertKeys(alerts), QStringList({"ViewFiles1"}));
        // News, not a fault: the information icon.
        QCOMPARE(alerts.records().front().request.style, platform::AlertStyle::Informational);
        QVERIFY(!QFile::exists(handOver));

        // The same photos again: b comes forward, nothing new, no alert.
        QVERIFY(platform::EditorRequest::write({b, a}, dir.path()));
        controller.applicationDidBecomeActive();
        QCOMPARE(photos.opened, QStringList({b, b}));
        QCOMPARE(alerts.count(), 1);
        // Both path lists keep every hand-over: a photo handed over twice is listed twice.
        QCOMPARE(controller.photoPaths().m_arrOriginalFilesPath(), QStringList({b, a, b, a}));
        QCOMPARE(controller.photoPaths().m_arrSavedFilesPath(), QStringList({b, a, b, a}));

        // A damaged hand-over opens nothing and is removed.
        jorv::test::writeAll(handOver, "not an archive");
        controller.applicationDidBecomeActive();
        QCOMPARE(photos.opened.size(), 2);
        QVERIFY(!QFile::exists(handOver));
        for (auto& document : photos.documents)
            document->close();
    }

    void theHandBackListsEveryPairStartsTheDesignerAndTellsIt()
    {
        jorv::test::TempDir runtime;
        const QString list = platform::EditorFileList::path(runtime.path());
        // A stub designer in the folder of the programs that notes its start.
        const QString programs = platform::Fs::programsFolder();
        const QString started = runtime.filePath("designer-started");
        const QString stub = programs + "/JorvDesigner";
        QFile::remove(stub);
        jorv::test::writeAll(stub, "#!/bin/sh\necho started >> '" + started.toUtf8() + "'\n");
        QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        platform::MessageServer designer("com.Jorv.Qubalo", runtime.path());
        QVERIFY(designer.listen());
        QSignalSpy told(&designer, &platform::MessageServer::notificationReceived);

        editor::QUBMac_Edtr_Controller controller({runtime.path(), runtime.path()});
        controller.onQUB();
        QCOMPARE(jorv::test::readAll(list), QByteArray("EOF\n"));
        QTRY_COMPARE(told.count(), 1);
        QCOMPARE(told.at(0).at(0).toString(), QString("SwitchToQUBFromEditor"));
        QCOMPARE(told.at(0).at(1).toString(), QString("myObj"));
        QTRY_VERIFY(QFile::exists(started));

        controller.photoPaths().addOriginals({"/p/o1.jpg", "/p/o2.jpg"});
        controller.photoPaths().recordSave("/p/o1.jpg", "/p/s1.jrv");
        controller.photoPaths().recordSave("/p/o2.jpg", "/p/s2.jrv");
        controller.onQUB();
        QCOMPARE(jorv::test::readAll(list),
                 QByteArray("/p/o1.jpg\n/p/s1.jrv\n/p/o2.jpg\n/p/s2.jrv\nEOF\n"));
        QTRY_COMPARE(told.count(), 2);
        // Both starts ran before the stub goes.
        QTRY_COMPARE(jorv::test::readAll(started), QByteArray("started\nstarted\n"));
        QFile::remove(stub);
    }

    void quittingHandsBackOnlyWhileTheDesignerRuns()
    {
        jorv::test::TempDir runtime;
        const QString list = platform::EditorFileList::path(runtime.path());
        editor::QUBMac_Edtr_Controller controller({runtime.path(), runtime.path()});
        controller.applicationWillTerminate();
        QVERIFY(!QFile::exists(list));
        platform::SingleInstanceLock designer("com.Jorv.Qubalo", runtime.path());
        QVERIFY(designer.isOwner());
        controller.applicationWillTerminate();
        QCOMPARE(jorv::test::readAll(list), QByteArray("EOF\n"));
    }

    // Quit with photos of unsaved corrections: each asks in turn, its window in front. A Cancel
    // keeps the editor, every photo, its corrections and the list of photos as they were (the
    // editor quit all the same, and lost its list, before); Don't Save for each lets it end.
    void quittingStopsAtACancelAndKeepsEverything()
    {
        editortest::StartedEditor editor;
        jorv::test::TempDir photos;
        for (const char* name : {"one.png", "two.png"}) {
            platform::Document* document = editor.open(editortest::photoAt(photos.filePath(name)));
            QVERIFY(document);
            document->updateChangeCount(platform::ChangeDone);
        }
        auto& documents = platform::DocumentController::sharedDocumentController();
        {
            platform::AlertTestHook cancel(platform::Alert::OtherReturn);
            editor.controller->closeAllAndQuit();
            QCOMPARE(cancel.count(), 1);
            QCOMPARE(cancel.records().front().request.textKey, QStringLiteral("CloseDoc"));
        }
        QCOMPARE(documents.documents().size(), std::size_t(2));
        for (platform::Document* document : documents.documents())
            QVERIFY(document->isDocumentEdited());
        QCOMPARE(editor.controller->fileList().size(), qsizetype(2));

        platform::AlertTestHook dontSave(platform::Alert::AlternateReturn);
        QVERIFY(editor.controller->quitAsked());
        QCOMPARE(dontSave.count(), 2);
        QVERIFY(documents.documents().empty());
    }

    void closeIsDisabledWithOneDocumentOnly()
    {
        editor::QUBMac_Edtr_Controller controller;
        OpenedPhotos photos;
        photos.open("/p/one.jpg");
        QVERIFY(!controller.validateMenuItem(platform::Strings::localized("Close")));
        QVERIFY(controller.validateMenuItem(platform::Strings::localized("Open Recent")));
        photos.open("/p/two.jpg");
        QVERIFY(controller.validateMenuItem(platform::Strings::localized("Close")));
        for (auto& document : photos.documents)
            document->close();
    }

    void theOpenPanelOpensTheChosenPhotosAndKeepsItsFormat()
    {
        jorv::test::TempDir dir;
        const QString a = dir.filePath("a.jpg");
        const QString b = dir.filePath("b.jpg");
        jorv::test::touch(a);
        jorv::test::touch(b);
        editor::QUBMac_Edtr_Controller controller({dir.path(), dir.path()});
        OpenedPhotos photos;
        controller.setDocumentOpener([&](const QString& path) { return photos.open(path); });
        platform::AlertTestHook alerts;
        // The user picks both photos in the panel and confirms.
        QString startFilter;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QUB_Mac_OpenPanel* panel = QUB_Mac_OpenPanel::sharedOpenPanel();
            if (!panel->isVisible())
                return;
            answer.stop();
            startFilter = panel->selectedNameFilter();
            panel->setDirectory(dir.path());
            // Typed into the name field, as a user picking two files would see them there.
            auto* name = panel->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            name->setText("\"a.jpg\" \"b.jpg\"");
            QMetaObject::invokeMethod(panel, "accept");
            if (panel->isVisible())
                panel->reject();
        });
        answer.start();
        controller.onOpen();
        // A new user's panel starts on JPEG.
        QVERIFY2(startFilter.contains("*.jpg"), qPrintable(startFilter));
        // Two new photos from the menu: "ViewFiles2" before the first opens.
        QCOMPARE(jorv::test::alertKeys(alerts), QStringList({"ViewFiles2"}));
        QCOMPARE(alerts.records().front().request.style, platform::AlertStyle::Informational);
        QCOMPARE(photos.opened.size(), 1);
        QCOMPARE(controller.fileList().paths(), QStringList({a, b}));
        const auto stored = platform::PreferencesStore::shared().copyValue("com.JorvMAC",
                                                                           "JorvEditor");
        QVERIFY(stored && stored->isObject());
        QCOMPARE(stored->toObject().value("FormatIndex").toString(), QString("1"));
        for (auto& document : photos.documents)
            document->close();
    }

    void aSmallScreenIsRefused()
    {
        QVERIFY(!editor::QUBMac_Edtr_Controller::screenIsLargeEnough(1023, 768));
        QVERIFY(!editor::QUBMac_Edtr_Controller::screenIsLargeEnough(1024, 767));
        QVERIFY(editor::QUBMac_Edtr_Controller::screenIsLargeEnough(1024, 768));
    }

    void theToolWindowStartsWithNothingToSaveEditOrNavigate()
    {
        editor::QUBMac_Edtr_ToolbarController toolbar;
        using B = editor::QUBMac_Edtr_ToolbarController;
        for (B::Button which :
             {B::Save, B::SaveAs, B::AutoLevel, B::Levels, B::ZoomIn, B::First, B::Next, B::Close})
            QVERIFY(!toolbar.button(which)->isEnabled());
        QVERIFY(toolbar.button(B::QUB)->isEnabled());
        toolbar.setZoomingEnabled(true);
        QVERIFY(toolbar.button(B::Fit2Screen)->isEnabled());
        QVERIFY(!toolbar.button(B::Save)->isEnabled());
    }

    void theRecentListIsKeptAcrossRuns()
    {
        jorv::test::TempDir dir;
        QStringList photosOpened;
        {
            editor::QUBMac_Edtr_Controller run({dir.path(), dir.path()});
            run.clearRecentMenu();
            OpenedPhotos photos;
            run.setDocumentOpener([&](const QString& path) { return photos.open(path); });
            for (int i = 0; i < 12; ++i) {
                photosOpened << dir.filePath(QString("p%1.jpg").arg(i));
                QVERIFY(run.applicationOpenFile(photosOpened.last()));
            }
            // Opened again: it moves to the front, once.
            QVERIFY(run.applicationOpenFile(photosOpened[5]));
            for (auto& document : photos.documents)
                document->close();
        }
        // The next run's menu: the ten most recent, the most recent first.
        const QStringList expected = {
            photosOpened[5], photosOpened[11], photosOpened[10], photosOpened[9], photosOpened[8],
            photosOpened[7], photosOpened[6],  photosOpened[4],  photosOpened[3], photosOpened[2]};
        {
            editor::QUBMac_Edtr_Controller next;
            QCOMPARE(next.recentDocuments(), expected);
            next.updateOpenRecentMenu();
            QCOMPARE(next.openRecentMenu()->actions().size(), 12);
            QVERIFY(next.openRecentMenu()->actions().last()->isEnabled());
            // Clear Menu empties it for the runs after this one too.
            next.clearRecentMenu();
        }
        editor::QUBMac_Edtr_Controller cleared;
        QVERIFY(cleared.recentDocuments().isEmpty());

        // What another program or a damaged file left is read as far as it makes sense:
        // strings that are absolute paths, each once.
        QJsonArray stored = {"/a/x.jpg", 7, "relative/y.jpg", "", "/a/x.jpg", "/b/z.jpg"};
        QVERIFY(platform::PreferencesStore::shared().setValue("com.JorvMAC", "RecentDocuments",
                                                              stored));
        editor::QUBMac_Edtr_Controller odd;
        QCOMPARE(odd.recentDocuments(), QStringList({"/a/x.jpg", "/b/z.jpg"}));
        QVERIFY(platform::PreferencesStore::shared().setValue("com.JorvMAC", "RecentDocuments",
                                                              QJsonValue("/a/x.jpg")));
        editor::QUBMac_Edtr_Controller notAList;
        QVERIFY(notAList.recentDocuments().isEmpty());
        notAList.clearRecentMenu();
    }

    void theToolWindowKeepsItsFrameAcrossRuns()
    {
        QRect frame;
        {
            editor::QUBMac_Edtr_ToolbarController toolbar;
            // Somewhere else and a little larger than the band's buttons need.
            frame = QRect(QPoint(120, 80), toolbar.minimumSizeHint() + QSize(40, 8));
            toolbar.setGeometry(frame);
            toolbar.show();
            QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
            toolbar.setGeometry(frame);
            toolbar.hide();
        }
        editor::QUBMac_Edtr_ToolbarController next;
        QCOMPARE(next.geometry(), frame);
    }

    // Every text of the editor's menus, panels and tool band reads as written, the keys with
    // characters beyond ASCII included (the Image menu's ellipses).
    void theTextsReadAsWritten()
    {
        editortest::StartedEditor editor;
        jorv::test::TempDir photos;
        QVERIFY(editor.open(editortest::photoAt(photos.filePath("a.png"))));
        QStringList image;
        for (QAction* menu : editor.controller->menuBar()->actions()) {
            if (menu->menu() && menu->text() == QString("Image")) {
                for (QAction* item : menu->menu()->actions())
                    image << item->text();
            }
        }
        QCOMPARE(image, QStringList({"Levels…", "Curves…", "Colour Balance…"}));
        QCOMPARE(jorv::test::misreadTexts(), QStringList());
    }

    void aCorrectionButtonIsAvailableOnlyWithItsTool()
    {
        editor::QUBMac_Edtr_ToolbarController toolbar;
        using B = editor::QUBMac_Edtr_ToolbarController;
        const QList<B::Button> corrections = {B::AutoLevel, B::AutoContrast, B::AutoColor,
                                              B::Levels,    B::Curve,        B::RGB};
        // A photo's window became main, but no correction tool gave its button a command.
        toolbar.setEditingEnabled(true);
        for (B::Button which : corrections)
            QVERIFY(!toolbar.button(which)->isEnabled());
        // A tool that arrives enables its own button, which then follows the group.
        int levelsRun = 0;
        toolbar.setAction(B::Levels, [&levelsRun] { ++levelsRun; });
        QVERIFY(toolbar.button(B::Levels)->isEnabled());
        QVERIFY(!toolbar.button(B::Curve)->isEnabled());
        toolbar.button(B::Levels)->click();
        QCOMPARE(levelsRun, 1);
        toolbar.setEditingEnabled(false);
        QVERIFY(!toolbar.button(B::Levels)->isEnabled());
        toolbar.setEditingEnabled(true);
        QVERIFY(toolbar.button(B::Levels)->isEnabled());
        // With the last photo closed, a command given meanwhile does not enable its button.
        toolbar.setEditingEnabled(false);
        toolbar.setAction(B::Curve, [] {});
        QVERIFY(!toolbar.button(B::Curve)->isEnabled());
    }
};

JORV_QTEST_MAIN(EditorControllerTest)
#include "EditorControllerTest.moc"
