/*
 * Answers both the toolbar and the information panel from one controller, without keeping state of
 * its own. Commands are forwarded to the controller's own actions, and queries read its current
 * album, page, windows and settings. Where an answer depends on an open album, the lack of one
 * gives false, null or no change.
 */
#include "app/controller/ControllerPanelHost.h"

#include "app/controller/CAlbumSaveAs.h"
#include "app/controller/QUBController.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "pageobjects/GridLine.h"

IPageDocument* ControllerPanelHost::activeDocument() const
{
    return m_controller.getActiveDoc();
}

IDesignerView* ControllerPanelHost::currentView() const
{
    return m_controller.currentView();
}

QWidget* ControllerPanelHost::currentPageWindow() const
{
    return m_controller.currentPageWindow();
}

// ---- app::ToolbarHost ----

CAlbumManager* ControllerPanelHost::album() const
{
    return m_controller.album();
}

// False when no album is open, so a true answer also tells the caller that there is an album.
bool ControllerPanelHost::albumNeverSaved() const
{
    const CAlbumManager* album = m_controller.album();
    return album && CAlbumSaveAs::isNeverSaved(*album);
}

// Looks the view up among the page windows for the given document, which need not be the active
// one, unlike currentView.
IDesignerView* ControllerPanelHost::viewOf(IPageDocument* document) const
{
    return m_controller.parts().pageWindows->viewOf(document);
}

const DesignerWindows& ControllerPanelHost::windows() const
{
    return m_controller.windows();
}

platform::Rect ControllerPanelHost::visibleFrame() const
{
    return m_controller.visibleFrame();
}

bool ControllerPanelHost::fullScreenMode() const
{
    return m_controller.fullScreenMode();
}

bool ControllerPanelHost::infoPanelOpen() const
{
    return m_controller.flagOpen();
}

int ControllerPanelHost::currentPageIndex() const
{
    return m_controller.currentAlbIdx();
}

app::ExportState& ControllerPanelHost::exportState()
{
    return m_controller.exportState();
}

app::MenuState ControllerPanelHost::validateMenuItem(const QString& action) const
{
    return m_controller.validateMenuItem(action);
}

void ControllerPanelHost::performMenuAction(const QString& action)
{
    m_controller.performMenuAction(action);
}

void ControllerPanelHost::newAlbum()
{
    m_controller.newDocument();
}

void ControllerPanelHost::openAlbum()
{
    m_controller.onOpenAlbumClick();
}

QString ControllerPanelHost::runNewAlbumSavePanel()
{
    return m_controller.runNewAlbumSavePanel();
}

void ControllerPanelHost::saveNewAlbumAs(const QString& chosen)
{
    m_controller.saveNewAlbumAs(chosen);
}

void ControllerPanelHost::albumSaveAs()
{
    m_controller.onAlbumSaveAs();
}

void ControllerPanelHost::closeAlbum()
{
    m_controller.closeAlbum();
}

void ControllerPanelHost::playSlideShow()
{
    m_controller.onSSPlay();
}

void ControllerPanelHost::zoomIn()
{
    m_controller.onZoomIn();
}

void ControllerPanelHost::zoomOut()
{
    m_controller.onZoomOut();
}

void ControllerPanelHost::zoomFitToScreen()
{
    m_controller.onZoomFitToScreen();
}

// The zoom-in flag is cleared before the full-screen switch, so the switch runs with it off
// whichever way it goes.
void ControllerPanelHost::toggleFullScreen()
{
    m_controller.setZoomInFlag(false);
    m_controller.onViewFullScreen();
}

void ControllerPanelHost::showGallery()
{
    m_controller.onViewShowGallery();
}

void ControllerPanelHost::showStoryboard()
{
    m_controller.onViewShowStoryBoard();
}

void ControllerPanelHost::showTemplates()
{
    m_controller.onViewShowTemplates();
}

void ControllerPanelHost::launchViewer()
{
    m_controller.launchXOLViewer();
}

void ControllerPanelHost::arrangeWindowsAsDualPage(int left, int right)
{
    m_controller.arrangeWindowsAsDualPage(left, right);
}

// Refreshes the storyboard first and then marks the active document's thumbnail, found by its
// index in the album. Without an album only the refresh happens.
void ControllerPanelHost::refreshStoryboard()
{
    m_controller.refreshStoryBoard();
    if (CAlbumManager* album = m_controller.album())
        m_controller.parts().storyboard->markPageThumbnail(
            album->getIndex(m_controller.getActiveDoc()));
}

// ---- app::InfoPanelHost ----

QWidget* ControllerPanelHost::backdropWindow() const
{
    return m_controller.backdropWindow();
}

// The controller itself serves as the QObject owner, so anything tied to it follows the
// controller's lifetime and not that of this host.
QObject* ControllerPanelHost::owner()
{
    return &m_controller;
}

QWidget* ControllerPanelHost::storyboardWindow() const
{
    return m_controller.windows().storyboard;
}

unsigned ControllerPanelHost::rulerMode() const
{
    return m_controller.settings().m_LastRuler.nMode;
}

// The setting is kept as a number; any nonzero value counts as measuring from the centre.
bool ControllerPanelHost::rulerFromCentre() const
{
    return m_controller.settings().m_LastRuler.bl0FromCenter != 0;
}

// Goes from the album to its page at the current index and then to that page's active grid line. A
// missing album or page gives an empty pointer, so callers must test the result.
std::shared_ptr<GridLine> ControllerPanelHost::currentGuide() const
{
    CAlbumManager* album = m_controller.album();
    CActiveAlbumPage* page = album ? album->getActiveAlbumPage(m_controller.currentAlbIdx())
                                   : nullptr;
    return page ? page->getCurrentActiveGridLine() : nullptr;
}

// Turns the document into its index in the open album, which is what the controller keeps as the
// current page. With no album open the index stays as it was.
void ControllerPanelHost::setCurrentPage(IPageDocument* document)
{
    if (CAlbumManager* album = m_controller.album())
        m_controller.setCurrentAlbIdx(album->getIndex(document));
}

// Clears the flag that infoPanelOpen reads, so the toolbar's next query sees the panel as closed.
void ControllerPanelHost::panelClosed()
{
    m_controller.setFlagOpen(false);
}
