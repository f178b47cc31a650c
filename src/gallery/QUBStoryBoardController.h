// The storyboard: the designer's floating strip of the open album's pages as thumbnails, in album
// order, the current page framed red. A double click opens a page, a drag moves it (with Ctrl held
// it swaps two pages), the page menu cuts, pastes and deletes pages; every change of the page
// order saves the album file at once and is an undo step of the page shown after it. A second
// tab keeps the album's favourite photos.
//
// One class over three sources: the window, the lists and what the designer asks of the panel
// (QUBStoryBoardController.cpp), the page commands (QUBStoryBoardControllerPages.cpp), and the
// favourites tab (QUBStoryBoardControllerFavourites.cpp). GUI thread only.
#pragma once

#include "gallery/StoryBoardServices.h"

#include "pageview/PageViewServices.h"

#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>

class CMAction;
class IUndoPageView;
class QAction;
class QMenu;
class QUBuBitmapButton;

namespace thumbctrl {
class QUBThumbListCtrl;
}

class QUBStoryBoardController : public QObject, public IStoryboardPanel {
    Q_OBJECT
public:
    // Tabs, as m_nMode holds them.
    static constexpr int kFavouritesTab = 0;
    static constexpr int kPagesTab = 1;

    // The panel in its window (a frameless tool window the designer keeps above its backdrop; its
    // title becomes "Storyboard"). A null host gets the null object.
    QUBStoryBoardController(std::shared_ptr<IStoryBoardHost> host, std::unique_ptr<QWidget> window);
    ~QUBStoryBoardController() override;

    QWidget* window() const { return m_window.get(); }
    thumbctrl::QUBThumbListCtrl* pageList() const { return m_LstCtrlAlbumPages; }
    thumbctrl::QUBThumbListCtrl* favouritesList() const { return m_LstCtrlFavPhotos; }
    QUBuBitmapButton* m_THUMB_BTN_ALBUM() const { return m_btnAlbum; }
    QUBuBitmapButton* m_THUMB_BTN_FAVORITE() const { return m_btnFavorite; }
    // The page menu (Cut, Paste, Delete); its actions by their selectors.
    QMenu* contextMenu() const { return m_contextMenu.get(); }
    QAction* cutAction() const { return m_cut; }
    QAction* pasteAction() const { return m_paste; }
    QAction* deleteAction() const { return m_delete; }
    // The favourites menu (Delete).
    QMenu* contextMenuforFavo() const { return m_contextMenuforFavo.get(); }
    QAction* favouriteDeleteAction() const { return m_favDelete; }
    bool isPageCut() const { return m_blPageCut; }
    int pageCutIndex() const { return m_nPageCutIndex; }
    int selectedIndex() const { return m_nSelIdx; }
    int mode() const { return m_nMode; }

    // ---- Window and lists (QUBStoryBoardController.cpp) ----
    // The pages tab shown, both tab buttons disabled.
    void initializeDialog();
    void showStoryBoard();
    // Both tab buttons and both lists enabled or disabled.
    void enableControls(bool enabled);
    // The page list made in its box (createStoryBoardCntrl).
    void createStoryBoardCntrl();
    // The page list shows the album's pages: one item per page file, labelled by the album's
    // layout; emptied when no album is open.
    void fillPages();
    // Whether the page menu's item is enabled (validateMenuItem:).
    bool validateMenuItem(const QAction* item) const;

    // ---- Page commands (QUBStoryBoardControllerPages.cpp) ----
    // A click on a page item ("INDEX").
    void onClick(const QVariantMap& userInfo);
    // A right click on a page item, which pops up the page menu: the menu acts on that page, as
    // on a page clicked before.
    void onRightClicked(const QVariantMap& userInfo);
    // A double click on a page item: the page at "INDEX" opened.
    void onAlbumPagesDblClk(const QVariantMap& userInfo);
    // An item of the page list was dropped within the list.
    void onDraggingImage(const QVariantMap& userInfo);
    void onMenuCutClk();
    void onMenuPasteClk();
    void onMenuDelClk();
    // The deletion of onMenuDelClk without the question and without touching the clicked page
    // (m_nSelIdx), with the refresh it ends with; the album setup dialogs delete pages so.
    void deleteAlbumPage(int index);
    // Opens the page by posting the page list's double click for it.
    void postOpenPage(int index);
    // The page number n (one-based) and its tool tip shown by the gallery.
    void displayPageIndex(int pageNo);
    // The number of selected objects of the current page's view; 0 without a current page.
    int getSelectedObjsPosition() const;

