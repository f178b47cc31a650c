// The viewer's main window: the folder tree, the thumbnail list of the current folder, the preview
// with its information, the toolbar and the menus; it follows the list's notifications.
#pragma once

#include "viewer/QUBMac_Vr_AppDelegate.h"

#include "PictureLib/codecs/PictureFormats.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class CPicture;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSplitter;
class QTreeView;
class QUBuBitmapButton;

namespace thumbctrl {
class QUBThumbListCtrl;
}

namespace viewer {

class FileSystemItem;
class PreviewView;
class QUBMac_Vr_DataSource;

class QUBMac_Vr_WinCtrller : public QMainWindow {
    Q_OBJECT
public:
    // The thumbnail list's extensions.
    static constexpr const char* kExtensions = "bmp gif jpg tif tiff tga png dvf jrv";
    // The preview's scale limits and the actual-size scale.
    static constexpr float kActualSize = 1.001f;

    explicit QUBMac_Vr_WinCtrller(QUBMac_Vr_AppDelegate& delegate, QWidget* parent = nullptr);
    ~QUBMac_Vr_WinCtrller() override;

    // The main screen is at least 1024 x 768.
    static bool checkScreenResolution();
    // Builds the list, reads the preference and opens the tree on the folder.
    void awakeFromNib();
    // Start-up has finished: the first item is previewed.
    void deferPreview();

    // Folder tree (its delegate methods).
    void expandToSelectedPath(const QStringList& components, FileSystemItem* item, int position);
    void outlineViewSelectionDidChange();
    // Loads a folder into the list, selects and (after start-up) previews its first item.
    void loadFolder(const QString& folder);

    // Notification handlers of the thumbnail list.
    void onClick(const QVariantMap& info);
    void onSelChanged(const QVariantMap& info);
    void onRightClicked(const QVariantMap& info);
    void onDoubleClicked(const QVariantMap& info) { onClick(info); }
    void onKeyDown(const QVariantMap& info);

    // Commands.
    void onFirst();
    void onNext();
    void onPrevious();
    void onLast();
    void onZoomIn();
    void onZoomOut();
    void onActualSize();
    void onFitToScreen();
    void onFullScreen();
    void scaleFrameBy(float scale);
    void onBrowser();
    void onShowHelp();
    void sortFiles(int key, bool ascending);
    void onSortFileName() { onSort(0); }
    void onSortFileDate() { onSort(1); }
    void onSortFileType() { onSort(2); }
    void onSortFileSize() { onSort(3); }
    void onReCreateThumbnail();
    QStringList getSelectedFiles() const;
    void setStandardAction();
    void setCustomAction();

    // Launches.
    void onXOLFTP();
    void onXOLMailer();
    void onXOLContactsheet();
    void onXOLEditor();
    void onXOLConverter();
    void onQUBGold();
    void onFileOpen();

    // Preview and information.
    void displayPreviewImage(int index);
    void SetDefaultImage();
    void setImagePropertes(const QString& path, const tagPictureHeader& header);
    void displayFileInfo();
    void updateUnitComboBox(int index);
    void setCumulativeProp(int count, double totalSize);
    void displayMultiFileInfo();
    void PagesNo();
    // The preview image of a loaded picture: rows as stored, red first, flipped upright.
    static QImage createBitmapImageRepFromPicture(CPicture& picture);

