// The toolbar and the effects box as the application controller and the page view reach them
// (DesignerParts, PanelServices).
#pragma once

#include "app/DesignerParts.h"

class QUBEffectsBoxController;
class QUBToolbarController;

// Lets callers work with the toolbar and the effects box through IDesignerToolbar, without
// including either controller's header.
class ToolbarPart : public IDesignerToolbar {
public:
    ToolbarPart(QUBToolbarController& toolbar, QUBEffectsBoxController& effectsBox);

    void show() override;
    void deselect() override;
    void leaveObject() override;
    void clearViewModeSelection() override;
    void perform(const QString& selector) override;
    int lockState() const override;
    // Writes the lock button's state directly, whereas setLockUnlockState goes through the
    // toolbar's method of that name.
    void setLockState(int state) override;
    void setPasteEnabled(bool enabled) override;
    void clickActualSize() override;
    void clickZoomIn() override;
    void setCutEnabled(bool enabled) override;
    void setCopyEnabled(bool enabled) override;
    void addObservers() override;
    void removeObservers() override;
    void placeEffectsBoxUnderStoryboard() override;
    void clickEditPhotoReset() override;
    void setLockUnlockState(int state) override;
    // The page document's own save: no save panel.
    bool onSaveBtnClk() override;
    void setLockUnlockEnabled(bool enabled) override;
    bool viewModeSelected() const override;
    void enableControls(bool enable) override;
    void setFullScreenButtonState(bool on) override;
    void setFullScreenButtonsEnabled(bool enabled) override;
    void setShowHidePanelButtonsEnabled(bool enabled) override;
    // Reaches a button by its outlet name, such as "otlSaveAlbum", for buttons that have no call
    // of their own here.
    void setButtonEnabled(const QString& outlet, bool enabled) override;
    void setButtonState(const QString& outlet, int state) override;

private:
    // Both are references to objects owned elsewhere, so the toolbar and the effects box must
    // outlive this part.
    QUBToolbarController& m_toolbar;
    QUBEffectsBoxController& m_effectsBox;
};
