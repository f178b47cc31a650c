// The slide-show maker driven as the user drives it: its set-up from the stored settings, the
// checks before a run, runs that make a movie and a bundle of a two-page album, and stopping.
#include "TestEnvironment.h"

#include "fakes/SlideShowFakes.h"

#include "../SlideShowFixtures.h"

#include "SlideShow/CDlgSlideShow.h"
#include "SlideShow/InfoRecord.h"
#include "SlideShow/MovieMetadata.h"

#include "platform/Alert.h"
#include "platform/Places.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QAudioDevice>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMediaDevices>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using jorv::test::slideshowfakes::FakeSlideShowHost;
using platform::Alert;
using platform::AlertTestHook;
using slideshow::CDlgSlideShow;

namespace {

// Drives the slide-show dialog through its widgets, with a fake host supplying the album, the
// preferences and the pages of a run. A Maker prepares album and target folder; a test then sets
// preferences, calls open(), starts a run and lets the host deliver pages and finish, after which
// files, widgets and alerts are checked. Alerts go to an AlertTestHook that must exist before the
// step that raises them, and this function reduces its records to keys: the text key, or the title
// key where there is no text. Choosers block their caller, so a timer set beforehand operates
// them.
QStringList makerAlertKeys(const AlertTestHook& hook)
{
    QStringList keys;
    for (const platform::AlertRecord& record : hook.records())
        keys << (record.request.textKey.isEmpty() ? record.request.titleKey
                                                  : record.request.textKey);
    return keys;
}

// One dialog with its host, album and target folder. Construction stops short of awakeFromNib, so
// a test can still put preferences in the host and have open() take them up.
struct Maker {
    explicit Maker(int pages = 2)
    {
        host.makeAlbum(pages, false, false, false);
        // The page list shows the saved page files.
        for (int i = 0; i < pages; ++i) {
            // The files hold only the word "page" and are no pictures; the list needs them to be
            // there.
            const QString page = host.album()->getPagePath(i, host.pageExtension());
            QDir().mkpath(QFileInfo(page).path());
            slideshowtest::writeBytes(page, "page");
        }
        target = host.root.filePath(QStringLiteral("Shows"));
        QDir().mkpath(target);
        dialog = std::make_unique<CDlgSlideShow>(host);
    }
    // Without the target no folder is stored, and the dialog falls back on its default place.
    void open(bool toTarget = true)
    {
        if (toTarget)
            host.preferences.insert(QStringLiteral("ExePathForSlideShow"), target);
        dialog->awakeFromNib();
        dialog->show();
    }
    // The same button starts a run and, while one is going, stops it.
    void start() { QTest::mouseClick(dialog->m_GenSS, Qt::LeftButton); }
    // A whole run: start, the pages, the end.
    void run()
    {
        // A start that a check has refused leaves the host idle; there are then no pages to
        // deliver and nothing to finish.
        start();
        if (!host.running)
            return;
        host.writePages(*dialog, dialog->m_ListCtrl->getTotalCount());
        host.finish(*dialog);
    }
    // The working folder of a run, inside the target. It must be gone when the run ends or is
    // stopped.
    QString temporary() const { return target + QStringLiteral("/SlideShow_Temp"); }

    // Declared before the dialog, so it is destroyed after it: the dialog is built on a reference
    // to this host.
    FakeSlideShowHost host;
    QString target;
    std::unique_ptr<CDlgSlideShow> dialog;
};

} // namespace

// QtTest runs each private slot as a test of its own; a slot whose name ends in _data fills the
// table for its namesake, which runs once for each row.
class SlideShowDialogTest : public QObject {
    Q_OBJECT

private slots:
    void firstOpeningUsesTheDefaults()
    {
        Maker m;
        m.open(false);
        QCOMPARE(m.dialog->m_szExePath, platform::Places::path(platform::Place::SlideShow));
        QCOMPARE(m.dialog->m_saveIn->text(), m.dialog->m_szExePath);
        QCOMPARE(m.dialog->m_references->text(), QStringLiteral("Trip"));
        // The default folder is shown but not stored, unlike the three paths below, whose defaults
        // are written to the preferences on opening.
        QVERIFY(!m.host.preferences.contains(QStringLiteral("ExePathForSlideShow")));
        const QString app = m.host.m_programs;
        QCOMPARE(m.host.preferences.value("AudioPathForSlideShow").toString(), app + "/Audio");
        QCOMPARE(m.host.preferences.value("FirstPagePathForSlideShow").toString(),
                 app + "/Intro Page");
        QCOMPARE(m.host.preferences.value("LastPagePathForSlideShow").toString(),
                 app + "/ThankYou_page");
        for (QCheckBox* box : {m.dialog->m_chkAudio, m.dialog->m_chkCoverPg,
                               m.dialog->m_chkThankuPg, m.dialog->m_blWaterMark})
            QVERIFY(!box->isChecked());
        QVERIFY(!m.dialog->m_audioPath->isEnabled());
        QCOMPARE(m.dialog->m_ListCtrl->getTotalCount(), 2);
        // Both pages start out selected, so a run without further clicks takes the whole album.
        QCOMPARE(m.dialog->m_ListCtrl->getSelectedItemCount(), 2);
        QCOMPARE(m.dialog->m_GenSS->text(), platform::Strings::localized("StartExport"));
        // Opening the dialog has the host save the album's page once.
        QCOMPARE(m.host.pagesSaved, 1);
    }

