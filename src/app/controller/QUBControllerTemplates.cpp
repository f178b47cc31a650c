// The controller's side of the template panel: the host that answers the panel from the
// controller's fields, settings and open page, and the panel made in its frameless tool window
// with its big window, both asking names through the one name dialog.
#include "app/controller/QUBController.h"

#include "app/windows/QUBNoTiltlebarWindow.h"
#include "app/windows/QUBToolbarController.h"
#include "settings/CAppInfo.h"

#include "gallery/QUBBigTemplateController.h"
#include "gallery/QUBSaveTemplateController.h"
#include "gallery/QUBTemplateController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "albumsetup/CConfigAlbumData.h"
#include "pageobjects/CCanvasData.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "pageview/view/QUBDrawView.h"

#include "platform/Places.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QGuiApplication>

namespace {

// The place of a collection: the folder named by "IDS_APP_DIR1" (templates) or "IDS_APP_DIR2"
// (favourites), which the string table maps to the places "Templates" and "Favourites".
platform::Place collectionPlace(int mode)
{
    // Only kFavourites selects the favourites; every other mode value counts as templates.
    const bool templates = mode != QUBTemplateController::kFavourites;
    const QString name = platform::Strings::localized(templates ? QStringLiteral("IDS_APP_DIR1")
                                                                : QStringLiteral("IDS_APP_DIR2"));
    const std::optional<platform::Place> named = platform::Places::named(name);
    // A name that maps to no place, or to a place other than these two, is not used; the mode then
    // decides directly, so a changed string table cannot send a collection to an unrelated folder.
    if (named && (*named == platform::Place::Templates || *named == platform::Place::Favourites))
        return *named;
    return templates ? platform::Place::Templates : platform::Place::Favourites;
}

} // namespace

// Serves the small template panel and the big template window alike, since makeTemplatePanel gives
// both the same instance. It holds nothing but the controller reference: settings, the open page
// and the album are looked up afresh on each call, so a page or album change between two calls is
// seen at once. Queries answer an empty value, null or false when the page, album or settings they
// need are absent, and the matching requests do nothing.
class ControllerTemplateHost : public ITemplateHost {
public:
    explicit ControllerTemplateHost(QUBController& controller)
        : c(controller)
    {
    }

    QStringList collectionFolders(int mode) const override
    {
        // Reading takes a list of folders while writing takes a single path; both go through
        // collectionPlace, so a mode means the same collection in either case.
        return platform::Places::twins(collectionPlace(mode));
    }
    QString writableCollectionFolder(int mode) override
    {
        return platform::Places::path(collectionPlace(mode));
    }

    QVariant getLastSelInfo(const QString& key) const override
    {
        // Without settings the answer is an invalid QVariant, which converts to 0, false or an
        // empty string at the caller.
        return c.m_AppInfo ? c.m_AppInfo->getLastSelInfo(key) : QVariant();
    }
    void setLastSelInfo(const QString& key, int value) override
    {
        if (c.m_AppInfo)
            c.m_AppInfo->setLastSelInfo(key, value);
    }
    QVariant getPrefrenceInfo(const QString& key) const override
    {
        return c.m_AppInfo ? c.m_AppInfo->getPrefrenceInfo(key) : QVariant();
    }
    void setPrefrenceInfo(const QString& key, const QVariant& value) override
    {
        if (c.m_AppInfo)
            c.m_AppInfo->setPrefrenceInfo(key, value);
    }

