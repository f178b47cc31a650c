// The controller's side of the storyboard: the host that answers the panel from the controller's
// fields, the open album, the page windows and the other panels, and the panel made in its
// frameless tool window.
#include "app/controller/QUBController.h"

#include "app/windows/QUBNoTiltlebarWindow.h"
#include "app/windows/QUBToolbarController.h"

#include "gallery/QUBGalleryController.h"
#include "gallery/QUBStoryBoardController.h"
#include "gallery/QUBTemplateController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageobjects/CCanvasData.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "pageview/view/QUBDrawView.h"

#include <QGuiApplication>
#include <QLineEdit>

// Answers the storyboard panel by forwarding each request to the controller it was built with, and
// keeps no state of its own. Pages arrive as IPageDocument pointers; the private helpers turn them
// into a QUBDocument and its draw view, and requests that need a view do nothing when there is
// none. Parts reached through m_parts are used without a null test, so they must be installed
// before the panel calls in. makeStoryBoard builds the host with its panel and installs the panel
// in the controller.
class ControllerStoryBoardHost : public IStoryBoardHost {
public:
    explicit ControllerStoryBoardHost(QUBController& controller)
        : c(controller)
    {
    }

    CAlbumManager* album() const override { return c.m_ptrAlbumData.get(); }
    int currentAlbIdx() const override { return c.m_nCurrentAlbIdx; }
    void setCurrentAlbIdx(int index) override { c.m_nCurrentAlbIdx = index; }
    QString pageExtension() const override { return c.getPageExt(); }
    Qt::KeyboardModifiers keyboardModifiers() const override
    {
        // Asks the window system for the keys held right now; keyboardModifiers() would give the
        // state as of the last event Qt received.
        return QGuiApplication::queryKeyboardModifiers();
    }

    IPageDocument* currentDocument() const override { return c.getActiveDoc(); }
    void saveCurrentPage() override
    {
        if (QUBDocument* page = document(c.getActiveDoc()))
            page->onFileSave();
    }
    void openPageFile(int index, const QString& path) override
    {
        (void)path; // the controller opens the album's page file of the index
        c.openPage(index);
    }
    void bringPageForward(IPageDocument& page) override
    {
        QUBDrawView* v = view(&page);
        if (!v)
            return;
        // The old selection is dropped and the rulers are brought up to date before the page is
        // shown.
        v->selection().clear();
        v->updateRulers();
        v->setNeedsDisplay();
        pageview::showPage(document(&page));
        v->paintState.m_bSelPhotoA = true;
    }
    void focusCurrentPage() override
    {
        if (QUBDrawView* v = view(c.getActiveDoc())) {
            v->updateRulers();
            v->makeWindowKey();
        }
    }
    void activateCurrentPage() override
    {
        if (QUBDrawView* v = view(c.getActiveDoc()))
            v->onActivateView(true);
    }
    void redrawTopOfPage(IPageDocument& page, double height) override
    {
        if (QUBDrawView* v = view(&page)) {
            // The view's y axis runs upwards, so the top strip starts at the upper edge less its
            // height: with bounds of y 0 and height 800, a strip of 50 starts at y 750.
            const platform::Rect b = v->bounds();
            v->setNeedsDisplayInRect(
                platform::Rect(b.x(), b.y() + b.height() - height, b.width(), height));
        }
    }
    bool pageHasContent(IPageDocument& page) const override
    {
        QUBDocument* d = document(&page);
        if (!d)
            return false;
        const CCanvasData* canvas = d->canvasData();
        // A page without canvas data gets -1, which matches neither fill that counts as content.
        // An empty page with fill type 2 therefore has content, and one with -1 has none.
        const int fill = canvas ? canvas->getFillType() : -1;
        return !d->getObjects().empty() || fill == 1 || fill == 2;
    }
    bool isTemplatePage(IPageDocument& page) const override
    {
        const QUBDocument* d = document(&page);
        return d && d->templateFlag();
    }
    void setPhotoFromThumb(bool fromThumb) override { c.setPhotoFromThumb(fromThumb); }
    void dropFilesOfObject(CPaintObj& object) override
    {
        c.updateFilListFromUndoManager(&object, true);
    }

