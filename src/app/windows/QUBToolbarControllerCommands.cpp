// The toolbar's commands: album, output and edit buttons, save (out of the temporary folder),
// lock, zoom, full screen, the view mode, the panel switches and the extras.
#include "app/windows/QUBToolbarController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "app/DesignerModes.h"
#include "app/DesignerParts.h"
#include "app/DesignerWindows.h"
#include "app/ExportHost.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "UndoManager/UndoActionIds.h"
#include "effects/PageServices.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/GridLine.h"
#include "pageview/document/SaveFailures.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/ProgramLauncher.h"
#include "platform/WindowFrame.h"

#include <QFileInfo>

#include <unordered_map>

// Only touches the button when it is on. Called before any zoom or view-mode change that leaves
// actual size; onActualSizeSelected must not call it, because it reads this same state to choose
// its zoom.
void QUBToolbarController::makeActualSizeOff()
{
    if (otlActualSize->state() != 0)
        otlActualSize->setState(0);
}

// Brings the page window back to the front with the keyboard focus after a command, since the
// click went to the toolbar's own window.
void QUBToolbarController::makePageWindowKey()
{
    platform::WindowFrame::makeKeyAndOrderFront(m_host.currentPageWindow());
}

// ---- Album ----

void QUBToolbarController::openNewAlbumDlg()
{
    m_host.newAlbum();
}

void QUBToolbarController::onOpenBtnClk()
{
    m_host.openAlbum();
}

// Writes the album file first, then each page, and goes on after a failure so that one bad file
// does not keep the others from being written. Without a current view or an album it returns false
// before anything is written.
bool QUBToolbarController::onSaveBtnClk(bool withSender)
{
    if (!getView())
        return false;
    CAlbumManager* album = m_host.album();
    if (!album)
        return false;
    // The withSender test comes first, so a save asked for by the page document never opens the
    // panel, even for an album still in the folder of new albums.
    if (withSender && m_host.albumNeverSaved()) {
        const QString chosen = m_host.runNewAlbumSavePanel();
        // Cancel (a null answer) saves the album where it lies; an answer without a file name
        // saves nothing.
        if (!chosen.isNull()) {
            // A null QString is empty as well, so isNull has to be tested before isEmpty; the
            // other way round, Cancel would end the save here.
            if (chosen.isEmpty())
                return false;
            m_host.saveNewAlbumAs(chosen);
        }
    }
    // Every file that could not be written keeps its previous contents; one alert names them
    // all.
    SaveFailures failures;
    bool saved = album->saveProject();
    if (!saved)
        failures.add(album->get_LBM_FilePath());
    // saveAlbumPage stands left of the && so that it runs even when saved is already false. With
    // the album file failed and two pages that write well, both pages are still written and the
    // result stays false. A null page is skipped and does not count as a failure.
    for (int i = 0; i < album->getNoOfAlbumPages(); ++i)
        if (CActiveAlbumPage* page = album->getActiveAlbumPage(i))
            saved = page->saveAlbumPage() && saved;
    failures.tell();
    // The page window is left where it is while m_Exporthwnd is set, so a save made during an
    // export does not raise it.
    if (!m_host.exportState().m_Exporthwnd)
        makePageWindowKey();
    return saved;
}

void QUBToolbarController::onAlbumSaveAsClk()
{
    IDesignerView* view = getView();
    if (!view)
        return;
    m_host.albumSaveAs();
    // The top band of the view shows the album's name.
    view->performAction(QStringLiteral("setNeedsDisplay:"));
}

void QUBToolbarController::closeNewAlbum()
{
    m_host.closeAlbum();
}

// ---- Output ----

void QUBToolbarController::onExportBtnClick()
{
    IDesignerView* view = getView();
    if (!m_host.activeDocument() || !view)
        return;
    // An album still in the folder of new albums is offered a save first. albumSaveAs reports no
    // result, so the export below follows whatever was answered.
    if (m_host.albumNeverSaved())
        m_host.albumSaveAs();
    view->performAction(QStringLiteral("onExportImage:"));
    makePageWindowKey();
}

void QUBToolbarController::onEmailBtnClick()
{
    IDesignerView* view = getView();
    if (!m_host.activeDocument() || !view)
        return;
    // oFlagEmailPage is true only while the view runs onEmailImage:, and code reached from that
    // call can read it through the shared ExportState. Keep the reset right after the call: a
    // return in between would leave the flag set for a later export.
    m_host.exportState().oFlagEmailPage = true;
    view->performAction(QStringLiteral("onEmailImage:"));
    m_host.exportState().oFlagEmailPage = false;
    makePageWindowKey();
}