    bool pageOpen() const override { return c.getActiveDoc() != nullptr; }
    bool pageHasContent() const override
    {
        QUBDocument* page = document();
        if (!page)
            return false;
        const CCanvasData* canvas = page->canvasData();
        const int fill = canvas ? canvas->getFillType() : -1;
        return !page->getObjects().empty() || fill == 1 || fill == 2;
    }
    bool isPanoramic() const override
    {
        const CAlbumManager* album = c.albumManager();
        return album && album->isPanaromic();
    }
    void setIsRightPos(bool right) override
    {
        // The position is kept in the canvas data, so a page that has none is left as it is.
        if (QUBDocument* page = document(); page && page->canvasData())
            page->canvasData()->setIsRightPos(right);
    }
    void activatePageView(bool activate) override
    {
        // The qualifier is needed because the local variable hides the member function of the same
        // name within its own initializer.
        if (QUBDrawView* view = this->view())
            view->onActivateView(activate);
    }
    bool runFillDialog(const QString& title, gallery::background::FillOffer& offer) override
    {
        // The full qualification reaches the free function; the bare name would find this method
        // and call it without end.
        return gallery::background::runFillDialog(title, offer);
    }
    void flipComposition() override
    {
        QUBDocument* page = document();
        if (!page)
            return;
        page->flipTheObjectArrangements(false);
        // If the information panel is open, it is set again from the point (0, 0) after the flip,
        // so that it does not go on showing values from before it.
        const CAlbumManager* album = c.albumManager();
        if (c.oFlagOpen && album && album->oDlgSizePhoto())
            album->oDlgSizePhoto()->setInitialValues(platform::Point{0.0, 0.0});
    }
    bool saveTemplate(const QString& path) override
    {
        QUBDocument* page = document();
        if (!page)
            return false;
        // The page and the controller are both in template mode while the file is written. The
        // result is held in a local so that both flags are switched off again whether or not the
        // save succeeded.
        page->setTemplateFlag(true);
        c.setTemplateMode(true);
        page->updateChangeCount(0);
        const bool saved = page->onSaveDocument(path);
        page->setTemplateFlag(false);
        c.setTemplateMode(false);
        // The page itself still counts as unsaved.
        page->updateChangeCount(0);
        return saved;
    }

    bool albumOpen() const override { return c.albumManager() != nullptr; }
    QString albumFormat() const override
    {
        const CAlbumManager* album = c.albumManager();
        return album ? formatOfAlbumCode(album->getAlbumCode()) : QString();
    }
    QString formatOfAlbumCode(const QString& albumCode) const override
    {
        return CConfigAlbumData::sharedConfigAlbumData().formatOfAlbumCode(albumCode);
    }
    int currentAlbIdx() const override { return c.m_nCurrentAlbIdx; }
    void setCurrentAlbIdx(int index) override { c.m_nCurrentAlbIdx = index; }
    void setTemplateMode(bool on) override { c.setTemplateMode(on); }
    void setMATOpen(bool open) override { c.setMATOpen(open); }
    bool shiftHeld() const override
    {
        // Tests for Shift among the modifiers of the last event Qt handled, so other keys held
        // with it do not matter.
        return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    }
    bool controlHeld() const override
    {
        return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    }
    void saveCurrent() override
    {
        QUBDocument* page = document();
        const CAlbumManager* album = c.albumManager();
        // An unedited page is not written again, and without an album there is no path to write
        // to.
        if (!page || !album || !page->isDocumentEdited())
            return;
        // The path follows the current album index while the document is the active one. Call this
        // before the index is moved, by setCurrentAlbIdx or openNewPage, or the page would be
        // written under another page's path.
        const QString path = album->getPagePath(c.m_nCurrentAlbIdx, c.getPageExt());
        if (!path.isEmpty())
            page->customSave(path);
    }
    QUBDocument* openNewPage(const QString& templatePath, int index) override
    {
        CAlbumManager* album = c.albumManager();
        if (!album)
            return nullptr;
        // An empty template path asks for a blank page; a path means the page starts from that
        // file.
        c.m_blIsNew = templatePath.isEmpty();
        const int pages = album->getNoOfAlbumPages();
        // An index outside the album means "append": with 10 pages, -1 or 12 gives 10, one past
        // the last, while 4 stays 4. The index is set before the dimensions are calculated and the
        // document is opened, so both run with the new position.
        c.m_nCurrentAlbIdx = index >= 0 && index < pages ? index : pages;
        c.m_parts.dialogs->calculatePageDimensions();
        // The new page file holds a spread of a panoramic album and a page of any other: the
        // album's page count takes its pages before its window names them (counter, title), so
        // that the numbering and every declaration of the book agree with its page files.
        const int pageCount = album->noOfPages();
        // A panoramic album counting 20 pages goes to 22 here, any other to 21.
        album->setNoOfPages(pageCount + (album->isPanaromic() ? 2 : 1));
        QUBDocument* page = QUBDocument::fromPage(
            c.m_parts.pageWindows->openDocument(templatePath));
        // If the album's page list is as long as before, no page was added, and the count raised
        // above goes back to its old value, from 22 to 20 in the panoramic example.
        if (album->getNoOfAlbumPages() == pages)
            album->setNoOfPages(pageCount);
        return page;
    }
    void closeDocWhenVirtualMemoryIsLow() override { c.closeDocWhenVirtualMemoryIsLow(); }
    bool dualPageView() const override
    {
        // False without a toolbar, so the caller then works as for single pages.
        return c.toolbarController() && c.toolbarController()->viewModeSelected();
    }
    void switchOfDualPageMode() override
    {
        if (QUBToolbarController* toolbar = c.toolbarController())
            toolbar->switchOfDualPageMode();
    }
    void newAlbum() override { c.newDocument(); }
    void showCurrentPage(int index) override
    {
        c.refreshStoryBoard();
        // The mark is set after the refresh, so it lands on the list as refreshed.
        c.m_parts.storyboard->markPageThumbnail(index);
        if (QWidget* window = c.currentPageWindow())
            window->activateWindow();
    }
    void refreshRedIndicatorsCtrl() override { c.refreshRedIndicatorsCtrl(); }
    bool hasImportPagesDialog() const override { return c.m_parts.dialogs->hasImportPagesDialog(); }
    void runImportPagesDialog() override { c.m_parts.dialogs->runImportPagesDialog(); }

