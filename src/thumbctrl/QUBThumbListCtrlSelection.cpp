// Selection, sorting and moving of the thumbnail list's items by index.
#include "platform/Alert.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbFiles.h"
#include "thumbctrl/ThumbSort.h"

#include <QHash>

namespace thumbctrl {
namespace {

// The key of the alert of a sort asked for while thumbnails are still coming (the table's text
// is the key's own).
constexpr const char* kSortWhileLoading
    = "Die Bilder müssen, vor Ausführung der Sortierungfunktion, vollständig geladen werden.";

} // namespace

int QUBThumbListCtrl::getSelectedItemCount() const
{
    return m_pThumbnailMatrix ? int(m_pThumbnailMatrix->selectedCells().size()) : 0;
}

// Passing -1 starts a walk over the selection and passing each result back continues it, until -1
// ends it. The first match is the nearest one only because selectedCells is in ascending order;
// sortItems relies on the same order.
int QUBThumbListCtrl::getNextSelectedItem(int index) const
{
    if (!m_pThumbnailMatrix)
        return -1;
    for (const int selected : m_pThumbnailMatrix->selectedCells())
        if (selected > index)
            return selected;
    return -1;
}

bool QUBThumbListCtrl::isItemSelected(int index) const
{
    return m_pThumbnailMatrix && m_pThumbnailMatrix->isIndexSelected(index);
}

// The matrix must exist: this method does not test for it, so callers do. It sends no
// handleSelectionChange in selection mode, which leaves that to the caller.
void QUBThumbListCtrl::setCellSelected(int index, bool selected)
{
    QUBMacThumbnailMatrix& matrix = *m_pThumbnailMatrix;
    const int c = std::max(matrix.numberOfColumns(), 1);
    // In selection mode cells are addressed by index, otherwise by row and column: with 4 columns,
    // index 9 is row 2, column 1. The deselecting branch cannot recurse, since deSelectSingleItem
    // calls back here only outside selection mode.
    if (matrix.isUseSelectionMode() && selected)
        matrix.setSelectionFrom(index, index, index, true);
    else if (matrix.isUseSelectionMode())
        deSelectSingleItem(index);
    else
        matrix.highlightCell(selected, index / c, index % c);
}

void QUBThumbListCtrl::selectItem(int from, int to, bool)
{
    if (!m_pThumbnailMatrix)
        return;
    // A missing (-1) or backward end means the single item at from: 5 to 2 selects only 5.
    int end = (to == -1 || to < from) ? from : to;
    // A range reaching past the last item is not clipped but falls back to item 0: with 10 items,
    // 8 to 10 selects item 0 alone.
    if (end >= getTotalCount())
        from = end = 0;
    QUBMacThumbnailMatrix& matrix = *m_pThumbnailMatrix;
    // Selection mode takes the whole range in one call, so the loop below only reports each item
    // there.
    if (matrix.isUseSelectionMode())
        matrix.setSelectionFrom(from, end, from, true);
    for (int i = from; i <= end; ++i) {
        if (!matrix.isUseSelectionMode())
            setCellSelected(i, true);
        matrix.handleSelectionChange(i, 1);
    }
}

void QUBThumbListCtrl::deSelectItem(int from, int to)
{
    if (!m_pThumbnailMatrix)
        return;
    const int end = (to == -1 || to < from) ? from : to;
    QUBMacThumbnailMatrix& matrix = *m_pThumbnailMatrix;
    if (!matrix.isUseSelectionMode()) {
        for (int i = from; i <= end; ++i) {
            setCellSelected(i, false);
            matrix.handleSelectionChange(i, 0);
        }
        return;
    }
    // Selection mode removes cells by clearing everything and selecting the rest again, so the
    // selection is copied before it is cleared. With 1, 3 and 5 selected, deselecting 2 to 4
    // reports only 3 and selects 1 and 5 again.
    std::vector<int> remaining = matrix.selectedCells();
    matrix.deselectAllCells();
    for (int i = from; i <= end; ++i) {
        const auto found = std::find(remaining.begin(), remaining.end(), i);
        if (found == remaining.end())
            continue;
        remaining.erase(found);
        matrix.handleSelectionChange(i, 0);
    }
    for (const int index : remaining)
        matrix.setSelectionFrom(index, index, index, true);
}

void QUBThumbListCtrl::deSelectSingleItem(int index)
{
    if (index < 0 || !m_pThumbnailMatrix)
        return;
    QUBMacThumbnailMatrix& matrix = *m_pThumbnailMatrix;
    if (!matrix.isUseSelectionMode()) {
        setCellSelected(index, false);
        matrix.handleSelectionChange(index, 0);
        return;
    }
    // Unlike the branch above, this path reports no change; inverseSelection counts on that and
    // reports the item itself.
    std::vector<int> others = matrix.selectedCells();
    std::erase(others, index);
    matrix.deselectAllCells();
    for (const int other : others)
        matrix.setSelectionFrom(other, other, other, true);
}

void QUBThumbListCtrl::deSelectSingleItemThreadVariant(std::optional<int> index)
{
    if (index)
        deSelectSingleItem(*index);
}

void QUBThumbListCtrl::deSelectAll()
{
    if (!m_pThumbnailMatrix)
        return;
    // Listeners are notified while the cells are still selected, hence before the clearing.
    m_pThumbnailMatrix->notifyForDeselectedItems();
    m_pThumbnailMatrix->deselectAllCells();
}

void QUBThumbListCtrl::selectAllCells()
{
    if (!m_pThumbnailMatrix)
        return;
    const int n = getTotalCount();
    if (m_pThumbnailMatrix->isUseSelectionMode())
        m_pThumbnailMatrix->selectAll();
    for (int i = 0; i < n; ++i) {
        if (!m_pThumbnailMatrix->isUseSelectionMode())
            setCellSelected(i, true);
        m_pThumbnailMatrix->handleSelectionChange(i, 1);
    }
}

void QUBThumbListCtrl::inverseSelection()
{
    if (!m_pThumbnailMatrix)
        return;
    for (int i = 0; i < getTotalCount(); ++i) {
        // The state is read before the change because both the action and the report below depend
        // on it.
        const bool selected = isItemSelected(i);
        if (m_pThumbnailMatrix->isUseSelectionMode() && selected)
            deSelectSingleItem(i);
        else
            setCellSelected(i, !selected);
        m_pThumbnailMatrix->handleSelectionChange(i, selected ? 0 : 1);
    }
}

// Reorders only the items; pictures, selection and tool tips stay at their indexes. sortItems is
// the variant that carries them along.
int QUBThumbListCtrl::sort(const SortParam& param)
{
    if (itemCount() >= 2) {
        readMissingFacts(param);
        quickSort(m_cache->items, itemCount(), param);
    }
    return 0;
}

// Returns 1 only when refused because the worker thread is running, otherwise 0, even without a
// matrix.
unsigned long QUBThumbListCtrl::sortItems(int key, bool ascending)
{
    if (isWorkerThreadRunning()) {
        platform::Alert::message(platform::AlertStyle::Critical, QString(),
                                 QString::fromUtf8(kSortWhileLoading))
            .withButtons(QStringLiteral("Ok"))
            .run();
        return 1;
    }
    if (!m_pThumbnailMatrix)
        return 0;
    // The ascending flag counts only for keys from kSortByName to kSortByFileSize; with other keys
    // it is 0.
    const SortParam param{key, char(key >= kSortByName && key <= kSortByFileSize && ascending)};
    // File names link each item's new position to its old one, so they must be distinct within the
    // list.
    QHash<QString, int> oldIndex;
    for (int i = 0; i < itemCount(); ++i) {
        QString name;
        GetFileNameEx(itemAt(i)->strPath, &name);
        oldIndex.insert(name, i);
    }
    // Pictures and selection are copied under their old indexes before anything moves. If C, A, B
    // becomes A, B, C, slot 0 receives A's picture first, yet the last step still needs C's from
    // old slot 0.
    const std::vector<QImage> pictures = m_hImageList;
    const std::vector<int> selected = m_pThumbnailMatrix->selectedCells();
    readMissingFacts(param);
    quickSort(m_cache->items, itemCount(), param);
    // The old selection goes before the new one is built, as its indexes now point at different
    // items.
    deSelectAll();
    for (int j = 0; j < itemCount(); ++j) {
        QString name;
        GetFileNameEx(itemAt(j)->strPath, &name);
        const int old = oldIndex.value(name, -1);
        if (old < 0)
            continue;
        if (std::binary_search(selected.begin(), selected.end(), old)) {
            setCellSelected(j, true);
            m_pThumbnailMatrix->handleSelectionChange(j, 1);
        }
        // An unmoved item already has its picture, and the picture list can be shorter than the
        // item list.
        if (old != j && std::size_t(old) < pictures.size())
            replaceImgList(j, pictures[std::size_t(old)], true);
        if ((_dwStyle & kStyleToolTips) && itemAt(j)->bLoaded)
            setToolTipForCellAtIndex(j);
    }
    return 0;
}

// A nonzero swap exchanges two entries; zero moves one and shifts those between. For A, B, C, D
// with source 0 and destination 2, swapping gives C, B, A, D and moving gives B, C, A, D.
void QUBThumbListCtrl::swapItems(int source, int destination, int swap)
{
    if (source == destination || source < 0 || destination < 0 || !m_pThumbnailMatrix)
        return;
    auto& items = m_cache->items;
    const int images = int(m_hImageList.size());
    auto moveImage = [this, images](int from, int to) {
        if (from >= images || to >= images)
            return;
        // The picture is taken out before its slot is erased, then inserted at its final index in
        // the shortened list.
        QImage picture = std::move(m_hImageList[std::size_t(from)]);
        m_hImageList.erase(m_hImageList.begin() + from);
        m_hImageList.insert(m_hImageList.begin() + to, std::move(picture));
    };
    auto swapImages = [this, images](int a, int b) {
        if (a < images && b < images)
            std::swap(m_hImageList[std::size_t(a)], m_hImageList[std::size_t(b)]);
    };
    // Items and pictures move together when both indexes are valid items; otherwise only the
    // pictures are tried, under their own bounds check.
    if (source < itemCount() && destination < itemCount()) {
        if (swap) {
            std::swap(items[std::size_t(source)], items[std::size_t(destination)]);
            setToolTipForCellAtIndex(source);
            setToolTipForCellAtIndex(destination);
            swapImages(source, destination);
        } else {
            // The list holds plain pointers, so erasing the slot does not destroy the item and the
            // same pointer goes back in.
            _tag_FILESLIST* moved = items[std::size_t(source)];
            items.erase(items.begin() + source);
            items.insert(items.begin() + destination, moved);
            moveImage(source, destination);
        }
    } else if (swap) {
        swapImages(source, destination);
    } else {
        moveImage(source, destination);
    }
    // Entries outside the two indexes keep their places, so only this span is rearranged, lower
    // index first.
    reArrangeThumbnails(std::min(source, destination), std::max(source, destination));
}

void QUBThumbListCtrl::setDropWindow(QWidget* view)
{
    if (!m_pThumbnailMatrix)
        return;
    // A given view takes over the drops from the matrix; null makes the matrix the drop target
    // again.
    if (view) {
        _hDropWnd = view;
        m_pThumbnailMatrix->setAcceptDrops(false);
    } else {
        _hDropWnd = m_pThumbnailMatrix;
    }
    if (_dwStyle & kStyleCoverDrop)
        _hDropWnd->setAcceptDrops(true);
}

int QUBThumbListCtrl::destinationIndex() const
{
    if (!m_pThumbnailMatrix)
        return -1;
    return m_pThumbnailMatrix->getIndexForRow(m_pThumbnailMatrix->destinationRow(),
                                              m_pThumbnailMatrix->destinationCol());
}

} // namespace thumbctrl
