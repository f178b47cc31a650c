// Closing an album with real page windows on the offscreen screen: a save that fails (the
// album's page folder is gone) keeps the album open with its edits whether Close Album, Quit or
// the page window's close button asked, and offers Save As; Open Album over an edited album asks
// its questions once and opens the album chosen.
#include "AppPartFakes.h"
#include "OpenAlbumChooser.h"
#include "PostedEvents.h"
#include "RealPagesFixture.h"

#include "platform/Alert.h"

#include <QPointer>

using jorv::test::designerui::RealPagesFixture;

using platform::Alert;

class AlbumCloseTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->startDesigner());
    }
    void cleanup()
    {
        // Whatever a test left edited closes without questions.
        platform::AlertTestHook quiet(Alert::AlternateReturn);
        controller().setModifiedFlagOfAlbum(2);
        m_pages.reset();
    }

    void aFailedSaveOnCloseKeepsTheAlbumOpenWithItsEdits()
    {
        QVERIFY(openEditedAlbumWithoutPageFolder());
        QPointer<QWidget> window = pageView()->window();
        platform::AlertTestHook alerts;
        // Close: Yes; save the changes: Save; the failure: OK; Save As: Cancel.
        alerts.scriptAnswers({Alert::DefaultReturn, Alert::DefaultReturn, Alert::DefaultReturn,
                              Alert::AlternateReturn});
        QVERIFY(trigger("closeAlbum:"));
        expectKeptAfterFailedSave(alerts, window);
    }

    void aFailedSaveOnQuitKeepsTheDesignerRunning()
    {
        QVERIFY(openEditedAlbumWithoutPageFolder());
        QPointer<QWidget> window = pageView()->window();
        platform::AlertTestHook alerts;
        alerts.scriptAnswers({Alert::DefaultReturn, Alert::DefaultReturn, Alert::DefaultReturn,
                              Alert::AlternateReturn});
        QVERIFY(!controller().terminate());
        QVERIFY(!controller().isTerminating());
        expectKeptAfterFailedSave(alerts, window);
    }

    void aFailedSaveOnClosingThePageWindowKeepsTheWindow()
    {
        QVERIFY(openEditedAlbumWithoutPageFolder());
        QPointer<QWidget> window = pageView()->window();
        platform::AlertTestHook alerts;
        alerts.scriptAnswers({Alert::DefaultReturn, Alert::DefaultReturn, Alert::DefaultReturn,
                              Alert::AlternateReturn});
        window->close();
        QTRY_COMPARE(alerts.count(), 4);
        QCoreApplication::processEvents();
        expectKeptAfterFailedSave(alerts, window);
    }

    void saveAsAfterAFailedSaveClosesTheAlbumSavedElsewhere()
    {
        const QString moved = m_pages->albumsFolder() + "/Moved.xlb";
        auto panel = std::make_shared<jorv::test::FakeAlbumSavePanel>(moved);
        controller().informationParts().savePanel = panel;
        QVERIFY(openEditedAlbumWithoutPageFolder());
        platform::AlertTestHook alerts;
        // Close: Yes; Save; the failure: OK; Save As: yes.
        alerts.scriptAnswers({Alert::DefaultReturn, Alert::DefaultReturn, Alert::DefaultReturn,
                              Alert::DefaultReturn});
        QVERIFY(trigger("closeAlbum:"));
        QCOMPARE(panel->runs(), 1);
        QVERIFY(!controller().album());
        QVERIFY(controller().parts().pageWindows->documents().empty());
        // The edit is in the album's new place.
        QVERIFY(m_pages->openAlbum(moved));
        QCOMPARE(pageView()->qubDocument()->getObjects().front()->getPosition(),
                 jorv::test::albummaker::kShape.offsetBy(1, 0));
    }

    void openAlbumOverAnEditedAlbumAsksOnceAndOpensTheChosenAlbum()
    {
        const QString other = jorv::test::albummaker::makeAlbum(m_others.path());
        QVERIFY(!other.isEmpty());
        QVERIFY(openAlbum());
        editThePage();
        platform::AlertTestHook alerts;
        // Close: Yes; save the changes: Don't Save.
        alerts.scriptAnswers({Alert::DefaultReturn, Alert::AlternateReturn});
        QVERIFY(
            jorv::test::designerui::addProjectsCategory(controller(), "Others", m_others.path()));
        jorv::test::designerui::OpenAlbumAnswerer panels("Others", "Trip");
        QVERIFY(trigger("onOpenAlbumMenuClick:"));
        QCOMPARE(panels.shown, 1);
        QCOMPARE(alerts.count(), 2);
        QVERIFY(controller().album());
        QCOMPARE(QFileInfo(controller().album()->get_LBM_FilePath()).canonicalFilePath(),
                 QFileInfo(other).canonicalFilePath());
        QVERIFY(pageView());
        QCOMPARE(controller().parts().pageWindows->documents().size(), std::size_t(1));
        // Nothing asks again once the chosen album is open: once what the opening left in the
        // event queue has run, no dialog shows and none was answered.
        QVERIFY(jorv::test::handlePostedEvents());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(panels.shown, 1);
        QCOMPARE(alerts.count(), 2);
    }

private:
    QUBController& controller() { return m_pages->controller(); }
    bool openAlbum() { return m_pages->openAlbum(); }
    QUBDrawView* pageView() { return m_pages->pageView(); }
    bool trigger(const QString& selector) { return m_pages->trigger(selector); }

    // Moves the red rectangle one page unit to the right: the page is edited.
    void editThePage()
    {
        QUBDrawView* view = pageView();
        view->select(view->qubDocument()->getObjects().front(), false);
        view->doZoomActualSize();
        QTest::keyClick(view, Qt::Key_Right);
        QVERIFY(view->qubDocument()->isDocumentEdited());
    }

    bool openEditedAlbumWithoutPageFolder()
    {
        if (!openAlbum())
            return false;
        editThePage();
        return QDir(m_pages->albumsFolder() + "/Trip").removeRecursively();
    }

    void expectKeptAfterFailedSave(const platform::AlertTestHook& alerts,
                                   const QPointer<QWidget>& window)
    {
        const std::vector<platform::AlertRecord> records = alerts.records();
        QCOMPARE(records.size(), std::size_t(4));
        // The save's one alert names the page file that could not be written.
        QCOMPARE(records[2].request.textKey, QString("IDS_SAVE_FILES_FAILED"));
        QVERIFY2(records[2].text.contains(m_pages->albumsFolder() + "/Trip/Page001.xpg"),
                 qPrintable(records[2].text));
        QCOMPARE(records[3].request.textKey, QString("IDS_SAVE_FAILED_SAVEAS"));
        QVERIFY(records[3].request.style == platform::AlertStyle::Question);
        QCOMPARE(records[3].defaultButton, QString::fromUtf8("Save As…"));
        QVERIFY(controller().album());
        QVERIFY(window && window->isVisible());
        QCOMPARE(controller().parts().pageWindows->documents().size(), std::size_t(1));
        QVERIFY(pageView()->qubDocument()->isDocumentEdited());
        QCOMPARE(pageView()->qubDocument()->getObjects().front()->getPosition(),
                 jorv::test::albummaker::kShape.offsetBy(1, 0));
    }

    std::unique_ptr<RealPagesFixture> m_pages;
    jorv::test::TempDir m_others;
};

JORV_QTEST_MAIN(AlbumCloseTest)
#include "AlbumCloseTest.moc"
