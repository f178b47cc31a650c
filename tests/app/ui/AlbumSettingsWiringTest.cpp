// The album settings dialog in the real designer: File > New Album, then File > Album
// Properties…; the dialog offers the album's choices, and OK rebuilds the album on disk and in
// the storyboard with the page operations the designer was given.
#include "NewAlbumChooser.h"
#include "RealPagesFixture.h"

#include "albumsetup/DlgAlbumPageSettingsController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageview/PageViewServices.h"
#include "platform/Alert.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using jorv::test::designerui::NewAlbumChooser;
using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;

// Drives the album settings dialog through the running designer and compares the album, its page
// files and the storyboard afterwards. Each test starts a fresh designer, makes an album through
// New Album and keeps what it needs from the old state, because the dialog changes that same album
// in place. The callback that operates the dialog is registered before the menu command is
// triggered: the dialog is filled in and closed while the trigger runs, and the checks that follow
// rely on that.
class AlbumSettingsWiringTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<RealPagesFixture> m_designer;
    // The names come in album order, so comparing two lists shows which pages were kept and also
    // that they did not change places.
    QStringList pageNames(const CAlbumManager& album)
    {
        QStringList names;
        for (int i = 0; i < album.getNoOfAlbumPages(); ++i)
            names << album.getPageNameFromLst(i);
        return names;
    }

    // Counts the files themselves and not the album's entries, so a page file left behind or never
    // written shows up as a difference from getNoOfAlbumPages().
    int pageFilesOnDisk(const CAlbumManager& album)
    {
        const QString folder = album.get_LBM_ParentPath() + QLatin1Char('/')
            + album.getProjectName();
        return int(QDir(folder)
                       .entryList({QStringLiteral("*") + m_designer->controller().getPageExt()},
                                  QDir::Files)
                       .size());
    }

    // A new album of the shipped configuration: Square 30 x 30, hard cover, 20 pages.
    CAlbumManager& newAlbum(const QString& pages)
    {
        // The chooser has to exist before the trigger, since it answers the dialogs that the
        // command brings up.
        NewAlbumChooser chooser(QStringLiteral("Square30"), QStringLiteral("Hard cover"), pages);
        // QVERIFY returns without a value and cannot be used in a function that returns a
        // reference, so a failure ends the whole run here.
        if (!m_designer->trigger(QStringLiteral("newDocument:")) || !chooser.okPressed)
            qFatal("no new album");
        return *m_designer->controller().album();
    }

