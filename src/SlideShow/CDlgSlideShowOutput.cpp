// The slide-show maker's outputs at the end of the run: the archive, the bundle's thumbnail
// (rendered on the GUI thread), and the movie or bundle written on a worker thread while the
// dialog keeps showing its progress.
#include "SlideShow/CDlgSlideShow.h"

#include "SlideShow/AlbumSizes.h"
#include "SlideShow/InfoArchive.h"
#include "SlideShow/SlideShowBundle.h"
#include "SlideShow/SlideShowHost.h"
#include "SlideShow/SlideShowMovie.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBArchiving/CAlbumManager.h"
#include "effects/services/StringUnitHelpers.h"
#include "platform/Alert.h"
#include "platform/Strings.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <thread>

using platform::Alert;
using platform::AlertStyle;
using platform::Strings;

namespace slideshow {

namespace {

// The maker's web address in "FileInfo".
const char* const kMakerUrl = "https://www.jorv.example/";

// Unit codes handed to convert_Units; they have to follow that function's numbering.
constexpr int kPixel = 0;
constexpr int kMillimetre = 2;

// Converts a pixel length at the given resolution: 300 pixels at 300 dpi are one inch, 25.4 mm.
// The flag goes through as 1 or 0, and bundleArchive sets it for the bind width alone.
double millimetres(double pixels, int dpi, bool rounded)
{
    return convert_Units(kPixel, kMillimetre, float(pixels), float(dpi), rounded ? 1 : 0);
}

InfoArchive::Field number(const char* key, std::int64_t value)
{
    return {QString::fromLatin1(key), value};
}

InfoArchive::Field text(const char* key, const QString& value)
{
    return {QString::fromLatin1(key), value};
}

// Both archives start with this same dictionary, so a change here affects movies and bundles
// alike.
void addFileInfo(InfoArchive& archive)
{
    archive.addDictionary(QStringLiteral("FileInfo"),
                          {text("FileType", QStringLiteral("XSSS")),
                           text("Version", QStringLiteral("1")),
                           text("SSVersion", QStringLiteral("DVN_PROJ_1.0")),
                           text("URL", QString::fromLatin1(kMakerUrl))});
}

// Pads the page number to at least three digits: 7 with "Info" gives "Page007Info", and 1000 gives
// "Page1000Info". Whoever reads these entries needs the same pattern.
QString pageKey(int n, const char* suffix)
{
    return QStringLiteral("Page%1%2").arg(n, 3, 10, QLatin1Char('0')).arg(QLatin1String(suffix));
}

} // namespace

// Works out the frame paths from the album's page names, taking as many pages from the start of
// the album as are selected. It does not look at the disk, so the frames must have been rendered
// before a writer uses the list. Without an album the list is empty.
QStringList CDlgSlideShow::frameFiles() const
{
    QStringList frames;
    CAlbumManager* album = m_host.album();
    const int count = selectedPageCount();
    for (int i = 0; album && i < count; ++i)
        frames << frameFolder() + QLatin1Char('/') + album->getPageNameForDisplay(i)
                + QStringLiteral(".jpg");
    return frames;
}

InfoArchive CDlgSlideShow::movieArchive() const
{
    InfoArchive archive;
    addFileInfo(archive);
    // Without an album the archive holds just the file information. NoOfPages is the number of
    // frames here; bundleArchive writes the album's own page count under that key and puts the
    // frame count in ActualNoOfThumbs.
    if (CAlbumManager* album = m_host.album())
        archive.addDictionary(QStringLiteral("AlbumInfo"),
                              {text("Name", album->getProjectName()),
                               text("Size", album->getDescription()),
                               number("NoOfPages", frameFiles().size()),
                               number("NoOfPhotos", album->getNoOfPhotosUsedInAlbum()),
                               number("NoOfUnqPhotos", album->getNoOfUniquePhotosUsedInAlbum())});
    return archive;
}

// Collects the album's figures, the optional sound and first page, the client address, two files
// for each frame and the optional last page, added in that order. It reads check boxes and the
// album, so it runs on the GUI thread before the worker starts.
InfoArchive CDlgSlideShow::bundleArchive() const
{
    InfoArchive archive;
    addFileInfo(archive);
    const QStringList frames = frameFiles();
    if (CAlbumManager* album = m_host.album()) {
        const CPageSettings& page = album->getPageSettings();
        AlbumDimensions dimensions;
        dimensions.dpi = page.getDPI();
        // The page settings follow the page shown; the album's own page size does not.
        const platform::Size albumPage = album->orderPageSize();
        dimensions.pageWidth = millimetres(albumPage.width, dimensions.dpi, false);
        dimensions.pageHeight = millimetres(albumPage.height, dimensions.dpi, false);
        dimensions.coverWidth = millimetres(album->coverPageWidth(), dimensions.dpi, false);
        dimensions.coverHeight = millimetres(album->coverPageHeight(), dimensions.dpi, false);
        // Alone among these lengths, the bind width is requested with the rounding flag.
        dimensions.bindWidth = millimetres(album->bindWidth(), dimensions.dpi, true);
        dimensions.panoramic = album->isPanaromic();
        dimensions.hasCover = album->hasCoverPage();
        dimensions.firstPageRight = album->isFirstPagePosInRight();
        const AlbumSizeTexts sizes = albumSizeTexts(dimensions);
        archive.addDictionary(
            QStringLiteral("AlbumInfo"),
            {text("Name", album->getProjectName()), text("PageSize", sizes.pageSize),
             text("CoverPageSize", sizes.coverPageSize),
             text("FirstLastPageSize", sizes.firstLastPageSize),
             number("NoOfPages", album->noOfPages()), number("ActualNoOfThumbs", frames.size()),
             number("NoOfPhotos", album->getNoOfPhotosUsedInAlbum()),
             number("NoOfUnqPhotos", album->getNoOfUniquePhotosUsedInAlbum())});
    }
    // A box the user switched off leaves its file out, whatever path the dialog remembers.
    if (m_chkAudio->isChecked() && !m_szAudioPath.isEmpty())
        archive.addFile(QStringLiteral("AudioData"), m_szAudioPath);
    if (m_chkCoverPg->isChecked() && !m_szFirstpagePath.isEmpty())
        archive.addFile(QStringLiteral("CoverPage"), m_szFirstpagePath);
    // While clientURLEntered has stored nothing, the live text of the field is used, so an address
    // that was typed but not yet taken over is not lost.
    archive.addString(QStringLiteral("ClientURL"),
                      szClientURL.isNull() ? m_ClientURL->text() : szClientURL);
    // The keys count from 1 and the list from 0, so Page001 belongs to frames.at(0).
    for (int n = 1; n <= frames.size(); ++n) {
        const QString frame = frames.at(n - 1);
        // Cuts the four characters of ".jpg" that frameFiles appends: "Cover.jpg" becomes
        // "Cover.inf". A different frame extension there would need a change here too.
        archive.addFile(pageKey(n, "Info"), frame.left(frame.size() - 4) + QStringLiteral(".inf"));
        archive.addFile(pageKey(n, "Preview"), frame);
    }
    if (m_chkThankuPg->isChecked() && !m_szLastPagePath.isEmpty())
        archive.addFile(QStringLiteral("LastPage"), m_szLastPagePath);
    return archive;
}

// Prefers the chosen first page as the bundle's picture and otherwise takes an album page from the
// host. The caller owns the returned bitmap.
std::unique_ptr<QUBMacCMBitmap> CDlgSlideShow::getPageThumbnailImage()
{
    if (m_chkCoverPg->isChecked() && !m_szFirstpagePath.isNull())
        return firstPageThumbnail(m_szFirstpagePath);
    // The first selected page among as many pages as are selected.
    const int count = selectedPageCount();
    const int first = m_ListCtrl ? m_ListCtrl->getNextSelectedItem(-1) : -1;
    // The page must lie among the first count pages. With three pages selected, a first selected
    // index of 2 is used, while 5 falls back to page 0, as does having no selection.
    return m_host.pageThumbnail(first >= 0 && first < count ? first : 0);
}

void CDlgSlideShow::showWritingProgress(const QString& textKey)
{
    m_prsMainBarText->setText(Strings::localized(textKey));
    // An equal minimum and maximum makes Qt show a busy bar without a percentage. runOffGuiThread
    // sets the range back to 0 to 100 when the work is done.
    m_prsMainBar->setRange(0, 0);
    m_prsMainBar->show();
    m_prsMainBarText->show();
}

// Runs the work on a thread and waits in a nested event loop, so the window keeps painting and
// reacting. To the caller it is an ordinary blocking call, but other GUI code can run in the
// meantime; m_writing is true for that time.
void CDlgSlideShow::runOffGuiThread(const std::function<void()>& work)
{
    QEventLoop loop;
    m_writing = true;
    // Capturing by reference is sound because the thread is joined before this function, and with
    // it the loop and the work, goes out of scope.
    std::thread worker([&] {
        work();
        // Queued, so that quit runs on the loop's own thread. If the work ends before exec() has
        // started, the request waits in the event queue; a direct quit at that moment would have
        // no effect and exec() would never return.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The loop ends once quit is delivered, yet the thread may still be leaving its function.
    // After the join its results can be read without a lock.
    worker.join();
    m_writing = false;
    m_prsMainBar->setRange(0, 100);
}

// Gathers everything from the dialog and album first, then lets the worker use only the finished
// request. Both result flags are reset at the start, so nothing from an earlier run survives a
// failure.
void CDlgSlideShow::createSlideShowMovie()
{
    m_outputWritten = false;
    m_soundSkipped = false;
    MovieRequest request;
    request.frames = frameFiles();
    nTotalPages = int(request.frames.size());
    if (m_chkAudio->isChecked())
        request.audioPath = m_szAudioPath;
    request.archive = movieArchive().bytes();
    request.outputPath = getSSPath();
    request.secondsPerFrame = 5.0;
    // The writer runs on the worker thread and asks this whether to go on, while the cancel flag
    // is set from elsewhere; hence the explicit load().
    request.running = [this] { return !m_cancelWriting.load(); };
    showWritingProgress(QStringLiteral("IDS_SS_WRITING_MOVIE"));
    MovieResult result;
    runOffGuiThread([&] { result = writeSlideShowMovie(request); });
    // The worker has been joined by now, so reading its result is free of races.
    m_outputWritten = result.written;
    m_soundSkipped = result.soundSkipped;
    // A movie the user stopped is not reported as an error. One that was written without its sound
    // is a success with a notice.
    if (!result.written && !m_cancelWriting) {
        Alert::error(QStringLiteral("IDS_SS_WRITING_ERR"), {result.error}).run();
    } else if (result.written && result.soundSkipped) {
        Alert::message(AlertStyle::Informational, QStringLiteral("IDS_TITLE_SLIDESHOW"),
                       QStringLiteral("IDS_SS_NO_SOUND"))
            .run();
    }
    // Reached after success, failure and cancellation alike, once any message has been closed.
    finalProcess();
}

// Follows the same course as the movie: collect on the GUI thread, write on the worker, report,
// finish.
void CDlgSlideShow::writeSlideShowBundle()
{
    m_outputWritten = false;
    BundleRequest request;
    request.playerPath = m_host.getApplicationPath() + QStringLiteral("/Jorv SlideShow.app");
    request.bundlePath = getSSPath();
    request.archive = bundleArchive();
    // The page documents belong to the GUI thread: the thumbnail is made here.
    request.thumbnail = getPageThumbnailImage();
    request.canvas = m_host.activeCanvasSize();
    showWritingProgress(QStringLiteral("IDS_SS_WRITING_BUNDLE"));
    BundleResult result;
    // The namespace is spelled out because this method has the same name and would hide the free
    // function.
    runOffGuiThread([&] { result = slideshow::writeSlideShowBundle(request); });
    // A stop while the bundle was written still leaves a complete bundle or none: the archive
    // lands by rename.
    m_outputWritten = result.archiveWritten;
    if (!result.archiveWritten) {
        Alert::error(QStringLiteral("IDS_SS_WRITING_ERR"), {result.error}).run();
    }
    finalProcess();
}

} // namespace slideshow
