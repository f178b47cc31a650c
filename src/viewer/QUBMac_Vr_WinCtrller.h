// The viewer's main window: the folder tree, the thumbnail list of the current folder, the preview
// with its information, the toolbar and the menus; it follows the list's notifications.
#pragma once

#include "viewer/FileOperations.h"
#include "viewer/PrintLayout.h"
#include "viewer/QUBMac_Vr_AppDelegate.h"
#include "viewer/RotateFlip.h"

#include "PictureLib/codecs/PictureFormats.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CPicture;
class QAction;
class QDialog;
class QPrinter;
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

class FilePanel;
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

    // Questions of the other programs (ViewerAssembly answers them with these).
    // The window in front, taking the keys (a second start, a sibling's question).
    void comeForward();
    // Another program (the export) asks the viewer to quit: the window comes in front and the
    // user's quit question is asked there. True when the user agreed (the program then ends).
    bool quitWhenAsked();
    // A second start (the export's "Show in Viewer"): the folder the preference names now is
    // shown, read again with its selection kept when it is the folder shown already.
    void showHandedFolder();

    // Folder tree (its delegate methods).
    void expandToSelectedPath(const QStringList& components, FileSystemItem* item, int position);
    void outlineViewSelectionDidChange();
    // Makes the folder the one shown: its path in the path field, its row selected in the tree
    // (no row when the tree does not list it), its pictures in the list, the first selected and
    // (after start-up) previewed. Every file command works in the folder shown.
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
    // Shows a folder chosen with Browse or typed into the path field as loadFolder does, the
    // first picture previewed.
    void showChosenFolder(const QString& folder);
    // Opens the user guide, "Jorv Viewer.pdf" beside the programs, when it is shipped.
    void onShowHelp();
    static QString helpDocument();
    void sortFiles(int key, bool ascending);
    void onSortFileName() { onSort(0); }
    void onSortFileDate() { onSort(1); }
    void onSortFileType() { onSort(2); }
    void onSortFileSize() { onSort(3); }
    void onReCreateThumbnail();
    QStringList getSelectedFiles() const;
    void setStandardAction();
    void setCustomAction();

    // File commands (QUBMac_Vr_WinCtrllerFiles.cpp).
    void onFileDelete();
    void onFileRename();
    void onRenameOk();
    void onRenameCancel();
    void onGetOrgName();
    void controlTextDidChange();
    void onFindFile();
    void onFindOk();
    void onNewFolder();
    void onNewFolderOk();
    void onSelectAll();
    void onSelectNone();
    void onInverseSelection();
    void copyItem(bool cut);
    void onCutFile() { copyItem(true); }
    void onCopyFile() { copyItem(false); }
    void onPasteFile();
    // Where the sibling programs' sockets and locks live (the per-user runtime folder when empty).
    void setMessageFolder(const QString& folder) { m_messageFolder = folder; }

    // Unsafe-area overlay of page pictures (QUBMac_Vr_WinCtrllerOverlay.cpp).
    void drawUnsafeArea();
    bool areaInterSectsObject(int id);

    // Turning and mirroring files (QUBMac_Vr_WinCtrllerRotate.cpp).
    void onRotateRight() { rotateSelectedFiles(-90); }
    void onRotateLeft() { rotateSelectedFiles(90); }
    void onRotate180() { rotateSelectedFiles(180); }
    void rotateSelectedFiles(int angle);
    void onFlipVertical();
    void onFlipHorizontal();

    // Printing (QUBMac_Vr_WinCtrllerPrint.cpp).
    void onPageSetUp();
    void onPrint();
    void printPanelDidEnd(int returnCode);
    // The picture to print with its size and the page's space, the user's fit-or-clip answer
    // taken; nothing when the previewed file is gone or cannot be read.
    std::optional<PrintableView> printableView();
    // The shared print information: page setup and margins carry over between prints.
    QPrinter& sharedPrinter();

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
    const QString& shownFolder() const { return m_shownFolder; }
    float scaleZoom() const { return m_scaleZoom; }
    bool processPreviewImage() const { return m_bProcessPreviewImg; }
    int currentItem() const { return m_nCurrentItem; }
    int selectionCount() const { return m_nSelCount; }
    const QImage& previewImage() const { return m_imgPrw; }
    QDialog* findPanel() const;
    QDialog* renamePanel() const;
    QDialog* newFolderPanel() const;
    const QStringList& copiedFiles() const { return m_LstFiles; }
    QAction* editAction(int which) const;
    QString fieldText(const char* name) const;
    QAction* sortAction(int key, bool contextMenu) const;
    void setPreviewCollapsed(bool collapsed);
    void setInformationCollapsed(bool collapsed);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Scrolls the list so that the item is in view.
    void scrollToItem(int index);
    void arrangeWindow();
    void buildToolbar(QWidget* box);
    void buildMenus();
    QWidget* buildInformationPane();
    void registerForNotifications();
    void unregisterForNotifications();
    void resetSelectionBookkeeping();
    // Selects the folder's row in the tree, expanding the rows above it; clears the selection
    // when the tree does not list the folder. Loads nothing.
    void selectInTree(const QString& folder);
    void onSort(int key);
    void showPicture(const QImage& image);
    // The preview of the held picture with the overlay of its page sections.
    void setImage(const QImage& image);
    void runPanel(FilePanel* panel);
    FilePanel* panel(FilePanel*& slot, const char* name, const char* promptKey,
                     const char* checkKey);
    // Turns or mirrors the selected pictures; those the designer's album uses only after the
    // user, told what happens to their pages, agreed.
    void turnSelectedFiles(Turn turn, bool rotation);
    // A turn of the selection: each item's index in the list (-1: no longer listed) and path,
    // and the folder shown when the command was given.
    struct PendingTurn {
        std::vector<std::pair<int, QString>> items;
        QString shownFolder;
        Turn turn = Turn::Right;
        bool rotation = true;
    };
    // Asks the user about the pictures the designer uses (answers: one per item), then turns
    // what may be turned; the designer is told when pictures of its album changed.
    void turnAnswered(PendingTurn pending, const std::vector<DesignerAnswer>& answers);
    // Turns the items' files, refreshes their thumbnails and the preview; the paths written.
    QStringList turnItems(const PendingTurn& pending);
    // The path of the file being renamed under the name given.
    QString renamedPath(const QString& name) const;
    // Reads the folder shown again and selects the pictures at paths (the first of them in view
    // and previewed); when none is listed, the first picture is, as loadFolder does.
    void showAgainSelecting(const QStringList& paths);
    // A delete the user confirmed: the files, the first selected item and the folder shown.
    struct PendingDelete {
        QStringList paths;
        int firstSelected = -1;
        QString shownFolder;
    };
    // Deletes what the designer does not use (answers: one per path) and shows the folder again.
    void deleteAnswered(const PendingDelete& pending, const std::vector<DesignerAnswer>& answers);
    void reportFiles(const char* key, const QStringList& paths);
    // Asks the designer about the pictures (away from the GUI thread while it runs; every answer
    // NotRunning at once when it does not) and hands its answers, one per path, to `then` on the
    // GUI thread.
    void askDesignerThen(const QStringList& paths,
                         std::function<void(const std::vector<DesignerAnswer>&)> then);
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
    // The folder shown (loadFolder): the path field's, the tree's, the list's, and the folder of
    // every file command; Browse opens on it.
    QString m_shownFolder;
    // The tree is being made to follow the folder shown: its selection loads nothing.
    bool m_followingShownFolder = false;

    // The clipboard of files and the rename state.
    QStringList m_LstFiles;
    bool m_bCutFiles = false;
    QString m_szNewFileName;
    QString m_szOldFileName;
    QString m_szExt;
    QString m_szCurFolder;
    bool bRenamed = false;
    int iTotalSel = 0;
    int iRenamed = 0;
    FilePanel* pnlFindFile = nullptr;
    FilePanel* pnlRenameFile = nullptr;
    FilePanel* pnlNewFolder = nullptr;
    // The Edit menu's cut, copy and paste serve a panel's text field.
    bool m_editServesText = false;
    QString m_messageFolder;
    // The designer is being asked about the files of a delete or a turn, on a thread of its own
    // (its answer is awaited there, never on the GUI thread); the pool waits for it when the
    // window goes.
    bool m_askingDesigner = false;
    QThreadPool m_designerQuestion;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace viewer