private slots:
    void init()
    {
        // Assigned before start() is called, because the lambda handed to it reaches the designer
        // through this member.
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->start(
            1, [this](QUBController&) { m_designer->linkShippedConfiguration(); }));
    }

    void cleanup() { m_designer.reset(); }

    void morePagesGoInBeforeTheLastPageOnDiskAndInTheStoryboard()
    {
        CAlbumManager& album = newAlbum(QStringLiteral("20"));
        // 20 pages make 12 album pages: the cover, page 1 alone, nine spreads for pages 2 to 19,
        // and page 20 alone.
        QCOMPARE(album.getNoOfAlbumPages(), 12);
        const QStringList before = pageNames(album);
        QVERIFY(m_designer->menuItemEnabled(QStringLiteral("onChangeAlbumProperties:")));

        QStringList offeredPages;
        QString shownStyle;
        QString spine;
        // Stays false if the dialog never appears, so the check after the trigger fails then too.
        bool modifyDuringRun = false;
        whenShown<DlgAlbumPageSettingsController>([&](DlgAlbumPageSettingsController& dialog) {
            // Read while the dialog is up; the flag has to be set now and cleared again after the
            // trigger.
            modifyDuringRun = m_designer->controller().modifyPageInfo();
            auto* pages = dialog.findChild<QComboBox*>(QStringLiteral("otlPopNoOfPages"));
            for (int i = 0; i < pages->count(); ++i)
                offeredPages << pages->itemText(i);
            shownStyle
                = dialog.findChild<QComboBox*>(QStringLiteral("otlPopCoverStyle"))->currentText();
            // Setting the index from code does not emit activated(), which Qt keeps for a choice
            // by the user, so the signal is emitted by hand for the dialog to react to the new
            // page count.
            pages->setCurrentIndex(pages->findText(QStringLiteral("42")));
            emit pages->activated(pages->currentIndex());
            spine
                = dialog.findChild<QLineEdit*>(QStringLiteral("otlTxtCoverPageSpineWidth"))->text();
            // OK comes last: everything the test wants from the dialog's fields is read before it
            // closes.
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("m_btnOK")),
                              Qt::LeftButton);
        });
        QVERIFY(m_designer->trigger(QStringLiteral("onChangeAlbumProperties:")));

        QVERIFY(modifyDuringRun);
        QVERIFY(!m_designer->controller().modifyPageInfo());
        QVERIFY(!m_designer->controller().changePagePropertiesIsRunning());
        QCOMPARE(offeredPages, QStringList({"20", "42", "60"}));
        // The style is a list separated by semicolons and the dialog shows its second field:
        // "a;b;c" would give "b".
        QCOMPARE(shownStyle, album.getCoverPageStyle().section(QLatin1Char(';'), 1, 1));
        // 12 mm of the configuration shown as they are.
        QCOMPARE(spine, QStringLiteral("12.0"));

        // Cover, first single page, 20 spreads, last single page.
        QCOMPARE(album.noOfPages(), 42);
        QCOMPARE(album.getNoOfAlbumPages(), 23);
        QCOMPARE(pageFilesOnDisk(album), 23);
        const QStringList after = pageNames(album);
        // The 11 added spreads take indexes 11 to 21, so the names at 0 to 10 stay and the old
        // last page moves from index 11 to 22.
        QCOMPARE(after.mid(0, 11), before.mid(0, 11));
        QCOMPARE(after.last(), before.last());
        QCOMPARE(m_designer->controller().parts().storyboard->pageCount(), 23);
        QVERIFY(album.getReExportFlag());
        // Page 0 is open again at the cover's size.
        QTRY_VERIFY(m_designer->pageView() != nullptr);
        QCOMPARE(album.getIndex(m_designer->controller().currentView()->qubDocument()), 0);
    }

    void fewerPagesAreDeletedThroughThePageOperations()
    {
        CAlbumManager& album = newAlbum(QStringLiteral("42"));
        QCOMPARE(album.getNoOfAlbumPages(), 23);
        const QStringList before = pageNames(album);
        QStringList asked;
        // Answers each alert with its default button and keeps the text; comparing the whole list
        // later also proves that only one question was asked.
        platform::AlertTestHook yes([&](const platform::AlertRecord& alert) {
            asked << alert.text;
            return platform::Alert::DefaultReturn;
        });
        whenShown<DlgAlbumPageSettingsController>([&](DlgAlbumPageSettingsController& dialog) {
            auto* pages = dialog.findChild<QComboBox*>(QStringLiteral("otlPopNoOfPages"));
            pages->setCurrentIndex(pages->findText(QStringLiteral("20")));
            emit pages->activated(pages->currentIndex());
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("m_btnOK")),
                              Qt::LeftButton);
        });
        QVERIFY(m_designer->trigger(QStringLiteral("onChangeAlbumProperties:")));
        // The question names the pages whose work goes as the storyboard numbers them, 20 to 41
        // (the spreads 20 - 21 to 40 - 41), and the last page, 42, that is kept as page 20.
        QCOMPARE(asked,
                 QStringList{"Pages 20 to 41 will be deleted with everything on them. Page 42 "
                             "stays the last page and becomes page 20. Do you want to continue?"});
        // C0 23, C1 12: the page before the last, index 11, eleven times.
        QStringList kept = before.mid(0, 11);
        kept << before.last();
        QCOMPARE(pageNames(album), kept);
        QCOMPARE(album.getNoOfAlbumPages(), 12);
        QCOMPARE(pageFilesOnDisk(album), 12);
        QCOMPARE(pageNames(album).last(), before.last());
        QCOMPARE(m_designer->controller().parts().storyboard->pageCount(), 12);
    }
    // A new album, nothing edited, Album Properties cancelled twice: closing asks about the album
    // that was never saved, in those words, and "Don't Save" takes it away.
    void aNewAlbumClosesWithTheQuestionOfItsFirstSave()
    {
        CAlbumManager& album = newAlbum(QStringLiteral("20"));
        // Copied now, because the album reference must not be used once the album is closed.
        const QString albumFile = album.get_LBM_FilePath();
        QVERIFY(QFile::exists(albumFile));
        for (int round = 0; round < 2; ++round) {
            whenShown<DlgAlbumPageSettingsController>([](DlgAlbumPageSettingsController& dialog) {
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("m_btnCancel")),
                                  Qt::LeftButton);
            });
            QVERIFY(m_designer->trigger(QStringLiteral("onChangeAlbumProperties:")));
        }
        // Cancelling left nothing to save, so the question on closing comes from the album never
        // having been saved and not from an edit.
        QVERIFY(!m_designer->controller().isAlbumSaveRequired());
        platform::AlertTestHook alerts;
        // The answers are used in order: yes to closing the album, then Don't Save.
        alerts.scriptAnswers({platform::Alert::DefaultReturn, platform::Alert::AlternateReturn});
        QVERIFY(m_designer->trigger(QStringLiteral("closeAlbum:")));
        QCOMPARE(alerts.count(), 2);
        QCOMPARE(alerts.records()[1].request.textKey, QStringLiteral("IDS_SAVE_NEW_ALBUM"));
        QCOMPARE(alerts.records()[1].text,
                 QStringLiteral("This new album has never been saved. Do you want to save it? If "
                                "you don't, the album is deleted."));
        QVERIFY(!m_designer->controller().album());
        QVERIFY(!QFile::exists(albumFile));
    }
};

JORV_QTEST_MAIN(AlbumSettingsWiringTest)
#include "AlbumSettingsWiringTest.moc"
