// QUBGalleryController: what the page view and the application controller ask of the gallery
// (IGalleryPanel), answered by the panel's buttons, child panels and both thumbnail lists.
#include "gallery/QUBGalleryController.h"

#include "pageview/view/QUBDrawView.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include "platform/WindowFrame.h"

#include <QKeyEvent>

// Answers outside callers by passing each request to a button, a child panel, the host or one of
// the two thumbnail lists. Callers name buttons by text, and button() gives null for an unknown
// name, which the methods here treat as off or ignore; the class's own fixed names go through
// btn() and are used without a test. A "big" flag picks the big window's list over the small
// panel's. Crop and Add can also be pressed from here, which leads into pressBtmParentButton.
bool QUBGalleryController::bigGalleryExists() const
{
    return m_pBigGalleryController->window() != nullptr;
}

// Acts as a user's click would: a disabled button or an unknown name does nothing.
void QUBGalleryController::pressButton(const QString& outlet)
{
    if (QUBuBitmapButton* target = button(outlet); target && target->isEnabled())
        target->click();
}

// An unknown name reads as 0, the same as a button that is off.
int QUBGalleryController::buttonState(const QString& outlet) const
{
    const QUBuBitmapButton* target = button(outlet);
    return target ? target->state() : 0;
}

void QUBGalleryController::setButtonState(const QString& outlet, int state)
{
    if (QUBuBitmapButton* target = button(outlet))
        target->setState(state);
}

bool QUBGalleryController::buttonEnabled(const QString& outlet) const
{
    const QUBuBitmapButton* target = button(outlet);
    return target && target->isEnabled();
}

void QUBGalleryController::setButtonEnabled(const QString& outlet, bool enabled)
{
    if (QUBuBitmapButton* target = button(outlet))
        target->setEnabled(enabled);
}

QStringList QUBGalleryController::itemPaths(bool big) const
{
    return big ? m_pBigGalleryController->itemPaths() : m_dlgGallery->itemPaths();
}

// Gives the chosen items only, while itemPaths gives the paths of the list itself.
std::vector<int> QUBGalleryController::listItems(bool big) const
{
    return big ? m_pBigGalleryController->chosenItems() : m_dlgGallery->chosenItems();
}

// Borders are drawn in the small panel's list only; a request for the big window is ignored.
// refreshItem and setFolder follow the same rule.
void QUBGalleryController::setItemBorder(bool big, int index, int red, int green, int blue,
                                         int width)
{
    if (!big)
        m_dlgGallery->setItemBorder(index, red, green, blue, width);
}

void QUBGalleryController::refreshItem(bool big, int index)
{
    if (!big)
        m_dlgGallery->refreshItem(index);
}

QString QUBGalleryController::selectedCategory(bool big) const
{
    return big ? m_pBigGalleryController->selectedCategory() : m_dlgGallery->selectedItemText();
}

void QUBGalleryController::setFolder(bool big, const QString& folder)
{
    if (!big)
        m_dlgGallery->setFolder(folder);
}

bool QUBGalleryController::categoryThumbModeIsOne() const
{
    return m_dlgGallery->thumbMode() == 1;
}

void QUBGalleryController::showColorBox()
{
    showChild(ChildView::ColorBox);
}

// Raises whichever window is in use: the big one when m_iGalleryType is 1, else the small panel.
void QUBGalleryController::show()
{
    platform::WindowFrame::orderFront(m_iGalleryType == 1 ? m_pBigGalleryController->window()
                                                          : m_window.get());
}

int QUBGalleryController::shapesButtonState(const QString& outlet) const
{
    return childPanel(ChildPanel::Shapes).toolButtonState(outlet);
}

// Hands the object to the colour-balance panel without bringing that panel into view; showColorBox
// does that.
void QUBGalleryController::setColorBalanceObject(CPaintObj* object)
{
    childPanel(ChildPanel::ColorBalance).setValue(object);
}

int QUBGalleryController::viewMode() const
{
    return m_host->viewMode();
}

int QUBGalleryController::templateGalleryMode() const
{
    return m_host->templateGalleryMode();
}

void QUBGalleryController::performKeyEquivalent(QKeyEvent& event)
{
    // The panel's buttons have no key equivalents; the key goes on unhandled.
    event.ignore();
}

