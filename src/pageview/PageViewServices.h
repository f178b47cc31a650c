// What the page window and the page view ask of the designer around them: the application
// controller's shared flags and operations, the floating panels (gallery, template panel,
// storyboard, toolbar), the page dialogs and the registry of running programs, as narrow
// interfaces that the designer installs (tests install fakes).
#pragma once

#include "pageview/DocumentServices.h"
#include "pageview/PageViewHost.h"

#include "effects/AppServices.h"
#include "effects/PageServices.h"
#include "effects/PanelServices.h"

#include "platform/Geometry.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CActiveAlbumPage;
class CPaintObj;
class IObjectInfoPanel;
class QCursor;
class QKeyEvent;
class QObject;
class QUBDocument;
class QUBDrawView;
class QWidget;

namespace pageview {

// The floating windows that full-screen mode hides.
enum class DesignerPanel {
    TemplatePanel,
    GalleryPanel,
    Storyboard,
    EffectsBox,
    InformationPanel,
    BigGallery,
    BigTemplate,
};

// Where a drag over a page view comes from, by the panel list whose thumbnail matrix is the
// drag source: the template lists and the album-page strip carry pages, the favourites strip and
// the gallery lists pictures.
enum class DragSource {
    TemplateList,
    AlbumPageStrip,
    FavouritesStrip,
    Gallery,
};

} // namespace pageview

// The application controller (QUBController) as the page window and view reach it: one object
// that is the plain application controller of the lower libraries (IAppController, installed in
// AppServices), the page document's host (IDocumentHost, installed in DocumentServices) and the
// host of the view's paint and rulers (IPageViewHost, installed in PageViewHostServices), with the
// fields the page window and view share. GUI thread.
class IDesignerController : public IAppController, public IDocumentHost, public IPageViewHost {
public:
    // The document and the view ask the same two questions; the controller answers both at once.
    using IDocumentHost::fromTemplate;
    using IDocumentHost::refreshStoryBoard;
    // Album Save As (the page view's onAlbumSaveAs): the album gets a new name and place. False
    // when nothing changed.
    virtual bool onAlbumSaveAs() = 0;
    // oFlagOpen: the object information panel is showing.
    virtual void setFlagOpen(bool open) = 0;
    virtual void setTemplateMode(bool on) = 0;
    // The open-album dialog (CDlgOpenAlbum) exists with its with-photos switch off: imported
    // pages get the placeholder pictures.
    virtual bool importWithoutPhotos() const = 0;
    // m_blShowGridLine, m_blShowSafeArea, m_blShowTracker.
    virtual bool showGridLine() const = 0;
    virtual void setShowGridLine(bool on) = 0;
    virtual bool showSafeArea() const = 0;
    virtual void setShowSafeArea(bool on) = 0;
    virtual bool showTracker() const = 0;
    virtual void setShowTracker(bool on) = 0;
    // m_blLassoVisble: the lasso of lasso mode is shown.
    virtual bool lassoVisible() const = 0;
    // m_blExportOn.
    virtual void setExportOn(bool on) = 0;
    // m_bViwerIsRunning.
    virtual void setViewerIsRunning(bool running) = 0;
    // m_bIsEnhancementRunning: a photo handed to the enhancement tool waits for the tool's answer.
    virtual bool enhancementRunning() const = 0;
    // m_bFullScreenMode (read through the host's fullScreenMode) and the controller's
    // full-screen arrangement.
    virtual void setFullScreenMode(bool on) = 0;
    virtual void fullScreenModeOn() = 0;
    virtual void fullScreenModeOff() = 0;
    // bCropApplied.
    virtual bool cropApplied() const = 0;
    // The page at the album index is the one shown: the rulers count from the middle of a
    // spread or the cover, from the corner of a single page, whichever way the page was shown.
    virtual void setRulersForShownPage(int index) = 0;
    // Operations.
    virtual void reArrangeWindows() = 0;
    virtual void viewPreviousPage() = 0;
    virtual void viewNextPage() = 0;
    // False when the photo was a favourite already.
    virtual bool onUpdateFavourites(const QString& path, bool shouldAdd) = 0;
    // Pops up the guide-line menu (m_guideLineMenu) at the global position.
    virtual void popUpGuideLineMenu(const QPoint& globalPosition) = 0;
    // The Window menu: lists the page window under the title.
    virtual void addWindowsItem(QWidget* window, const QString& title) = 0;
    // The backdrop window (QUBDummyWindowController's window) the page windows stay above, or
    // null.
    virtual QWidget* backdropWindow() const = 0;
    // A floating window is shown, and hiding it (orderOut:).
    virtual bool isPanelVisible(pageview::DesignerPanel panel) const = 0;
    virtual void orderOutPanel(pageview::DesignerPanel panel) = 0;

