// The folder scan of the thumbnail list on the GUI thread: the request, the grid of the listing,
// the thumbnails as they arrive, scroll priority and clearing.
#include "thumbctrl/QUBThumbListCtrl.h"

#include "thumbctrl/ThumbSort.h"

#include <QFileInfo>
#include <QHash>
#include <QScrollBar>

namespace thumbctrl {

void QUBThumbListCtrl::installListing(ItemListing listing)
{
    deleteItems();
    m_cache->items.reserve(listing.size());
    for (auto& item : listing)
        m_cache->items.push_back(item.release());
}

int QUBThumbListCtrl::setFolder(const QString& folder, bool bMakeNewThumb, std::uint32_t nFrame)
{
    if (_nCtrlMode != 0 || folder.isEmpty() || !m_pThumbnailMatrix || !QFileInfo(folder).isDir())
        return -1;
    // The folder listed again (its owner refreshing it, as the designer's gallery does whenever
    // the windows are arranged anew): the pictures shown of files still there stay until the scan
    // hands the new ones over, instead of every cell going back to the placeholder.
    // A picture carried over from an earlier listing counts too: the owner may list the folder
    // again before any thumbnail arrived.
    QHash<QString, QImage> shown;
    if (folder == _strDir) {
        for (int i = 0; i < itemCount() && i < getTotalCount(); ++i) {
            const QImage& picture = m_hImageList[std::size_t(i)];
            if (!picture.isNull() && picture.cacheKey() != m_hIcon.cacheKey())
                shown.insert(itemAt(i)->strPath, picture);
        }
    }
    _bMakeNewThumb = bMakeNewThumb;
    _nFrame = nFrame;
    m_nTotalCount = 0;
    _strDir = folder;

    ScanRequest request;
    request.folder = folder;
    request.extensions = _grext;
    request.dbName = _dbname;
    request.makeNewThumb = bMakeNewThumb;
    request.frame = nFrame;
    request.sort = SortParam{m_nLastSortType, m_bLastSortOrder};
    request.thumbSize = _szThumb;
    request.borderColor = _dwBorderColor;
    request.borderSize = int(_dwBorderSize);
    if (bIsStoryBoard)
        request.albumDict = albDict;
    ItemListing listing;
    m_scanGeneration = m_scan->request(request, &listing);
    m_nTotalCount = std::uint32_t(listing.size());
    installListing(std::move(listing));

    // The image list runs parallel to the new items again, each with the placeholder or the
    // picture it showed.
    m_hImageList.assign(m_nTotalCount, m_hIcon);
    for (int i = 0; !shown.isEmpty() && i < itemCount(); ++i)
        m_hImageList[std::size_t(i)] = shown.value(itemAt(i)->strPath, m_hIcon);
    // The cleared matrix's cells are new, so those of the items are enabled; adjusting disables
    // the rest.
    m_pThumbnailMatrix->clearThumbnailMatrix();
    adjustThumbnailMatrix(int(m_nTotalCount));
    if (!shown.isEmpty())
        reArrangeThumbnails(0, int(m_nTotalCount) - 1);
    m_pThumbnailMatrix->update();
    m_scanShowing = m_nTotalCount > 0;
    m_scan->gridReady(m_scanGeneration);
    return int(m_nTotalCount);
}

void QUBThumbListCtrl::onScanResults()
{
    if (!m_scan)
        return;
    applyListedFacts(m_scan->takeListedFacts(m_scanGeneration));
    for (const ScanResult& result : m_scan->takeResults()) {
        if (!result.finished) {
            applyScanResult(result);
        } else if (result.generation == m_scanGeneration) {
            m_scanShowing = false;
            emit folderScanned();
        }
    }
}

void QUBThumbListCtrl::applyScanResult(const ScanResult& result)
{
    if (result.generation != m_scanGeneration)
        return;
    _tag_FILESLIST* item = itemAt(result.index);
    // The item list may have changed under a running scan (items moved by a drag): a result
    // goes only to the item it was made for.
    if (!item || item->strPath != result.facts.strPath)
        return;
    item->nFormat = result.facts.nFormat;
    item->nWidth = result.facts.nWidth;
    item->nHeight = result.facts.nHeight;
    item->nBitCount = result.facts.nBitCount;
    if (!result.facts.strDesc.isEmpty())
        item->strDesc = result.facts.strDesc;
    if (result.picture.isNull())
        return;
    replaceImgList(result.index, result.picture, true);
    item->bLoaded = 1;
    if (_dwStyle & kStyleToolTips)
        setToolTipForCellAtIndex(result.index);
    emit thumbnailShown(result.index);
}

void QUBThumbListCtrl::applyListedFacts(const std::vector<ListedFacts>& facts)
{
    if (facts.empty())
        return;
    // Items keep their listing places unless a drag moved them meanwhile; those are found by
    // their paths.
    QHash<QString, const ListedFacts*> byPath;
    for (int i = 0; i < itemCount(); ++i) {
        _tag_FILESLIST& item = *itemAt(i);
        const ListedFacts* found = nullptr;
        if (std::size_t(i) < facts.size() && facts[std::size_t(i)].path == item.strPath) {
            found = &facts[std::size_t(i)];
        } else {
            if (byPath.isEmpty())
                for (const ListedFacts& entry : facts)
                    byPath.insert(entry.path, &entry);
            found = byPath.value(item.strPath);
        }
        if (found) {
            item.dwModTime = found->modTime;
            item.dwFileSize = found->fileSize;
        }
    }
}

void QUBThumbListCtrl::readMissingFacts(const SortParam& param)
{
    if (!SortUsesFileFacts(param))
        return;
    for (_tag_FILESLIST* item : m_cache->items)
        if (item->dwModTime == 0)
            ReadFileFacts(*item);
}

void QUBThumbListCtrl::clear()
{
    m_scan->stop();
    m_scan->takeResults(); // what the stopped scan handed over is no longer wanted
    m_scanShowing = false;
    m_scanGeneration = 0;
    m_nTotalCount = 0;
    clearAll();
}

void QUBThumbListCtrl::onScannerAction(int action)
{
    int part = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: part = kDecrementLine; break;
    case QAbstractSlider::SliderSingleStepAdd: part = kIncrementLine; break;
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderPageStepAdd: part = kKnobSlot; break;
    default: return;
    }
    QScrollBar* bar = verticalScrollBar();
    // The bar holds the proposed value while the action's signal runs.
    bar->setSliderPosition(
        std::clamp(onVerticalScroll(part, bar->sliderPosition()), bar->minimum(), bar->maximum()));
}

int QUBThumbListCtrl::onVerticalScroll(int part, int proposedY)
{
    if (!m_pThumbnailMatrix
        || (part != kDecrementLine && part != kIncrementLine && part != kKnobSlot))
        return proposedY;
    const int pitch = int(_szItem.height() + QUBMacThumbnailMatrix::kSpacing);
    if (pitch <= 0)
        return proposedY;
    const bool running = m_scan->isWorkerRunning() && m_scanShowing;
    if (running) {
        m_scan->suspend();
        m_scan->jumpTo(proposedY / pitch * m_pThumbnailMatrix->numberOfColumns());
    }
    int y = proposedY;
    if (part != kKnobSlot) {
        const int line = verticalScrollBar()->singleStep();
        y += part == kIncrementLine ? -line : line;
        const int r = y % pitch;
        if (part == kIncrementLine)
            y += pitch - r;
        else
            y -= r == 0 ? pitch : r;
    }
    if (running)
        m_scan->resume();
    return y;
}

} // namespace thumbctrl
