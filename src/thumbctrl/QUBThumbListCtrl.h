// The thumbnail list: a scrolling grid of picture thumbnails (the matrix) with one item record per
// file in its cache object's item list and one picture per item in its image list; item i,
// picture i and cell (i / columns, i % columns) are the same item. Owners add files one by one
// or, through the folder scan, a whole folder; the list draws every cell itself.
//
// The folder scan runs on the list's ThumbScan threads: setFolder blocks only until the folder is
// listed and sorted, then the thumbnails arrive on the GUI thread one by one (queued), the rows the
// user scrolls to first. While they arrive the item list belongs to the scan: sorting is refused
// and clear stops the scan before it empties the list.
#pragma once

#include "platform/Color.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/ThumbCache.h"
#include "thumbctrl/ThumbListInfo.h"
#include "thumbctrl/ThumbScan.h"

#include <QFont>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QRubberBand>
#include <QScrollArea>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace thumbctrl {

class QUBThumbListCtrl : public QScrollArea {
    Q_OBJECT
public:
    explicit QUBThumbListCtrl(QWidget* parent = nullptr);
    ~QUBThumbListCtrl() override;

    // Builds the list inside container (which it then fills); 0 when the cell side would lie
    // outside 64..108 (thumbnail height outside 56..100), after the alert.
    unsigned long createThumbsCtrl(QWidget* container, const _tThumbinfo& info,
                                   const QString& dbName, std::uint32_t mode);

    // Configuration.
    void setExtensions(const QString& extensions, bool rescan);
    bool isAllowed(const QString& path) const;
    void set_grext(const QString& list) { _grext = list; }
    const QString& extensions() const { return _grext; }
    void setBackColor(const platform::Color& color);
    void setBorderColor(const platform::Color& color, std::uint32_t size);
    void setContextMenu(QMenu* menu) { nsMenu_ContextMenu = menu; }
    void setAlbDict(const QVariantMap& dict) { albDict = dict; }
    void setStoryBoard(bool on) { bIsStoryBoard = on; }
    void setOpenAlbum(bool on) { bIsOpenAlbum = on; }
    void setExportWindow(bool on) { bIsExportWindow = on; }
    void setSlideShowMode() { m_bSlideShowMode = true; }
    void setSortParam(const SortParam& param);
    int getLastSortType() const { return m_nLastSortType; }
    std::uint32_t getStyle() const { return _dwStyle; }
    QUBMacThumbnailMatrix* getThumbnailMatrix() const { return m_pThumbnailMatrix; }
    ThumbCache& m_Cache() { return *m_cache; }
    int getMaxFormats() const { return _nCtrlType == 1 ? -1 : 11; }
    int getTotalCount() const { return int(m_hImageList.size()); }
    const QString& dbName() const { return _dbname; }
    int columnCount() const { return iNumberOfColumns; }
    QSize itemSize() const { return _szItem; }

    // Items.
    int addFromDir(const QString& path, int index, bool insert, bool makeNewThumb,
                   std::uint32_t frame);
    void deleteItem(int index);
    bool refreshItem(std::uint32_t from, std::uint32_t to);
    void replaceImgList(int index, const QImage& picture, bool flip);
    void reArrangeThumbnails(int from, int to);
    void arrangeThumbListCtrl(int index);
    void adjustThumbnailMatrix(int count);
    void setViewEnabled(bool enabled);
    QRect getItemRect(int index) const;
    void setToolTipForCellAtIndex(int index);
    bool setToolTip(int index, const QString& text);
    void getItemText(int index, QString* text) const;
    void setBorderColor(int index, const platform::Color& color, std::uint32_t size);
    std::optional<platform::Color> getBorderColor(int index) const;
    bool addData(const _tag_FILESLIST& item, const std::uint8_t* bits);
    int removeThumbnail(const QString& category, const QString& name);
    // Empties the image list, the matrix and the item list.
    void clearAll();
    const QImage& imageAt(int index) const { return m_hImageList.at(std::size_t(index)); }
    const QImage& placeholder() const { return m_hIcon; }

    // Folder scan. setFolder answers the number of files found, or -1 for a list whose mode is
    // not 0 or a path that is empty or no folder (nothing starts then). The folder shown listed
    // again keeps the pictures of files still there until their new ones come. GUI thread only.
    int setFolder(const QString& folder, bool bMakeNewThumb, std::uint32_t nFrame);
    // The folder of the last scan asked for.
    const QString& folder() const { return _strDir; }
    // Stops a running scan, then empties the grid, the items and the image list.
    void clear();
    void suspendWorkerThread() { m_scan->suspend(); }
    void resumeWorkerThread() { m_scan->resume(); }
    // Whether thumbnails of the last scan are still to come.
    bool isWorkerThreadRunning() const { return m_scanShowing; }
    // Parts of the vertical scroller the user hit.
    enum ScrollerPart { kDecrementLine = 4, kIncrementLine = 5, kKnobSlot = 6 };
    // The proposed vertical origin corrected so that a line step moves exactly one row; a line
    // or slot scroll makes the running scan continue at the first item of the proposed top row.
    int onVerticalScroll(int part, int proposedY);