    // ---- Crop mode and drops ----
    // m_blLassoVisble: crop mode hides the lasso.
    virtual void setLassoVisible(bool visible) = 0;
    // m_blPhotoFrmThumb: the picture being dropped is a favourite photo of the storyboard.
    virtual bool photoFromThumb() const = 0;
    virtual void setPhotoFromThumb(bool fromThumb) = 0;
    // ---- Mouse tools ----
    // oFlagStart: a guide press or drag is under way.
    virtual bool flagStart() const = 0;
    virtual void setFlagStart(bool on) = 0;
    // The object information panel the designer made for the album, told what a drag changed;
    // null while there is none.
    virtual IObjectInfoPanel* objectInfoPanel() const = 0;
    // rectTRuler and rectLRuler as the rulers last set them.
    virtual platform::Rect rectTRuler() const = 0;
    virtual platform::Rect rectLRuler() const = 0;
    // The cursor table (getCursor:), null for an index it does not hold.
    virtual const QCursor* getCursor(int index) const = 0;
    // The effects box window is visible and its frame holds the global pointer position.
    virtual bool effectsBoxContains(const QPoint& globalPosition) const = 0;
    // ---- Page windows ----
    // The page window's close button was pressed: the window stays until the designer has asked
    // the document and closed it (the document may be destroyed by then).
    virtual void pageWindowShouldClose(QUBDocument& document) = 0;
};

// The floating panels have one interface each, shared by the page view and the application
// controller. Every member is pure: a real panel provides each one, and the compiler says which
// are missing. The panel's absence is its null object in pageview/NullPanels.h, which answers
// every question as the designer without that panel does (nothing shown, nothing selected).