    // What tests and the program look at.
    thumbctrl::QUBThumbListCtrl* getThumbControl() const { return m_ThumbCtrl; }
    QTreeView* folderTree() const { return olVwDirStruct; }
    QUBMac_Vr_DataSource* dataSource() const { return m_dataSource; }
    float scaleZoom() const { return m_scaleZoom; }
    bool processPreviewImage() const { return m_bProcessPreviewImg; }
    int currentItem() const { return m_nCurrentItem; }
    int selectionCount() const { return m_nSelCount; }
    const QImage& previewImage() const { return m_imgPrw; }
    QString fieldText(const char* name) const;
    QAction* sortAction(int key, bool contextMenu) const;
    void setPreviewCollapsed(bool collapsed);
    void setInformationCollapsed(bool collapsed);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangeWindow();
    void buildToolbar(QWidget* box);
    void buildMenus();
    QWidget* buildInformationPane();
    void registerForNotifications();
    void unregisterForNotifications();
    void resetSelectionBookkeeping();
    void onSort(int key);
    void showPicture(const QImage& image);
    bool isPreviewCollapsed() const;
    bool isInformationCollapsed() const;
    // Folder totals of the loaded folder, counted once per load on a worker thread.
    void countFolderTotal(const QString& folder);

    QUBMac_Vr_AppDelegate& m_delegate;
    QWidget* bxToolbar = nullptr;
    QLabel* otlCounttxt = nullptr;
    QLabel* txtName = nullptr;
    QLabel* txtType = nullptr;
    QLabel* txtSize = nullptr;
    QLabel* txtDPI = nullptr;
    QLabel* txtBPP = nullptr;
    QLabel* txtWxH = nullptr;
    QLabel* txtCount = nullptr;
    QLabel* txtTotalSize = nullptr;
    QLabel* otlColorMode = nullptr;
    QComboBox* pBtnUnits = nullptr;
    QScrollArea* otlContView = nullptr;
    PreviewView* imgVwPreview = nullptr;
    QLineEdit* txtFilePath = nullptr;
    float m_scaleZoom = 0.5f;
    QWidget* vwThumbCtrlView = nullptr;
    thumbctrl::QUBThumbListCtrl* m_ThumbCtrl = nullptr;
    QSplitter* spVwMainSplit = nullptr;
    QSplitter* spVwSubSplit1 = nullptr;
    QSplitter* spVwSubSplit2 = nullptr;
    QWidget* spVwSubSplit1Upper = nullptr;
    QWidget* spVwSubSplit1Middle = nullptr;
    QWidget* spVwSubSplit1Lower = nullptr;
    QTreeView* olVwDirStruct = nullptr;
    QUBMac_Vr_DataSource* m_dataSource = nullptr;
    QMenu* mnContext = nullptr;
    QAction* mnItmMName = nullptr;
    QAction* mnItmMType = nullptr;
    QAction* mnItmMDate = nullptr;
    QAction* mnItmMSize = nullptr;
    QAction* mnItmCName = nullptr;
    QAction* mnItmCType = nullptr;
    QAction* mnItmCDate = nullptr;
    QAction* mnItmCSize = nullptr;
    QAction* mnItmCut = nullptr;
    QAction* mnItmCopy = nullptr;
    QAction* mnItmPaste = nullptr;
    QUBuBitmapButton* otlPrint = nullptr;
    QUBuBitmapButton* otlConverter = nullptr;
    QUBuBitmapButton* otlFullScreen = nullptr;
    QUBuBitmapButton* otlEditor = nullptr;
    QString m_strPageNo;
    qint64 m_nSelTotalSize = 0;
    int m_nSelCount = 0;
    std::vector<int> m_nListItems;
    bool m_bProcessPreviewImg = false;
    QString m_szFileName;
    std::unique_ptr<CPicture> m_pImage;
    QImage m_imgPrw;
    // The width of the picture the preview shows was reduced to fit; a larger scale reloads it.
    bool m_previewReduced = false;
    QString m_previewPath;
    int m_nCurrentItem = -1;
    QString m_szIFileName;
    QString m_szFileType;
    double m_nFileSize = 0;
    int m_nDPI = 0;
    int m_nBPP = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nFormat = 0;
    int m_nISelCount = 0;
    double m_nTotalSize = 0;
    double m_folderTotal = 0;
    quint64 m_folderGeneration = 0;
    bool bPreviewLaunched = false;
    bool m_starting = true;
};

} // namespace viewer