void QUBGalleryController::setLastSelObj(bool text)
{
    m_bLastSelObj = text;
}

void QUBGalleryController::setDropWindow(QUBDrawView* view)
{
    m_dlgGallery->setDropWindow(view);
}

// The big window has its own copy of this button, so both are set together and stay alike after a
// window switch. The mask and border buttons below work the same way.
void QUBGalleryController::setRemoveTextureEnabled(bool enabled)
{
    btn("btmParentButtonRemoveTexture")->setEnabled(enabled);
    btn("bigGalleryButtonRemoveTexture")->setEnabled(enabled);
}

void QUBGalleryController::setRemoveMaskEnabled(bool enabled)
{
    btn("btmParentButtonRemoveMask")->setEnabled(enabled);
    btn("bigGalleryButtonRemoveMask")->setEnabled(enabled);
}

void QUBGalleryController::setRemoveBorderEnabled(bool enabled)
{
    btn("btmParentButtonRemoveBorder")->setEnabled(enabled);
    btn("bigGalleryButtonRemoveBorder")->setEnabled(enabled);
}

void QUBGalleryController::uncheckAllTools()
{
    childPanel(ChildPanel::Shapes).uncheckAllTools();
}

void QUBGalleryController::setToolButtonOn(int drawShape)
{
    childPanel(ChildPanel::Shapes).setToolButtonOn(drawShape);
}

// Shows the box without choosing a drawing tool or letting go of the selection, unlike a press of
// the Shapes button. Background goes off because no picture can be chosen here.
void QUBGalleryController::showShapesBox()
{
    showChild(ChildView::ShapesBox);
    btn("btmParentButtonBG")->setEnabled(false);
}

bool QUBGalleryController::shapesButtonOn() const
{
    return btn("btmParentButtonShapes")->state() != 0;
}

void QUBGalleryController::setArrowButtonOn()
{
    childPanel(ChildPanel::Shapes).setArrowButtonOn();
}

// Sets one window's crop button, so a caller that wants both must call it twice.
void QUBGalleryController::setCropButtonState(bool bigGallery, bool on)
{
    QUBuBitmapButton* crop = btn(bigGallery ? "bigGalleryButtonCrop" : "btmParentButtonCrop");
    // A disabled button keeps its state; the crop buttons always show crop mode.
    const bool enabled = crop->isEnabled();
    // The button is enabled just for the state change and then put back, so showing crop mode
    // never makes a locked button pressable.
    crop->setEnabled(true);
    crop->setState(on ? 1 : 0);
    crop->setEnabled(enabled);
}

// Calls the press handler directly, so unlike pressButton it works even while the button is
// disabled.
void QUBGalleryController::clickCropButton()
{
    pressBtmParentButton(btn("btmParentButtonCrop"));
}

void QUBGalleryController::setBigGalleryControlsEnabled(bool enabled)
{
    m_pBigGalleryController->enableControls(enabled);
}

void QUBGalleryController::setBigGalleryAndLassoButtonsEnabled(bool enabled)
{
    btn("btmParentButtonBigGallery")->setEnabled(enabled);
    btn("btmParentButtonLasso")->setEnabled(enabled);
}

QString QUBGalleryController::listItemPath(bool bigGallery, int index) const
{
    // The big window's index is checked here: with three paths, 0 to 2 give a path, while -1 and 3
    // give an empty string. The small view receives the index as it is.
    if (bigGallery) {
        const QStringList paths = m_pBigGalleryController->itemPaths();
        return index >= 0 && index < paths.size() ? paths.at(index) : QString();
    }
    return m_dlgGallery->itemPath(index);
}

void QUBGalleryController::selectListItem(bool bigGallery, int index)
{
    if (bigGallery)
        m_pBigGalleryController->selectItem(index);
    else
        m_dlgGallery->selectItem(index);
}

// Like clickCropButton, this skips the enabled test; the handler switches Add off afterwards.
void QUBGalleryController::pressAddButton()
{
    pressBtmParentButton(btn("btmParentButtonAdd"));
}

// Fills the single-line text dialog only and does not show it.
void QUBGalleryController::setTextDialogValue(CPaintObj& text)
{
    childPanel(ChildPanel::Text).setValue(&text);
}

void QUBGalleryController::categorySelectionChanged()
{
    m_dlgGallery->onSelchangeLstcategory();
}