// The gallery panel (QUBGalleryController) with the big gallery window and its shapes box.
class IGalleryPanel {
public:
    virtual ~IGalleryPanel() = default;
    virtual bool exists() const = 0;
    virtual bool bigGalleryExists() const = 0;
    // A button of the gallery sends its action, by outlet name ("btmParentButtonLeft", ...).
    virtual void pressButton(const QString& outlet) = 0;
    // A button's state (on/off) and enabled state, by outlet name.
    virtual int buttonState(const QString& outlet) const = 0;
    virtual void setButtonState(const QString& outlet, int state) = 0;
    virtual bool buttonEnabled(const QString& outlet) const = 0;
    virtual void setButtonEnabled(const QString& outlet, bool enabled) = 0;
    // The item paths of the small (big NO) or enlarged (YES) thumbnail list, in order.
    virtual QStringList itemPaths(bool big) const = 0;
    // Item indices handed out (nsMutArr_ListItem / nsMutArr_BigGalleryListItem).
    virtual std::vector<int> listItems(bool big) const = 0;
    virtual void setItemBorder(bool big, int index, int red, int green, int blue, int width) = 0;
    virtual void refreshItem(bool big, int index) = 0;
    virtual QString selectedCategory(bool big) const = 0;
    virtual void setFolder(bool big, const QString& folder) = 0;
    virtual bool categoryThumbModeIsOne() const = 0;
    virtual void btnPhotoClk() = 0;
    virtual void buttonsStateReset() = 0;
    virtual void showColorBox() = 0;
    virtual void setPageDisplay(const QString& text, const QString& toolTip) = 0;
    virtual void createThumbListCtrls() = 0;
    virtual void show() = 0;
    virtual void windowDidLoad1() = 0;
    virtual void writeIndexFiles() = 0;
    // The shapes box tool buttons' states, by outlet name (otlRectButton, ...).
    virtual int shapesButtonState(const QString& outlet) const = 0;
    virtual void setColorBalanceObject(CPaintObj* object) = 0;
    // m_nViewMode: 0 small gallery panel, 1 big gallery window; m_iTmpGallery likewise for the
    // template panel.
    virtual int viewMode() const = 0;
    virtual int templateGalleryMode() const = 0;
    // Offers the key to the content view of the panel's window as a key equivalent.
    virtual void performKeyEquivalent(QKeyEvent& event) = 0;
    // m_bLastSelObj: the last selected object is a text.
    virtual void setLastSelObj(bool text) = 0;
    // Both thumbnail lists (small and big gallery) drop into the view.
    virtual void setDropWindow(QUBDrawView* view) = 0;
    virtual void displayPageNo(int pageNo, const IPageDocument* document) = 0;
    // The remove buttons, each on the small gallery and its big twin.
    virtual void setRemoveTextureEnabled(bool enabled) = 0;
    virtual void setRemoveMaskEnabled(bool enabled) = 0;
    virtual void setRemoveBorderEnabled(bool enabled) = 0;
    // Shapes box: every tool button off; one tool button (draw shape 1 to 4) enabled, toggle
    // type, on.
    virtual void uncheckAllTools() = 0;
    virtual void setToolButtonOn(int drawShape) = 0;
    // onSelectShapeFromMenu: hides the child dialogs, shows the shapes box, deselects the list
    // and disables the background button.
    virtual void showShapesBox() = 0;
    // After crop mode: the panel enabled, its shown flag set, its add and background buttons
    // enabled only while its thumbnail list has a selection.
    virtual void restoreAfterCrop() = 0;

    // ---- Crop mode and drops ----
    // The shapes button (btmParentButtonShapes) is on.
    virtual bool shapesButtonOn() const = 0;
    // Shapes box: the arrow button enabled, toggle type, on.
    virtual void setArrowButtonOn() = 0;
    // The crop button of the small gallery (m_BTMPARENT_BTN_CROP) or of the big gallery
    // (m_BIGGALLERY_BTN_CROP) turned on or off.
    virtual void setCropButtonState(bool bigGallery, bool on) = 0;
    // Sends the crop button's own action (btnCropClk), exactly as a click on it.
    virtual void clickCropButton() = 0;
    // The big gallery window's controls (enableControls:).
    virtual void setBigGalleryControlsEnabled(bool enabled) = 0;
    // The big-gallery and lasso buttons of the small gallery (full-screen mode).
    virtual void setBigGalleryAndLassoButtonsEnabled(bool enabled) = 0;
    // blShow: the gallery counts as shown.
    virtual void setShown(bool shown) = 0;
    // The path of the item at the index of the small (bigGallery NO) or big gallery's thumbnail
    // list; empty when there is none.
    virtual QString listItemPath(bool bigGallery, int index) const = 0;
    // Selects the item in that list, made visible (selectItem:_toindx:bEnsureVisibility:).
    virtual void selectListItem(bool bigGallery, int index) = 0;
    // pressBtmParentButton: with btmParentButtonAdd: applies the selected list item.
    virtual void pressAddButton() = 0;
    // The text dialog (m_dlgText) fills its controls from the text object (setValue:).
    virtual void setTextDialogValue(CPaintObj& text) = 0;

