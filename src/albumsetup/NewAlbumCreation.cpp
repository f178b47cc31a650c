// New album creation and the page sizes of the open album.
#include "albumsetup/NewAlbumCreation.h"

#include "albumsetup/AlbumSetupLog.h"
#include "albumsetup/AlbumSizing.h"
#include "albumsetup/ConfigText.h"
#include "albumsetup/NewAlbumChoices.h"
#include "albumsetup/NewAlbumFolder.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageview/DocumentServices.h"
#include "pageview/document/QUBDocument.h"

#include "platform/Alert.h"
#include "platform/Color.h"
#include "platform/DurableBatch.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QDir>
#include <QVariantMap>

namespace albumsetup {

namespace {

// The border that marks a newly made page in the page list.
const platform::Color kRed(1.0, 0.0, 0.0, 1.0);
constexpr int kRedBorderWidth = 3;

QString field(const ConfigRecord& record, const char* key)
{
    return record.value(QLatin1String(key));
}

QVariantMap toVariantMap(const ConfigRecord& record)
{
    QVariantMap map;
    for (auto it = record.begin(); it != record.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// A snapshot, not a view: page count, panoramic flag, first-page position and cover flag must be
// set on the album before it is taken, and later changes do not reach it.
AlbumShape shapeOf(const CAlbumManager& album)
{
    return {album.noOfPages(), album.isPanaromic(), album.getAlbumFirstPgPosition(),
            album.hasCoverPage()};
}

} // namespace

QString NewAlbumCreation::getNextAlbumName(const QString& folder)
{
    // Hidden and system entries count too, since their names are just as taken as the visible
    // ones.
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden
                                                       | QDir::System | QDir::NoDotAndDotDot);
    m_strAlbumName = nextAlbumName(entries,
                                   platform::Strings::localized(QStringLiteral("ALBUM_NAME")));
    return m_strAlbumName;
}

// The steps that can fail come first: until the record is found and the folder exists, the host's
// present album is not replaced. After that the result is true, and pages or an album file that
// could not be written are only logged.
bool NewAlbumCreation::fillConfigData(const NewAlbumChoice& choice)
{
    // An unknown description falls back to the last record, so the index is negative only when the
    // configuration has no albums at all.
    const int index = NewAlbumChoices(m_config).albumDescribed(choice.albumType);
    if (index < 0)
        return false;
    const ConfigRecord& record = m_config.albumArray().at(index);

    // The "Projects" place is made on first use, with the default mode.
    (void)platform::Places::path(platform::Place::Projects);
    // New albums live in the per-user folder of new albums until they are saved elsewhere; a
    // folder there is never removed: the name taken is the next free one.
    const QString newAlbums = platform::Places::path(platform::Place::NewAlbums);
    // This name is provisional; the one returned with the folder really made replaces it below.
    getNextAlbumName(newAlbums);
    const QString name = makeNewAlbumFolder(
        newAlbums, platform::Strings::localized(QStringLiteral("ALBUM_NAME")));
    if (name.isEmpty()) {
        platform::Alert::error(QStringLiteral("IDS_NEWALBUM_FOLDER_FAILED")).run();
        return false;
    }
    m_strAlbumName = name;

    // The host owns the album from here on. The reference stays usable only while the host keeps
    // this album, and the methods below that call m_host.album() rely on finding the same one.
    CAlbumManager& album = m_host.takeAlbum(std::make_unique<CAlbumManager>());
    album.setConfigurationAlbumData(toVariantMap(record));
    // Representation 0 is the panoramic one, as in the settings dialog's compatibility check.
    album.setIsPanaromic(configInt(field(record, "AlbumRepresentation")) == 0);
    album.setProjPath(newAlbums);
    album.setProjName(name);
    fillAlbumSettings(album, record, choice);
    m_host.recordLastProject(album);
    // fillDataInQUB takes the cover style from this member, not from a parameter, so it has to be
    // set before the call.
    m_coverStyle = choice.coverStyle;
    fillDataInQUB(record, nullptr);
    return true;
}

// Sets what only a new album gets, then the settings of its type. The page count must be in place
// before fillDataInQUB, whose page files are counted from it.
void NewAlbumCreation::fillAlbumSettings(CAlbumManager& album, const ConfigRecord& record,
                                         const NewAlbumChoice& choice)
{
    m_DefaultPageNo = configInt(choice.pageCount);
    album.setNoOfPages(m_DefaultPageNo);
    album.setNoOfCopies(1);
    album.setAlbumOutlineWidth(2);
    album.setAlbumOutlineColor(platform::Color(0.0, 0.0, 0.0, 1.0));
    applyAlbumTypeSettings(album, record, choice.pageCountIndex, choice.albumType);
}

// Shared by creation and by the settings dialog's rebuild, so a change here affects existing
// albums too. It leaves the page count and the page sizes alone: those come from setNoOfPages and
// applyRecordSizes.
void NewAlbumCreation::applyAlbumTypeSettings(CAlbumManager& album, const ConfigRecord& record,
                                              int pageCountIndex, const QString& albumType)
{
    const int units = configInt(field(record, "Units"));
    const int dpi = configInt(field(record, "DPI"));
    // Lengths in the record are in its own unit; this turns them into pixels at the record's DPI.
    // Only the bar code's lengths ask for the rounding flag.
    const auto pixels = [&](const char* key, bool roundFlag = false) {
        return recordPixels(field(record, key), units, float(dpi), roundFlag);
    };
    album.setAlbumCode(field(record, "KEY"));
    album.setAlbumFirstPgPosition(configInt(field(record, "StartPage")) != 0);
    album.setDPI(dpi);
    album.setAlbumUnit(units);
    album.setBindWidth(pixels("BindWidth"));
    // The record's page size shown in the ruler's unit, whatever unit the record uses.
    album.setDescription(albumSizeText(configFloat(field(record, "PageWidth")),
                                       configFloat(field(record, "PageHeight")), units, dpi,
                                       unsigned(m_host.rulerUnitMode())));

    // The index is the position of the chosen page count in the type's list, not the count itself,
    // because the spine widths are listed in the same order.
    const QString spine = NewAlbumChoices::spineWidthAt(field(record, "SpineWidth"),
                                                        pageCountIndex);
    album.setSpineWidth(pixelRound(recordPixels(spine, units, float(dpi))));
    album.setAlbumType(albumType);
    album.setBarCodeX(pixelRound(pixels("BarCodeX", true)));
    album.setBarCodeY(pixelRound(pixels("BarCodeY", true)));
    album.setBarCodeWidth(pixelRound(pixels("BarCodeWidth", true)));
    album.setBarCodeHeight(pixelRound(pixels("BarCodeHeight", true)));
    // The project settings keep the bar code's file name; the picture itself lies in the shipped
    // "BarCode" folder, where the order writers find it by that name.
    album.setBarCodePath(barCodeFileName(field(record, "BarCodePath")));
    album.setfJPEGQuality(configFloat(field(record, "JPEGQuality")));
    album.setJorvVerNo(m_config.jorvVerNo());
}

// The order matters: the record's sizes, then the cover flag, then the page files, which depend on
// both, then the storyboard, which shows those files, and last the album file with everything in
// it.
void NewAlbumCreation::fillDataInQUB(const ConfigRecord& record, const CustomerInfo* customerInfo)
{
    (void)customerInfo; // It has no fields: the album keeps none.
    CAlbumManager* album = m_host.album();
    if (!album)
        return;
    m_host.switchOfDualPageMode();
    applyRecordSizes(*album, record);
    CPageSettings& page = album->getPageSettings();
    page.setCoverPageStyle(m_coverStyle);
    page.setCoverPageType(field(record, "CoverType"));
    // The flag must be set before makePageFiles, whose shape decides from it whether there is a
    // cover page. Both lengths have to be nonzero.
    album->setHasCoverPage(configInt(field(record, "CoverPageWidth")) != 0
                           && configInt(field(record, "CoverPAgeHeight")) != 0);

    makePageFiles(*album, album->spineWidth());

    const QString extension = m_host.getPageExt();
    // The loop runs over the pages the album really has, which may be fewer than planned if a page
    // document could not be made.
    for (int p = 0; p < album->getNoOfAlbumPages(); ++p) {
        m_host.showStoryboardPage(album->getPagePath(p, extension), p);
        album->setActivePg(p, false);
    }
    m_host.refreshRedIndicatorsCtrlForTemplate();
    m_host.setRulerFromCenter(album->isPanaromic());
    if (!album->saveProject())
        qCWarning(lcAlbumSetup) << "The new album file could not be written:"
                                << album->get_LBM_FilePath();
    m_host.writeAppSettings();
    const QString dorvain = QStringLiteral("Dorvain");
    const QString albumCount = QStringLiteral("AlbumCount");
    // A count not yet stored reads as 0, so the first album writes 1.
    m_host.writeProfileInt(dorvain, albumCount, m_host.getProfileInt(dorvain, albumCount, 0) + 1);
}

// Takes all sizes afresh from the record. It must run before pages are sized: m_PageWidth and
// m_PageHeight feed calculatePageSizeWithMargin, and sizePageAt overwrites the cover lengths set
// here with the final cover size.
void NewAlbumCreation::applyRecordSizes(CAlbumManager& album, const ConfigRecord& record)
{
    const int units = configInt(field(record, "Units"));
    const float dpi = float(configInt(field(record, "DPI")));
    const auto whole = [&](const char* key) {
        return recordWholePixels(field(record, key), units, dpi);
    };
    m_PageWidth = whole("PageWidth");
    m_PageHeight = whole("PageHeight");
    album.setAlbumWidth(m_PageWidth);
    album.setAlbumHeight(m_PageHeight);
    album.setAlbumLeftMargin(whole("PageSafeAreaLeftRight"));
    album.setAlbumTopMargin(whole("PageSafeAreaTopBottom"));
    CPageSettings& page = album.getPageSettings();
    page.setCenterMargin(whole("PageSafeAreaCenter"));
    // Unlike the other lengths, the cover's are not brought to whole pixels here, so coverPageSize
    // starts from the unrounded values.
    page.setCoverPageWidth(recordPixels(field(record, "CoverPageWidth"), units, dpi));
    page.setCoverPageHeight(recordPixels(field(record, "CoverPAgeHeight"), units, dpi));
    page.setCoverPageLeftMargin(whole("CoverPageSafeAreaLeftRight"));
    page.setCoverPageTopMargin(whole("CoverPageSafeAreaTopBottom"));
}

// Makes the page files one after another at the end of the album. A page that fails is logged and
// the loop goes on, so one failure does not cost the remaining pages.
void NewAlbumCreation::makePageFiles(CAlbumManager& album, float spineWidth)
{
    const AlbumShape shape = shapeOf(album);
    const int count = pageFileCount(shape);
    // The album file is written once, when the pages are all made (fillDataInQUB), and the new
    // page files wait for the disk together, before it: one wait instead of two per page.
    const CAlbumManager::SaveHold hold(album);
    // Declared after the hold, so it is destroyed first. finish() is called explicitly because its
    // result is needed for the warning, and the hold ends on return, before fillDataInQUB saves
    // the album.
    platform::DurableBatch pagesOnDisk;
    for (int i = 0; i < count; ++i) {
        // Read anew in each round, so the index follows the album's own number of pages, while i
        // merely counts the attempts.
        const int index = album.getNoOfAlbumPages();
        // The album has a single set of page settings, which describes one page at a time. Each
        // page is therefore sized right before its file is made.
        sizePageAt(album, shape, index, spineWidth);
        if (!m_host.makePageFile(pageview::NewPageOpening{index, true}, i))
            qCWarning(lcAlbumSetup) << "No page document for the new page" << index;
    }
    if (!pagesOnDisk.finish())
        qCWarning(lcAlbumSetup) << "The new page files could not all be flushed to disk in"
                                << album.get_LBM_ParentPath();
}

// Leaves the album's shared page settings describing the page at the index. The settings dialog
// calls it for every page it re-lays, after applyRecordSizes has set the sizes of the new type.
void NewAlbumCreation::sizePageAt(CAlbumManager& album, const AlbumShape& shape, int index,
                                  float spineWidth)
{
    CPageSettings& page = album.getPageSettings();
    const bool cover = isCoverPage(shape, index);
    page.setIsCoverPage(cover);
    if (cover) {
        // The cover lengths are read from and written back to the same fields, so a second call
        // would start from the first one's result. Run applyRecordSizes again before sizing a
        // cover anew.
        const PageSize size = coverPageSize(page.coverPageLeftMargin(), page.coverPageTopMargin(),
                                            page.coverPageWidth(), page.coverPageHeight(),
                                            spineWidth);
        page.setCoverPageWidth(float(size.width));
        page.setCoverPageHeight(float(size.height));
    }
    // This runs for a cover as well: the ordinary page size is kept up to date beside the cover's
    // own.
    calculatePageSizeWithMargin(pageModeAt(shape, index));
}

// Combines the content size held in m_PageWidth and m_PageHeight with the album's margins and bind
// width. The margins are cut to whole pixels, so 35.8 counts as 35.
void NewAlbumCreation::calculatePageSizeWithMargin(int mode)
{
    CAlbumManager* album = m_host.album();
    if (!album)
        return;
    CPageSettings& page = album->getPageSettings();
    const PageSize size = pageSizeWithMargin(mode, m_PageWidth, m_PageHeight,
                                             int(page.getLeftMargin()), int(page.getTopMargin()),
                                             album->bindWidth());
    page.setWidth(size.width);
    page.setHeight(size.height);
}

// Recomputes the size of the host's current page. In contrast to sizePageAt it takes the stored
// cover size as it is and adds neither margins nor spine, so repeated calls do not change the
// cover any further.
void NewAlbumCreation::calculatePageDimensions()
{
    CAlbumManager* album = m_host.album();
    // An album file that carries no page content size (one written before the dialog kept it)
    // keeps the page size it was read with: a size computed from nothing would shrink every page
    // to its margins and be saved so.
    if (!album || m_PageWidth <= 0 || m_PageHeight <= 0)
        return;
    const AlbumShape shape = shapeOf(*album);
    const int index = m_host.currentAlbIdx();
    CPageSettings& page = album->getPageSettings();
    const bool cover = isCoverPage(shape, index);
    page.setIsCoverPage(cover);
    if (cover) {
        // The fraction is cut off, not rounded: 2551.7 becomes 2551.
        page.setCoverPageWidth(float(int(page.coverPageWidth())));
        page.setCoverPageHeight(float(int(page.coverPageHeight())));
    }
    calculatePageSizeWithMargin(pageModeAt(shape, index));
}

// Makes one page document, saves it to its page path and closes it again, so that only the file
// remains. False means that the document could not be opened, and then nothing has been saved.
bool makeNewPageFile(CAlbumManager& album, const pageview::NewPageOpening& opening, int pageCnt,
                     const QString& extension)
{
    auto document = std::make_unique<QUBDocument>();
    if (!document->onNewDocument(opening))
        return false;
    document->setPageCnt(pageCnt);
    const auto host = DocumentServices::host();
    // The position is looked up while the document is still registered with the album, and serves
    // both the red border and the removal. It is negative when the album does not hold the
    // document; both steps are then skipped.
    const int at = album.getIndex(document.get());
    if (host) {
        host->refreshStoryBoard();
        if (IThumbListCtrl* pages = host->albumPagesList(); pages && at >= 0)
            pages->setBorderColor(at, kRed, kRedBorderWidth);
    }
    // Saving comes before the removal and the close, while the document is still complete. The
    // album's entry goes before the document is destroyed on return, so the album does not go on
    // listing it.
    document->customSave(album.getPagePath(opening.index, extension));
    if (at >= 0)
        album.removeDocument(at);
    document->onCloseDocument();
    return true;
}

} // namespace albumsetup
