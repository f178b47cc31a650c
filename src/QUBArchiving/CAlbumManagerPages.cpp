// The album manager's page numbering (names, display names, page numbers of spreads) and the
// opening of a page into a document fitted to its place in the album.
#include "QUBArchiving/CAlbumManager.h"

#include "QUBArchiving/AlbumHost.h"
#include "QUBArchiving/PageSizing.h"

#include "pageobjects/CCanvasData.h"
#include "platform/Document.h"
#include "platform/Strings.h"

namespace pagesizing = archiving::pagesizing;

namespace {

// The export run was started by the slide-show dialog.
constexpr int kSlideShowExport = 1;

QString localized(const char* key)
{
    return platform::Strings::localized(key);
}

// Two single page names of a spread, as the user sees them.
QString spread(int left, int right)
{
    return platform::Strings::format(
        QStringLiteral("%@ - %@"),
        {CAlbumManager::getPageName(left), CAlbumManager::getPageName(right)});
}

} // namespace

// Turns a zero-based index into the printed page number, padded to three digits: index 0 gives 001
// and index 11 gives 012. A number above 999 just takes more digits.
QString CAlbumManager::getPageIndex(int index)
{
    return platform::Strings::format(QStringLiteral("%03d"), {index + 1});
}

QString CAlbumManager::getPageName(int index)
{
    return platform::Strings::format(QStringLiteral("%@%@"),
                                     {localized("IDS_PAGE"), getPageIndex(index)});
}

// Asks the album held by the application controller first and falls back on this object's own
// setting when there is none. The display names, the page numbers and the names by document number
// all take the side of page 1 from here, which keeps them in step.
bool CAlbumManager::numberingFirstRight() const
{
    const auto app = AppServices::controller();
    const IAlbumManager* album = app ? app->albumData() : nullptr;
    return album ? album->isFirstPagePosInRight() : isFirstPagePosInRight();
}

// Counts page files, not printed pages. In a panoramic album two pages share a file, but a first
// page on the right leaves the first and last pages alone, which adds one: 20 pages give 10 files,
// 11 with the first page on the right and 12 with a cover as well. The side is a parameter because
// numbering and sizing read it from different places.
int CAlbumManager::sheetCount(bool firstRight) const
{
    const int n = noOfPages();
    if (!isPanaromic())
        return n + (hasCoverPage() ? 1 : 0);
    return n / 2 + (firstRight ? 1 : 0) + (hasCoverPage() ? 1 : 0);
}

// Outside a panoramic album each index is one page and goes straight to getPageName. The cases
// below are repeated in pageNumbersOf and getPageNameFromDocNo, so a change to the layout must be
// made in all three.
QString CAlbumManager::getPageNameForDisplay(int i) const
{
    if (!isPanaromic())
        return getPageName(i);
    const bool fr = numberingFirstRight();
    const int S = sheetCount(fr);
    if (hasCoverPage()) {
        if (i == 0)
            return localized("Cover");
        if (i < 0 || i >= S)
            return {};
        // The cover takes index 0, so the spreads start at 1: i = 1 gives page indexes 0 and 1,
        // shown as pages 001 and 002.
        if (!fr)
            return spread(2 * i - 2, 2 * i - 1);
        if (i == 1)
            return getPageName(2 * i - 2);
        if (i == S - 1)
            return getPageName(2 * i - 3);
        // Page 1 stands alone at i = 1, so the spreads begin at i = 2 with page indexes 1 and 2,
        // shown as 002 and 003. With 20 pages S is 12, and i = 11 was caught above as page 020
        // alone.
        return spread(2 * i - 3, 2 * i - 2);
    }
    // Without a cover, a book whose first page lies on the left opens on the spread of pages 1
    // and 2: every page file is a spread, as the files and the order hold them.
    if (!fr)
        return spread(2 * i, 2 * i + 1);
    if (i == 0)
        return getPageName(0);
    if (i == S - 1)
        return getPageName(2 * i - 1);
    return spread(2 * i - 1, 2 * i);
}