    // ---- Window arrangement ----
    // The switches between the small and the big form (onShowBigGallery:, onShowSmallGallery:).
    virtual void onShowBigGallery() = 0;
    virtual void onShowSmallGallery() = 0;
    // "QUBListBoxSelectionChangeNotification" of the category list box: the gallery reloads the
    // thumbnails of its selected category.
    virtual void categorySelectionChanged() = 0;
    // setPgIndex: the page index the gallery takes as the current page of the dual-page display.
    virtual void setPgIndex(int index) = 0;
};

// The small and the enlarged template panel (QUBTemplateController) with the big template
// window.
class IDesignerTemplatePanel : public ITemplateController {
public:
    virtual bool exists() const = 0;
    // The panel carries the command behind that menu action ("appendPage:", ...).
    virtual bool offersCommand(const QString& menuAction) const = 0;
    // Runs a command of the panel by its selector ("onAppendPgClk:", ...).
    virtual void perform(const QString& selector) = 0;
    virtual bool hasSelectedItem(bool big) const = 0;
    virtual int mode(bool big) const = 0;
    virtual int itemCount(bool big) const = 0;
    virtual void setItemGreyBorder(bool big, int index) = 0;
    virtual void createThumbListCtrls() = 0;
    virtual void show() = 0;
    virtual void writeIndexFiles() = 0;
    virtual void setDropWindow(QUBDrawView* view) = 0;
    virtual void setPanelEnabled(bool enabled) = 0;
    // After crop mode: the panel in use (the big template window when m_iTmpGallery is set)
    // enabled, its add-to-favourites button only in mode 0, its append and replace buttons only
    // while its thumbnail list has a selection.
    virtual void restoreAfterCrop() = 0;

    // ---- Drops ----
    // The left-page (position -1) or right-page (1) button is enabled.
    virtual bool isPagePositionButtonEnabled(int position) const = 0;
    // A click on that button (onPagePositionClk:).
    virtual void onPagePositionClk(int position) = 0;
    // The drag comes from the panel's thumbnail list (thumbListControl).
    virtual bool isDragSource(const QObject* source) const = 0;
    // The flip button of the template side in use (otlButtonBigFlipTemplates while the big
    // template window is in use, else otlButtonFlipTemplates).
    virtual void setFlipButtonEnabled(bool enabled) = 0;
    // The page-position buttons follow the album after a page opened (setPositionBtnEnabled).
    virtual void setPositionBtnEnabled() = 0;
    // A page window closed; last when no page is open any more: the page commands' buttons go off.
    virtual void documentClosed(bool last) = 0;
    // A new album was made: the page position is both pages again, its button chosen, with no
    // page activated.
    virtual void resetPagePosition() = 0;

    // ---- Window arrangement ----
    // The switches between the small and the big form (onShowBigTemplate:, onShowSmallTemplate:).
    virtual void onShowBigTemplate() = 0;
    virtual void onShowSmallTemplate() = 0;
};

// The storyboard panel (QUBStoryBoardController).
class IStoryboardPanel {
public:
    virtual ~IStoryboardPanel() = default;
    virtual bool exists() const = 0;
    virtual void createLists() = 0;
    virtual void show() = 0;
    virtual void clearPages() = 0;
    virtual void clearFavourites() = 0;
    virtual int pageCount() const = 0;
    virtual void setPageGreyBorder(int index) = 0;
    virtual void selectPage(int index) = 0;
    virtual void deselectAll() = 0;
    virtual int favouriteCount() const = 0;
    virtual void appendFavourite(const QString& path) = 0;
    virtual void refreshFavourites() = 0;
    virtual void setFavouritesBorder(bool border) = 0;
    virtual void performKeyEquivalent(QKeyEvent& event) = 0;
    // The favourite-photo list drops into the view.
    virtual void setDropWindow(QUBDrawView* view) = 0;
    // m_LstCtrlAlbumPages: the page's thumbnail gets a red border of 3 pixels.
    virtual void markPageThumbnail(int index) = 0;
    virtual void setPanelEnabled(bool enabled) = 0;
    // The page list shows the pages of the open album (emptied when none is open), as opening
    // or creating an album fills it.
    virtual void showAlbumPages() = 0;
    // The page list (m_LstCtrlAlbumPages) as the page document refreshes its items; null while
    // there is none.
    virtual IThumbListCtrl* albumPagesList() = 0;

