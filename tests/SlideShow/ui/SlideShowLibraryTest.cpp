// The slide-show library window over a category folder of made shows: what it lists, the
// information of the selected show, Play of a movie and of a bundle, Delete and Close.
#include "DesktopOpener.h"
#include "EndsWithin.h"
#include "TestEnvironment.h"

#include "../SlideShowFixtures.h"
#include "SlideShowListHelpers.h"

#include "SlideShow/CDlgSlideShowPlay.h"
#include "SlideShow/SlideShowBundle.h"
#include "SlideShow/SlideShowMovie.h"
#include "SlideShow/SlideShowPlayer.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "gallery/categories/CategoryHost.h"
#include "gallery/categories/CuFolderListBox.h"
#include "platform/Alert.h"
#include "settings/CAppInfo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using platform::Alert;
using platform::AlertTestHook;
using slideshow::CDlgSlideShowPlay;

namespace gc = gallerycategories;

namespace {

// A bundle made by the bundle writer from one frame, with the player of the source tree.
QString makeLibraryBundle(const QString& folder, const QString& name, const QString& frame)
{
    // The request names everything the writer needs: the player to build on, the target folder,
    // the archive, the thumbnail and the canvas size. The same frame serves as the first page's
    // preview in the archive and as the source of the thumbnail.
    slideshow::BundleRequest request;
    request.playerPath = jorv::test::resourcesPath(QStringLiteral("Jorv SlideShow.app"));
    request.bundlePath = folder + '/' + name + QStringLiteral(".app");
    request.archive = slideshowtest::movieArchive(name, 1);
    request.archive.addFile(QStringLiteral("Page001Preview"), frame);
    request.thumbnail = slideshow::firstPageThumbnail(frame);
    request.canvas = {800, 600};
    // The player of the source tree is a link in the test's folder of the programs: copy the
    // real folder.
    slideshow::copyFolder(jorv::test::resourcesPath(QStringLiteral("Jorv SlideShow.app")),
                          request.bundlePath);
    // Runs after the copy, so the writer finds a real folder at bundlePath. The request must be
    // complete by now, since archive and thumbnail are taken from it here.
    slideshow::writeSlideShowBundle(request);
    return request.bundlePath;
}

// Writes a movie of a single frame that carries its show archive as bytes. The lower-case ".mov"
// matters: the listing test expects the library to pass over a ".MOV".
QString makeLibraryMovie(const QString& folder, const QString& name, const QString& frame)
{
    slideshow::MovieRequest request;
    request.frames = {frame};
    request.archive = slideshowtest::movieArchive(name, 1).bytes();
    request.outputPath = folder + '/' + name + QStringLiteral(".mov");
    slideshow::writeSlideShowMovie(request);
    return request.outputPath;
}

// A temporary category folder and, after open(), the library window on it. Tests put their shows
// into folder first and then call open(); listed() and select() use window, which is null until
// then. The window is declared after dir, so it is destroyed before the directory.
struct Library {
    Library()
    {
        folder = dir.filePath(QStringLiteral("Shows"));
        QDir().mkpath(folder);
        frame = slideshowtest::writeFrame(dir.filePath(QStringLiteral("frame.jpg")), Qt::green,
                                          {320, 240});
        // These settings belong to the shared host and outlive a Library, so the constructor
        // resets what an earlier test may have left in them.
        CAppInfo& settings = gc::CategoryServices::host().settings();
        CCategoryInfoGrp* group = settings.getCategoryGrp(CAppInfo::kSlideShows);
        // Index 0 is deleted until the group is empty, because each deletion moves the remaining
        // categories down by one.
        while (group->count() > 0)
            group->delCatInfoFromIdx(0);
        group->insertCatInfo(QStringLiteral("Shows"), folder, QStringLiteral(".app"), true, true);
        // Drawer 0 is the category inserted above, the only one left, so the window opens on the
        // test's own folder whatever drawer was used before.
        settings.setPrefrenceInfo(QStringLiteral("Last SlideShow Drawer"), 0);
    }
    void open()
    {
        window = std::make_unique<CDlgSlideShowPlay>();
        window->initializeDialog();
        window->show();
    }
    // The names are sorted, so tests compare what is listed without depending on the order of the
    // cells.
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < window->m_ctrl->getTotalCount(); ++i)
            names << slideshowtest::shownName(*window->m_ctrl, i);
        names.sort();
        return names;
    }
    // Selects by a real mouse click on the cell, as a user would. A name that is not listed marks
    // the test as failed, but QFAIL returns from this helper only, so the calling test goes on to
    // its next line.
    void select(const QString& name)
    {
        for (int i = 0; i < window->m_ctrl->getTotalCount(); ++i)
            if (slideshowtest::shownName(*window->m_ctrl, i) == name) {
                slideshowtest::clickLibraryCell(*window->m_ctrl, i);
                return;
            }
        QFAIL(qPrintable(name + " is not listed"));
    }

    jorv::test::TempDir dir;
    QString folder;
    QString frame;
    std::unique_ptr<CDlgSlideShowPlay> window;
};

} // namespace

