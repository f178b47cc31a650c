// QUBGalleryController: the selection feedback (setValue:, deselect) that adapts the child
// views and buttons to the selected object, and the switch between the small panel and the big
// window.
#include "gallery/QUBGalleryController.h"

#include "gallery/GalleryKinds.h"
#include "gallery/GalleryPrefs.h"

#include "effects/AppServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/QUBDrawView.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include "platform/WindowFrame.h"

namespace {

// The fill type for which a shape or a text gets the colour balance panel; with another fill type
// its button ends up disabled.
constexpr int kTextureFill = 2;

// The image type is read only after isPhoto() has confirmed a picture, so other objects answer
// false without being asked for it.
bool isClipArt(const CPaintObj& object)
{
    return object.isPhoto() && object.getPaintImgType() == CPaintPhoto::kClipArt;
}

// A text, shape or line: the objects masks, frames and pictures do not go into.
bool isDrawnObject(const CPaintObj& object)
{
    return object.isText() || object.isShape() || dynamic_cast<const CPaintLine*>(&object);
}

} // namespace

// Picks one handler by the kind of object, then applies the rules common to all kinds. The order
// of the tests matters: a line is caught first, so it gets the line variant of setValueOfShape
// even if it also reports isShape(), and whatever no test claims is handled as a photo.
void QUBGalleryController::setValue(CPaintObj* object)
{
    if (object == nullptr || currentDocument() == nullptr)
        return;
    if (auto* line = dynamic_cast<CPaintLine*>(object))
        setValueOfShape(*line, true);
    else if (object->isShape())
        setValueOfShape(*object, false);
    else if (object->isText())
        setValueOfText(*object);
    else if (dynamic_cast<CPaintMultiLineText*>(object))
        setValueOfMultiLineText(*object);
    else
        setValueOfPhoto(*object);
    // Runs after the handler because it may change the Add button again. The early return for
    // placeholder pictures leaves only setValueOfPhoto, so they pass through here too.
    setValueCommon(*object);
}

void QUBGalleryController::setValueOfShape(CPaintObj& object, bool line)
{
    // Brought forward only the first time a shape follows another kind of object.
    if (!isChildVisible(ChildView::ShapesBox) && !m_bLastSelObj) {
        setCheck(0);
        btn("btmParentButtonShapes")->setState(1);
        showChild(ChildView::ShapesBox);
    }
    // Shapes and lines set this flag, the two text handlers clear it and setValueOfPhoto leaves it
    // alone. It therefore tells which of the two families came last, even with a photo selected in
    // between.
    m_bLastSelObj = true;
    IGalleryChildPanel& shapes = childPanel(ChildPanel::Shapes);
    shapes.setControls(true);
    // Only a line turns this off; deselect() passes true again while the shapes box is visible.
    if (line)
        shapes.fillColorForShape(false);
    shapes.setValue(&object);
    // Disabled first and given back below for a texture fill. Fill type 2 thus ends with the
    // button enabled and the panel loaded, while fill type 1, or an object that is no CPaintShape,
    // ends with it disabled.
    QUBuBitmapButton* colorBalance = btn("btmParentButtonColorBal");
    colorBalance->setEnabled(false);
    const auto* shape = dynamic_cast<const CPaintShape*>(&object);
    if (shape && shape->getFillType() == kTextureFill) {
        colorBalance->setEnabled(true);
        colorBalance->setState(0);
        childPanel(ChildPanel::ColorBalance).setControls(true);
        childPanel(ChildPanel::ColorBalance).setValue(&object);
    }
}

// The text panel comes forward only if it is hidden and a shape or line came before, so going from
// one text to the next does not replace the panel the user has open.
void QUBGalleryController::setValueOfText(CPaintObj& object)
{
    // The cast is unchecked and relies on setValue() having tested isText().
    auto& text = static_cast<CPaintText&>(object);
    if (!isChildVisible(ChildView::TextBox) && m_bLastSelObj) {
        showChild(ChildView::TextBox);
        setCheck(0);
        btn("btmParentButtonText")->setEnabled(true);
        btn("btmParentButtonText")->setState(1);
    }
    m_bLastSelObj = false;
    IGalleryChildPanel& dialog = childPanel(ChildPanel::Text);
    // An empty text switches the controls off, yet the panel still receives the object.
    dialog.setControls(!text.getTextString().isEmpty());
    dialog.setValue(&object);
    QUBuBitmapButton* colorBalance = btn("btmParentButtonColorBal");
    if (text.getFillType() == kTextureFill) {
        colorBalance->setEnabled(true);
        childPanel(ChildPanel::ColorBalance).setControls(true);
        childPanel(ChildPanel::ColorBalance).setValue(&object);
    } else {
        colorBalance->setEnabled(false);
    }
}