    void storedPathsAreKeptOnlyForFiles()
    {
        Maker m;
        // A folder with the name of a sound file: a test of the suffix or of mere existence would
        // accept it.
        const QString folder = m.host.root.filePath(QStringLiteral("music.mp3"));
        QDir().mkpath(folder);
        const QString cover = slideshowtest::writeFrame(m.host.root.filePath("cover.jpg"), Qt::red);
        m.host.preferences.insert(QStringLiteral("AudioPathForSlideShow"), folder);
        m.host.preferences.insert(QStringLiteral("FirstPagePathForSlideShow"), cover);
        m.open();
        QVERIFY(!m.dialog->m_chkAudio->isChecked());
        QVERIFY(m.dialog->m_audio->text().isEmpty());
        // The unusable path is replaced in the preferences as well, not just left out of the
        // window.
        QCOMPARE(m.host.preferences.value("AudioPathForSlideShow").toString(),
                 m.host.m_programs + "/Audio");
        QVERIFY(m.dialog->m_chkCoverPg->isChecked());
        QVERIFY(m.dialog->m_coverPgPath->isEnabled());
        QCOMPARE(m.dialog->m_firstPage->text(), cover);
        QCOMPARE(m.dialog->m_szFirstpagePath, cover);
    }

    // Each row names one thing that is wrong and the key of the single alert it must raise.
    void checksBeforeARun_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("alert");
        QTest::newRow("no page") << "no page"
                                 << "IDS_MSG_1256";
        QTest::newRow("no folder") << "no folder"
                                   << "IDS_INVALIDPATH";
        QTest::newRow("no name") << "no name"
                                 << "1153: Enter Album Name";
        QTest::newRow("name with a slash") << "slash"
                                           << "IDS_SS_INVALID_NAME";
        QTest::newRow("existing movie, No") << "exists"
                                            << "IDS_MSG_1083";
        QTest::newRow("slide folder is a link") << "link"
                                                << "IDS_SS_TEMP_FOLDER";
        QTest::newRow("slide folder there already, No") << "in use"
                                                        << "IDS_SS_TEMP_FOLDER_IN_USE";
    }
    void checksBeforeARun()
    {
        QFETCH(QString, situation);
        QFETCH(QString, alert);
        Maker m;
        m.open();
        // The fault is brought in after open(), so the dialog was set up properly and only the
        // check at the start of a run can notice it.
        if (situation == "no page")
            m.dialog->m_ListCtrl->deSelectAll();
        if (situation == "no folder")
            m.dialog->m_szExePath = m.target + "/gone";
        if (situation == "no name")
            m.dialog->m_references->clear();
        // Used as a file name, this would put the movie in the folder above the target.
        if (situation == "slash")
            m.dialog->m_references->setText("../Trip");
        if (situation == "exists")
            slideshowtest::writeBytes(m.target + "/Trip.mov", "old movie");
        // The working folder's name leads to a folder elsewhere. Emptying it through the link
        // would delete keep.txt there.
        const QString elsewhere = m.host.root.filePath("elsewhere");
        if (situation == "link") {
            QDir().mkpath(elsewhere);
            slideshowtest::writeBytes(elsewhere + "/keep.txt", "kept");
            QVERIFY(QFile::link(elsewhere, m.temporary()));
        }
        // A folder of that name may be the user's: it is emptied only after a Yes.
        if (situation == "in use") {
            QVERIFY(QDir().mkpath(m.temporary()));
            slideshowtest::writeBytes(m.temporary() + "/keep.txt", "kept");
        }
        // The folder chooser that follows a missing folder is cancelled.
        QTimer::singleShot(0, [] {
            // In rows that open no chooser the cast gives null and nothing happens.
            if (auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                panel->reject();
        });
        // Answers the alerts with the second button, which is the No of the rows that ask before
        // replacing or emptying something.
        AlertTestHook alerts(Alert::AlternateReturn);
        m.start();
        QCOMPARE(makerAlertKeys(alerts), QStringList{alert});
        QCOMPARE(m.host.runsStarted, 0);
        QVERIFY(m.dialog->m_references->isEnabled());
        // The link must still be a link, neither removed nor replaced by a real folder. In the
        // other rows there is none, so both sides are false.
        QCOMPARE(QFileInfo(m.temporary()).isSymLink(), situation == "link");
        QCOMPARE(QFileInfo::exists(elsewhere + "/keep.txt"), situation == "link");
        if (situation == "exists")
            QCOMPARE(slideshowtest::readBytes(m.target + "/Trip.mov"), QByteArray("old movie"));
        if (situation == "in use")
            QCOMPARE(slideshowtest::readBytes(m.temporary() + "/keep.txt"), QByteArray("kept"));
    }

    void aRunMakesAMovieWithItsSoundAndArchive()
    {
        if (!jorv::test::requireTool("ffmpeg", "to make the sound")
            || !jorv::test::requireTool("ffprobe", "to examine the movie"))
            return;
        Maker m;
        // Three seconds of sound for two pages of five: the track must be filled up to 10 s, as
        // checked below.
        const QString tone = slideshowtest::makeTone(m.host.root.filePath("tone.wav"), 3.0);
        m.host.preferences.insert(QStringLiteral("AudioPathForSlideShow"), tone);
        m.open();
        QVERIFY(m.dialog->m_chkAudio->isChecked());
        AlertTestHook alerts;
        m.start();
        QCOMPARE(m.host.runsStarted, 1);
        QVERIFY(QFileInfo(m.temporary()).isDir());
        QVERIFY(!m.dialog->m_references->isEnabled());
        // Starting a run fixes the export settings: the fields point to the target, and 72 DPI is
        // set both there and in the host's profile.
        QCOMPARE(m.dialog->fields().filePath, m.target);
        QCOMPARE(m.dialog->fields().m_nDPI, 72);
        QCOMPARE(m.host.profile.value("Preferences/ExportDPI").toInt(), 72);
        m.host.writePages(*m.dialog, 2);
        QCOMPARE(m.dialog->m_prsMainBar->value(), 100);
        // Taken before the run is finished, to be compared with what the finished file holds.
        const QByteArray archive = m.dialog->movieArchive().bytes();
        m.host.finish(*m.dialog);

        const QString movie = m.target + "/Trip.mov";
        QVERIFY(QFileInfo(movie).isFile());
        QVERIFY(m.dialog->slideShowWritten());
        QCOMPARE(m.dialog->getSSPath(), movie);
        QVERIFY(!QFileInfo::exists(m.temporary()));
        QCOMPARE(alerts.count(), 0);
        const slideshowtest::Probe p = slideshowtest::probe(movie);
        QVERIFY(p.ok);
        QCOMPARE(p.video[QStringLiteral("codec_name")].toString(), QStringLiteral("mpeg4"));
        // Two pages of 5 s. This is the length of the whole file, sound included, so the margin is
        // wider than for the pictures alone.
        QVERIFY(qAbs(p.duration - 10.0) < 0.1);
        QVERIFY(!p.audio.isEmpty());
        QVERIFY(qAbs(slideshowtest::streamDuration(p.audio) - 10.0) < 0.2);
        // A failed read becomes an empty array and so a failed comparison, instead of access to an
        // empty optional.
        QCOMPARE(slideshow::readWtraArchive(movie).value_or(QByteArray()), archive);
        const auto record = slideshow::readInfoRecord(archive);
        QVERIFY(record);
        QCOMPARE(record->name, QStringLiteral("Trip"));
        QCOMPARE(record->noOfPages.value_or(0), 2);
        // The folder is registered with the library, once.
        QCOMPARE(m.host.categories.count(), 1);
        QCOMPARE(m.host.categories.getCatInfoFromIdx(0)->m_szPath, m.target);
        QCOMPARE(m.dialog->m_GenSS->text(), platform::Strings::localized("StartExport"));
        QVERIFY(m.dialog->m_references->isEnabled());
        QCOMPARE(m.host.album()->slideShowInfo().m_szSlideShowPath, m.target);
    }

    void aMidiSoundGivesAMovieWithoutSoundAndSaysSo()
    {
        if (!jorv::test::requireTool("ffprobe", "to examine the movie"))
            return;
        Maker m;
        const QString midi = m.host.root.filePath("tune.mid");
        // The length is given because the literal contains zeros; without it the array would end
        // after "MThd".
        slideshowtest::writeBytes(midi, QByteArray("MThd\0\0\0\6\0\0\0\1\0\x60", 14));
        m.host.preferences.insert(QStringLiteral("AudioPathForSlideShow"), midi);
        m.open();
        AlertTestHook alerts;
        m.run();
        // The user is told once about the missing sound, and the movie is made all the same.
        QCOMPARE(makerAlertKeys(alerts), QStringList{"IDS_SS_NO_SOUND"});
        const slideshowtest::Probe p = slideshowtest::probe(m.target + "/Trip.mov");
        QVERIFY(p.ok);
        QVERIFY(p.audio.isEmpty());
    }

    void aRunMakesABundle()
    {
        Maker m;
        m.open();
        m.dialog->ssModeApp->setChecked(true);
        AlertTestHook alerts;
        m.run();
        const QString bundle = m.target + "/Trip.app";
        QCOMPARE(m.dialog->getSSPath(), bundle);
        QVERIFY(QFileInfo(bundle + "/Contents/Resources/ReadMe.txt").isFile());
        const QByteArray archive = slideshowtest::readBytes(
            bundle + "/Contents/Resources/SS_Resource.pss");
        const auto record = slideshow::readInfoRecord(archive);
        QVERIFY(record);
        QCOMPARE(record->pageSize, QStringLiteral("200.00 X 300.00 ( 254 ) - MM"));
        // The order counts as well: the three general keys, then Info and Preview for each page,
        // numbered from 001.
        QCOMPARE(record->rootKeys,
                 QStringList({"FileInfo", "AlbumInfo", "ClientURL", "Page001Info", "Page001Preview",
                              "Page002Info", "Page002Preview"}));
        const QByteArray thumb = slideshowtest::readBytes(bundle
                                                          + "/Contents/Resources/SS_Thumb.pss");
        QCOMPARE(thumb.size(), 30099);
        // The text has ten characters; the length of 11 takes in the closing zero, which must be
        // the last byte of the file.
        QVERIFY(thumb.endsWith(QByteArray("DVN_PRJ_13\0", 11)));
        // The thumbnail is the first selected page, rendered by the host.
        QCOMPARE(m.host.thumbnailPages, QList<int>{0});
        QVERIFY(!QFileInfo::exists(m.temporary()));
        QCOMPARE(alerts.count(), 0);
    }

    void stoppingARunWritesNothing()
    {
        Maker m;
        m.open();
        m.start();
        // One page of two is delivered, so the run is stopped halfway with work already in the
        // temporary folder.
        m.host.writePages(*m.dialog, 1);
        QCOMPARE(m.dialog->m_GenSS->text(), platform::Strings::localized("StopExport"));
        QTest::mouseClick(m.dialog->m_GenSS, Qt::LeftButton);
        QCOMPARE(m.host.cancels, 1);
        QVERIFY(!QFileInfo::exists(m.target + "/Trip.mov"));
        QVERIFY(!QFileInfo::exists(m.temporary()));
        QCOMPARE(m.dialog->m_GenSS->text(), platform::Strings::localized("StartExport"));
        QVERIFY(m.dialog->m_references->isEnabled());
    }

    void closingDuringARunStopsItAndKeepsTheWindow()
    {
        Maker m;
        m.open();
        m.start();
        // The first close is taken as a request to stop and the window stays; the second finds no
        // run and closes it.
        m.dialog->close();
        QCOMPARE(m.host.cancels, 1);
        QVERIFY(m.dialog->isVisible());
        QVERIFY(!QFileInfo::exists(m.temporary()));
        m.dialog->close();
        QVERIFY(!m.dialog->isVisible());
    }

    void cancellingTheFirstPageChooserSwitchesTheBoxOff()
    {
        Maker m;
        const QString cover = slideshowtest::writeFrame(m.host.root.filePath("cover.jpg"), Qt::red);
        m.host.preferences.insert(QStringLiteral("FirstPagePathForSlideShow"), cover);
        m.open();
        QVERIFY(m.dialog->m_chkCoverPg->isChecked());
        bool allShown = false;
        // The click below does not return until the chooser is closed, so the timer is set first
        // and fires while the chooser is open.
        QTimer::singleShot(0, [&] {
            // "All Supported Files" lets every picture type through.
            m.dialog->types->setCurrentIndex(6);
            // Neither file exists: the filter decides by name, and the second argument says
            // whether the entry is a folder.
            allShown = m.dialog->shouldShowFilename("/x/a.png", false)
                && m.dialog->shouldShowFilename("/x/b.tga", false);
            m.dialog->ssOpenPanel->reject();
        });
        QTest::mouseClick(m.dialog->m_coverPgPath, Qt::LeftButton);
        QVERIFY(allShown);
        // Cancelling drops even the valid cover stored before, and with the box off its path
        // button is disabled.
        QVERIFY(m.dialog->m_firstPage->text().isEmpty());
        QVERIFY(!m.dialog->m_chkCoverPg->isChecked());
        QVERIFY(!m.dialog->m_coverPgPath->isEnabled());
    }

    void theAudioChooserPreviewsTheSelectedSoundWhereItCan()
    {
        if (!jorv::test::requireTool("ffmpeg", "to make the sound"))
            return;
        Maker m;
        const QString tone = slideshowtest::makeTone(m.host.root.filePath("tone.mp3"), 1.0);
        m.host.preferences.insert(QStringLiteral("AudioPathForSlideShow"), tone);
        m.open();
        // Without a sound output the preview says so and plays nothing.
        const bool output = !QMediaDevices::defaultAudioOutput().isNull();
        AlertTestHook alerts;
        // Starts as the wrong answer, so the comparison below fails if the timer's code never ran.
        bool previewed = !output;
        bool stopped = false;
        QTimer::singleShot(0, [&] {
            m.dialog->ssOpenPanel->selectFile(tone);
            QVERIFY(m.dialog->playStopAudio->isVisible());
            m.dialog->playStopAudio->click();
            previewed = m.dialog->previewing();
            // setChecked does not emit clicked, so the button's handler is called by hand.
            m.dialog->playStopAudio->setChecked(false);
            m.dialog->btnAudioPlayStopClk();
            stopped = !m.dialog->previewing();
            // accept() is protected in QFileDialog but public in QDialog. Being virtual, it still
            // runs the chooser's own version.
            static_cast<QDialog*>(m.dialog->ssOpenPanel.data())->accept();
        });
        m.dialog->btnAudioPathClk();
        QCOMPARE(previewed, output);
        QVERIFY(stopped);
        // Without a sound device pressing play must raise exactly this alert, and with one there
        // must be none.
        QCOMPARE(makerAlertKeys(alerts),
                 output ? QStringList() : QStringList{"IDS_SS_NO_SOUND_OUTPUT"});
        QVERIFY(!m.dialog->previewing());
        QCOMPARE(m.dialog->m_szAudioPath, tone);
        QCOMPARE(m.dialog->m_audio->text(), tone);
    }

    // The index counts within the type list of the chooser in question, so 0 is jpg for pictures
    // and mp3 for sounds. Suffixes must match exactly: "a.JPG" is hidden under jpg and "a.tiff"
    // under tif.
    void theChooserFiltersByTypeExactly_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shown");
        QTest::newRow("jpg") << false << 0 << "a.jpg" << true;
        QTest::newRow("JPG in capitals") << false << 0 << "a.JPG" << false;
        QTest::newRow("gif") << false << 1 << "a.gif" << true;
        QTest::newRow("tif, not tiff") << false << 5 << "a.tiff" << false;
        QTest::newRow("mp3") << true << 0 << "a.mp3" << true;
        QTest::newRow("mid") << true << 1 << "a.mid" << true;
        QTest::newRow("mp3 under mid") << true << 1 << "a.mp3" << false;
    }
    void theChooserFiltersByTypeExactly()
    {
        QFETCH(bool, audio);
        QFETCH(int, index);
        QFETCH(QString, file);
        QFETCH(bool, shown);
        Maker m;
        // The stored sound is a JPEG with an mp3 name; it only has to be an existing file, as
        // nothing here plays it.
        if (audio)
            m.host.preferences.insert(
                QStringLiteral("AudioPathForSlideShow"),
                slideshowtest::writeFrame(m.host.root.filePath("a.mp3"), Qt::red));
        m.open();
        // The opposite of what is expected, so a chooser that never opened fails the test.
        bool answer = !shown;
        QTimer::singleShot(0, [&] {
            m.dialog->types->setCurrentIndex(index);
            answer = m.dialog->shouldShowFilename("/x/" + file, false);
            // A folder is shown whatever its name, or the user could not move through the folders;
            // here it passes even under the sound types.
            QVERIFY(m.dialog->shouldShowFilename("/x/folder.jpg", true));
            m.dialog->ssOpenPanel->reject();
        });
        if (audio)
            m.dialog->btnAudioPathClk();
        else
            m.dialog->btnFirstPagePathClk();
        QCOMPARE(answer, shown);
    }
};

// The test class is declared in this source file, so its moc output has to be included after it;
// without that its meta-object is undefined and the program does not link.
JORV_QTEST_MAIN(SlideShowDialogTest)
#include "SlideShowDialogTest.moc"