void QUBToolbarController::onPrintBtnClick()
{
    if (IDesignerView* view = getView())
        view->performAction(QStringLiteral("printPage:"));
}

void QUBToolbarController::onGenerateSlideShow()
{
    if (IDesignerView* view = getView(); view && m_host.activeDocument())
        view->performAction(QStringLiteral("onPrepareSlides:"));
}

void QUBToolbarController::onPlaySlideShow()
{
    m_host.playSlideShow();
}

// ---- Edit ----

void QUBToolbarController::onCutBtnClick()
{
    if (IDesignerView* view = getView())
        view->performAction(QStringLiteral("onEditCut:"));
}

void QUBToolbarController::onCopyBtnClick()
{
    otlPaste->setEnabled(true);
    if (IDesignerView* view = getView())
        view->performAction(QStringLiteral("onEditCopy:"));
}

void QUBToolbarController::onPasteBtnClick()
{
    if (IDesignerView* view = getView())
        view->performAction(QStringLiteral("onEditPaste:"));
}

// Undo and redo go through the controller's menu action, while cut, copy and paste are sent
// straight to the page view.
void QUBToolbarController::undoClicked()
{
    m_host.performMenuAction(QStringLiteral("undoClicked:"));
}

void QUBToolbarController::redoClicked()
{
    m_host.performMenuAction(QStringLiteral("redoClicked:"));
}

// Locks or unlocks the page's active guide and the selected objects together, taking the wanted
// state from the button. Works only in the normal edit mode, and does nothing when there is
// neither an active guide nor a selection.
void QUBToolbarController::onLockBtnClk()
{
    IPageDocument* document = m_host.activeDocument();
    if (!document || app::editModeOf(document) != app::EditMode::Normal)
        return;
    // The button's state is the target, not a toggle of each object: a mixed selection ends up all
    // locked or all unlocked.
    const bool locked = otlLockUnlock->state() != 0;
    IDesignerView* view = getView();
    const std::vector<CPaintObj*> selection = view ? view->selection() : std::vector<CPaintObj*>{};
    CAlbumManager* album = m_host.album();
    CActiveAlbumPage* page = album ? album->getActiveAlbumPage(m_host.currentPageIndex()) : nullptr;
    if (const std::shared_ptr<GridLine> guide = page ? page->getCurrentActiveGridLine() : nullptr)
        guide->setGridLineLock(locked ? 1 : 0);
    else if (selection.empty())
        return;
    IPageView* pageView = document->drawView();
    // The whole click is one undo step (of no action when only a guide was locked).
    if (pageView)
        pageView->pushLastActionNumbers(int(selection.size()));
    for (CPaintObj* object : selection) {
        // Called while m_bLock still holds the old value; doLastAction follows once the new one is
        // set. Keep the assignment between the two calls.
        if (pageView)
            pageView->setLastEditAction(int(undo::actionids::kEdit), *object);
        object->m_bLock = locked;
        if (pageView)
            pageView->doLastAction();
    }
    // The information panel is disabled for a lock and enabled for an unlock, also when only a
    // guide was changed.
    setInfoPanelEnabled(!locked);
    makePageWindowKey();
}

// ---- View ----

void QUBToolbarController::onZoomInSelected()
{
    makeActualSizeOff();
    m_host.zoomIn();
    makePageWindowKey();
}

void QUBToolbarController::onZoomOutSelected()
{
    makeActualSizeOff();
    m_host.zoomOut();
    makePageWindowKey();
}

void QUBToolbarController::onFitToScreenSelected()
{
    makeActualSizeOff();
    m_host.zoomFitToScreen();
}

void QUBToolbarController::onActualSizeSelected()
{
    IDesignerView* view = getView();
    if (!m_host.activeDocument() || !view)
        return;
    // Reads the state the button has now: on asks for actual size, off goes back to fitting the
    // page to the screen.
    if (otlActualSize->state() != 0)
        view->performAction(QStringLiteral("onZoomActual:"));
    else
        view->performAction(QStringLiteral("onZoomFitToScreen:"));
    makePageWindowKey();
}

// Switches full screen first, so the tests below see the new mode. Entering it with the
// information panel open closes the panel; leaving it with the panel closed shows it again. In the
// other two cases the panel is left alone.
void QUBToolbarController::onBtnFullScreenClk()
{
    m_host.toggleFullScreen();
    CAlbumManager* album = m_host.album();
    IInfoPanelController* panel = album ? album->oDlgSizePhoto() : nullptr;
    if (m_host.fullScreenMode() && m_host.infoPanelOpen()) {
        if (panel)
            panel->onCancel();
    } else if (!m_host.fullScreenMode() && !m_host.infoPanelOpen() && panel && album) {
        album->onCreateShowInfoDlg();
    }
}