void QUBGalleryController::setValueOfMultiLineText(CPaintObj& object)
{
    // This unchecked cast rests on the dynamic_cast that setValue() made on the same object.
    auto& text = static_cast<CPaintMultiLineText&>(object);
    if (!isChildVisible(ChildView::MultiLineTextBox) && m_bLastSelObj) {
        showChild(ChildView::MultiLineTextBox);
        setCheck(0);
        btn("btmParentButtonMultiLineText")->setEnabled(true);
        btn("btmParentButtonMultiLineText")->setState(1);
    }
    m_bLastSelObj = false;
    IGalleryChildPanel& dialog = childPanel(ChildPanel::MultiLineText);
    dialog.setControls(!text.getTextString().isEmpty());
    dialog.setValue(&object);
}

// Takes one of two paths: a placeholder picture leads to the gallery's photos, while a real
// picture loads the colour balance panel. The buttons set before the split apply to both.
void QUBGalleryController::setValueOfPhoto(CPaintObj& object)
{
    QUBuBitmapButton* colorBalance = btn("btmParentButtonColorBal");
    colorBalance->setEnabled(true);
    // This can only enable the button; with no thumbnail selected it keeps the state it had.
    if (m_dlgGallery->getSelectedItemCount() > 0)
        btn("btmParentButtonBG")->setEnabled(true);
    colorBalance->setState(0);
    btn("btmParentButtonCrop")->setEnabled(true);
    btn("btmParentButtonLasso")->setEnabled(!isClipArt(object));
    for (const char* name :
         {"btmParentButtonText", "btmParentButtonMultiLineText", "btmParentButtonShapes"})
        btn(name)->setState(0);
    if (gallery::isPlaceholderPicture(AppServices::getApplicationPath(),
                                      object.getPhotoFileName())) {
        setCheck(0);
        btn("btmParentButtonPhoto")->setState(1);
        // Skipped when the gallery is already visible in mode 0, so selecting a second placeholder
        // does not repeat the switch.
        if (!isChildVisible(ChildView::Gallery) || m_host->galleryMode() != 0) {
            m_host->setGalleryMode(0);
            btn("btmParentButtonAdd")->setEnabled(false);
            btnPhotoClk();
            if (QUBDrawView* view = getView())
                view->update();
            // Takes back the enabling made above for a selected thumbnail.
            btn("btmParentButtonBG")->setEnabled(false);
        }
        return;
    }
    // A visible gallery stays in front when a real picture is selected. Only when it is hidden
    // does the colour box come forward and the button's state change from the 0 set above to 1.
    if (!isChildVisible(ChildView::Gallery)) {
        setCheck(0);
        colorBalance->setState(1);
        if (!isChildVisible(ChildView::ColorBox))
            showChild(ChildView::ColorBox);
    }
    // Loaded even when the gallery stays in front, so the panel already holds this picture if it
    // is opened later.
    childPanel(ChildPanel::ColorBalance).setControls(true);
    childPanel(ChildPanel::ColorBalance).setValue(&object);
}

void QUBGalleryController::setValueCommon(CPaintObj& object)
{
    // Enabled exactly when the object carries a frame file; the mask button below follows the mask
    // file in the same way.
    btn("btmParentButtonRemoveBorder")
        ->setEnabled(!object.getStringPropertyValue(EffectProperty::FrameFile).isEmpty());
    if (!object.getStringPropertyValue(EffectProperty::AlphaMaskFile).isEmpty()) {
        btn("btmParentButtonRemoveMask")->setEnabled(true);
    } else {
        btn("btmParentButtonRemoveMask")->setEnabled(false);
        btn("bigGalleryButtonRemoveMask")->setEnabled(false);
    }
    // The remove buttons depend on the object alone and are settled by now. The Add rules below
    // also need the view's selection, so they are skipped without a view.
    const QUBDrawView* view = getView();
    if (view == nullptr)
        return;
    const int group = contentGroup();
    const bool drawn = isDrawnObject(object);
    if (isClipArt(object)
        || ((group == gallery::group::kMasks || group == gallery::group::kFrames) && drawn)) {
        btn("bigGalleryButtonAdd")->setEnabled(false);
    } else if (m_dlgGallery->getSelectedItemCount() > 0 && !view->selection().empty()) {
        btn("btmParentButtonAdd")->setEnabled(true);
    }
    // Has to come after the branch above, which may just have enabled Add. With a shape selected,
    // a thumbnail chosen and the group kPhotos, that branch enables the button and this one
    // disables it again.
    if (drawn
        && (group == gallery::group::kBackgrounds || group == gallery::group::kPhotos
            || group == gallery::group::kCliparts))
        btn("btmParentButtonAdd")->setEnabled(false);
}

