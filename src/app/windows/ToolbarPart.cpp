/*
 * Passes the calls of the IDesignerToolbar interface on to the toolbar controller and the effects
 * box, keeping no state of its own. Most calls go to a toolbar method, while some set a button or
 * the view-mode flag directly. Observers are added and removed for both windows together. The
 * buttons are used without a null check, so the toolbar's panel must be loaded before those calls.
 */
#include "app/windows/ToolbarPart.h"

#include "app/windows/QUBEffectsBoxController.h"
#include "app/windows/QUBToolbarController.h"

#include "panels/dialogs/CObj_Info_Updater.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/WindowFrame.h"

ToolbarPart::ToolbarPart(QUBToolbarController& toolbar, QUBEffectsBoxController& effectsBox)
    : m_toolbar(toolbar)
    , m_effectsBox(effectsBox)
{
}

void ToolbarPart::show()
{
    platform::WindowFrame::orderFront(m_toolbar.window());
}

void ToolbarPart::deselect()
{
    m_toolbar.deselect();
}

void ToolbarPart::leaveObject()
{
    // Nothing is selected any more: every panel the updaters drive shows its neutral state.
    CObj_Info_Updater().On_Object_Leave(nullptr);
}

// Clears the flag alone; switchOfDualPageMode is not run, so the windows stay as they are.
void ToolbarPart::clearViewModeSelection()
{
    m_toolbar.viewmodeselected = false;
}

// The answer whether the selector was known is dropped, so an unknown one is silently ignored.
void ToolbarPart::perform(const QString& selector)
{
    m_toolbar.perform(selector);
}

int ToolbarPart::lockState() const
{
    return m_toolbar.otlLockUnlock->state();
}

void ToolbarPart::setLockState(int state)
{
    m_toolbar.otlLockUnlock->setState(state);
}

void ToolbarPart::setPasteEnabled(bool enabled)
{
    m_toolbar.otlPaste->setEnabled(enabled);
}

// Clicks the button instead of calling onActualSizeSelected, which depends on the button's state
// to choose between actual size and fit to screen.
void ToolbarPart::clickActualSize()
{
    m_toolbar.otlActualSize->click();
}

void ToolbarPart::clickZoomIn()
{
    m_toolbar.otlZoomIn->click();
}

void ToolbarPart::setCutEnabled(bool enabled)
{
    m_toolbar.otlCut->setEnabled(enabled);
}

void ToolbarPart::setCopyEnabled(bool enabled)
{
    m_toolbar.otlCopy->setEnabled(enabled);
}

void ToolbarPart::addObservers()
{
    m_toolbar.addObservers();
    m_effectsBox.addObservers();
}

void ToolbarPart::removeObservers()
{
    m_toolbar.removeObservers();
    m_effectsBox.removeObservers();
}

void ToolbarPart::placeEffectsBoxUnderStoryboard()
{
    m_effectsBox.placeWindow();
}

// Does nothing while the effects box has no photo editing panel.
void ToolbarPart::clickEditPhotoReset()
{
    if (IEffectPanel* panel = m_effectsBox.dlgEditPhoto())
        panel->clickReset();
}

void ToolbarPart::setLockUnlockState(int state)
{
    m_toolbar.setLockUnlockState(state);
}

// False marks a save without a sender, so an album never saved is written where it lies.
bool ToolbarPart::onSaveBtnClk()
{
    return m_toolbar.onSaveBtnClk(false);
}

void ToolbarPart::setLockUnlockEnabled(bool enabled)
{
    m_toolbar.setLockUnlockEnabled(enabled);
}

bool ToolbarPart::viewModeSelected() const
{
    return m_toolbar.viewModeSelected();
}

void ToolbarPart::enableControls(bool enable)
{
    m_toolbar.enableControls(enable);
}

void ToolbarPart::setFullScreenButtonState(bool on)
{
    m_toolbar.setFullScreenButtonState(on);
}

void ToolbarPart::setFullScreenButtonsEnabled(bool enabled)
{
    m_toolbar.setFullScreenButtonsEnabled(enabled);
}

void ToolbarPart::setShowHidePanelButtonsEnabled(bool enabled)
{
    m_toolbar.otlShowHideGallery->setEnabled(enabled);
    m_toolbar.otlShowHideTemplateBox->setEnabled(enabled);
}

// An outlet name the toolbar does not know gives null and is ignored, as in setButtonState.
void ToolbarPart::setButtonEnabled(const QString& outlet, bool enabled)
{
    if (QUBuBitmapButton* button = m_toolbar.button(outlet))
        button->setEnabled(enabled);
}

void ToolbarPart::setButtonState(const QString& outlet, int state)
{
    if (QUBuBitmapButton* button = m_toolbar.button(outlet))
        button->setState(state);
}
