// QUBGalleryController: the presses of the panel's buttons (pressBtmParentButton:) and the
// placement commands they reach.
#include "gallery/QUBGalleryController.h"

#include "gallery/GalleryKinds.h"
#include "gallery/GalleryPrefs.h"

#include "effects/AppServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/tools/CDrawTool.h"
#include "pageview/view/PageRoute.h"
#include "pageview/view/QUBDrawView.h"
#include "panels/dialogs/FillDialogServices.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include "platform/Alert.h"

// Turns a button press into a change of child view, a placement on the page or a page command.
// pressBtmParentButton reads the button's "tag" property and sends content kinds to pressKind and
// the other tags to their own methods, many of which finish in commonEnding. The page and view are
// looked up anew for each press, and either may be null. Placement itself is done by
// GalleryPlacement, which gets the target page, the pictures chosen in the small panel and, where
// it has to switch buttons, this controller.
QUBDocument* QUBGalleryController::currentDocument()
{
    return QUBDocument::current();
}

QUBDrawView* QUBGalleryController::getView() const
{
    QUBDocument* document = currentDocument();
    return pageview::viewOf(document);
}

// Gives the number of selected objects, not a position; 0 also stands for no open page.
int QUBGalleryController::getSelectedObjsPosition() const
{
    const QUBDrawView* view = getView();
    return view ? int(view->selection().size()) : 0;
}

int QUBGalleryController::contentGroup() const
{
    return FillDialogServices::host().thumbOpenMode();
}

// Built afresh for each command, so it holds the view open at that moment, which may be null.
gallery::PlacementTarget QUBGalleryController::placementTarget() const
{
    return {getView(), contentGroup(), AppServices::getApplicationPath()};
}

void QUBGalleryController::pressBtmParentButton(QUBuBitmapButton* sender)
{
    if (sender == nullptr)
        return;
    QUBDocument* document = currentDocument();
    QUBDrawView* view = getView();
    const int tag = sender->property("tag").toInt();
    // Content kinds are taken out first, so their tags never reach the switch below.
    if (gallery::kindFromTag(tag)) {
        pressKind(tag, sender);
        return;
    }
    switch (tag) {
    case 0:
        if (view)
            pressShapes(sender, view);
        else
            commonEnding(sender, view);
        return;
    case 6:
        btnAddClk();
        // Add goes off after each use, whether or not anything was placed.
        btn("btmParentButtonAdd")->setEnabled(false);
        return;
    case 7:
        if (view)
            pressColorBalance(sender, view);
        return;
    case 8:
        btnSetPhotoAsBGClk();
        btn("btmParentButtonBG")->setEnabled(false);
        return;
    case 10:
    case 11: btnRemoveBorderAlphaClk(sender); return;
    case 14:
        btnCropClk();
        // Entering crop mode ran lockPanels(false). The crop buttons must stay usable, because a
        // second press is the way out.
        if (document && document->getEditMode() == 1) {
            btn("btmParentButtonCrop")->setEnabled(true);
            btn("bigGalleryButtonCrop")->setEnabled(true);
        }
        return;
    case 17:
    case 18:
        if (document)
            pressPage(tag == 18, document);
        return;
    case 19:
    case 20: pressText(sender, view, tag == 20); return;
    default: commonEnding(sender, view); return;
    }
}

// Switches the gallery to another kind of content. The tag must be a content kind's, since the
// optional is dereferenced without a test.
void QUBGalleryController::pressKind(int tag, QUBuBitmapButton* sender)
{
    const gallery::KindInfo& info = gallery::kindInfo(*gallery::kindFromTag(tag));
    buttonsStateReset();
    // Set after buttonsStateReset, so that the reset cannot undo it.
    sender->setState(1);
    m_host->setGalleryMode(info.galleryMode);
    btn("btmParentButtonAdd")->setEnabled(false);
    showKind(int(info.kind));
    // Add and Background act on a chosen picture, and a new kind starts with none chosen.
    btn("btmParentButtonBG")->setEnabled(false);
    if (info.kind == gallery::ContentKind::Photos || info.kind == gallery::ContentKind::Cliparts)
        m_host->writeAppSettings();
    commonEnding(sender, getView());
}

// Opens the shapes box and takes up the stored shape tool again; a stored 3, for example, starts
// drawing ellipses. It does not end in commonEnding, whose onCancelEdit would run right after the
// tool was chosen.
void QUBGalleryController::pressShapes(QUBuBitmapButton* sender, QUBDrawView* view)
{
    showChild(ChildView::ShapesBox);
    deselect();
    btn("btmParentButtonBG")->setEnabled(false);
    m_host->setShapeFlags(false, true);
    const int shape = gallery::prefs::selectedShape();
    setCheck(0);
    btn("btmParentButtonShapes")->setState(1);
    switch (shape) {
    case 1: view->onDrawRect(); break;
    case 2: view->onDrawRoundRect(); break;
    case 3: view->onDrawEllipse(); break;
    case 4: view->onDrawLine(); break;
    // Any other stored value leaves the box open with no drawing command sent to the view.
    default: return;
    }
    sender->setEnabled(true);
}