    // ---- Drops ----
    // The path of the favourite photo at the index (m_LstCtrlFavPhotos); empty when there is none.
    virtual QString favouritePhotoPath(int index) const = 0;
    // The drag comes from the album-pages list (m_LstCtrlAlbumPages).
    virtual bool isAlbumPagesDragSource(const QObject* source) const = 0;
    // The drag comes from the favourite-photo list (m_LstCtrlFavPhotos).
    virtual bool isFavouritesDragSource(const QObject* source) const = 0;
};

// The toolbar (QUBToolbarController) beyond the lock button, with the effects box.
class IDesignerToolbar : public IToolbarController {
public:
    virtual void show() = 0;
    virtual void deselect() = 0;
    // Tells the panels that no object is selected any more (On_Object_Leave).
    virtual void leaveObject() = 0;
    virtual void clearViewModeSelection() = 0;
    virtual void perform(const QString& selector) = 0;
    virtual int lockState() const = 0;
    virtual void setLockState(int state) = 0;
    virtual void setPasteEnabled(bool enabled) = 0;
    virtual void clickActualSize() = 0;
    virtual void addObservers() = 0;
    virtual void removeObservers() = 0;
    virtual void placeEffectsBoxUnderStoryboard() = 0;
    virtual void clickEditPhotoReset() = 0;
    virtual void setLockUnlockEnabled(bool enabled) = 0;
    // viewmodeselected: dual-page view mode.
    virtual bool viewModeSelected() const = 0;
    virtual void enableControls(bool enable) = 0;
    // otlFullScreen on or off, and the nine buttons full-screen mode disables.
    virtual void setFullScreenButtonState(bool on) = 0;
    virtual void setFullScreenButtonsEnabled(bool enabled) = 0;
    // The show-hide-gallery and show-hide-template buttons.
    virtual void setShowHidePanelButtonsEnabled(bool enabled) = 0;
    // Any button by outlet name ("otlSaveAlbum"): enabled state and on/off state.
    virtual void setButtonEnabled(const QString& outlet, bool enabled) = 0;
    virtual void setButtonState(const QString& outlet, int state) = 0;
    // The zoom-in button (otlZoomIn) sends its action.
    virtual void clickZoomIn() = 0;
    // The clipboard buttons otlCut and otlCopy (otlPaste: setPasteEnabled).
    virtual void setCutEnabled(bool enabled) = 0;
    virtual void setCopyEnabled(bool enabled) = 0;
};

// A dialog of the export subsystem the page view runs modally.
class IPageDialog {
public:
    virtual ~IPageDialog() = default;
    // The export dialog's checkForInstallationFiles (it reports missing files itself).
    virtual bool checkForInstallationFiles() = 0;
    // Runs the dialog modally until it stops or is aborted.
    virtual void runModal() = 0;
};

// Makes the dialogs and the printable page of the export subsystem.
class IPageDialogs {
public:
    virtual ~IPageDialogs() = default;
    virtual std::unique_ptr<IPageDialog> createExportDialog() = 0;
    virtual std::unique_ptr<IPageDialog> createEmailDialog() = 0;
    virtual std::unique_ptr<IPageDialog> createSlideShowDialog() = 0;
};

// The running programs of this user (the local-socket program registry): asked by program
// name, never by process name.
class IProgramRegistry {
public:
    // What a program asked to quit answered: it ends (or has ended, or did not run), its user
    // keeps it, or it said nothing.
    enum class QuitAnswer { Ends, Stays, Silent };

