// The designer's toolbar: a full-width floating row of bitmap buttons for the album, the output,
// editing, the view and the extras. Each click becomes a command of the application controller,
// of the current page document or of its page view, and the buttons' enabled and on/off states
// follow the album, the selection and the undo manager.
#pragma once

#include "app/MenuState.h"

#include "platform/Geometry.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class CAlbumManager;
class CPaintObj;
class IPageDocument;
struct DesignerWindows;
namespace app {
struct ExportState;
} // namespace app
class QUBNoTiltlebarWindow;
class QUBuBitmapButton;
class QWidget;
class IDesignerView;

namespace app {

// What the toolbar asks of the application controller: the album, its pages and windows, the
// menu's validation, and the album, output and view commands its buttons run. The controller
// implements it; GUI thread only.
class ToolbarHost {
public:
    virtual ~ToolbarHost() = default;

    // ---- State ----
    virtual CAlbumManager* album() const = 0;
    // There is an album and it still lies in the per-user folder of new albums (never saved).
    virtual bool albumNeverSaved() const = 0;
    virtual IPageDocument* activeDocument() const = 0;
    // The current page view, or the view of a page (null when there is none).
    virtual IDesignerView* currentView() const = 0;
    virtual IDesignerView* viewOf(IPageDocument* document) const = 0;
    virtual QWidget* currentPageWindow() const = 0;
    virtual const DesignerWindows& windows() const = 0;
    virtual platform::Rect visibleFrame() const = 0;
    virtual bool fullScreenMode() const = 0;
    // The object information panel is shown.
    virtual bool infoPanelOpen() const = 0;
    // The index of the current page in the album.
    virtual int currentPageIndex() const = 0;
    virtual ExportState& exportState() = 0;
    // The menu item's state of the action (selector, "onZoomIn:").
    virtual MenuState validateMenuItem(const QString& action) const = 0;

    // ---- Commands ----
    virtual void performMenuAction(const QString& action) = 0;
    virtual void newAlbum() = 0;
    virtual void openAlbum() = 0;
    // The save panel of an album still in the temporary folder: null for cancel.
    virtual QString runNewAlbumSavePanel() = 0;
    virtual void saveNewAlbumAs(const QString& chosen) = 0;
    virtual void albumSaveAs() = 0;
    virtual void closeAlbum() = 0;
    virtual void playSlideShow() = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual void zoomFitToScreen() = 0;
    // Full screen on or off, from the toolbar (not a zoom-in's full screen).
    virtual void toggleFullScreen() = 0;
    virtual void showGallery() = 0;
    virtual void showStoryboard() = 0;
    virtual void showTemplates() = 0;
    virtual void launchViewer() = 0;
    // The page windows of the pair shown side by side (-1: no page on that side).
    virtual void arrangeWindowsAsDualPage(int left, int right) = 0;
    // The storyboard shows the pages again, the current one marked.
    virtual void refreshStoryboard() = 0;
};

} // namespace app

// Made by the application controller once it has its windows and kept for the program's life;
// GUI thread only.
class QUBToolbarController : public QObject {
    Q_OBJECT
public:
    // Loads the panel (awakeFromNib); backdrop is the window the toolbar floats above.
    QUBToolbarController(app::ToolbarHost& host, QWidget* backdrop);
    ~QUBToolbarController() override;

    // The one toolbar of the program, or null before the controller made it.
    static QUBToolbarController* sharedToolbarController();
    QWidget* window() const;

    // ---- Loading ----
    void awakeFromNib();
    // The kinds, the load-time enabling and the tool tips of the button table.
    void setButtonStates();
    void setInitStateOfButtons();
    void setAllToolTips();

    // ---- State ----
    // Observes the window updates (windowUpdated after each); the controller's start-up and
    // teardown call these.
    void addObservers();
    void removeObservers();
    void windowUpdated();
    // Every button's enabled state from the controller's validation table (and the switches'
    // states that the table or the view mode give).
    void followValidation();
    void onUpdateEditUndo();
    void onUpdateEditRedo();
    // A newly selected object.
    void setValue(CPaintObj* object);
    void deselect();
    // The album-level enabling of the button table.
    void enableControls(bool enable);
    // The current page view, or null.
    IDesignerView* getView() const;
    // The album file and then every page, in index order.
    void writePageSettings();

    // ---- Dual page ----
    bool viewModeSelected() const { return viewmodeselected; }
    void switchOnToDualPageMode();
    void switchOfDualPageMode();
    // The pair of page indexes shown for the page of index i (-1: no page on that side).
    static std::pair<int, int> dualPagePair(bool firstPageOnRight, int index, int pageCount);

