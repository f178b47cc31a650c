// QUBGalleryController: crop mode, previous and next page, showing a page, the dual-page pairs,
// the page number, the effects-window toggle and the hand-over of photos to the sibling programs.
#include "gallery/QUBGalleryController.h"

#include "gallery/PageNavigation.h"

#include "QUBArchiving/CAlbumManager.h"
#include "effects/AppServices.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "pageview/view/QUBDrawView.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include "platform/Alert.h"

#include <QLineEdit>

namespace {

// Crop mode and page changes for the gallery's buttons. btnCropClk is a toggle on m_blShow, which
// is true outside crop mode: enterCropMode clears it and locks the panels, and restoreAfterCrop
// sets it again and unlocks them. Page steps go from navigateLeftClk or navigateRightClk to
// stepPage, which shows a single page through gotoPage or, in view mode, a pair through
// displayDualPages. Both crop steps read the last entry of the view's selection, so the selection
// must not be empty when they are called.
void arrowAndKey(QUBDrawView& view)
{
    view.setCursor(QStringLiteral("ARROW"));
    view.makeWindowKey();
}

} // namespace

// ---- Crop mode ----

void QUBGalleryController::btnCropClk()
{
    QUBDocument* document = currentDocument();
    QUBDrawView* view = getView();
    if (document == nullptr || view == nullptr) {
        setCropButtonState(false, false);
        return;
    }
    // A selected view mode has its own button command performed before the selection is looked at,
    // so this happens even when the crop is then refused.
    IDesignerToolbar* toolbar = PageViewServices::toolbar();
    if (toolbar != nullptr && toolbar->viewModeSelected())
        toolbar->perform(QStringLiteral("onBtnViewModeClk:"));
    // This check is what lets enterCropMode and leaveCropMode call selection().back(), which is
    // undefined on an empty selection.
    if (view->selection().empty()) {
        alertCropSelect(*view);
        return;
    }
    if (m_blShow)
        enterCropMode(*view, *document);
    else
        leaveCropMode(*view, *document);
}

// Refuses a crop for want of a suitable object. While crop mode is on, m_blShow is false and the
// buttons keep their state.
void QUBGalleryController::alertCropSelect(QUBDrawView& view)
{
    platform::Alert::error(QStringLiteral("CROP_SELECT")).run();
    // The crop buttons show crop mode, which did not start.
    if (m_blShow) {
        setCropButtonState(false, false);
        setCropButtonState(true, false);
    }
    arrowAndKey(view);
}

// Starts cropping the object selected last. Both refusals come before m_blShow changes and before
// any panel is locked, so a refused crop needs no unlocking.
void QUBGalleryController::enterCropMode(QUBDrawView& view, QUBDocument& document)
{
    const undo::PaintObjPtr object = view.selection().back();
    auto* photo = dynamic_cast<CPaintPhoto*>(object.get());
    // The cast gives null for a null entry as well as for an object that is not a photo, so one
    // test covers both.
    if (photo == nullptr) {
        alertCropSelect(view);
        return;
    }
    // Whether the size panel was open is read before onCancel is called on it, and kept in the
    // document once crop mode has begun.
    const std::shared_ptr<IAppController> app = AppServices::controller();
    const bool panelShown = app && app->flagOpen() && app->albumData()
        && app->albumData()->oDlgSizePhoto();
    if (panelShown)
        app->albumData()->oDlgSizePhoto()->onCancel();
    // A CPaintPhoto can hold other image kinds too, so the class alone does not settle that this
    // is a photo.
    if (photo->getPaintImgType() != CPaintPhoto::kPhoto) {
        alertCropSelect(view);
        return;
    }
    // From here the next press of Crop goes to leaveCropMode.
    m_blShow = false;
    lockPanels(false);
    btn("btmParentButtonCrop")->setState(1);
    btn("bigGalleryButtonCrop")->setState(1);
    // lockPanels has just switched off the whole toolbar, so the four zoom buttons must be enabled
    // after it, or they would be locked with the rest.
    if (IDesignerToolbar* toolbar = PageViewServices::toolbar()) {
        for (const char* outlet : {"otlZoomOut", "otlZoomIn", "otlFitToScreen", "otlActualSize"})
            toolbar->setButtonEnabled(QString::fromLatin1(outlet), true);
    }
    m_host->setPageWindowsInMenu(false);
    document.changeToCropMode(*photo, 1);
    document.m_blInfoPanelShownB4Crop = panelShown;
    // This deselects the photo itself and does not touch view.selection() here; leaveCropMode
    // takes its object from the end of that list.
    photo->deSelect();
    arrowAndKey(view);
}