// A second number of 0 marks a page that stands alone. In a panoramic album the result is empty
// for the cover and for an index outside the album, so callers must test it before reading the
// pair.
std::optional<std::pair<int, int>> CAlbumManager::pageNumbersOf(int i) const
{
    // The same numbering as getPageNameForDisplay: getPageName(k) names page k + 1.
    const auto single = [](int k) { return std::make_pair(k + 1, 0); };
    const auto pair = [](int k) { return std::make_pair(k + 1, k + 2); };
    if (!isPanaromic())
        return i < 0 ? std::nullopt : std::optional(single(i));
    const bool fr = numberingFirstRight();
    const int S = sheetCount(fr);
    if (i < 0 || i >= S)
        return std::nullopt;
    if (hasCoverPage()) {
        if (i == 0)
            return std::nullopt;
        if (!fr)
            return pair(2 * i - 2);
        if (i == 1)
            return single(2 * i - 2);
        if (i == S - 1)
            return single(2 * i - 3);
        return pair(2 * i - 3);
    }
    if (!fr)
        return pair(2 * i);
    if (i == 0)
        return single(0);
    if (i == S - 1)
        return single(2 * i - 1);
    return pair(2 * i - 1);
}

// Names one half of a spread: a pagePos of 0 picks the right-hand page, any other value the left.
// The numbers here already count from 1, so each formula is one higher than the page index used in
// getPageNameForDisplay. On a page that stands alone pagePos makes no difference.
QString CAlbumManager::getPageNameFromDocNo(int i, int pagePos) const
{
    int number = i;
    if (isPanaromic()) {
        const bool fr = numberingFirstRight();
        const int S = sheetCount(fr);
        const bool rightHand = pagePos == 0;
        if (hasCoverPage()) {
            if (i == 0)
                return localized("Cover");
            if (i < 0 || i >= S)
                return {};
            if (!fr)
                number = rightHand ? 2 * i : 2 * i - 1;
            else if (i == 1)
                number = 2 * i - 1;
            else if (i == S - 1)
                number = 2 * i - 2;
            else
                number = rightHand ? 2 * i - 1 : 2 * i - 2;
        } else if (!fr) {
            number = rightHand ? 2 * i + 2 : 2 * i + 1;
        } else if (i == 0) {
            number = 1;
        } else if (i == S - 1) {
            number = 2 * i;
        } else {
            // Page 1 was alone at i = 0, so i = 1 holds page 2 on the left and page 3 on the
            // right.
            number = rightHand ? 2 * i + 1 : 2 * i;
        }
    }
    return platform::Strings::format(QStringLiteral("%@ %0.3d"), {localized("Page"), number});
}

float CAlbumManager::targetBindWidth() const
{
    const auto app = AppServices::controller();
    const IAlbumManager* album = app ? app->albumData() : nullptr;
    return album ? album->bindWidth() : bindWidth();
}

// Works from the page size of the host's dialog. Without a host, or with a width or height that is
// not positive, the result is empty and both callers fall back on the album's own width and
// height.
std::optional<platform::Size> CAlbumManager::contentPageSize(int mode) const
{
    const auto albumHost = AlbumHostServices::host();
    const int contentWidth = albumHost ? albumHost->dialogPageWidth() : 0;
    const int contentHeight = albumHost ? albumHost->dialogPageHeight() : 0;
    if (contentWidth <= 0 || contentHeight <= 0)
        return std::nullopt;
    const pagesizing::PageSize size = pagesizing::pageSizeWithMargin(
        mode, contentWidth, contentHeight, getAlbumLeftMargin(), getAlbumTopMargin(),
        targetBindWidth());
    return platform::Size{float(size.width), float(size.height)};
}

platform::Size CAlbumManager::pageTargetSize(int i) const
{
    // The page settings' width is that of the page current when it was last computed; the size
    // of every other page comes from the album itself, so that what an export writes does not
    // depend on the page shown.
    const pagesizing::AlbumShape shape{noOfPages(), isPanaromic(), isFirstPagePosInRight(),
                                       hasCoverPage()};
    // This test has to come before contentPageSize, which would otherwise answer for the cover
    // too. The casts drop any fraction, so a width of 300.7 becomes 300.
    if (isPanaromic() && pagesizing::isCoverPage(shape, i))
        return {float(int(coverPageWidth())), float(int(coverPageHeight()))};
    if (const auto size = contentPageSize(pagesizing::pageModeAt(shape, i)))
        return *size;
    const float W = float(getAlbumWidth());
    const float H = float(getAlbumHeight());
    const platform::Size page{W, H};
    if (!isPanaromic())
        return page;
    const bool fr = isFirstPagePosInRight();
    const int S = sheetCount(fr);
    if (!hasCoverPage()) {
        if (fr && (i == 0 || i == S - 1))
            return page;
        // Without a cover W is the width of one page, so a spread is two pages, each less the bind
        // width: W = 300 and a bind width of 10 give 580.
        return {2.0f * (W - targetBindWidth()), H};
    }
    // With a cover W already spans a whole spread, so the first and last inner pages, which stand
    // alone, get half of it.
    if (fr && (i == 1 || i == S - 1))
        return {W / 2.0f, H};
    return page;
}