    QString copyFileName() const override { return c.strCopyFileName; }
    void setCopyFileName(const QString& path) override { c.setCopyFileName(path); }
    void setPasteFileName(const QString& path) override { c.setPasteFileName(path); }
    bool isPanelVisible() const override { return c.m_panels.m_bIsTemplateVisible; }
    void setWindowInUse(bool big) override
    {
        // The two flags are kept opposite, because the arrangement tests the small panel first and
        // would place only that one if both were set. Only the flags change here; the windows move
        // when reArrangeWindows runs.
        c.m_panels.m_bIsBigTemplateVisible = big;
        c.m_panels.m_bIsTemplateVisible = !big;
    }
    void setTemplateGalleryMode(int mode) override { c.m_panels.m_iTmpGallery = mode; }
    void reArrangeWindows() override { c.reArrangeWindows(); }

private:
    QUBDocument* document() const { return QUBDocument::fromPage(c.getActiveDoc()); }
    QUBDrawView* view() const
    {
        QUBDocument* page = document();
        return pageview::viewOf(page);
    }

    QUBController& c;
};

void QUBController::makeTemplatePanel(QWidget* backdrop)
{
    // One host and one name dialog are shared by both windows, while each window gets its own
    // SaveTemplateNameDialog around the shared dialog.
    auto host = std::make_shared<ControllerTemplateHost>(*this);
    auto nameDialog = std::make_shared<QUBSaveTemplateController>();
    auto panel = std::make_shared<QUBTemplateController>(
        host, std::make_unique<QUBNoTiltlebarWindow>(backdrop),
        std::make_unique<SaveTemplateNameDialog>(nameDialog));
    // The big window takes a reference to the small panel, so the panel has to exist first.
    auto big = std::make_unique<QUBBigTemplateController>(
        host, std::make_unique<QUBNoTiltlebarWindow>(backdrop),
        std::make_unique<SaveTemplateNameDialog>(nameDialog), *panel);
    m_windows.bigTemplate = big->window();
    // Ownership of the big window passes to the panel in the next line, which leaves the local
    // pointer empty; this reference keeps it reachable for its own initialization.
    QUBBigTemplateController& bigWindow = *big;
    panel->setBigTemplate(std::move(big));
    // The panel is initialized only once it has its big window, and the big window after the
    // panel.
    panel->initializeDialog();
    bigWindow.initializeDialog();
    m_windows.templates = panel->window();
    // The typed pointer is copied before the part takes over the local one, which is empty
    // afterwards.
    m_templateController = panel;
    m_parts.templates = std::move(panel);
}

QUBTemplateController* QUBController::templateController() const
{
    // May answer null, and callers such as the storyboard host's setPositionBtnState test for it.
    return whileInstalled(m_templateController, m_parts.templates);
}
