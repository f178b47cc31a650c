// The album manager: pages and their documents, used files, favourites, template indications,
// guides and the album's own settings.
#include "QUBArchiving/CAlbumManager.h"

#include "QUBArchiving/AlbumHost.h"

#include "QUBArchiving/InsertOperations.h"

#include "pageobjects/CPaintPhoto.h"

#include "platform/Document.h"
#include "platform/Strings.h"

#include <QFile>

#include <algorithm>

namespace {

// Bounds of valid page settings.
constexpr int kMaxDescription = 50;
constexpr int kMaxPageSide = 30000;
constexpr int kMaxUnit = 3;
constexpr int kMaxDPI = 600;
constexpr int kMaxMargin = 10000;

// Both ends are inside: for a high of 600, 0 and 600 pass while -1 and 601 fail.
bool within(long value, long high)
{
    return value >= 0 && value <= high;
}

// Gives every key of the photo counts the key mapped(key). Unlike the page dictionary the counts
// may have gaps (a page without a count), so they are renumbered key by key.
template <typename Fn>
void renumber(CAlbumManager::PhotoCounts& counts, Fn mapped)
{
    // Built in a second map because changing keys in place could overwrite a count not yet moved:
    // shifting {0:4, 1:7} up by one would put the 4 over the 7. The keys that mapped returns must
    // differ from each other, or a later count replaces an earlier one.
    CAlbumManager::PhotoCounts result;
    for (const auto& [key, count] : counts)
        result[mapped(key)] = count;
    counts = std::move(result);
}

std::shared_ptr<IAppController> controller()
{
    return AppServices::controller();
}

// Asked for on each use instead of being kept, so a host installed after the album was made is
// still found. The returned pointer keeps the host alive while the caller works with it.
std::shared_ptr<IAlbumHost> host()
{
    return AlbumHostServices::host();
}

} // namespace

CAlbumManager::CAlbumManager() = default;

CAlbumManager::~CAlbumManager()
{
    if (!m_oDlgSizePhoto)
        return;
    m_oDlgSizePhoto->close();
    if (const auto albumHost = host())
        albumHost->setFlagOpen(false);
}

void CAlbumManager::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeInt32(m_nVersion);
    coder.encodeObject(
        QString::fromLatin1(CPageSettings::kClassName),
        [this](platform::ArchiveWriter& body) { m_PageSettings.encodeWithCoder(body); });
    coder.encodeObject(
        QString::fromLatin1(CProjectSettings::kClassName),
        [this](platform::ArchiveWriter& body) { m_ProjectSettings.encodeWithCoder(body); });
    coder.encodeInt32(m_iLastPageNo);
    coder.encodeInt32(m_nNoOfPhotos);
}

std::unique_ptr<CAlbumManager> CAlbumManager::initWithCoder(platform::ArchiveReader& coder)
{
    (void)coder;
    return std::make_unique<CAlbumManager>();
}

// ---- Pages and documents ----

CActiveAlbumPage* CAlbumManager::getActiveAlbumPage(int index) const
{
    if (!isValidIdx(index))
        return nullptr;
    // The check above only compares with the page count, so this relies on the keys running from 0
    // to n-1; with a gap, at would throw std::out_of_range.
    return m_arrActiveAlbumPages.at(index).get();
}

IPageDocument* CAlbumManager::getDocPtr(int index) const
{
    const CActiveAlbumPage* page = getActiveAlbumPage(index);
    return page ? page->m_ptrDoc() : nullptr;
}

QString CAlbumManager::getPageNameFromLst(int index) const
{
    const CActiveAlbumPage* page = getActiveAlbumPage(index);
    return page ? page->getAlbumPageName() : QString();
}

int CAlbumManager::getIndex(const IPageDocument* document) const
{
    // Closed pages hold a null document, so without this test a null argument would be answered
    // with the first closed page.
    if (!document)
        return -1;
    for (const auto& [index, page] : m_arrActiveAlbumPages) {
        if (page->m_ptrDoc() == document)
            return index;
    }
    return -1;
}

int CAlbumManager::getOpenDocumentCount() const
{
    return int(
        std::count_if(m_arrActiveAlbumPages.begin(), m_arrActiveAlbumPages.end(),
                      [](const auto& entry) { return entry.second->m_ptrDoc() != nullptr; }));
}