void QUBGalleryController::deselect()
{
    QUBDocument* document = currentDocument();
    // In edit mode 1 losing the selection changes nothing: buttons and panels stay as they are.
    if (document == nullptr || document->getEditMode() == 1)
        return;
    for (const char* name :
         {"btmParentButtonColorBal", "btmParentButtonBG", "btmParentButtonCrop",
          "btmParentButtonLasso", "btmParentButtonRemoveMask", "btmParentButtonRemoveBorder",
          "bigGalleryButtonRemoveMask", "bigGalleryButtonRemoveBorder"})
        btn(name)->setEnabled(false);
    // Only panels on screen are reset; a hidden one keeps its values until setValue() loads it
    // again.
    if (isChildVisible(ChildView::TextBox)) {
        IGalleryChildPanel& text = childPanel(ChildPanel::Text);
        text.setInitialValues();
        text.setControls(false);
        text.disableTextButtons();
    }
    if (isChildVisible(ChildView::MultiLineTextBox)) {
        childPanel(ChildPanel::MultiLineText).setInitialValues();
        childPanel(ChildPanel::MultiLineText).setControls(false);
    }
    if (isChildVisible(ChildView::ColorBox)) {
        childPanel(ChildPanel::ColorBalance).setInitialValues();
        childPanel(ChildPanel::ColorBalance).setControls(false);
    }
    // Undoes the fillColorForShape(false) that a selected line causes.
    if (isChildVisible(ChildView::ShapesBox))
        childPanel(ChildPanel::Shapes).fillColorForShape(true);
    // Masks and frames need an object to go on, so Add goes off with the selection. Backgrounds,
    // photos and cliparts can be added without one, so for them the button keeps its state.
    const int group = contentGroup();
    if (group == gallery::group::kMasks || group == gallery::group::kFrames)
        btn("btmParentButtonAdd")->setEnabled(false);
}

// ---- The small panel and the big window ----

void QUBGalleryController::onShowBigGallery()
{
    using pageview::DesignerPanel;
    // Gallery type 1 and view mode 1 stand for the big window; onShowSmallGallery sets both back
    // to 0.
    m_iGalleryType = 1;
    m_host->setViewMode(1);
    // The panel's own buttons are off while the big window is open. On the way back they take over
    // the state of the big window's buttons.
    btn("btmParentButtonAdd")->setEnabled(false);
    btn("btmParentButtonBG")->setEnabled(false);
    m_host->setPanelFlag(DesignerPanel::BigGallery, true);
    for (DesignerPanel panel : {DesignerPanel::GalleryPanel, DesignerPanel::Storyboard,
                                DesignerPanel::TemplatePanel, DesignerPanel::BigTemplate})
        m_host->setPanelFlag(panel, false);
    if (IDesignerToolbar* toolbar = PageViewServices::toolbar()) {
        toolbar->setButtonEnabled(QStringLiteral("otlShowHideTemplateBox"), false);
        toolbar->setButtonEnabled(QStringLiteral("otlShowHideGallery"), false);
        toolbar->setButtonState(QStringLiteral("otlShowHideStoryBoard"), 0);
    }
    const int drawer = gallery::prefs::preferenceInt(gallery::prefs::kLastSelectedDrawer, 0);
    // A stored drawer of -1 means none and becomes the first one, so -1 gives 0 and 3 stays 3.
    m_pBigGalleryController->setSelectedCategory(drawer == -1 ? 0 : drawer);
    m_pBigGalleryController->set_nThumbMode(
        gallery::prefs::preferenceInt(gallery::prefs::kLastLibrary, 0));
    // The thumbnails stay hidden while category, dialog and selection are set up, and appear once
    // all three are in place.
    m_pBigGalleryController->setThumbnailBoxVisible(false);
    platform::WindowFrame::orderOut(m_window.get());
    // Just one of the two template panels is ordered out, the one that matches the current
    // template mode.
    m_host->orderOutPanel(m_host->templateGalleryMode() != 0 ? DesignerPanel::BigTemplate
                                                             : DesignerPanel::TemplatePanel);
    m_host->orderOutPanel(DesignerPanel::Storyboard);
    if (IDesignerController* designer = PageViewServices::designer())
        designer->reArrangeWindows();
    m_pBigGalleryController->initializeDialog();
    // Repeated so that the remembered drawer is the one in force after initializeDialog().
    m_pBigGalleryController->setSelectedCategory(drawer == -1 ? 0 : drawer);
    // The selection is carried over as bare indexes, so it has to follow the category and
    // thumbnail mode that give those indexes their meaning.
    for (int index : m_dlgGallery->chosenItems())
        m_pBigGalleryController->selectItem(index);
    m_pBigGalleryController->setThumbnailBoxVisible(true);
    if (currentDocument() == nullptr || m_dlgGallery->getSelectedItemCount() == 0)
        return;
    QUBuBitmapButton* bigAdd = btn("bigGalleryButtonAdd");
    QUBuBitmapButton* bigBackground = btn("bigGalleryButtonPHasBG");
    // Both buttons start enabled and the rules below only take away.
    bigAdd->setEnabled(true);
    bigBackground->setEnabled(true);
    const int group = contentGroup();
    const QUBDrawView* view = getView();
    const CPaintObj* last = view && !view->selection().empty() ? view->selection().back().get()
                                                               : nullptr;
    // Only the last selected object counts. With kMasks and a shape last, both buttons go off;
    // with kCliparts and the same shape, Add stays on and only the background button is disabled
    // below.
    if ((group == gallery::group::kMasks || group == gallery::group::kFrames) && last
        && (isDrawnObject(*last) || isClipArt(*last))) {
        bigAdd->setEnabled(false);
        bigBackground->setEnabled(false);
    }
    // Of the five groups used here, only kPhotos leaves the background button enabled.
    if (group == gallery::group::kBackgrounds || group == gallery::group::kCliparts
        || group == gallery::group::kMasks || group == gallery::group::kFrames)
        bigBackground->setEnabled(false);
}

