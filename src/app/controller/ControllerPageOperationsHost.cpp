/*
 * Serves the page operations of the open album from the controller, the gallery, the storyboard
 * and the page dialogs. Most calls pass straight through. Where a panel may be absent the call
 * either falls back to the controller, as when opening a page, or does nothing. Making a page from
 * a file is the one longer sequence, and it undoes its own album entry when it fails.
 */
#include "app/controller/ControllerPageOperationsHost.h"

#include "app/controller/QUBController.h"

#include "albumsetup/OpenAlbumPageOperations.h"
#include "gallery/QUBGalleryController.h"
#include "gallery/QUBStoryBoardController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "pageview/view/QUBDrawView.h"

namespace {

QUBStoryBoardController* storyboardOf(QUBController& controller)
{
    return controller.storyBoardController();
}

} // namespace

CAlbumManager* ControllerPageOperationsHost::album() const
{
    return c.album();
}

QString ControllerPageOperationsHost::getPageExt() const
{
    return c.getPageExt();
}

int ControllerPageOperationsHost::currentAlbIdx() const
{
    return c.currentAlbIdx();
}

void ControllerPageOperationsHost::setCurrentAlbIdx(int index)
{
    c.setCurrentAlbIdx(index);
}

bool ControllerPageOperationsHost::importPages() const
{
    return c.importPages();
}

void ControllerPageOperationsHost::setImportPages(bool on)
{
    c.setImportPages(on);
}

void ControllerPageOperationsHost::setTemplateMode(bool on)
{
    c.setTemplateMode(on);
}

bool ControllerPageOperationsHost::importAlbum() const
{
    return c.importAlbum();
}

IPageDocument* ControllerPageOperationsHost::currentDocument() const
{
    return c.getActiveDoc();
}

// Goes through the gallery when there is one; without it the controller opens the page directly,
// so the request is carried out either way.
void ControllerPageOperationsHost::gotoPage(int index)
{
    if (QUBGalleryController* gallery = c.galleryController())
        gallery->gotoPage(index);
    else
        c.openPage(index);
}

// Returns null when no album is open, when the file cannot be read, or when the album does not
// list the document after the read. On success the caller owns the document.
std::unique_ptr<QUBDocument> ControllerPageOperationsHost::makePageFromFile(const QString& path)
{
    CAlbumManager* open = c.album();
    if (!open)
        return nullptr;
    // Made without a window, as the new album's pages are.
    c.setIsNew(true);
    c.parts().dialogs->calculatePageDimensions();
    auto document = std::make_unique<QUBDocument>();
    const bool read = document->onOpenDocument(path);
    // Cleared straight after the read and before either return, so a failed read does not leave
    // the controller in its new-page state.
    c.setIsNew(false);
    if (!read || open->getIndex(document.get()) < 0) {
        // A failed read may already have entered the document in the album; the entry is taken out
        // before the document is closed and destroyed, so the album keeps none for a page that is
        // gone.
        if (const int at = open->getIndex(document.get()); at >= 0)
            open->removeDocument(at);
        document->onCloseDocument();
        return nullptr;
    }
    return document;
}

void ControllerPageOperationsHost::redrawTopOfPage(IPageDocument& document, double height)
{
    auto* page = QUBDocument::fromPage(&document);
    auto* view = pageview::viewOf(page);
    if (!view)
        return;
    // The strip is measured down from the high end of y: with bounds at y 0 and height 800, a
    // height of 50 marks y 750 to 800 for redrawing, over the full width.
    const platform::Rect b = view->bounds();
    view->setNeedsDisplayInRect(
        platform::Rect(b.x(), b.y() + b.height() - height, b.width(), height));
}

void ControllerPageOperationsHost::deletePageFromStoryboard(int index)
{
    if (QUBStoryBoardController* storyboard = storyboardOf(c))
        storyboard->deleteAlbumPage(index);
}

void ControllerPageOperationsHost::displayPageIndex(int pageNo)
{
    if (QUBStoryBoardController* storyboard = storyboardOf(c))
        storyboard->displayPageIndex(pageNo);
}

void ControllerPageOperationsHost::insertStoryboardPage(const QString& pageFile, int index)
{
    if (IThumbListCtrl* pages = c.albumPagesList())
        pages->addFromDir(pageFile, index, true, false, 0);
}

void ControllerPageOperationsHost::openPageThroughStoryboard(int index)
{
    if (QUBStoryBoardController* storyboard = storyboardOf(c))
        storyboard->postOpenPage(index);
    else
        c.openPage(index);
}

void ControllerPageOperationsHost::refreshStoryBoard()
{
    c.refreshStoryBoard();
}

void ControllerPageOperationsHost::refreshRedIndicatorsCtrl()
{
    c.refreshRedIndicatorsCtrl();
}

void ControllerPageOperationsHost::refreshRedIndicatorsCtrlForTemplate()
{
    c.refreshRedIndicatorsCtrlForTemplate();
}
