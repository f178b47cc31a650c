// The thumbnail list: a scrolling grid of picture thumbnails (the matrix) with one item record per
// file in its cache object's item list and one picture per item in its image list; item i,
// picture i and cell (i / columns, i % columns) are the same item. Owners add files one by one
// or, through the folder scan, a whole folder; the list draws every cell itself.
#pragma once

#include "platform/Color.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/ThumbCache.h"
#include "thumbctrl/ThumbListInfo.h"

#include <QFont>
#include <QImage>
#include <QMenu>
#include <QPointer>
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

    // Cell drawing.
    void onDrawCell(QPainter& painter, const QRect& frame, int row, int column,
                    QUBMacImageCell& cell);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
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
};

} // namespace thumbctrl