    void refreshStoryBoard() override { c.refreshStoryBoard(); }
    void refreshRedIndicatorsCtrlForTemplate() override { c.refreshRedIndicatorsCtrlForTemplate(); }
    void leaveObject() override { c.m_parts.toolbar->leaveObject(); }
    bool dualPageModeChosen() const override
    {
        return c.m_toolbar && c.m_toolbar->viewModeSelected();
    }
    void switchOnToDualPageMode() override
    {
        if (c.m_toolbar)
            c.m_toolbar->switchOnToDualPageMode();
    }
    void switchOfDualPageMode() override
    {
        if (c.m_toolbar)
            c.m_toolbar->switchOfDualPageMode();
    }
    void displayPageNo(int pageNo, IPageDocument* page, const QString& toolTip) override
    {
        // The number goes through the installed gallery part, but the tool tip needs the concrete
        // controller's button and is skipped when galleryController() answers null.
        c.m_parts.gallery->displayPageNo(pageNo, page);
        if (QUBGalleryController* gallery = c.galleryController())
            gallery->btmParentButtonEditDisp()->setToolTip(toolTip);
    }
    void gotoPage(int index) override
    {
        // With a gallery controller the move goes through it; without one the controller opens the
        // page directly.
        if (QUBGalleryController* gallery = c.galleryController())
            gallery->gotoPage(index);
        else
            c.openPage(index);
    }
    void setPageButtonsEnabled(bool enabled) override
    {
        c.m_parts.gallery->setButtonEnabled(QStringLiteral("btmParentButtonLeft"), enabled);
        c.m_parts.gallery->setButtonEnabled(QStringLiteral("btmParentButtonRight"), enabled);
    }
    void setFlipButtonEnabled(bool enabled) override
    {
        c.m_parts.templates->setFlipButtonEnabled(enabled);
    }
    void choosePositionBoth() override { c.m_parts.templates->onPagePositionClk(0); }
    void setPositionBtnState(bool spread) override
    {
        if (QUBTemplateController* templates = c.templateController())
            templates->setPositionBtnState(spread);
    }
    void resetQualityIndicator() override { c.m_parts.templates->showQualityIndicator(0); }
    void setRulersFromCentre(bool fromCentre) override
    {
        if (c.m_AppInfo)
            c.m_AppInfo->m_LastRuler.bl0FromCenter = fromCentre ? 1 : 0;
    }

private:
    static QUBDocument* document(IPageDocument* page) { return QUBDocument::fromPage(page); }
    static QUBDrawView* view(IPageDocument* page)
    {
        QUBDocument* d = document(page);
        return pageview::viewOf(d);
    }

    // Borrowed, not owned: the controller must outlive the panel that holds this host.
    QUBController& c;
};

void QUBController::makeStoryBoard(QWidget* backdrop)
{
    auto storyboard = std::make_shared<QUBStoryBoardController>(
        std::make_shared<ControllerStoryBoardHost>(*this),
        std::make_unique<QUBNoTiltlebarWindow>(backdrop));
    // The window and the typed pointer are taken from the local pointer first, because the move in
    // the last line leaves it empty.
    m_windows.storyboard = storyboard->window();
    m_storyBoardController = storyboard;
    m_parts.storyboard = std::move(storyboard);
}

QUBStoryBoardController* QUBController::storyBoardController() const
{
    // The typed pointer is kept beside the part because m_parts is used through the panel's
    // interface; both are passed on so that the answer depends on what is installed now.
    return whileInstalled(m_storyBoardController, m_parts.storyboard);
}

IThumbListCtrl* QUBController::albumPagesList()
{
    // Needs an installed storyboard part, so makeStoryBoard or another installer must have run
    // before.
    return m_parts.storyboard->albumPagesList();
}