    virtual ~IProgramRegistry() = default;
    virtual bool isRunning(const QString& programName) const = 0;
    // Asks the program to quit, which may ask its user first, and answers what it said.
    virtual QuitAnswer terminate(const QString& programName) = 0;
    // Starts the program of the folder of the programs (whether it runs or not); false when it
    // could not be started.
    virtual bool launch(const QString& programName, const QStringList& arguments) = 0;
    // Has the running program open the file.
    virtual bool openFile(const QString& programName, const QString& path) = 0;
};

namespace pageview {

// The size and place the object information panel hands to the page view: page pixels, x and y
// from the canvas centre. A geometry the panel has not confirmed changes nothing.
struct InfoPanelGeometry {
    bool confirmed = false;
    float width = 0.0f;
    float height = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
};

// A selected object as the object information panel shows it: W and H from its size (the
// unrotated rectangle of a rotated object), X and Y from its position. A text has no W and H, a
// line no field the panel changes; a locked object leaves the panel's controls as they are.
struct InfoPanelObject {
    platform::Rect size;
    platform::Rect position;
    bool locked = false;
    bool text = false;
    bool line = false;

    static InfoPanelObject of(const CPaintObj& object);
};

} // namespace pageview

// The object information panel as the page view tells it what changed. The panel implements it;
// GUI thread.
class IObjectInfoPanel {
public:
    virtual ~IObjectInfoPanel() = default;
    // A drag of the select tool (move, resize, rotation) has ended: the selection as it is now,
    // in selection order, and the pointer's page position.
    virtual void selectionDragged(const std::vector<pageview::InfoPanelObject>& selection,
                                  const platform::Point& point)
        = 0;
};

// What the photo commands share with the application controller: the gallery mode
// (m_GalleryMode), the crop and flip flags (bCropApplied, bChangeModeForFlip) and the marks of
// used photos (refreshRedIndicatorsCtrl). The controller implements it beside
// IDesignerController; without it the photo commands see its null object (NullPanels.h: gallery
// mode 0, flags and marks not kept). GUI thread.
class IPhotoCommandHost {
public:
    virtual ~IPhotoCommandHost() = default;
    virtual int galleryMode() const = 0;
    virtual void setCropApplied(bool applied) = 0;
    virtual void setChangeModeForFlip(bool on) = 0;
    virtual void refreshRedIndicatorsCtrl() = 0;
};

// The installed services; null until the designer installs them. GUI thread.
class PageViewServices {
public:
    // The designer's controller: installed beside AppServices and DocumentServices by the same
    // object, so the page view asks it without casting the plain application controller.
    static void installDesigner(std::shared_ptr<IDesignerController> designer);
    static IDesignerController* designer();
    static void installGallery(std::shared_ptr<IGalleryPanel> gallery);
    static IGalleryPanel* gallery();
    static void installStoryboard(std::shared_ptr<IStoryboardPanel> storyboard);
    static IStoryboardPanel* storyboard();
    static void installDialogs(std::shared_ptr<IPageDialogs> dialogs);
    static IPageDialogs* dialogs();
    static void installProgramRegistry(std::shared_ptr<IProgramRegistry> registry);
    static IProgramRegistry* programRegistry();
    // The designer's toolbar and template panel, installed beside their PanelServices entries.
    static void installToolbar(std::shared_ptr<IDesignerToolbar> toolbar);
    static IDesignerToolbar* toolbar();
    static void installTemplatePanel(std::shared_ptr<IDesignerTemplatePanel> templates);
    static IDesignerTemplatePanel* templatePanel();
    // The information panel of the album (oDlgSizePhoto), or null.
    static IInfoPanelController* infoPanel();
    // The controller's photo-command side, or the null object while none is installed.
    static void installPhotoHost(std::shared_ptr<IPhotoCommandHost> host);
    static IPhotoCommandHost& photoHost();
    // The album page of the controller's current page index (m_nCurrentAlbIdx), or null.
    static CActiveAlbumPage* activeAlbumPage();
    // Drops every installed service (tests).
    static void reset();
};