    // ---- Actions (each as a click on its button would run it) ----
    void openNewAlbumDlg();
    void onOpenBtnClk();
    // withSender: the button (or menu) asked; the page document's own save has none. True when
    // the album file and every edited page were written.
    bool onSaveBtnClk(bool withSender = true);
    void onAlbumSaveAsClk();
    void onExportBtnClick();
    void onEmailBtnClick();
    void onPrintBtnClick();
    void onGenerateSlideShow();
    void onPlaySlideShow();
    void onCutBtnClick();
    void onCopyBtnClick();
    void onPasteBtnClick();
    void undoClicked();
    void redoClicked();
    void onZoomInSelected();
    void onZoomOutSelected();
    void onActualSizeSelected();
    void onFitToScreenSelected();
    void onBtnFullScreenClk();
    void onBtnViewModeClk();
    void onShowDlgGalleryClick();
    void onShowDlgThumbClick();
    void onShowDlgTemplateClick();
    void onLockBtnClk();
    void launchXOLViewer();
    void onShowHelp();
    void closeNewAlbum();
    void onPriceLinkBtnClick();
    // The files help and the price link open: "Jorv Designer.pdf" and "Intro.html" in the
    // folder of the programs.
    static QString helpDocument();
    static QString introPage();
    // Runs the action of the selector ("onSaveBtnClk:"); false for one the toolbar lacks.
    bool perform(const QString& selector);

    // ---- The panel's switches the page view drives ----
    void setLockUnlockState(int state);
    void setLockUnlockEnabled(bool enabled);
    void setFullScreenButtonState(bool on);
    // The buttons full-screen mode disables (and enables again).
    void setFullScreenButtonsEnabled(bool enabled);

    // Every button, in the order of the row.
    std::vector<QUBuBitmapButton*> buttons() const;
    // The button of the outlet name ("otlSaveAlbum"), or null.
    QUBuBitmapButton* button(const QString& outlet) const;

    // ---- Fields, in the panel's order ----
    QUBuBitmapButton* otlNewAlbum = nullptr;
    QUBuBitmapButton* otlOpenAlbum = nullptr;
    QUBuBitmapButton* otlSaveAlbum = nullptr;
    QUBuBitmapButton* otlSaveAlbumAs = nullptr;
    QUBuBitmapButton* otlExport = nullptr;
    QUBuBitmapButton* otlEmailPages = nullptr;
    QUBuBitmapButton* otlPrint = nullptr;
    QUBuBitmapButton* otlGenerateSlideShow = nullptr;
    QUBuBitmapButton* otlPlaySlideShow = nullptr;
    QUBuBitmapButton* otlCut = nullptr;
    QUBuBitmapButton* otlCopy = nullptr;
    QUBuBitmapButton* otlPaste = nullptr;
    QUBuBitmapButton* otlUndo = nullptr;
    QUBuBitmapButton* otlRedo = nullptr;
    QUBuBitmapButton* otlZoomIn = nullptr;
    QUBuBitmapButton* otlZoomOut = nullptr;
    QUBuBitmapButton* otlActualSize = nullptr;
    QUBuBitmapButton* otlFitToScreen = nullptr;
    QUBuBitmapButton* otlFullScreen = nullptr;
    QUBuBitmapButton* otlDualPageMode = nullptr;
    QUBuBitmapButton* otlShowHideGallery = nullptr;
    QUBuBitmapButton* otlShowHideStoryBoard = nullptr;
    QUBuBitmapButton* otlShowHideTemplateBox = nullptr;
    QUBuBitmapButton* otlLockUnlock = nullptr;
    QUBuBitmapButton* otlLaunchViewer = nullptr;
    QUBuBitmapButton* otlHelp = nullptr;
    QUBuBitmapButton* otlCloseAlbum = nullptr;
    bool viewmodeselected = false;
    QUBuBitmapButton* otlPriceLink = nullptr;

private:
    struct ButtonEntry;
    static const std::vector<ButtonEntry>& buttonTable();
    void loadWindow(QWidget* backdrop);
    void makeActualSizeOff();
    void makePageWindowKey();
    void setInfoPanelEnabled(bool enabled);

    app::ToolbarHost& m_host;
    std::unique_ptr<QUBNoTiltlebarWindow> m_window;
    QMetaObject::Connection m_updates;
};
