// The album settings dialog over a real album made by the creation: the compatible album types,
// page counts and cover styles it offers, the spine in millimetres, and OK's rebuild: pages added
// before the last page or deleted, a cover added in front or removed, every page re-laid to the
// size the creation gives it, the questions and the compatibility alerts.
#include "albumsetup/DlgAlbumPageSettingsController.h"

#include "../ConfigFixture.h"
#include "TestEnvironment.h"
#include "fakes/AlbumsetupFakes.h"

#include "QUBArchiving/CAlbumManager.h"
#include "platform/Alert.h"
#include "thumbctrl/ThumbCache.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

namespace {

using albumtest::Values;

// The album type of the creation's tests with a third page count (28, spine 30) and a soft cover
// where it has no cover.
Values settingsAlbumType(const QString& name, bool panoramic, bool firstRight, bool cover)
{
    Values type = albumtest::pixelAlbumType(name, panoramic, firstRight, cover);
    // The page counts and spine widths belong together by position: 20 goes with 21.3, 24 with
    // 21.7 and 28 with 30. A count added to one list needs its entry in the other.
    type["NoOfPage"] = QStringLiteral("20,24*,28");
    type["SpineWidth"] = QStringLiteral("21.3,21.7,30");
    type["CoverType"] = cover ? QStringLiteral("Hard cover") : QStringLiteral("Soft cover");
    return type;
}

// Every shape twice, with and without cover, plus one of the other representation.
albumtest::ConfigFixture settingsConfig()
{
    albumtest::ConfigFixture fixture;
    // The first two types differ only in the cover, as do the two single-page types. The last one
    // is panoramic like the first two but starts on the left, so it shows whether the start side
    // is compared as well.
    fixture.albums = {
        settingsAlbumType(QStringLiteral("Spreads right, cover"), true, true, true),
        settingsAlbumType(QStringLiteral("Spreads right"), true, true, false),
        settingsAlbumType(QStringLiteral("Singles, cover"), false, false, true),
        settingsAlbumType(QStringLiteral("Singles"), false, false, false),
        settingsAlbumType(QStringLiteral("Spreads left"), true, false, false),
    };
    return fixture;
}

// In an album of spreads starting on the right, the first and the last page file have this width
// and the ones between have the spread width.
constexpr int kSettingsSingleWidth = 647;  // trunc(600 + (35 + 12.5))
constexpr int kSettingsSpreadWidth = 1270; // 2 x (35 + 600)

template <class T>
T& settingsChild(QWidget& dialog, const char* name)
{
    // Widgets are found by object name, so renaming one in the dialog ends the run here with the
    // missing name instead of a null dereference in a test.
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return *found;
}

QStringList comboItems(const QComboBox& box)
{
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemText(i);
    return list;
}

} // namespace

// Each test makes an album with openOn, changes combo boxes with choose, presses OK with clickOK,
// and then compares the album and the fake hosts' records with what was there before. Qt Test runs
// every private slot as a test, apart from initTestCase and cleanup, which it calls around them,
// and the slots ending in _data, which supply the rows for the test of the same name.
class DlgAlbumPageSettingsTest : public QObject {
    Q_OBJECT

private:
    // The albums are made from this configuration; the dialog gets its own, so a test can offer
    // types that do not fit the album.
    CConfigAlbumData m_config;
    // The order matters: the creation is built on the album host, the settings host on the album
    // host, and the dialog on the creation and the settings host.
    std::unique_ptr<jorv::test::FakeNewAlbumHost> m_albumHost;
    std::unique_ptr<albumsetup::NewAlbumCreation> m_creation;
    std::unique_ptr<jorv::test::FakeAlbumSettingsHost> m_host;
    std::unique_ptr<DlgAlbumPageSettingsController> m_dialog;
    // The page names in album order, taken after the creation and before the dialog changes
    // anything. Tests compare against slices of this list to see which pages were kept and where
    // they moved.
    QStringList m_namesBefore;