// One size stands for the whole order, so the mode follows from the kind of album and not from a
// page index.
platform::Size CAlbumManager::orderPageSize() const
{
    int mode = pagesizing::kSinglePage;
    if (isPanaromic())
        mode = !hasCoverPage() && isFirstPagePosInRight() ? pagesizing::kSinglePageOfSpreads
                                                          : pagesizing::kSpread;
    if (const auto size = contentPageSize(mode))
        return *size;
    return {double(getAlbumWidth()), double(getAlbumHeight())};
}

// The sizes are compared exactly, so the smallest difference leads to a new layout, while a
// document that already fits is left untouched and unmarked.
void CAlbumManager::fitCanvas(IPageDocument& document, int index) const
{
    CCanvasData* canvas = document.canvasData();
    if (!canvas)
        return;
    const platform::Size target = pageTargetSize(index);
    const platform::Size before = canvas->getCanvasSize();
    if (before.width == target.width && before.height == target.height)
        return;
    // The canvas already has the target width and height and only getCanvasSize differs, so the
    // objects are moved but the canvas is not set and no change is recorded here.
    if (double(canvas->getWidth()) == target.width
        && double(canvas->getHeight()) == target.height) {
        document.rearrangeAllObjsForNewPageSize(before, target);
        return;
    }
    // The old size was read into before ahead of this call, because the rearranging below needs
    // both sizes to carry the objects over.
    canvas->setCanvasSize(target);
    canvas->setShapeModifiedFlag(true);
    document.updateChangeCount(platform::ChangeDone);
    document.rearrangeAllObjsForNewPageSize(before, target);
}

void CAlbumManager::applyAlbumSettings(IPageDocument& document, const CActiveAlbumPage& page) const
{
    CCanvasData* canvas = document.canvasData();
    if (!canvas)
        return;
    if (page.applyAlbumManagerSettings()) {
        canvas->setCanvasUnit(getAlbumUnit());
        canvas->setCanvasLeftMargin(getAlbumLeftMargin());
        canvas->setCanvasTopMargin(getAlbumTopMargin());
        canvas->setDescription(getDescription());
        canvas->setCanvasOutlineColor(getAlbumOutlineColor());
        canvas->setCanvasOutlineWidth(getAlbumOutlineWidth());
        canvas->setAlbumCode(getAlbumCode());
    }
    // The resolution is brought into line even for a page that does not take the album's settings,
    // and only a real difference marks the document as changed.
    if (canvas->getDPI() != getDPI()) {
        canvas->setDPI(getDPI());
        canvas->setShapeModifiedFlag(true);
        document.updateChangeCount(platform::ChangeDone);
    }
}

// Returns true only when the page was opened here. False covers both a failure and a page that is
// already open, so callers must look at document: it is null on failure. For a page opened here
// newDocument is the owner and document only borrows, so it must not be used once newDocument is
// gone.
bool CAlbumManager::returnUpdatedDocument(int index, IPageDocument*& document,
                                          std::unique_ptr<IPageDocument>& newDocument)
{
    document = nullptr;
    const CActiveAlbumPage* page = getActiveAlbumPage(index);
    if (!page)
        return false;
    // An open document is handed out as it stands, without the settings or the fitting below.
    if (page->m_ptrDoc()) {
        document = page->m_ptrDoc();
        return false;
    }
    const QString pagePath = getPagePath(index, QStringLiteral(".xpg"));
    const auto factory = PageServices::documentFactory();
    if (pagePath.isEmpty() || !factory)
        return false;
    newDocument = factory->openPageDocument(pagePath);
    if (!newDocument)
        return false;
    document = newDocument.get();
    applyAlbumSettings(*newDocument, *page);
    fitCanvas(*newDocument, index);
    const auto albumHost = AlbumHostServices::host();
    if (albumHost && albumHost->dlgForExport() == kSlideShowExport) {
        // The 4 is the length of the extension asked for above, so the two must change together.
        const QString sideFile = pagePath.left(pagePath.size() - 4)
            + localized("IDS_BINARYFILE_EXT");
        newDocument->readWriteImageDataInDocFile1(sideFile, false);
    }
    return true;
}