void CAlbumManager::addActiveDoc(IPageDocument* document, int index)
{
    // An index equal to the count is allowed and appends the page.
    if (index < 0 || index > getNoOfAlbumPages())
        return;
    auto page = std::make_unique<CActiveAlbumPage>();
    page->setIsNew(true);
    page->setDocPtr(document);
    // The name follows the running counter, not the position: with the counter at 7, a page
    // inserted at index 0 still gets the number text "008". The counter rises only after the
    // insertion has succeeded, so a failed one uses up no name.
    const QString name = getPageName(m_iLastPageNo);
    page->setAlbumPageName(name);
    if (!archiving::insertops::insertAt(m_arrActiveAlbumPages, index, std::move(page)))
        return;
    // The counts must follow the pages before the new count is written, or it would replace that
    // of the page formerly at this index. With index 1, {0:4, 1:7} becomes {0:4, 2:7}, which
    // leaves key 1 free.
    renumber(m_nNoOfPhotosLst, [index](int key) { return key >= index ? key + 1 : key; });
    m_nNoOfPhotosLst[index] = document ? document->getNoOfPhotos() : 0;
    ++m_iLastPageNo;
    if (document)
        document->setFileTitle(name);
}

void CAlbumManager::setActiveAlbumPage(IPageDocument* document, int index)
{
    CActiveAlbumPage* page = getActiveAlbumPage(index);
    if (!page)
        return;
    page->setIsNew(false);
    page->setDocPtr(document);
    // The document's own count replaces the stored one; attaching null records 0.
    m_nNoOfPhotosLst[index] = document ? document->getNoOfPhotos() : 0;
    if (document)
        document->setFileTitle(page->getAlbumPageName());
}

void CAlbumManager::removeDocument(int index)
{
    // Only the pointer is dropped: the document is not closed here, and the page's photo count
    // stays.
    if (CActiveAlbumPage* page = getActiveAlbumPage(index))
        page->setDocPtr(nullptr);
}

void CAlbumManager::setActivePg(int index, bool isNew)
{
    if (CActiveAlbumPage* page = getActiveAlbumPage(index))
        page->setIsNew(isNew);
}

void CAlbumManager::swapDocument(int source, int destination, bool swap)
{
    if (source == destination || !isValidIdx(source) || !isValidIdx(destination))
        return;
    if (swap) {
        // Only the owning pointers change places, so the page objects keep their addresses.
        std::swap(m_arrActiveAlbumPages.at(source), m_arrActiveAlbumPages.at(destination));
        renumber(m_nNoOfPhotosLst, [source, destination](int key) {
            return key == source ? destination : key == destination ? source : key;
        });
        return;
    }
    archiving::insertops::insertAtChangeKeyTillIndex(m_arrActiveAlbumPages, destination, source);
    // Applies the move to the counts. Moving 3 to 1 maps 3 to 1, 1 to 2 and 2 to 3; moving 1 to 3
    // maps 1 to 3, 2 to 1 and 3 to 2. Keys outside that range stay, and no two keys meet, so no
    // count is lost.
    renumber(m_nNoOfPhotosLst, [source, destination](int key) {
        if (key == source)
            return destination;
        if (destination < source && key >= destination && key < source)
            return key + 1;
        if (destination > source && key > source && key <= destination)
            return key - 1;
        return key;
    });
    // Reached by a move only; an exchange has returned above and leaves the host's flag alone.
    if (const auto albumHost = host())
        albumHost->setPagesImported(false);
}

void CAlbumManager::deletePage(int index)
{
    if (!isValidIdx(index))
        return;
    const auto albumHost = host();
    // Without a host there is no template mode to ask about, so the ordinary page extension is
    // used.
    const QString extension = albumHost
        ? albumHost->getPageExt()
        : platform::Strings::localized(QStringLiteral("IDS_PAGEFILE_EXT"));
    // Both paths are built before takePage, because they read the name of the page at this index.
    // Afterwards the index belongs to the following page, and that page's files would be removed
    // instead.
    const QString pagePath = getPagePath(index, extension);
    const QString sidePath = getPagePath(index, QStringLiteral(".xbi"));
    takePage(index);
    // The path is empty when the page or project name is not a plain file name; the page still
    // leaves the album, but no file is touched. Both paths pass the same name check, so one test
    // covers the side file too.
    if (!pagePath.isEmpty()) {
        QFile::remove(pagePath);
        QFile::remove(sidePath);
    }
}