    CAlbumManager& album() { return *m_albumHost->album(); }
    DlgAlbumPageSettingsController& dialog() { return *m_dialog; }
    QComboBox& types() { return settingsChild<QComboBox>(dialog(), "otlPopUpBtnAlbumType"); }
    QComboBox& pageCounts() { return settingsChild<QComboBox>(dialog(), "otlPopNoOfPages"); }
    QComboBox& coverStyles() { return settingsChild<QComboBox>(dialog(), "otlPopCoverStyle"); }
    QString field(const char* name) { return settingsChild<QLineEdit>(dialog(), name).text(); }

    QStringList pageNames()
    {
        QStringList names;
        for (int i = 0; i < album().getNoOfAlbumPages(); ++i)
            names << album().getPageNameFromLst(i);
        return names;
    }

    // An album of the type with the page count, made by the creation, and the dialog over it
    // (shown, initialised as runModal does).
    void openOn(const QString& type, const QString& pages, int pageIndex,
                const QString& style = QStringLiteral("ALCOLOR=Red;Red linen"),
                const albumtest::ConfigFixture& dialogConfig = settingsConfig())
    {
        // The page index is the position of the page count in the type's list, 0 for 20 and 1 for
        // 24, and has to agree with the count passed beside it.
        m_albumHost = std::make_unique<jorv::test::FakeNewAlbumHost>();
        m_creation = std::make_unique<albumsetup::NewAlbumCreation>(m_config, *m_albumHost);
        // The host and the creation refer to each other, so this link can only be set once both
        // exist.
        m_albumHost->creation = m_creation.get();
        QVERIFY(m_creation->fillConfigData({type, pages, pageIndex, style}));
        m_namesBefore = pageNames();
        // The records and the export flag left by the creation are cleared, so whatever a test
        // finds later was caused by the dialog.
        m_albumHost->pages.clear();
        album().setReExportFlag(false);
        // Static, so the configuration handed to the dialog outlives this function; it is loaded
        // anew for each test.
        static CConfigAlbumData shownConfig;
        shownConfig = dialogConfig.load();
        m_host = std::make_unique<jorv::test::FakeAlbumSettingsHost>(*m_albumHost);
        m_dialog = std::make_unique<DlgAlbumPageSettingsController>(shownConfig, *m_creation,
                                                                    *m_host);
        dialog().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog()));
        dialog().initializeDialog();
    }

    void choose(QComboBox& box, const QString& text)
    {
        // findText gives -1 for an entry that is not offered; the check then fails with the wanted
        // text in the message.
        const int index = box.findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        box.setCurrentIndex(index);
        // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the
        // signal is sent by hand for the dialog to react as it would to a real choice.
        emit box.activated(index);
    }

    void clickOK()
    {
        QTest::mouseClick(&settingsChild<QPushButton>(dialog(), "m_btnOK"), Qt::LeftButton);
    }

    // One record for each page the dialog re-laid, in the order it did so, with the size and cover
    // state it was given.
    std::vector<jorv::test::FakeAlbumSettingsHost::RelaidPage>& relaid() { return m_host->relaid; }