void QUBGalleryController::onShowSmallGallery()
{
    using pageview::DesignerPanel;
    m_iGalleryType = 0;
    m_host->setViewMode(0);
    m_host->setPanelFlag(DesignerPanel::BigGallery, false);
    m_host->setPanelFlag(DesignerPanel::GalleryPanel, true);
    m_host->setPanelFlag(DesignerPanel::Storyboard, true);
    // All three toolbar buttons are enabled and set to state 1, since the panels they stand for
    // come back together.
    if (IDesignerToolbar* toolbar = PageViewServices::toolbar()) {
        for (const char* outlet :
             {"otlShowHideTemplateBox", "otlShowHideGallery", "otlShowHideStoryBoard"}) {
            toolbar->setButtonEnabled(QString::fromLatin1(outlet), true);
            toolbar->setButtonState(QString::fromLatin1(outlet), 1);
        }
    }
    selectRememberedDrawer(true);
    const int stored = gallery::prefs::preferenceInt(gallery::prefs::kLastLibrary, 0);
    m_dlgGallery->set_nThumbMode(stored);
    chooseRememberedKind(stored);
    m_dlgGallery->populateDrawerFromSerialize();
    // Repeated after populateDrawerFromSerialize(), so that the remembered drawer is the selected
    // one when onSelchangeLstcategory() runs.
    selectRememberedDrawer(true);
    m_dlgGallery->onSelchangeLstcategory();
    // The small window comes up before the big one goes, so the gallery does not vanish in
    // between.
    platform::WindowFrame::orderFront(m_window.get());
    platform::WindowFrame::orderOut(m_pBigGalleryController->window());
    m_host->showStoryBoard();
    m_host->setPanelFlag(m_host->templateGalleryMode() != 0 ? DesignerPanel::BigTemplate
                                                            : DesignerPanel::TemplatePanel,
                         true);
    m_host->showTemplatePanel();
    // The big window is already ordered out, but its controller still holds the chosen items. They
    // are selected only after the drawer has been filled.
    for (int index : m_pBigGalleryController->chosenItems())
        m_dlgGallery->selectItem(index);
    if (IDesignerController* designer = PageViewServices::designer())
        designer->reArrangeWindows();
    if (currentDocument() != nullptr) {
        // Selecting items is finished by now, so the state copied from the big window is the final
        // one. Without a document both buttons are left alone.
        btn("btmParentButtonAdd")->setEnabled(btn("bigGalleryButtonAdd")->isEnabled());
        btn("btmParentButtonBG")->setEnabled(btn("bigGalleryButtonPHasBG")->isEnabled());
    }
}