// Qt Test runs each private slot as a test, and one ending in _data fills the rows for the slot of
// the same name without that ending. The tests share one process and one category host.
class SlideShowLibraryTest : public QObject {
    Q_OBJECT

private slots:
    // Five entries lie in the folder and two are expected. NoThumb.app lacks SS_Thumb.pss, X.MOV
    // has its extension in capitals and notes.txt is no show.
    void listsOnlyBundlesWithThumbnailsAndLowerCaseMovies()
    {
        Library l;
        makeLibraryBundle(l.folder, "Trip", l.frame);
        makeLibraryMovie(l.folder, "Holiday", l.frame);
        QDir().mkpath(l.folder + "/NoThumb.app/Contents/Resources");
        slideshowtest::writeBytes(l.folder + "/X.MOV", "capital movie");
        slideshowtest::writeBytes(l.folder + "/notes.txt", "text");
        AlertTestHook alerts;
        l.open();
        QCOMPARE(l.listed(), QStringList({"Holiday.mov", "Trip.app"}));
        // Nothing was clicked, so enabled buttons mean that opening the window already selects a
        // show.
        QVERIFY(l.window->otlPlay->isEnabled());
        QVERIFY(l.window->otlMail->isEnabled());
        // Entries that are not shows are passed over silently, without an alert.
        QCOMPARE(alerts.count(), 0);
    }

    // A second show lies beside the movie, so the fields must follow the click and not merely show
    // whatever was selected on opening.
    void showsTheInformationOfTheSelectedShow()
    {
        Library l;
        const QString movie = makeLibraryMovie(l.folder, "Holiday", l.frame);
        makeLibraryBundle(l.folder, "Trip", l.frame);
        l.open();
        l.select("Holiday.mov");
        QCOMPARE(l.window->txtAlbumName->text(), QStringLiteral("Holiday"));
        QCOMPARE(l.window->txtAlbumNoOfPages->text(), QStringLiteral("1"));
        // The total of photos and the number of different photos have different values, so labels
        // filled the wrong way round would fail here.
        QCOMPARE(l.window->txtAlbumNoOfPhotos->text(), QStringLiteral("7"));
        QCOMPARE(l.window->txtAlbumNoOfUniqPhotos->text(), QStringLiteral("5"));
        // The album size stays blank for this archive; it is not filled with a zero or with the
        // size of the file.
        QVERIFY(l.window->txtAlbumSize->text().isEmpty());
        QCOMPARE(l.window->txtSlideShowPath->text(), movie);
        // A megabyte here is 1048576 bytes, shown with two decimals: a movie of 1572864 bytes
        // would read "1.50 MB".
        QCOMPARE(l.window->txtSlideShowSize->text(),
                 QString::asprintf("%1.2f MB", QFileInfo(movie).size() / 1048576.0));
    }

    // Three files of 1048576 bytes lie at different depths, so the sum is 3145728 bytes and the
    // text "3.00 MB". A count that stayed in one folder would come out smaller.
    void aBundleSizeAddsUpItsFiles()
    {
        Library l;
        const QString bundle = l.folder + "/Big.app";
        QDir().mkpath(bundle + "/Contents/Resources/Deep");
        for (const char* file :
             {"/Contents/Resources/SS_Thumb.pss", "/Contents/a.bin", "/Contents/Resources/Deep/b"})
            slideshowtest::writeBytes(bundle + file, QByteArray(1048576, 'x'));
        // The thumbnail file holds only the letter x, so a bundle counts as a show because the
        // file is there, not because it decodes as a picture.
        const auto item = slideshow::itemForPath(bundle);
        QVERIFY(item);
        QCOMPARE(slideshow::megabytesText(slideshow::slideShowBytes(*item)),
                 QStringLiteral("3.00 MB"));
    }

