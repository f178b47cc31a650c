// The template panel's commands that add pages to the album: a blank page, the selected template
// as a new last page, and importing the pages of another album.
#include "gallery/QUBTemplateController.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/CAlbumManager.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/QUBDrawView.h"

namespace {

// Three commands grow the album through m_host and refresh the panel's buttons afterwards. The
// host decides which page is current, so the code reads currentAlbIdx before openNewPage to know
// the old page and again afterwards to find the new one. The blank and template commands share
// copyGridLines, which offers the old page's guide lines to the new one. When a page is to be
// saved, its file path comes from the album entry at the new index, and an empty path skips the
// save.
QUBDocument* newPagesActivePage()
{
    return QUBDocument::current();
}

// The page file of the album page at the index; empty without one.
QString albumPageFileOf(int index)
{
    const CAlbumManager* album = QUBDocument::album();
    const CActiveAlbumPage* page = album ? album->getActiveAlbumPage(index) : nullptr;
    return page ? page->pageFilePath() : QString();
}

} // namespace

void QUBTemplateController::copyGridLines(int from, int to)
{
    CAlbumManager* album = QUBDocument::album();
    const CActiveAlbumPage* oldPage = album ? album->getActiveAlbumPage(from) : nullptr;
    CActiveAlbumPage* newPage = album ? album->getActiveAlbumPage(to) : nullptr;
    // The same-page check matters because the loop below reads the count on every pass, so copying
    // a page onto itself could keep extending the list it walks. Both indexes are equal when
    // opening the new page did not move the current index.
    if (!oldPage || !newPage || oldPage == newPage || oldPage->getPageGridLinesCount() <= 0)
        return;
    if (!askYesNo(QStringLiteral("IDS_TITLE_GUIDE_LINES"), QStringLiteral("IDS_GRIDLINE_SETTINGS")))
        return;
    for (int i = 0; i < oldPage->getPageGridLinesCount(); ++i)
        newPage->addActivePageGridLine(oldPage->getGridLineObject(i));
    if (QUBDocument* page = newPagesActivePage(); page && page->drawView())
        page->drawView()->setNeedsDisplay();
}

void QUBTemplateController::onBlankPgClk()
{
    m_host->closeDocWhenVirtualMemoryIsLow();
    if (m_host->dualPageView())
        m_host->switchOfDualPageMode();
    if (!m_host->albumOpen()) {
        if (!askYesNo(QStringLiteral("IDS_TITLE_START_ALBUM"), QStringLiteral("IDS_CREATE_LBM")))
            return;
        m_host->newAlbum();
        // The first page of a new album is written to its page file at once. The branch then
        // returns, so no second page is opened on top of what newAlbum made.
        if (QUBDocument* page = newPagesActivePage()) {
            m_host->showCurrentPage(m_host->currentAlbIdx());
            const QString path = albumPageFileOf(m_host->currentAlbIdx());
            if (!path.isEmpty())
                page->customSave(path);
        }
        updateCommandButtons();
        return;
    }
    if (!m_host->shiftHeld())
        m_host->saveCurrent();
    // Must be read before openNewPage, which can move the current index; copyGridLines needs the
    // page the user came from.
    const int oldIndex = m_host->currentAlbIdx();
    // In the big window Ctrl puts the page right after the open one; else it goes to the end.
    const bool afterOpenPage = isBigForm() && m_host->pageOpen() && m_host->controlHeld();
    // With page 2 open and Ctrl held in the big window this asks for index 3; otherwise -1 asks
    // for the end of the album.
    QUBDocument* page = m_host->openNewPage(QString(), afterOpenPage ? oldIndex + 1 : -1);
    const int newIndex = m_host->currentAlbIdx();
    if (page) {
        copyGridLines(oldIndex, newIndex);
        if (page->getEditMode() == QUBDocument::kNormalMode)
            setFlipButtonEnabled(m_host->pageHasContent());
        const CAlbumManager* album = QUBDocument::album();
        // A page that did not arrive at the end is saved where it went.
        if (album && newIndex != album->getNoOfAlbumPages() - 1) {
            // With five pages the last index is 4: a page inserted at index 3 is saved here, one
            // at index 4 is not.
            const QString path = albumPageFileOf(newIndex);
            page->updateChangeCount(platform::ChangeDone);
            if (!path.isEmpty())
                page->onSaveDocument(path);
        }
    }
    if (IDesignerToolbar* toolbar = PageViewServices::toolbar())
        toolbar->leaveObject();
    // Asks for the current document again instead of testing page, so a page that was already open
    // is still shown when openNewPage returned null.
    if (newPagesActivePage())
        m_host->showCurrentPage(m_host->currentAlbIdx());
    updateCommandButtons();
}

void QUBTemplateController::onAppendPgClk()
{
    if (!listHasSelection() && m_szFileName.isEmpty())
        return;
    // Without an album (or with a template that cannot be read) nothing changes.
    if (!m_host->albumOpen() || (!m_szFileName.isEmpty() && !checkTemplateReadable())) {
        clearTemplateSelection();
        return;
    }
    if (!m_host->shiftHeld())
        m_host->saveCurrent();
    if (!m_szFileName.isEmpty()) {
        // The path is needed again after the page has opened, so a local copy is used that does
        // not depend on the member staying unchanged.
        const QString templatePath = m_szFileName;
        const int oldIndex = m_host->currentAlbIdx();
        // Template mode surrounds only the opening of the page. It is switched off outside the
        // null check below, so a failed open does not leave it on.
        m_host->setTemplateMode(true);
        QUBDocument* page = m_host->openNewPage(templatePath, -1);
        if (page) {
            // Every object that came from the template is locked before the page is saved further
            // down.
            for (const undo::PaintObjPtr& object : page->getObjects())
                object->m_bLock = true;
            copyGridLines(oldIndex, m_host->currentAlbIdx());
        }
        m_host->setTemplateMode(false);
        const QString path = albumPageFileOf(m_host->currentAlbIdx());
        if (page && !path.isEmpty()) {
            // The page is saved first, then its file is linked to the template it came from.
            // StoryPageDeletion later looks the template up by this page path.
            page->onSaveDocument(path);
            if (CAlbumManager* album = QUBDocument::album())
                album->appendOrReplaceTemplate(templatePath, path, 0);
        }
        if (m_host->dualPageView())
            m_host->switchOfDualPageMode();
    }
    if (QUBDocument* active = newPagesActivePage()) {
        active->updateChangeCount(platform::ChangeDone);
        clearTemplateSelection();
        updateCommandButtons();
        setFlipButtonEnabled(true);
    }
}

void QUBTemplateController::onImportPgClk()
{
    if (!m_host->shiftHeld())
        m_host->saveCurrent();
    if (m_host->albumOpen() && m_host->hasImportPagesDialog())
        m_host->runImportPagesDialog();
    // This second save follows the dialog and does not depend on Shift, unlike the one at the
    // start.
    if (m_host->pageOpen()) {
        m_host->saveCurrent();
        if (m_host->dualPageView()) {
            m_host->switchOfDualPageMode();
            m_host->activatePageView(true);
        }
    }
    updateCommandButtons();
}