CAlbumManager::TakenPage CAlbumManager::takePage(int index)
{
    TakenPage taken;
    CActiveAlbumPage* page = getActiveAlbumPage(index);
    if (!page)
        return taken;
    if (IPageDocument* document = page->m_ptrDoc()) {
        // Unsaved edits are not written: the document is marked unchanged first and closed after
        // that.
        document->updateChangeCount(platform::ChangeCleared);
        document->onCloseDocument();
        // The page lives on in the caller's hands and may be put back, so it must not keep
        // pointing at a closed document.
        page->setDocPtr(nullptr);
    }
    // Moved out first, since removing the entry would otherwise destroy the page with it.
    taken.page = std::move(m_arrActiveAlbumPages.at(index));
    archiving::insertops::removeAt(m_arrActiveAlbumPages, index);
    // A page without a count leaves photos empty instead of 0, which lets putPage restore the gap
    // as it was.
    if (const auto count = m_nNoOfPhotosLst.find(index); count != m_nNoOfPhotosLst.end()) {
        taken.photos = count->second;
        m_nNoOfPhotosLst.erase(count);
    }
    // The removed page's count has to be erased by now: when index 2 goes, key 3 becomes 2 and
    // would collide with it.
    renumber(m_nNoOfPhotosLst, [index](int key) { return key > index ? key - 1 : key; });
    return taken;
}

bool CAlbumManager::putPage(int index, TakenPage taken)
{
    // The tests run before the insertion, so a refused call leaves pages and counts alone. The
    // album takes ownership through the by-value argument; a page refused here is destroyed with
    // that argument.
    if (!taken.page || index < 0 || index > getNoOfAlbumPages()
        || !archiving::insertops::insertAt(m_arrActiveAlbumPages, index, std::move(taken.page)))
        return false;
    // Frees the key at the index even when the page brings no count, so it does not inherit that
    // of the page it pushed up.
    renumber(m_nNoOfPhotosLst, [index](int key) { return key >= index ? key + 1 : key; });
    if (taken.photos)
        m_nNoOfPhotosLst[index] = *taken.photos;
    return true;
}

int CAlbumManager::indexOfPage(const CActiveAlbumPage* page) const
{
    for (const auto& [index, entry] : m_arrActiveAlbumPages) {
        // The pointer is only compared, never followed.
        if (entry.get() == page)
            return index;
    }
    return -1;
}

// ---- Paths ----

QString CAlbumManager::getPagePath(int index, const QString& extension) const
{
    const CActiveAlbumPage* page = getActiveAlbumPage(index);
    // Both names come from the album file: only plain names keep the path in the project folder.
    if (!page || !CActiveAlbumPage::isValidPageName(page->getAlbumPageName())
        || !CActiveAlbumPage::isValidPageName(getProjectName()))
        return {};
    // The extension is appended as it is and brings its own dot: parent "/albums", project "Trip",
    // page "004" and ".xbi" give "/albums/Trip/004.xbi".
    return platform::Strings::format(
        QStringLiteral("%@%@%@%@%@%@"),
        {get_LBM_ParentPath(), "/", getProjectName(), "/", page->getAlbumPageName(), extension});
}

QString CAlbumManager::get_LBM_FilePath() const
{
    // The album file lies beside the project folder, not in it: "/albums/Trip.xlb" next to
    // "/albums/Trip/".
    return platform::Strings::format(QStringLiteral("%@/%@%@"),
                                     {get_LBM_ParentPath(), getProjectName(), ".xlb"});
}

// ---- Used files, photos and favourites ----

void CAlbumManager::addToFileList(const QString& path, bool isPhoto)
{
    const QString upper = path.toUpper();
    // Appended even when already listed: the number of equal entries is the number of uses, which
    // removeFromFileList counts down.
    m_arrFileList.append(upper);
    if (isPhoto && !m_arrUniquePhotoList.contains(upper))
        m_arrUniquePhotoList.append(upper);
}