    // Only the archive is cut in half; the thumbnail stays whole, so the bundle is still listed
    // although its information cannot be read.
    void aDamagedArchiveIsReportedAndNothingBreaks()
    {
        Library l;
        const QString bundle = makeLibraryBundle(l.folder, "Trip", l.frame);
        QByteArray archive = slideshowtest::readBytes(bundle
                                                      + "/Contents/Resources/SS_Resource.pss");
        archive.truncate(archive.size() / 2);
        slideshowtest::writeBytes(bundle + "/Contents/Resources/SS_Resource.pss", archive);
        // The hook must stand before open(), because the show is read, and the error raised, while
        // the window opens.
        AlertTestHook alerts;
        l.open();
        QCOMPARE(l.listed(), QStringList{"Trip.app"});
        // The archive may be read more than once while opening, so the number of alerts is left
        // open and only the first one is examined.
        QVERIFY(alerts.count() >= 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_SS_READING_ERR"));
        QVERIFY(l.window->txtAlbumName->text().isEmpty());
    }

    void deletingAMovieRemovesOnlyIt()
    {
        Library l;
        const QString movie = makeLibraryMovie(l.folder, "Holiday", l.frame);
        const QString bundle = makeLibraryBundle(l.folder, "Trip", l.frame);
        l.open();
        l.select("Holiday.mov");
        // Answers the question before deletion with its default button, which lets the deletion go
        // ahead.
        AlertTestHook alerts(Alert::DefaultReturn);
        QTest::mouseClick(l.window->otlDelete, Qt::LeftButton);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_SS_DELETE_MSG"));
        QVERIFY(!QFileInfo::exists(movie));
        QVERIFY(QFileInfo(bundle + "/Contents/Resources/SS_Thumb.pss").isFile());
        // The list is read from the same window, so it must have been refreshed after the deletion
        // without being opened again.
        QCOMPARE(l.listed(), QStringList{"Trip.app"});
    }

    // The real bundle lies outside the category folder and only a symbolic link to it is inside.
    // The link is listed under its own name, Linked.app, not under that of its target.
    void deletingALinkedBundleRemovesOnlyTheLink()
    {
        Library l;
        const QString elsewhere = l.dir.filePath("Elsewhere");
        QDir().mkpath(elsewhere);
        const QString real = makeLibraryBundle(elsewhere, "Real", l.frame);
        QVERIFY(QFile::link(real, l.folder + "/Linked.app"));
        l.open();
        l.select("Linked.app");
        AlertTestHook alerts(Alert::DefaultReturn);
        QTest::mouseClick(l.window->otlDelete, Qt::LeftButton);
        // Asks about the link itself. QFileInfo::exists follows links, so it would also be false
        // for a link left behind after its target was deleted.
        QVERIFY(!QFileInfo(l.folder + "/Linked.app").isSymLink());
        QVERIFY(QFileInfo(real + "/Contents/Resources/SS_Resource.pss").isFile());
        QVERIFY(l.listed().isEmpty());
    }

    void playingAMovieHandsItToTheDesktopOpener()
    {
        Library l;
        const QString movie = makeLibraryMovie(l.folder, "Holiday", l.frame);
        // A stand-in "xdg-open" first on PATH records its arguments.
        jorv::test::FakeDesktopOpener opener;
        l.open();
        l.select("Holiday.mov");
        AlertTestHook alerts;
        QTest::mouseClick(l.window->otlPlay, Qt::LeftButton);
        // The opener is a separate program that may write its record after the click has returned,
        // so the test waits for it.
        QTRY_VERIFY(!opener.opened().isEmpty());
        // The whole record is compared, so a second call or an extra argument would fail as well.
        QCOMPARE(opener.opened(), movie.toUtf8() + '\n');
        QCOMPARE(alerts.count(), 0);
    }

    void playingABundleShowsOurSlideWindowUntilEsc()
    {
        Library l;
        makeLibraryBundle(l.folder, "Trip", l.frame);
        // Nothing is handed to the desktop and nothing of the bundle is run.
        jorv::test::FakeDesktopOpener opener;
        l.open();
        bool shown = false;
        bool closed = false;
        // Queued before the click, because the click returns only when the show has ended. The
        // lambda runs in the event loop that plays the show; its results are checked afterwards.
        QTimer::singleShot(0, [&] {
            QWidget* slides = nullptr;
            // The test gets no pointer to the slide window, so it looks it up by object name among
            // the visible top-level widgets.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "SlideShowPlayer" && w->isVisible())
                    slides = w;
            shown = slides && slides->isFullScreen();
            if (slides) {
                // Esc ends the show and so lets the click on Play return.
                QTest::keyClick(slides, Qt::Key_Escape);
                closed = !slides->isVisible();
            }
        });
        QTest::mouseClick(l.window->otlPlay, Qt::LeftButton);
        QVERIFY(shown);
        QVERIFY(closed);
        QVERIFY(opener.opened().isEmpty());
    }

    void aBundleArchiveThatIsAPipeOrADeviceIsReportedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("link to a pipe") << "link to a pipe";
        QTest::newRow("link to /dev/zero") << "link to /dev/zero";
    }
    // Calls the player directly, without a library window. Each row must end in a refusal and a
    // single reading error, quickly and in little memory.
    void aBundleArchiveThatIsAPipeOrADeviceIsReportedAtOnce()
    {
        // An open of a pipe waits for a writer; a read of /dev/zero grows without end.
        QFETCH(QString, kind);
        jorv::test::TempDir dir;
        const QString bundle = dir.filePath(QStringLiteral("Evil.app"));
        const QString resources = bundle + QStringLiteral("/Contents/Resources");
        QVERIFY(QDir().mkpath(resources));
        const QString archive = resources + QStringLiteral("/SS_Resource.pss");
        // In the "pipe" row the archive itself is the pipe. In the other rows the pipe lies beside
        // the bundle; with /dev/zero nothing links to it, and it only gives the unblocker a path.
        const QString pipe = kind == "pipe" ? archive : dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        if (kind == "link to a pipe")
            QVERIFY(QFile::link(pipe, archive));
        if (kind == "link to /dev/zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), archive));
        AlertTestHook alerts;
        {
            // If the player blocks on the pipe, the unblocker steps in after five seconds, so the
            // test fails through fired() instead of hanging.
            const jorv::test::PipeUnblocker unblocker({pipe}, std::chrono::seconds(5));
            // Caps the address space at 1 GiB, so an endless read fails early. The inner block
            // ends the cap before the alerts are checked.
            const jorv::test::AddressSpaceCap cap(std::uint64_t(1) << 30);
            QVERIFY(!slideshow::SlideShowPlayer::forBundle(bundle));
            QVERIFY2(!unblocker.fired(), "the player waited for a writer of the pipe");
        }
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_SS_READING_ERR"));
    }

    // Three PNG pictures and one entry that is no picture go in. A slide count of 3 shows that the
    // undecodable entry is left out rather than shown blank.
    void theSlideWindowShowsCoverFramesAndLastPage()
    {
        slideshow::BundleSlides slides;
        for (const QColor colour : {Qt::red, Qt::green, Qt::blue}) {
            QImage picture(64, 48, QImage::Format_RGB888);
            picture.fill(colour);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            slides.pictures.push_back(bytes);
        }
        slides.pictures.push_back("not a picture");
        // A sound that does not decode (or no sound output) leaves the pictures playing.
        slides.audio = "not a sound";
        slideshow::SlideShowPlayer player(slides);
        QCOMPARE(player.slideCount(), 3);
        player.start();
        QCOMPARE(player.currentSlide(), 0);
        // A click closes the window while slide 0 is still current; it does not move on to the
        // next slide.
        QTest::mouseClick(&player, Qt::LeftButton);
        QVERIFY(!player.isVisible());
    }

    // Each row pairs the stored "Last Library" number with the open mode expected after Close.
    // Numbers 1 and 5 both lead to mode 3, so the mode does not tell which library was last.
    void closingSetsTheGalleryKindFromTheLastLibrary_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("kind");
        QTest::newRow("photos") << 1 << 3;
        QTest::newRow("frames") << 3 << 8;
        QTest::newRow("projects") << 5 << 3;
        QTest::newRow("backgrounds") << 6 << 2;
    }
    void closingSetsTheGalleryKindFromTheLastLibrary()
    {
        QFETCH(int, last);
        QFETCH(int, kind);
        Library l;
        // Set before the window opens and after the Library constructor, which leaves this setting
        // alone.
        gc::CategoryServices::host().settings().setPrefrenceInfo(QStringLiteral("Last Library"),
                                                                 last);
        l.open();
        QTest::mouseClick(l.window->otlClose, Qt::LeftButton);
        // The mode is read from the host, not from the window, since it must last beyond the
        // closing.
        QCOMPARE(gc::CategoryServices::host().thumbOpenMode(), kind);
        QVERIFY(!l.window->isVisible());
    }
};

// The .moc file is included at the end because the Q_OBJECT class is defined in this .cpp and not
// in a header.
JORV_QTEST_MAIN(SlideShowLibraryTest)
#include "SlideShowLibraryTest.moc"