// Switches between single and dual page, except in crop and lasso mode or without a document. The
// actual-size button is turned off even when the switch is refused.
void QUBToolbarController::onBtnViewModeClk()
{
    makeActualSizeOff();
    IPageDocument* document = m_host.activeDocument();
    const app::EditMode mode = app::editModeOf(document);
    if (!document || mode == app::EditMode::Crop || mode == app::EditMode::Lasso)
        return;
    if (viewmodeselected)
        switchOfDualPageMode();
    else
        switchOnToDualPageMode();
    // Comes after the switch so that the storyboard is refreshed for the new view mode.
    m_host.refreshStoryboard();
}

void QUBToolbarController::onShowDlgGalleryClick()
{
    m_host.showGallery();
}

void QUBToolbarController::onShowDlgThumbClick()
{
    m_host.showStoryboard();
}

void QUBToolbarController::onShowDlgTemplateClick()
{
    m_host.showTemplates();
}

// ---- Extras ----

void QUBToolbarController::launchXOLViewer()
{
    m_host.launchViewer();
}

QString QUBToolbarController::helpDocument()
{
    return platform::Places::path(platform::Place::DesignerHelp);
}

QString QUBToolbarController::introPage()
{
    return platform::Places::path(platform::Place::IntroPage);
}

void QUBToolbarController::onShowHelp()
{
    platform::ProgramLauncher::openWithDesktop(helpDocument());
}

void QUBToolbarController::onPriceLinkBtnClick()
{
    platform::ProgramLauncher::openWithDesktop(introPage());
}

// Looks the selector up by its exact text, trailing colon included: "onZoomInSelected:" runs the
// zoom, "onZoomInSelected" returns false. True means that an action was found and called, not that
// it had an effect, as many return early without a view or document.
bool QUBToolbarController::perform(const QString& selector)
{
    using T = QUBToolbarController;
    // Built once, on the first call. Every entry must be a member without parameters that returns
    // void.
    static const std::unordered_map<QString, void (T::*)()> actions{
        {QStringLiteral("openNewAlbumDlg:"), &T::openNewAlbumDlg},
        {QStringLiteral("onOpenBtnClk:"), &T::onOpenBtnClk},
        {QStringLiteral("onAlbumSaveAsClk:"), &T::onAlbumSaveAsClk},
        {QStringLiteral("onExportBtnClick:"), &T::onExportBtnClick},
        {QStringLiteral("onEmailBtnClick:"), &T::onEmailBtnClick},
        {QStringLiteral("onPrintBtnClick:"), &T::onPrintBtnClick},
        {QStringLiteral("onGenerateSlideShow:"), &T::onGenerateSlideShow},
        {QStringLiteral("onPlaySlideShow:"), &T::onPlaySlideShow},
        {QStringLiteral("onCutBtnClick:"), &T::onCutBtnClick},
        {QStringLiteral("onCopyBtnClick:"), &T::onCopyBtnClick},
        {QStringLiteral("onPasteBtnClick:"), &T::onPasteBtnClick},
        {QStringLiteral("onZoomInSelected:"), &T::onZoomInSelected},
        {QStringLiteral("onZoomOutSelected:"), &T::onZoomOutSelected},
        {QStringLiteral("onActualSizeSelected:"), &T::onActualSizeSelected},
        {QStringLiteral("onFitToScreenSelected:"), &T::onFitToScreenSelected},
        {QStringLiteral("onBtnFullScreenClk:"), &T::onBtnFullScreenClk},
        {QStringLiteral("onBtnViewModeClk:"), &T::onBtnViewModeClk},
        {QStringLiteral("onShowDlgGalleryClick:"), &T::onShowDlgGalleryClick},
        {QStringLiteral("onShowDlgThumbClick:"), &T::onShowDlgThumbClick},
        {QStringLiteral("onShowDlgTemplateClick:"), &T::onShowDlgTemplateClick},
        {QStringLiteral("onLockBtnClk:"), &T::onLockBtnClk},
        {QStringLiteral("onShowHelp:"), &T::onShowHelp},
        {QStringLiteral("closeNewAlbum:"), &T::closeNewAlbum},
        {QStringLiteral("onPriceLinkBtnClick:"), &T::onPriceLinkBtnClick},
    };
    // Handled apart from the table because onSaveBtnClk takes a bool and returns one. Its result
    // is dropped here, so a failed save still answers true.
    if (selector == QLatin1String("onSaveBtnClk:")) {
        onSaveBtnClk(true);
        return true;
    }
    const auto action = actions.find(selector);
    if (action == actions.end())
        return false;
    (this->*action->second)();
    return true;
}