void CAlbumManager::removeFromFileList(const QString& path, bool isPhoto)
{
    const QString upper = path.toUpper();
    if (!m_arrFileList.contains(upper))
        return;
    // Tested before the entry below is removed, so a count of 1 means that the last use is going.
    // With "A.JPG" listed twice, the first removal keeps it among the unique photos and the second
    // drops it.
    if (isPhoto && m_arrUniquePhotoList.contains(upper) && m_arrFileList.count(upper) == 1)
        m_arrUniquePhotoList.removeOne(upper);
    m_arrFileList.removeOne(upper);
}

int CAlbumManager::getNoOfUniquePhotosUsedInAlbum() const
{
    // Placeholders stay in the list and are only skipped in counting, so the result can be smaller
    // than the list's size.
    return int(
        std::count_if(m_arrUniquePhotoList.begin(), m_arrUniquePhotoList.end(),
                      [](const QString& photo) { return !CPaintPhoto::isPlaceholderFile(photo); }));
}

bool CAlbumManager::isFileUsedInAlbum(const QString& path) const
{
    return m_arrFileList.contains(path.toUpper());
}

void CAlbumManager::addFileToFavPhotoList(const QString& path)
{
    const QString upper = path.toUpper();
    if (!m_arrFavPhotoList.contains(upper))
        m_arrFavPhotoList.prepend(upper);
}

void CAlbumManager::appendFileToFavPhotoList(const QString& path)
{
    const QString upper = path.toUpper();
    if (!m_arrFavPhotoList.contains(upper))
        m_arrFavPhotoList.append(upper);
}

void CAlbumManager::removeFileFromFavPhotoList(const QString& path)
{
    m_arrFavPhotoList.removeAll(path.toUpper());
}

bool CAlbumManager::isFileUsedInFavorites(const QString& path) const
{
    return m_arrFavPhotoList.contains(path.toUpper());
}

QString CAlbumManager::getAtOfFavFileName(int index) const
{
    if (index < 0 || index >= getNoFavPhotosInAlbum())
        return {};
    return m_arrFavPhotoList.at(index);
}

void CAlbumManager::add_FileList_Data_To_ImportList() const
{
    const auto albumHost = host();
    if (!albumHost)
        return;
    // Repeated entries are passed on as well: a path listed twice is handed over twice.
    for (const QString& path : m_arrFileList)
        albumHost->addToImportList(path);
}

// ---- Template indications ----

void CAlbumManager::appendOrReplaceTemplate(const QString& indication, const QString& pagePath,
                                            int mode)
{
    // Page paths are stored as given, unlike the upper-cased file lists, so the comparison itself
    // must disregard case.
    const auto samePath = [&pagePath](const QString& path) {
        return path.compare(pagePath, Qt::CaseInsensitive) == 0;
    };
    switch (mode) {
    case 0:
        // An empty indication adds to neither list, which keeps equal positions belonging
        // together.
        if (!indication.isEmpty()) {
            m_arrTemplateList.append(indication);
            m_arrPageList.append(pagePath);
        }
        return;
    case 1:
        // Searched from the end, so the newest entry is replaced when mode 0 has listed a page
        // more than once. The size test is needed because addTailForTemplateIndication fills one
        // list at a time, and the page list can be the longer one.
        for (qsizetype i = m_arrPageList.size() - 1; i >= 0; --i) {
            if (samePath(m_arrPageList.at(i)) && i < m_arrTemplateList.size()) {
                m_arrTemplateList[i] = indication;
                return;
            }
        }
        m_arrTemplateList.append(indication);
        m_arrPageList.append(pagePath);
        return;
    case 2: {
        // Finds the first match from the front, where mode 1 takes the last; a page listed twice
        // keeps its later entry.
        const auto it = std::find_if(m_arrPageList.cbegin(), m_arrPageList.cend(), samePath);
        if (it == m_arrPageList.cend())
            return;
        const qsizetype i = it - m_arrPageList.cbegin();
        m_arrPageList.removeAt(i);
        if (i < m_arrTemplateList.size())
            m_arrTemplateList.removeAt(i);
        return;
    }
    default: return;
    }
}