    // Selection, by item index; each change is reported through the matrix's
    // handleSelectionChange.
    int getSelectedItemCount() const;
    int getNextSelectedItem(int index) const;
    bool isItemSelected(int index) const;
    void selectItem(int from, int to, bool bEnsureVisibility);
    void deSelectItem(int from, int to);
    void deSelectSingleItem(int index);
    // For calls handed to the GUI thread by other threads; nothing without an index.
    void deSelectSingleItemThreadVariant(std::optional<int> index);
    void deSelectAll();
    void selectAllCells();
    void inverseSelection();

    // Sorting. sort orders the items only (0); sortItems orders items, pictures and selection
    // together: 1 (after the alert) while a scan still shows thumbnails, else 0.
    int sort(const SortParam& param);
    unsigned long sortItems(int key, bool ascending);
    // Moves item source to destination, or with swap exchanges the two.
    void swapItems(int source, int destination, int swap);

    // Drops: the view that takes the list's drags (the matrix when none is given; it then takes
    // "Cover" drags with style 0x2000).
    void setDropWindow(QWidget* view);
    QWidget* dropWindow() const { return _hDropWnd; }
    int destinationIndex() const;

    // What the matrix reads of its list.
    QMenu* contextMenu() const { return nsMenu_ContextMenu; }
    bool isExportWindow() const { return bIsExportWindow; }
    bool isStoryBoard() const { return bIsStoryBoard; }
    const QVariantMap& albumDict() const { return albDict; }

    // Cell drawing.
    void onDrawCell(QPainter& painter, const QRect& frame, int row, int column,
                    QUBMacImageCell& cell);

signals:
    // The scan showed the thumbnail of an item.
    void thumbnailShown(int index);
    // The scan has handled every item of its folder (or was stopped).
    void folderScanned();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private slots:
    // Takes the results the scan has handed over.
    void onScanResults();

private:
    void applyScanResult(const ScanResult& result);
    // Gives the items the file facts their listing left to be read later.
    void applyListedFacts(const std::vector<ListedFacts>& facts);
    // Reads the file facts of items that have none yet, when the order needs them.
    void readMissingFacts(const SortParam& param);
    void onScannerAction(int action);
    void installListing(ItemListing listing);
    void deleteItems();
    void rightMouseUp(QMouseEvent& event);
    void postRightClickOutside(QMouseEvent& event);
    void updateRubberBand(QPoint point);
    bool matrixEnabled() const { return m_pThumbnailMatrix && m_pThumbnailMatrix->isEnabled(); }
    void setCellSelected(int index, bool selected);
    void onCreate(QWidget* container);
    void makePlaceholder(const _tThumbinfo& info);
    int columnsForWidth(int width) const;
    void onResize();
    QImage findPicture(const QString& path, _tag_FILESLIST& item, int position, bool makeNewThumb,
                       ThumbCache& cache);
    void showAppended(int position, const QImage& picture);
    void disableCellsAfter(int count);
    void showEntry(int index);
    int itemCount() const { return int(m_cache->items.size()); }
    _tag_FILESLIST* itemAt(int index) const;
    QVariantMap dictForAlbumLists(int position, int* page) const;
    void drawPageLabels(QPainter& painter, const QRect& frame, int index);
    void drawCaption(QPainter& painter, const QRect& frame, const _tag_FILESLIST& item);
    void drawBindingMarks(QPainter& painter, const QRect& frame, int index);

    QPointer<QMenu> nsMenu_ContextMenu;
    QUBMacThumbnailMatrix* m_pThumbnailMatrix = nullptr; // owned by the scroll area
    std::uint32_t _nCtrlType = 0;
    std::uint32_t _nCtrlMode = 0;
    std::uint32_t _dwStyle = 0;
    platform::Color _dwColor = platform::Color::white();
    platform::Color _dwBorderColor = platform::Color::black();
    std::uint32_t _dwBorderSize = 1;
    platform::Color _ImgBackClr;
    platform::Color _TextClr;
    platform::Color _ItemSelClr;
    std::uint32_t _bmpid = 0xFFFFFFFFu;
    QString _strDir;
    QString _grext;
    QString _dbname;
    std::uint32_t m_nTotalCount = 0;
    std::unique_ptr<ThumbCache> m_cache;
    QSize _szThumb;
    QSize _szItem;
    int m_nLastSortType = kSortByName;
    char m_bLastSortOrder = 1;
    QFont m_hFont;
    std::vector<QImage> m_hImageList;
    int iNumberOfColumns = 0;
    QImage m_hIcon;
    bool bDisplayIcon = true;
    bool m_bSlideShowMode = false;
    QVariantMap albDict;
    bool bIsStoryBoard = false;
    bool bIsOpenAlbum = false;
    bool bIsExportWindow = false;

    // Folder scan. The scan goes first on teardown: its threads end before anything they use.
    bool _bMakeNewThumb = false;
    std::uint32_t _nFrame = 0;
    std::uint64_t m_scanGeneration = 0; // results of other scans are dropped
    bool m_scanShowing = false;
    std::unique_ptr<ThumbScan> m_scan;

    // Rubber band and drops.
    QPointer<QWidget> _hDropWnd;
    std::vector<int> m_selectedCells;
    bool m_bShiftSelection = false;
    bool m_bCmdSelection = false;
    QPoint srcPoint;
    bool m_banding = false;
    QRubberBand* m_rubberBand = nullptr; // owned by the viewport
};

} // namespace thumbctrl