// Ends crop mode after asking: Yes applies the crop, No drops it and Cancel goes on cropping.
// m_blShow is not set here but in restoreAfterCrop.
void QUBGalleryController::leaveCropMode(QUBDrawView& view, QUBDocument& document)
{
    (void)document;
    // A question, asked as one (never dressed as an error).
    const int answer
        = platform::Alert::question(QStringLiteral("IDS_TITLE_CROP"), QStringLiteral("CROP_MSG"))
              .withButtons(QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel"))
              .run();
    // Cancel sets the button on again, since crop mode continues and the button has to show it.
    if (answer == platform::Alert::OtherReturn) {
        btn("btmParentButtonCrop")->setState(1);
        arrowAndKey(view);
        return;
    }
    const CPaintObj* object = view.selection().back().get();
    if (object == nullptr || !(object->isPhoto() || object->isShape())) {
        arrowAndKey(view);
        return;
    }
    // The view leaves crop mode and brings the panels back (restoreAfterCrop) and the page
    // windows back into the Windows menu.
    if (answer == platform::Alert::DefaultReturn)
        view.applyCropOnReturn();
    else
        view.onCancelEdit();
    arrowAndKey(view);
}

// Passes one enabled flag to the panels around the page. The toolbar, template panel and
// storyboard may be absent and are tested; the child panels and the big gallery have null objects
// and need no test.
void QUBGalleryController::lockPanels(bool enabled)
{
    enableControls(enabled);
    for (ChildPanel panel : {ChildPanel::ColorBalance, ChildPanel::Shapes, ChildPanel::Text})
        childPanel(panel).enableControls(enabled);
    if (IDesignerTemplatePanel* templates = PageViewServices::templatePanel())
        templates->setPanelEnabled(enabled);
    m_dlgGallery->enableControls(enabled);
    if (IStoryboardPanel* storyboard = PageViewServices::storyboard())
        storyboard->setPanelEnabled(enabled);
    if (IDesignerToolbar* toolbar = PageViewServices::toolbar())
        toolbar->enableControls(enabled);
    m_pBigGalleryController->enableControls(enabled);
    m_host->enableEffectsChildWindows(enabled);
}

// Undoes the lock on the gallery's side and turns both crop buttons off. The general enabling
// comes first, because the finer rules below then switch some buttons off again.
void QUBGalleryController::restoreAfterCrop()
{
    m_blShow = true;
    enableControls(true);
    for (ChildPanel panel : {ChildPanel::ColorBalance, ChildPanel::Shapes, ChildPanel::Text})
        childPanel(panel).enableControls(true);
    m_dlgGallery->enableControls(true);
    m_pBigGalleryController->enableControls(true);
    m_host->enableEffectsChildWindows(true);
    setCropButtonState(false, false);
    setCropButtonState(true, false);
    // Add and Background need a chosen picture: with none chosen both go off, although
    // enableControls(true) ran above; with two chosen both are on.
    const bool chosen = m_dlgGallery->getSelectedItemCount() > 0;
    btn("btmParentButtonAdd")->setEnabled(chosen);
    btn("btmParentButtonBG")->setEnabled(chosen);
    // This comes last so that full-screen mode has the final say over the Big Gallery and Lasso
    // buttons.
    if (const IDesignerController* designer = PageViewServices::designer();
        designer && designer->fullScreenMode())
        setBigGalleryAndLassoButtonsEnabled(false);
}

// ---- Pages ----

void QUBGalleryController::navigateLeftClk(QUBDocument* document)
{
    stepPage(document, false);
}

void QUBGalleryController::navigateRightClk(QUBDocument* document)
{
    // Without the application controller nothing happens at all, not even the storyboard refresh
    // at the end of stepPage.
    if (!AppServices::controller())
        return;
    stepPage(document, true);
}

// Moves one step from the given document's place in the album. In view mode the step is a pair of
// pages counted from m_nDualPgLastPg, not from this index.
void QUBGalleryController::stepPage(QUBDocument* document, bool next)
{
    const CAlbumManager* album = QUBDocument::album();
    const int index = album && document ? album->getIndex(document) : -1;
    // An index of -1 means there is no album, no document, or a document that is not in the album;
    // the move is then skipped but the storyboard is still refreshed.
    if (index != -1) {
        const IDesignerToolbar* toolbar = PageViewServices::toolbar();
        const int count = album->getNoOfAlbumPages();
        if (toolbar && toolbar->viewModeSelected())
            displayDualPages(next ? gallery::pages::kNextPair : gallery::pages::kPreviousPair);
        else
            gotoPage(next ? gallery::pages::nextPage(index, count)
                          : gallery::pages::previousPage(index, count));
    }
    // The storyboard marks the page now shown, whether or not it moved.
    if (IDesignerController* designer = PageViewServices::designer())
        designer->refreshStoryBoard();
    // The current document is asked for again because the step may have brought another page to
    // the front; the one passed in may be the page just left.
    const QUBDocument* current = currentDocument();
    IStoryboardPanel* storyboard = PageViewServices::storyboard();
    if (album && current && storyboard && album->getIndex(current) >= 0)
        storyboard->markPageThumbnail(album->getIndex(current));
}

// Shows a page by its zero-based index. A page already open is brought up and numbered here;
// otherwise its file is handed to the host to open.
void QUBGalleryController::gotoPage(int index)
{
    const CAlbumManager* album = QUBDocument::album();
    if (album == nullptr)
        return;
    m_host->setCurrentAlbIdx(index);
    // An album without pages shows nothing; a negative index counts from the end.
    const std::optional<int> page = gallery::pages::wrapPageIndex(index,
                                                                  album->getNoOfAlbumPages());
    if (!page)
        return;
    // The number shown is one more than the index, so the page at index 4 reads as page 5.
    if (IPageDocument* open = album->getDocPtr(*page)) {
        auto* document = QUBDocument::fromPage(open);
        auto* view = pageview::viewOf(document);
        pageview::showPage(document);
        if (album->getIndex(open) != -1)
            displayPageNo(album->getIndex(open) + 1, open);
        if (view)
            view->paintState.m_bSelPhotoA = true;
        return;
    }
    // The file path is parent folder, project name and page name joined by slashes, then the
    // extension, which stays empty when there is no designer.
    const IDesignerController* designer = PageViewServices::designer();
    const QString extension = designer ? designer->getPageExt() : QString();
    m_host->openPageFile(album->get_LBM_ParentPath() + QLatin1Char('/') + album->getProjectName()
                         + QLatin1Char('/') + album->getPageNameFromLst(*page) + extension);
    // A page opened from its file in view mode still has to be laid out as part of a pair.
    const IDesignerToolbar* toolbar = PageViewServices::toolbar();
    if (toolbar && toolbar->viewModeSelected())
        m_host->switchOfDualPageMode();
}

void QUBGalleryController::displayDualPages(int direction)
{
    const CAlbumManager* album = QUBDocument::album();
    if (album == nullptr)
        return;
    // The pair depends on the direction, the last page reached, the page count and the side the
    // first page is on. When there is no such pair, the windows stay as they are.
    const auto pair = gallery::pages::dualPagePair(
        direction, m_nDualPgLastPg, album->getNoOfAlbumPages(), album->isFirstPagePosInRight());
    if (pair)
        m_host->arrangeWindowsAsDualPage(pair->first, pair->second);
}

// Takes a page number that starts at 1, as gotoPage passes it. The document serves only to tell
// whether the page is a template.
void QUBGalleryController::displayPageNo(int pageNo, const IPageDocument* document)
{
    const CAlbumManager* album = QUBDocument::album();
    if (document == nullptr || album == nullptr)
        return;
    const CProjectSettings& settings = album->getProjectSettings();
    const gallery::pages::AlbumLayout layout{settings.noOfPages(), settings.isPanaromic(),
                                             settings.hasCoverPage(),
                                             settings.isFirstPagePosInRight()};
    const auto* page = QUBDocument::fromPage(document);
    const std::optional<QString> text = gallery::pages::pageNumberText(
        pageNo, layout, page != nullptr && page->templateFlag());
    // When the rules give no text, the field keeps what it showed before.
    if (text)
        setPageDisplay(*text, *text);
}

void QUBGalleryController::setPageDisplay(const QString& text, const QString& toolTip)
{
    m_BTMPARENT_BTN_EDIT_DISP->setText(text);
    m_BTMPARENT_BTN_EDIT_DISP->setToolTip(toolTip);
}

// ---- Effects window and the sibling programs ----

void QUBGalleryController::toggleEffectsWindow()
{
    QUBuBitmapButton* toggle = btn("btmParentButtonEffectsToggle");
    // The new state comes from the window's real visibility, not from the button, so the button,
    // the window and the stored panel flag end up agreeing even if they differed before.
    const bool show = !m_host->isEffectsBoxVisible();
    m_host->showEffectsBox(show);
    toggle->setState(show ? 1 : 0);
    m_host->setPanelFlag(pageview::DesignerPanel::EffectsBox, show);
}

void QUBGalleryController::launchXOLEditor()
{
    // With no page open there is no view, and the command does nothing.
    if (QUBDrawView* view = getView())
        view->onOpenWithXOLEditor();
}

void QUBGalleryController::launchXOLEnhancement()
{
    if (QUBDrawView* view = getView())
        view->onLassoMode();
}