// Fills one list per call, so a caller must add to both, in the same order, to keep an indication
// and its page at the same position.
void CAlbumManager::addTailForTemplateIndication(bool isTemplate, const QString& fileName)
{
    (isTemplate ? m_arrTemplateList : m_arrPageList).append(fileName);
}

QString CAlbumManager::getAtForTemplateIndication(bool isTemplate, int position) const
{
    const QStringList& list = isTemplate ? m_arrTemplateList : m_arrPageList;
    if (position < 0 || position >= list.size())
        return QLatin1String("");
    return list.at(position);
}

int CAlbumManager::getSizeForTemplateIndication(bool isTemplate) const
{
    return int((isTemplate ? m_arrTemplateList : m_arrPageList).size());
}

// ---- Album guides ----

void CAlbumManager::addAlbumGridLine(Guide guide)
{
    // Compares pointers, not positions: two separate guides at the same place are both kept, while
    // adding the same one again does nothing. Null is refused because the hit test and the drawing
    // loop use entries unchecked.
    if (guide
        && std::find(m_arrAlbumGridLines.begin(), m_arrAlbumGridLines.end(), guide)
            == m_arrAlbumGridLines.end())
        m_arrAlbumGridLines.push_back(std::move(guide));
}

void CAlbumManager::removeAlbumGridLine(const GridLine* guide)
{
    std::erase_if(m_arrAlbumGridLines, [guide](const Guide& g) { return g.get() == guide; });
}

CAlbumManager::Guide CAlbumManager::getGridLineObject(int index) const
{
    if (index < 0 || index >= getAlbumGridLinesCount())
        return nullptr;
    return m_arrAlbumGridLines[std::size_t(index)];
}

CAlbumManager::Guide CAlbumManager::getGridLineFromPoint(const platform::Point& point) const
{
    // Where hit rectangles overlap, the guide added first wins.
    for (const Guide& guide : m_arrAlbumGridLines) {
        if (guide->getGirddLineRect().containsPoint(point))
            return guide;
    }
    return nullptr;
}

void CAlbumManager::drawAlbumGridLines() const
{
    for (const Guide& guide : m_arrAlbumGridLines)
        guide->Draw(false, true);
}

// ---- Settings ----

void CAlbumManager::setAlbumSize(const platform::Size& size)
{
    m_PageSettings.setWidth(int(size.width));
    m_PageSettings.setHeight(int(size.height));
}

platform::Size CAlbumManager::getAlbumSize() const
{
    const auto app = controller();
    const IAlbumManager* album = app ? app->albumData() : nullptr;
    // The cover question goes to the controller's album, while the fallback below reads this
    // object; the two need not be the same album. A non-null album implies a non-null app, so app
    // needs no second test here.
    if (album && album->hasCoverPage() && app->currentAlbIdx() == 0)
        return {album->coverPageWidth(), album->coverPageHeight()};
    return {double(getAlbumWidth()), double(getAlbumHeight())};
}

bool CAlbumManager::isValidPageSettings() const
{
    // Counted in UTF-16 units, so a character outside the basic plane uses two of the 50.
    const qsizetype description = m_PageSettings.getPageDesc().size();
    return description >= 1 && description <= kMaxDescription
        && within(m_PageSettings.getWidth(), kMaxPageSide)
        && within(m_PageSettings.getHeight(), kMaxPageSide)
        && within(m_PageSettings.getUnit(), kMaxUnit) && within(m_PageSettings.getDPI(), kMaxDPI)
        && within(m_PageSettings.getTopMargin(), kMaxMargin)
        && within(m_PageSettings.getLeftMargin(), kMaxMargin)
        && within(m_PageSettings.getOutlineWidth(), kMaxMargin);
}

void CAlbumManager::onCreateShowInfoDlg()
{
    const auto albumHost = host();
    // An existing panel is reused, so repeated calls make no second one. The host may answer null
    // where there is no user interface, hence the separate test before hiding it.
    if (!m_oDlgSizePhoto && albumHost)
        m_oDlgSizePhoto = albumHost->createInfoPanel();
    if (m_oDlgSizePhoto)
        m_oDlgSizePhoto->orderOut();
    if (albumHost)
        albumHost->setFlagOpen(false);
}