void QUBGalleryController::pressColorBalance(QUBuBitmapButton* sender, QUBDrawView* view)
{
    // A second press closes the colour balance: the gallery shows its pictures again.
    if (isChildVisible(ChildView::ColorBox)) {
        // The kind comes from the stored last library, with 1 as the default, and is opened as if
        // its own button had been pressed.
        const gallery::KindInfo& info = gallery::kindInfo(gallery::kindFromLastLibrary(
            gallery::prefs::preferenceInt(gallery::prefs::kLastLibrary, 1)));
        pressKind(info.tag, btn(info.outlet));
        return;
    }
    if (view->selection().empty()) {
        platform::Alert::error(QStringLiteral("Select Photo or ClipArt")).run();
        // The press may have lit the button, so it is turned off again when there is nothing to
        // balance.
        btn("btmParentButtonColorBal")->setState(0);
        return;
    }
    // With several objects selected, the panel works on the one selected last.
    CPaintObj* object = view->selection().back().get();
    buttonsStateReset();
    btn("btmParentButtonColorBal")->setState(1);
    btn("btmParentButtonAdd")->setEnabled(false);
    btn("btmParentButtonBG")->setEnabled(false);
    showChild(ChildView::ColorBox);
    childPanel(ChildPanel::ColorBalance).setValue(object);
    commonEnding(sender, view);
}

// Opens the single-line or multi-line text dialog. The dialog is shown even with no page open, but
// the rest is skipped because it needs a view.
void QUBGalleryController::pressText(QUBuBitmapButton* sender, QUBDrawView* view, bool multiLine)
{
    showChild(multiLine ? ChildView::MultiLineTextBox : ChildView::TextBox);
    if (view == nullptr)
        return;
    IGalleryChildPanel& dialog = childPanel(multiLine ? ChildPanel::MultiLineText
                                                      : ChildPanel::Text);
    buttonsStateReset();
    btn(multiLine ? "btmParentButtonMultiLineText" : "btmParentButtonText")->setState(1);
    deselect();
    btn("btmParentButtonBG")->setEnabled(false);
    if (multiLine) {
        // Selected objects are let go and the dialog keeps its text; else the text is emptied.
        if (!view->selection().empty())
            view->select(nullptr, false);
        else
            dialog.clearText();
    }
    dialog.focusTextEntry();
    if (multiLine) {
        dialog.setInitialValues();
        dialog.enableControls(true);
    }
    gallery::GalleryPlacement::redrawPositionMarks(*view);
    commonEnding(sender, view);
}

// The document must not be null; the caller has tested it.
void QUBGalleryController::pressPage(bool next, QUBDocument* document)
{
    if (IDesignerTemplatePanel* templates = PageViewServices::templatePanel())
        templates->setPositionBtnEnabled();
    // Edits are saved before the move, while this document is still the one being left.
    if (document->isDocumentEdited())
        document->onFileSave();
    if (next)
        navigateRightClk(document);
    else
        navigateLeftClk(document);
}

// The sender must not be null, but the view may be: then only the button and the gallery's current
// file name are dealt with.
void QUBGalleryController::commonEnding(QUBuBitmapButton* sender, QUBDrawView* view)
{
    sender->setEnabled(true);
    if (view) {
        view->onCancelEdit();
        view->setCursor(QStringLiteral("ARROW"));
    }
    m_dlgGallery->setCurrentFileName(QString());
}

// ---- Placement ----

void QUBGalleryController::btnAddClk()
{
    // The wrapper refers to the small panel's view and lives only for this call. Passing *this
    // lets the placement code switch buttons through the privately inherited IPlacementButtons.
    gallery::ViewChosenPictures chosen(*m_dlgGallery);
    gallery::GalleryPlacement::add(placementTarget(), chosen, *this);
}

void QUBGalleryController::btnSetPhotoAsBGClk()
{
    gallery::ViewChosenPictures chosen(*m_dlgGallery);
    gallery::GalleryPlacement::setPhotoAsBackground(placementTarget(), chosen);
}

void QUBGalleryController::btnRemoveBorderAlphaClk(QUBuBitmapButton* sender)
{
    const int tag = sender ? sender->property("tag").toInt() : 0;
    // Both removals share this handler: tag 10 passes true and tag 11 false. A null sender counts
    // as tag 0 and is turned away here.
    if (tag != 10 && tag != 11)
        return;
    gallery::GalleryPlacement::removeFrameOrMask(getView(), tag == 10, *this);
}

void QUBGalleryController::onBtnRemoveBG()
{
    gallery::GalleryPlacement::removeBackground(getView(), *this);
}

// Sets only the button of the window in use, unlike the remove buttons, which are set in both
// windows.
void QUBGalleryController::setBackgroundButtonEnabled(bool enabled)
{
    btn(m_iGalleryType == 1 ? "bigGalleryButtonPHasBG" : "btmParentButtonBG")->setEnabled(enabled);
}