    // ---- Favourites (QUBStoryBoardControllerFavourites.cpp) ----
    // The favourites list made in its box (createStoryBoardCntrlforFavourite).
    void createStoryBoardCntrlforFavourite();
    // The tab buttons: the favourites tab shown, or the pages tab.
    void onFavouriteThmClk();
    void onAlbumThmClk();
    // Puts the picture onto the current page: into the selected ordinary photos, else into the
    // lowest placeholder photo, else as a new photo; one undo step. Nothing without a page.
    void OnFavListDblClk(const QString& path);
    // The favourites matrix's notifications.
    void onFavPhotoDblClk(const QVariantMap& userInfo);
    void onRightClickedForFav(const QVariantMap& userInfo);
    void onDroppedImageForFav(const QVariantMap& userInfo);
    void onDraggingForFav(const QVariantMap& userInfo);

    // ---- IStoryboardPanel ----
    bool exists() const override { return true; }
    void createLists() override
    {
        createStoryBoardCntrl();
        createStoryBoardCntrlforFavourite();
    }
    void show() override { showStoryBoard(); }
    void clearPages() override;
    void clearFavourites() override;
    int pageCount() const override;
    void setPageGreyBorder(int index) override;
    void selectPage(int index) override;
    void deselectAll() override;
    int favouriteCount() const override;
    void appendFavourite(const QString& path) override;
    void refreshFavourites() override;
    void setFavouritesBorder(bool border) override;
    void performKeyEquivalent(QKeyEvent& event) override { (void)event; }
    void setDropWindow(QUBDrawView* view) override;
    void markPageThumbnail(int index) override;
    void setPanelEnabled(bool enabled) override { enableControls(enabled); }
    void showAlbumPages() override { fillPages(); }
    IThumbListCtrl* albumPagesList() override;
    QString favouritePhotoPath(int index) const override;
    bool isAlbumPagesDragSource(const QObject* source) const override;
    bool isFavouritesDragSource(const QObject* source) const override;

private:
    // The item index a list's notification names ("INDEX"); -1 for empty space or none.
    static int itemIndexOf(const QVariantMap& userInfo);
    void buildWindow();
    void createContextMenu();
    // The handler observes the notification of that name from the list's matrix.
    void observe(const QObject* matrix, const char* name,
                 void (QUBStoryBoardController::*handler)(const QVariantMap&));
    void registerForNotifications();
    void registerForFavouriteNotifications();
    // A favourite removed by the favourites menu (onMenuDelClk: on the favourites tab).
    void removeFavourite();
    void unregisterForNotifications();
    // The album facts the page labels and the page rules follow.
    QVariantMap albumDictionary() const;
    // The panoramic position rule for the page; coverAsSpread says how the cover's position
    // buttons are set.
    void applyPositionRule(int index, IPageDocument& document, bool coverAsSpread);
    // The refresh every page menu command ends with.
    void finishMenuCommand();
    void markCurrentPage();
    bool askDeletePage(int index) const;
    // Steps of a page deletion between the question and the refresh; the album's page count
    // loses pagesLeaving before it is saved. An undoable deletion becomes an undo step. False for
    // no page.
    bool removeAlbumPage(int index, int pagesLeaving, bool undoable);
    // The page view of the current page, whose undo stack takes the storyboard's steps; null
    // without one.
    IUndoPageView* currentUndoView() const;
    // Records the done step as one undo step of its view's page; without a page it is dropped.
    void recordPageStep(std::unique_ptr<CMAction> step);
    // What an undone or redone step runs: pagesChanged while the storyboard lives.
    std::function<void()> pagesChangedCallback();
    // The page list rebuilt from the album after an undone or redone page step, the current page
    // marked and its number shown; a pending cut is dropped.
    void pagesChanged();
    // Tells the user that the page file at the index stays (the book's shape needs it).
    static void tellPageStays();
    int currentPageIndex() const;

    std::shared_ptr<IStoryBoardHost> m_host;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<IThumbListCtrl> m_pagesAdapter;
    std::unique_ptr<QMenu> m_contextMenu;
    QAction* m_cut = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_delete = nullptr;
    std::unique_ptr<QMenu> m_contextMenuforFavo;
    QAction* m_favDelete = nullptr;
    QWidget* otlLST_ALBUMPAGES = nullptr;                       // owned by the window
    QWidget* otlLST_FAVPHOTOLST = nullptr;                      // owned by the window
    QUBuBitmapButton* m_btnAlbum = nullptr;                     // owned by the window
    QUBuBitmapButton* m_btnFavorite = nullptr;                  // owned by the window
    thumbctrl::QUBThumbListCtrl* m_LstCtrlAlbumPages = nullptr; // owned by its box
    thumbctrl::QUBThumbListCtrl* m_LstCtrlFavPhotos = nullptr;  // owned by its box

    bool m_blPageCut = false;
    int m_nPageCutIndex = 0;
    int m_nSelIdx = -1;
    int m_nMode = kPagesTab;
};