private slots:
    void initTestCase() { m_config = settingsConfig().load(); }

    void cleanup()
    {
        // Runs after every test and every data row. The objects go in the reverse order of their
        // making, so none outlives something it was built on.
        m_dialog.reset();
        m_host.reset();
        m_creation.reset();
        m_albumHost.reset();
    }

    void offersTheCompatibleTypesWithTheAlbumsChoicesSelected()
    {
        openOn(QStringLiteral("Spreads right, cover"), QStringLiteral("24"), 1);
        // The type starting on the left and the single-page types are missing: only the same
        // representation and start side count as compatible, while the cover may differ.
        QCOMPARE(comboItems(types()), QStringList({"Spreads right, cover", "Spreads right"}));
        QCOMPARE(types().currentText(), QStringLiteral("Spreads right, cover"));
        // The "*" of the configuration is not offered.
        QCOMPARE(comboItems(pageCounts()), QStringList({"20", "24", "28"}));
        QCOMPARE(pageCounts().currentText(), QStringLiteral("24"));
        QCOMPARE(comboItems(coverStyles()), QStringList({"Black linen", "Red linen"}));
        QCOMPARE(coverStyles().currentText(), QStringLiteral("Red linen"));
        QCOMPARE(field("otlTxtProjName"), album().getProjectName());
        QCOMPARE(field("otlTxtProjPath"), album().get_LBM_ParentPath());
        QCOMPARE(field("otlTxtAlbumRep"), QStringLiteral("Panoramic"));
        QCOMPARE(field("otlTxtStartPage"), QStringLiteral("Right"));
        QCOMPARE(field("otlTxtWidth"), QStringLiteral("600"));
        QCOMPARE(field("otlTxtDPI"), QStringLiteral("300"));
        QCOMPARE(field("otlTxtUnit"), QStringLiteral("Pixel"));
        QCOMPARE(field("otlTxtCoverPageWidth"), QStringLiteral("610"));
        QVERIFY(!settingsChild<QPushButton>(dialog(), "otlBtnBrows").isEnabled());
        QVERIFY(!settingsChild<QProgressBar>(dialog(), "otlLoadProgress").isVisible());
    }

    // 21.7 pixels at 300 DPI are 1.84 mm; the album stores the spine as its creation did (22).
    void showsTheSpineInMillimetresOfTheStoredValue()
    {
        openOn(QStringLiteral("Singles, cover"), QStringLiteral("24"), 1);
        QCOMPARE(field("otlTxtCoverPageSpineWidth"), QStringLiteral("1.8"));
        choose(pageCounts(), QStringLiteral("28"));
        // 30 / 300 x 25.4 is 2.54 mm, shown with one decimal. The getter is compared with the
        // unrounded value, and after OK the album holds the spine in pixels again.
        QCOMPARE(field("otlTxtCoverPageSpineWidth"), QStringLiteral("2.5"));
        QVERIFY(qAbs(dialog().coverPageSpineWidth() - 30.0f / 300.0f * 25.4f) < 0.01f);
        clickOK();
        QCOMPARE(album().spineWidth(), 30.0f);
    }

    void aNewCoverStyleAloneRebuildsEveryPageAndKeepsTheSizes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("files");
        // Twenty pages starting on the right are a single page, nine spreads and a single page, so
        // 11 files, and 12 with the cover. Single pages take one file each, 20 or 21.
        QTest::newRow("spreads, right, cover") << QStringLiteral("Spreads right, cover") << 12;
        QTest::newRow("spreads, right") << QStringLiteral("Spreads right") << 11;
        QTest::newRow("single pages, cover") << QStringLiteral("Singles, cover") << 21;
        QTest::newRow("single pages") << QStringLiteral("Singles") << 20;
    }

    void aNewCoverStyleAloneRebuildsEveryPageAndKeepsTheSizes()
    {
        QFETCH(QString, type);
        QFETCH(int, files);
        openOn(type, QStringLiteral("20"), 0);
        // The sizes the creation gave each page file, as the page settings held them.
        std::vector<jorv::test::FakeNewAlbumHost::MadePage> made;
        {
            // openOn has cleared its own record of the made pages, so a second creation with the
            // same input supplies the expected sizes. It lives in its own block and leaves the
            // album under test alone.
            jorv::test::FakeNewAlbumHost probe;
            albumsetup::NewAlbumCreation creation(m_config, probe);
            probe.creation = &creation;
            QVERIFY(creation.fillConfigData(
                {type, QStringLiteral("20"), 0, QStringLiteral("ALCOLOR=Red;Red linen")}));
            made = probe.pages;
        }
        // The page thumbnails cached for the album's page folder are out of date afterwards.
        const QString thumbs = thumbctrl::ThumbCache::CacheFileBase(
            album().get_LBM_ParentPath() + QLatin1Char('/') + album().getProjectName(),
            QStringLiteral("_thumbs"));
        // The files are put there first, so that their absence after OK shows that the rebuild
        // removed them.
        jorv::test::touch(thumbs + QStringLiteral(".idx"));
        jorv::test::touch(thumbs + QStringLiteral(".ctl"));
        choose(coverStyles(), QStringLiteral("Black linen"));
        clickOK();
        QVERIFY(!QFileInfo::exists(thumbs + QStringLiteral(".idx")));
        QVERIFY(!QFileInfo::exists(thumbs + QStringLiteral(".ctl")));
        QVERIFY(m_host->operations.deleted.isEmpty());
        QVERIFY(m_host->inserted.isEmpty());
        QCOMPARE(pageNames(), m_namesBefore);
        // Exactly one record per file and, by the loop below, in index order: no page is skipped
        // or laid out twice.
        QCOMPARE(int(relaid().size()), files);
        for (int i = 0; i < files; ++i) {
            QCOMPARE(relaid()[i].index, i);
            QCOMPARE(relaid()[i].width, made[i].width);
            QCOMPARE(relaid()[i].height, made[i].height);
            QCOMPARE(relaid()[i].cover, made[i].cover);
            QVERIFY(!relaid()[i].isNew);
        }
        // The album stores the whole configuration entry, while the combo box shows only the part
        // after the semicolon.
        QCOMPARE(album().getCoverPageStyle(), QStringLiteral("ALCOLOR=Black;Black linen"));
        QCOMPARE(album().noOfPages(), 20);
        QVERIFY(album().getReExportFlag());
        QCOMPARE(m_host->storyboard.size(), files);
        QCOMPARE(m_host->openedPage, 0);
        // The running state must have been raised at some point and be down again at the end.
        QVERIFY(m_host->everRunning);
        QVERIFY(!m_host->running);
        QVERIFY(dialog().stopped());
        QVERIFY(!dialog().isVisible());
    }

    void panoramicRight20To24InsertsBeforeTheLastPage()
    {
        openOn(QStringLiteral("Spreads right"), QStringLiteral("20"), 0);
        QCOMPARE(album().getNoOfAlbumPages(), 11);
        choose(pageCounts(), QStringLiteral("24"));
        clickOK();
        QCOMPARE(m_host->closedBelow, 11);
        // Four more pages are two spreads. The old last page sat at index 10; the new spreads take
        // 10 and 11 and push it to 12.
        QCOMPARE(m_host->inserted, QList<int>({10, 11}));
        QVERIFY(m_host->operations.deleted.isEmpty());
        const QStringList names = pageNames();
        QCOMPARE(names.size(), 13);
        QCOMPARE(names.at(12), m_namesBefore.last());
        QCOMPARE(names.mid(0, 10), m_namesBefore.mid(0, 10));
        QCOMPARE(int(relaid().size()), 13);
        for (int i = 0; i < 13; ++i) {
            // The old last page stays the single one at the end, so only indices 0 and 12 have the
            // narrow width.
            const bool single = i == 0 || i == 12;
            QCOMPARE(relaid()[i].width, single ? kSettingsSingleWidth : kSettingsSpreadWidth);
        }
        QCOMPARE(album().noOfPages(), 24);
        QCOMPARE(m_host->storyboard.size(), 13);
    }

    void panoramicRight24To20DeletesTheTwoBeforeTheLast()
    {
        openOn(QStringLiteral("Spreads right"), QStringLiteral("24"), 1);
        // A single page, eleven spreads and a single page.
        QCOMPARE(album().getNoOfAlbumPages(), 13);
        QStringList asked;
        platform::AlertTestHook hook([&](const platform::AlertRecord& alert) {
            // Each alert adds two entries, its key and then its text, so the first question is
            // found at 0 and 1.
            asked << alert.request.textKey << alert.text;
            return platform::Alert::DefaultReturn;
        });
        choose(pageCounts(), QStringLiteral("20"));
        clickOK();
        // The pages whose work goes are 20 to 23; the last page, 24, is kept and numbered anew.
        QCOMPARE(asked.value(0), QStringLiteral("IDS_DELETE_PAGES_LAST_KEPT_MSG"));
        QCOMPARE(asked.value(1),
                 QStringLiteral("Pages 20 to 23 will be deleted with everything on them. Page 24 "
                                "stays the last page and becomes page 20. Do you want to "
                                "continue?"));
        // Index 10 holds pages 20 and 21, index 11 pages 22 and 23. Once the first is deleted the
        // second moves down to 10, so the same index is deleted twice and the last page ends up
        // there.
        QCOMPARE(m_host->operations.deleted, QList<int>({10, 10}));
        QStringList expected = m_namesBefore;
        expected.removeAt(10);
        expected.removeAt(10);
        QCOMPARE(pageNames(), expected);
        QCOMPARE(album().noOfPages(), 20);
    }

    void singlePagesWithCover24To20DeletesIndex21FourTimes()
    {
        openOn(QStringLiteral("Singles, cover"), QStringLiteral("24"), 1);
        // The cover takes index 0, so here the index of a page equals its page number.
        QCOMPARE(album().getNoOfAlbumPages(), 25);
        QStringList asked;
        platform::AlertTestHook hook([&](const platform::AlertRecord& alert) {
            asked << alert.text;
            return platform::Alert::DefaultReturn;
        });
        choose(pageCounts(), QStringLiteral("20"));
        clickOK();
        QCOMPARE(asked.value(0),
                 QStringLiteral("Pages 21 to 24 will be deleted with everything on them. Do you "
                                "want to continue?"));
        // The list closes up after each deletion, so pages 21 to 24 all go through index 21. With
        // single pages the last one gets no special treatment, and the question does not mention
        // keeping it.
        QCOMPARE(m_host->operations.deleted, QList<int>({21, 21, 21, 21}));
        // The first 21 names are the cover and pages 1 to 20.
        QCOMPARE(pageNames(), m_namesBefore.mid(0, 21));
        QVERIFY(album().hasCoverPage());
        QVERIFY(relaid()[0].cover);
    }

    // Before the designer hands over the open-album dialog's operations, the album deletes the
    // pages itself: the rebuild is never left half done.
    void withoutPageOperationsTheAlbumDeletesThePages()
    {
        openOn(QStringLiteral("Singles"), QStringLiteral("24"), 1);
        m_host->setPageOperations(nullptr);
        // Without a cover index 23 is page 24. The path is taken now because the album no longer
        // has that index after the deletion.
        const QString lastFile = album().getPagePath(23, m_host->getPageExt());
        QVERIFY(QFileInfo::exists(lastFile));
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        choose(pageCounts(), QStringLiteral("20"));
        clickOK();
        QVERIFY(m_host->operations.deleted.isEmpty());
        QCOMPARE(pageNames(), m_namesBefore.mid(0, 20));
        // Leaving the album's list is not enough; the page file has to be gone from the disk too.
        QVERIFY(!QFileInfo::exists(lastFile));
        QCOMPARE(album().noOfPages(), 20);
    }

    void cancellingThePageDeletionChangesNothing()
    {
        openOn(QStringLiteral("Singles"), QStringLiteral("24"), 1);
        // Answers every alert with the alternate button, here the refusal.
        platform::AlertTestHook hook(platform::Alert::AlternateReturn);
        choose(pageCounts(), QStringLiteral("20"));
        clickOK();
        QVERIFY(m_host->operations.deleted.isEmpty());
        QVERIFY(relaid().empty());
        QCOMPARE(pageNames(), m_namesBefore);
        QCOMPARE(album().noOfPages(), 24);
        QVERIFY(!m_host->running);
        // openOn cleared the flag, so a cancelled deletion must not mark the album for another
        // export. The dialog still closes.
        QVERIFY(!album().getReExportFlag());
        QVERIFY(dialog().stopped());
    }

    void aTypeWithoutCoverAsksAndYesRemovesOnlyTheCover_data()
    {
        QTest::addColumn<int>("answer");
        // Both answers run through the same test, which branches on the value: one removes the
        // cover, the other must leave the album as it was.
        QTest::newRow("Yes") << platform::Alert::DefaultReturn;
        QTest::newRow("No") << platform::Alert::AlternateReturn;
    }

    void aTypeWithoutCoverAsksAndYesRemovesOnlyTheCover()
    {
        QFETCH(int, answer);
        openOn(QStringLiteral("Spreads right, cover"), QStringLiteral("20"), 0);
        QStringList asked;
        platform::AlertTestHook hook([&](const platform::AlertRecord& alert) {
            asked << alert.request.textKey;
            return answer;
        });
        choose(types(), QStringLiteral("Spreads right"));
        // The field follows the chosen type at once, before OK touches the album.
        QCOMPARE(field("otlTxtCoverPageWidth"), QStringLiteral("0"));
        clickOK();
        // The page count is unchanged, so the question about the cover is the only one asked.
        QCOMPARE(asked, QStringList({"DS_COVER_PAGE_LOST1"}));
        if (answer != platform::Alert::DefaultReturn) {
            QVERIFY(m_host->operations.deleted.isEmpty());
            QCOMPARE(pageNames(), m_namesBefore);
            QVERIFY(album().hasCoverPage());
            // The refusal comes before the rebuild starts, so the running state was never raised.
            QVERIFY(!m_host->everRunning);
            QVERIFY(dialog().stopped());
            return;
        }
        // The cover is index 0; deleting it moves every other page down by one, which is why the
        // names below are compared from index 1 on.
        QCOMPARE(m_host->operations.deleted, QList<int>({0}));
        QVERIFY(m_host->operations.swapped.isEmpty());
        QVERIFY(m_host->inserted.isEmpty());
        QCOMPARE(pageNames(), m_namesBefore.mid(1));
        QVERIFY(!album().hasCoverPage());
        QCOMPARE(album().albumType(), QStringLiteral("Spreads right"));
        QCOMPARE(album().getCoverPageType(), QStringLiteral("Soft cover"));
        QCOMPARE(int(relaid().size()), 11);
        QVERIFY(!relaid()[0].cover);
        // What is now index 0 was the page behind the cover: a single page with its own width,
        // followed by the first spread.
        QCOMPARE(relaid()[0].width, kSettingsSingleWidth);
        QCOMPARE(relaid()[1].width, kSettingsSpreadWidth);
    }

    void aCoverAddedIsABlankPageInFront()
    {
        openOn(QStringLiteral("Singles"), QStringLiteral("20"), 0);
        QCOMPARE(album().getNoOfAlbumPages(), 20);
        choose(types(), QStringLiteral("Singles, cover"));
        clickOK();
        QCOMPARE(m_host->inserted, QList<int>({0}));
        QVERIFY(m_host->operations.deleted.isEmpty());
        QVERIFY(m_host->operations.swapped.isEmpty());
        const QStringList names = pageNames();
        QCOMPARE(names.size(), 21);
        // The new page has a name the album did not use before, and the old pages keep theirs, one
        // place further back.
        QVERIFY(!m_namesBefore.contains(names.first()));
        QCOMPARE(names.mid(1), m_namesBefore);
        QVERIFY(album().hasCoverPage());
        QVERIFY(relaid()[0].cover);
        // trunc(2 x 15 + 2 x 610 + 21.3) x trunc(2 x 10 + 420)
        QCOMPARE(int(album().getPageSettings().coverPageWidth()), 1271);
    }

    void aCoverAddedWithMorePagesKeepsTheLastPageLast()
    {
        openOn(QStringLiteral("Spreads right"), QStringLiteral("20"), 0);
        choose(types(), QStringLiteral("Spreads right, cover"));
        choose(pageCounts(), QStringLiteral("24"));
        clickOK();
        // C0 11 + the cover = 12, C1 = 14: the cover, then two before the last.
        QCOMPARE(m_host->inserted, QList<int>({0, 11, 12}));
        QStringList names = pageNames();
        QCOMPARE(names.size(), 14);
        QCOMPARE(names.last(), m_namesBefore.last());
        // The cover in front shifts the first ten old pages to indices 1 to 10; the two new
        // spreads follow at 11 and 12.
        QCOMPARE(names.mid(1, 10), m_namesBefore.mid(0, 10));
        // removeDuplicates returns how many entries it took out, so 0 means that no two pages
        // share a name.
        QCOMPARE(names.removeDuplicates(), 0);
    }

    // When no offered type fits the album, the last record stands in and the alert tells why;
    // the album is untouched, the progress hidden, and the dialog stays open.
    void anIncompatibleTypeIsRefusedWithTheDialogOpen()
    {
        albumtest::ConfigFixture other;
        // The dialog is offered only a single-page type while the album has spreads, so its type
        // list stays empty.
        other.albums = {settingsAlbumType(QStringLiteral("Only singles"), false, false, false)};
        openOn(QStringLiteral("Spreads right"), QStringLiteral("20"), 0,
               QStringLiteral("ALCOLOR=Red;Red linen"), other);
        QCOMPARE(types().count(), 0);
        QStringList asked;
        // Both start as true and are set only inside the alert, so the checks for false also fail
        // if no alert comes.
        bool runningDuringAlert = true;
        bool progressDuringAlert = true;
        platform::AlertTestHook hook([&](const platform::AlertRecord& alert) {
            asked << alert.text;
            runningDuringAlert = m_host->running;
            progressDuringAlert
                = settingsChild<QProgressBar>(dialog(), "otlLoadProgress").isVisible();
            return platform::Alert::DefaultReturn;
        });
        clickOK();
        QCOMPARE(asked,
                 QStringList({"1219: The selected page representation is not supported "
                              "by this album type."}));
        // The running state and the progress bar must already be down while the alert is shown,
        // not just after it.
        QVERIFY(!runningDuringAlert);
        QVERIFY(!progressDuringAlert);
        QVERIFY(!dialog().stopped());
        QVERIFY(dialog().isVisible());
        QCOMPARE(pageNames(), m_namesBefore);
        QVERIFY(relaid().empty());
        QVERIFY(!album().getReExportFlag());
    }

    void anIncompatibleStartSideIsRefused()
    {
        albumtest::ConfigFixture other;
        // The representation fits the album this time, so the refusal has to come from the start
        // side.
        other.albums = {settingsAlbumType(QStringLiteral("Left spreads"), true, false, false)};
        openOn(QStringLiteral("Spreads right"), QStringLiteral("20"), 0,
               QStringLiteral("ALCOLOR=Red;Red linen"), other);
        QStringList asked;
        platform::AlertTestHook hook([&](const platform::AlertRecord& alert) {
            asked << alert.text;
            return platform::Alert::DefaultReturn;
        });
        clickOK();
        QCOMPARE(asked,
                 QStringList({"1219: The selected start position is not supported by "
                              "this album type."}));
        QCOMPARE(pageNames(), m_namesBefore);
    }

    void nothingChangedClosesWithoutRebuilding()
    {
        openOn(QStringLiteral("Singles"), QStringLiteral("20"), 0);
        clickOK();
        // OK with the album's own values must not re-lay a page or raise the export flag, but it
        // does close the dialog.
        QVERIFY(relaid().empty());
        QVERIFY(!album().getReExportFlag());
        QVERIFY(!m_host->running);
        QVERIFY(dialog().stopped());
    }

    // runModal keeps m_blModifyPageInfo up while the dialog runs, and Cancel leaves the album.
    void runModalRaisesTheModifyFlagWhileItRuns()
    {
        openOn(QStringLiteral("Singles"), QStringLiteral("20"), 0);
        // openOn has already shown the dialog; it is hidden again so that runModal starts from a
        // closed one.
        dialog().hide();
        bool duringRun = false;
        // runModal blocks until the dialog ends, so the clicks are queued beforehand and run from
        // its event loop.
        QTimer::singleShot(0, this, [&] {
            duringRun = m_host->modifyPageInfo;
            choose(pageCounts(), QStringLiteral("24"));
            QTest::mouseClick(&settingsChild<QPushButton>(dialog(), "m_btnCancel"), Qt::LeftButton);
        });
        // 0 is the result for Cancel. The page count chosen just before must not reach the album.
        QCOMPARE(dialog().runModal(), 0);
        QVERIFY(duringRun);
        QVERIFY(!m_host->modifyPageInfo);
        QVERIFY(relaid().empty());
        QCOMPARE(album().noOfPages(), 20);
    }

    // Re-laid pages are opened while m_blModifyPageInfo is up, so they fit themselves.
    void pagesAreReLaidWhileTheModifyFlagIsUp()
    {
        openOn(QStringLiteral("Singles"), QStringLiteral("20"), 0);
        dialog().hide();
        QTimer::singleShot(0, this, [&] {
            choose(coverStyles(), QStringLiteral("Black linen"));
            clickOK();
        });
        dialog().runModal();
        // Without this check the loop below would pass on an empty list and prove nothing.
        QVERIFY(!relaid().empty());
        for (const auto& page : relaid())
            QVERIFY(page.modifyPageInfo);
    }
};

// The test class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included
// here for the slots to be found and linked.
JORV_QTEST_MAIN(DlgAlbumPageSettingsTest)
#include "DlgAlbumPageSettingsTest.moc"
