// Items, image list and grid layout of the thumbnail list.
#include "platform/movie/MoviePoster.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbFiles.h"

#include <QFileInfo>
#include <QScrollBar>

namespace thumbctrl {

namespace {

// Takes back ownership of a record the item list held.
void deleteRecord(_tag_FILESLIST* record)
{
    // The record is deleted when owned goes out of scope, so the caller must drop or overwrite its
    // pointer.
    std::unique_ptr<_tag_FILESLIST> owned(record);
}

bool isMovie(const QString& path)
{
    return FindExtensionThm(path) == QLatin1String("mov");
}

} // namespace

_tag_FILESLIST* QUBThumbListCtrl::itemAt(int index) const
{
    // The check comes before the cast, which would turn a negative index into a huge one. Callers
    // rely on the null result for cells without an item.
    if (index < 0 || index >= itemCount())
        return nullptr;
    return m_cache->items[std::size_t(index)];
}

QVariantMap QUBThumbListCtrl::dictForAlbumLists(int position, int* page) const
{
    // A page of -1 with an empty map stands for a list that is no album. In an album list albDict
    // may still be empty, which is why findPicture tests both.
    if (bIsStoryBoard || bIsOpenAlbum || bIsExportWindow) {
        *page = position;
        return albDict;
    }
    *page = -1;
    return {};
}

QImage QUBThumbListCtrl::findPicture(const QString& path, _tag_FILESLIST& item, int position,
                                     bool makeNewThumb, ThumbCache& cache)
{
    const int w = _szThumb.width();
    const int h = _szThumb.height();
    int page = -1;
    const QVariantMap dict = dictForAlbumLists(position, &page);
    // A page of an album list is made from its page file, whose picture is the small one the
    // file ends with: a stored record's width is that of whichever list wrote it, doubled for a
    // lone page by one and not by another, so the record would shape the page by another list's
    // reading. The made picture and its record then follow this album's place of the page.
    const bool albumPage = page >= 0 && !dict.isEmpty();
    // Stored pictures are tried first unless the caller wants a new one. If this finds nothing,
    // control falls through to making the picture.
    if (!makeNewThumb && !albumPage) {
        QImage found;
        if (isMovie(path)) {
            // Posters are made every time and never stored in the cache.
            found = platform::MoviePoster::firstFrame(path);
            if (!found.isNull())
                found = found.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        } else {
            found = cache.Get(item, w, h, true, dict, page);
        }
        if (!found.isNull())
            return found;
    }
    QImage made = cache.MakeThumb(path, item, w, h, 0, dict, page);
    if (!made.isNull()) {
        cache.Add(item, false);
        return made;
    }
    // Making failed, so the cache is asked as a last resort, also for album pages and forced
    // remakes that skipped it above.
    return cache.Get(item, w, h, false, dict, page);
}

int QUBThumbListCtrl::addFromDir(const QString& path, int index, bool insert, bool makeNewThumb,
                                 std::uint32_t)
{
    if (!m_pThumbnailMatrix)
        return -1;
    const int n = getTotalCount();
    const QString folder = GetFilePathEx(path);
    const QFileInfo info(path);
    if (!info.isFile() || !isAllowed(path))
        return -1;
    // The cache of this one file: the GUI thread never scans a whole index.
    ThumbCache cache;
    cache.InitItemScan(folder, _dbname, path);
    // A negative index means append.
    int position = index < 0 ? n : index;

    auto record = std::make_unique<_tag_FILESLIST>();
    record->strPath = PathCombine(folder, path);
    record->dwModTime = std::uint32_t(info.lastModified().toSecsSinceEpoch());
    if (info.isReadable())
        record->dwFileSize = GetFileSize(QFile::encodeName(path).constData());
    record->clrBorder = _dwBorderColor;
    record->nBorderSize = int(_dwBorderSize);
    // The reference stays valid after release(), because the item list takes over the same heap
    // object.
    _tag_FILESLIST& item = *record;

    auto& items = m_cache->items;
    const bool inside = position < itemCount();
    if (inside && !insert) {
        // The replaced record is freed here, since its slot is the list's one pointer to it.
        deleteRecord(items[std::size_t(position)]);
        items[std::size_t(position)] = record.release();
    } else if (inside) {
        items.insert(items.begin() + position, record.release());
    } else {
        items.push_back(record.release());
    }
    // An index past the end becomes an append: with 5 entries, index 9 turns into 5. This must
    // precede findPicture, which takes the position as the page number in an album list.
    position = std::min(position, n);

    const QImage picture = findPicture(path, item, position, makeNewThumb, cache);
    // A file without a picture shows the placeholder, so items and pictures stay in step.
    const QImage shown = picture.isNull() ? m_hIcon : picture;
    // A replacement touches one cell and an append may need a new row. An insertion moves the
    // later entries along, so the grid is laid out again from that position.
    if (!insert && position < n) {
        replaceImgList(position, shown, true);
    } else if (position == n) {
        showAppended(position, shown);
    } else {
        // The picture goes in before the layout, which fills the cells from m_hImageList.
        m_hImageList.insert(m_hImageList.begin() + position, shown);
        arrangeThumbListCtrl(position);
    }
    if (!picture.isNull()) {
        // The flag must be set before the tool tip, because setToolTipForCellAtIndex ignores items
        // that are not loaded. An item showing the placeholder stays unloaded.
        item.bLoaded = 1;
        if (_dwStyle & kStyleToolTips)
            setToolTipForCellAtIndex(position);
    }
    return position;
}

void QUBThumbListCtrl::showAppended(int position, const QImage& picture)
{
    QUBMacThumbnailMatrix& matrix = *m_pThumbnailMatrix;
    // The grid is full when its cell count equals the new position: 2 rows of 3 columns have no
    // cell for position 6, so a row is added before the picture is set.
    if (matrix.numberOfRows() * matrix.numberOfColumns() == position) {
        matrix.addRow();
        matrix.sizeToCellsWithMargin();
    }
    replaceImgList(position, picture, true);
    // Columns are added before the layout because arrangeThumbListCtrl reads the column count from
    // the matrix.
    while (matrix.numberOfColumns() < iNumberOfColumns)
        matrix.addColumn();
    arrangeThumbListCtrl(position);
}

void QUBThumbListCtrl::deleteItem(int index)
{
    if (index < 0 || index >= getTotalCount())
        return;
    // Picture and record leave at the same index, so both lists stay parallel. The record has its
    // own bounds check because the first one uses getTotalCount.
    m_hImageList.erase(m_hImageList.begin() + index);
    if (index < itemCount()) {
        deleteRecord(m_cache->items[std::size_t(index)]);
        m_cache->items.erase(m_cache->items.begin() + index);
    }
    arrangeThumbListCtrl(index);
    const int c = m_pThumbnailMatrix->numberOfColumns();
    // Scrolls to the left neighbour of the deleted place: index 5 in 3 columns is row 1, column 2,
    // so column 1 is shown. An index in the first column scrolls nowhere.
    if (c > 0 && index % c >= 1)
        m_pThumbnailMatrix->scrollCellToVisible(index / c, index % c - 1);
}

bool QUBThumbListCtrl::refreshItem(std::uint32_t from, std::uint32_t to)
{
    // The range includes both ends, and a to below from refreshes just the item at from.
    for (std::uint32_t i = from; i <= std::max(from, to); ++i) {
        _tag_FILESLIST* item = itemAt(int(i));
        if (!item)
            return false;
        const QFileInfo info(item->strPath);
        // The first missing item or unreadable file ends the run with false; items before it stay
        // refreshed.
        if (!info.isFile() || !info.isReadable())
            return false;
        item->dwModTime = std::uint32_t(info.lastModified().toSecsSinceEpoch());
        ThumbCache cache;
        cache.InitItemScan(GetFilePathEx(item->strPath), _dbname, item->strPath);
        const QVariantMap dict = bIsStoryBoard ? albDict : QVariantMap();
        const int w = _szThumb.width();
        const int h = _szThumb.height();
        // The picture is made from the file first, and the cached one serves as a fallback when
        // that fails.
        QImage picture = cache.MakeThumb(item->strPath, *item, w, h, 0, dict, -1);
        const bool made = !picture.isNull();
        if (!made)
            picture = cache.Get(*item, w, h, false, {}, -1);
        // Without a picture the cell keeps what it shows, and the result can still be true.
        if (picture.isNull())
            continue;
        replaceImgList(int(i), picture, true);
        item->bLoaded = 1;
        // A picture that came out of the cache is not stored again.
        if (made)
            cache.Add(*item, false);
        if (_dwStyle & kStyleToolTips)
            setToolTipForCellAtIndex(int(i));
    }
    return true;
}

void QUBThumbListCtrl::replaceImgList(int index, const QImage& picture, bool)
{
    if (index < 0 || !m_pThumbnailMatrix)
        return;
    // The picture is kept upright; the flip of a flipped drawing surface is not needed here.
    if (std::size_t(index) < m_hImageList.size())
        m_hImageList[std::size_t(index)] = picture;
    else
        m_hImageList.push_back(picture);
    // The minimum of 1 avoids a division by zero in a grid without columns. With 3 columns, index
    // 7 is row 2, column 1.
    const int c = std::max(m_pThumbnailMatrix->numberOfColumns(), 1);
    if (QUBMacImageCell* cell = m_pThumbnailMatrix->cellAtRow(index / c, index % c)) {
        cell->setImage(picture);
        m_pThumbnailMatrix->update(m_pThumbnailMatrix->cellFrame(index / c, index % c));
    }
}

void QUBThumbListCtrl::showEntry(int index)
{
    // The grid must have at least one column here, which adjustThumbnailMatrix sees to.
    const int c = m_pThumbnailMatrix->numberOfColumns();
    QUBMacImageCell* cell = m_pThumbnailMatrix->cellAtRow(index / c, index % c);
    if (!cell)
        return;
    cell->setImage(m_hImageList[std::size_t(index)]);
    cell->setEnabled(true);
    setToolTipForCellAtIndex(index);
}

void QUBThumbListCtrl::reArrangeThumbnails(int from, int to)
{
    // The range is cut to the existing entries, so a to of -1, as for an empty list, shows
    // nothing.
    for (int i = std::max(from, 0); i <= to && i < getTotalCount(); ++i)
        showEntry(i);
    m_pThumbnailMatrix->update();
}

void QUBThumbListCtrl::disableCellsAfter(int count)
{
    QUBMacThumbnailMatrix& matrix = *m_pThumbnailMatrix;
    const int c = matrix.numberOfColumns();
    // Walks back from the last cell: a grid of 2 rows and 3 columns with 4 items disables cells 5
    // and 4. A count that fills the grid leaves it unchanged.
    for (int i = matrix.numberOfRows() * c - 1; i >= count; --i) {
        QUBMacImageCell* cell = matrix.cellAtRow(i / c, i % c);
        cell->setEnabled(false);
        cell->setImage(QImage());
        // Both kinds of tool tip are emptied, or the cell would keep describing the item it held
        // before.
        cell->setToolTip(QString(), QString());
        cell->setPlainToolTip(QString());
    }
}

void QUBThumbListCtrl::arrangeThumbListCtrl(int index)
{
    QUBMacThumbnailMatrix& matrix = *m_pThumbnailMatrix;
    const int c = std::max(matrix.numberOfColumns(), 1);
    const int m = getTotalCount();
    int start = 0;
    // A change in the first row rebuilds the whole grid, since a list shorter than a row also sets
    // the number of columns. Further down, the rows above the change are kept.
    if (index / c == 0) {
        matrix.clearThumbnailMatrix();
        adjustThumbnailMatrix(m);
    } else {
        const int r = index / c;
        // The rows from the changed one on are dropped and added anew. For index 7 of 10 entries
        // in 3 columns, the grid is cut to 2 rows, grown to 4 and filled from entry 6.
        while (matrix.numberOfRows() > r)
            matrix.removeRow(matrix.numberOfRows() - 1);
        const int rows = std::max((m + c - 1) / c, 1);
        while (matrix.numberOfRows() < rows)
            matrix.addRow();
        matrix.sizeToCellsWithMargin();
        disableCellsAfter(m);
        start = r * c;
    }
    for (int i = start; i < m; ++i) {
        // Read again because adjustThumbnailMatrix may have changed the columns since c was taken.
        const int cols = matrix.numberOfColumns();
        if (QUBMacImageCell* cell = matrix.cellAtRow(i / cols, i % cols)) {
            cell->setImage(m_hImageList[std::size_t(i)]);
            cell->setEnabled(true);
            if (_dwStyle & kStyleToolTips)
                setToolTipForCellAtIndex(i);
        }
    }
    matrix.update();
}

void QUBThumbListCtrl::adjustThumbnailMatrix(int count)
{
    QUBMacThumbnailMatrix& matrix = *m_pThumbnailMatrix;
    // A list shorter than a row gets just the columns it needs: 2 items where 5 fit give 2
    // columns. An empty list still gets one.
    const int columns = std::max(std::min(count, iNumberOfColumns), 1);
    while (matrix.numberOfColumns() < columns)
        matrix.addColumn();
    // Rows are counted at full width: 7 items at 3 columns need 3 rows.
    while (matrix.numberOfRows() * std::max(iNumberOfColumns, 1) < count)
        matrix.addRow();
    matrix.sizeToCellsWithMargin();
    // The icon goes into the cells before the surplus ones are disabled, which empties those
    // again.
    if (bDisplayIcon)
        matrix.fillCells(m_hIcon);
    disableCellsAfter(count);
}

void QUBThumbListCtrl::setViewEnabled(bool enabled)
{
    horizontalScrollBar()->setEnabled(enabled);
    verticalScrollBar()->setEnabled(enabled);
    m_pThumbnailMatrix->setEnabled(enabled);
    // Whatever enabling the matrix does to its cells, those past the last item end up disabled.
    if (enabled)
        disableCellsAfter(getTotalCount());
}

QRect QUBThumbListCtrl::getItemRect(int index) const
{
    const int c = std::max(m_pThumbnailMatrix->numberOfColumns(), 1);
    return m_pThumbnailMatrix->cellFrame(index / c, index % c);
}

void QUBThumbListCtrl::setToolTipForCellAtIndex(int index)
{
    const _tag_FILESLIST* item = itemAt(index);
    // A tool tip needs a loaded item with a description; otherwise the cell's present one stays.
    if (!item || !item->bLoaded || item->strDesc.isEmpty())
        return;
    const int c = std::max(m_pThumbnailMatrix->numberOfColumns(), 1);
    QUBMacImageCell* cell = m_pThumbnailMatrix->cellAtRow(index / c, index % c);
    if (!cell)
        return;
    QString name;
    GetFileNameEx(item->strPath, &name);
    const QString text = QLatin1Char(' ') + name + QLatin1Char('\n') + item->strDesc;
    if (FindExtensionThm(item->strPath) == QLatin1String("xtp")) {
        // Cutting three characters keeps the dot, so "a.xtp" gives "a.jpg". The tip shows that
        // picture if the file exists beside the item, and plain text otherwise.
        const QString picture = item->strPath.left(item->strPath.size() - 3) + QLatin1String("jpg");
        if (QFileInfo(picture).isFile()) {
            cell->setToolTip(picture, text);
            return;
        }
    }
    cell->setPlainToolTip(text);
}

bool QUBThumbListCtrl::setToolTip(int index, const QString& text)
{
    _tag_FILESLIST* item = itemAt(index);
    if (!item)
        return false;
    // This changes the record alone; the cell gets the text when setToolTipForCellAtIndex next
    // runs for it.
    item->strDesc = text;
    return true;
}

void QUBThumbListCtrl::getItemText(int index, QString* text) const
{
    // Without an item the caller's text is left as it was.
    if (const _tag_FILESLIST* item = itemAt(index))
        *text = item->strPath;
}

void QUBThumbListCtrl::setBorderColor(int index, const platform::Color& color, std::uint32_t size)
{
    _tag_FILESLIST* item = itemAt(index);
    if (!item)
        return;
    item->clrBorder = color;
    item->nBorderSize = int(size);
    // The area is widened by 4 pixels on each side and painted at once.
    m_pThumbnailMatrix->repaint(getItemRect(index).adjusted(-4, -4, 4, 4));
}

std::optional<platform::Color> QUBThumbListCtrl::getBorderColor(int index) const
{
    if (const _tag_FILESLIST* item = itemAt(index))
        return item->clrBorder;
    return std::nullopt;
}

bool QUBThumbListCtrl::addData(const _tag_FILESLIST& item, const std::uint8_t* bits)
{
    if (_nCtrlType == 1)
        return false;
    ThumbCache cache;
    // A local cache is used, so the items held by m_cache are not touched.
    cache.InitItemScan(GetFilePathEx(item.strPath), _dbname, item.strPath);
    cache.AddUserData(item, bits);
    return true;
}

int QUBThumbListCtrl::removeThumbnail(const QString& category, const QString& name)
{
    // A list of a folder keeps its entries by file name and deletes none (DeleteCacheEntry does
    // nothing then): there is no index to scan and rewrite on the GUI thread.
    if (_nCtrlMode == 0)
        return 1;
    // The order matters: the index is scanned, the entry is removed from it, and then the result
    // is written back.
    m_cache->InitScan(_strDir, _dbname, _nCtrlMode, category);
    m_cache->DeleteCacheEntry(category, name);
    m_cache->WriteIndexFile(QString(), QString());
    return 1;
}

void QUBThumbListCtrl::clearAll()
{
    m_hImageList.clear();
    if (m_pThumbnailMatrix)
        m_pThumbnailMatrix->clearThumbnailMatrix();
    deleteItems();
}

void QUBThumbListCtrl::deleteItems()
{
    // The list holds raw pointers that it owns, so the records are freed before the list is
    // emptied. Clearing alone would leak them.
    for (_tag_FILESLIST* record : m_cache->items)
        deleteRecord(record);
    m_cache->items.clear();
    m_cache->pendingIndex.clear();
}

} // namespace thumbctrl
