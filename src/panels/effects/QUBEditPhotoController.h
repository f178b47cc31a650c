// The rotate page of the effects box: rotation, skew and mirroring of the selected objects, on
// the shared pattern. Rotation and skew changes that would change no object make no undo step.
#pragma once

#include "panels/effects/EffectPanelPattern.h"
#include "panels/effects/IEffectPanel.h"

class QUBuBitmapButton;

class QUBEditPhotoController : public effectpanels::EffectPanelPattern, public IEffectPanel {
    Q_OBJECT
public:
    // The mirror commands (flipHV:MyView:pos:p_nID:).
    static constexpr int kFlipHorizontal = 412;
    static constexpr int kFlipVertical = 683;

    explicit QUBEditPhotoController(QWidget* parent = nullptr);

    // IEffectPanel.
    QWidget* widget() override { return this; }
    void setInitialValues() override;
    void enableControls(bool enable) override;
    // Shapes and single-line texts cannot be skewed: with one among the selection (or as the
    // one object shown) the skew controls are disabled.
    void setValue(CPaintObj* object) override;
    // The values (after setInitialValues: neutral) written, the mirrors cleared; no step.
    void setProperties(CPaintObj* object) override;
    void clickReset() override { pressTurn(m_btnReset); }
    // No feather controls on this panel.
    void setFeatherEnabled(bool) override {}

    // The turn buttons: rotation + 90, - 90, + 180 (wrapped into -180 ... 180) or 0.
    void pressTurn(QUBuBitmapButton* button);
    // Skew X or Y to 0 as one step, without comparing.
    void onResetX();
    void onResetY();
    // Mirrors every selected object (412 horizontal, 683 vertical) as one step.
    void flipHV(int id);
    // Both mirrors off as one step.
    void onBnClickedBtnFlipReset();
    // Some selected object differs from the panel's three values.
    bool updatedDataOfSlider(const undo::PaintObjList& objects) const;

    // Control indices.
    int m_nRotate = 0;
    int m_nXRotation = 0;
    int m_nYRotation = 0;
    QUBuBitmapButton* m_btnReset = nullptr;
    QUBuBitmapButton* m_btnCW = nullptr;
    QUBuBitmapButton* m_btnCCW = nullptr;
    QUBuBitmapButton* m_btnFlip180 = nullptr;
    QUBuBitmapButton* m_btnResetX = nullptr;
    QUBuBitmapButton* m_btnResetY = nullptr;
    QUBuBitmapButton* m_btnFlipH = nullptr;
    QUBuBitmapButton* m_btnFlipV = nullptr;
    QUBuBitmapButton* m_btnResetFlip = nullptr;

protected:
    void sliderReleased(int index) override;
    void fieldEntered(int index) override;

private:
    // commonFunctionforSliders: one value written when some object differs.
    void commitOne(int index);
    void resetSkew(int index);
    static void setFlipState(QUBuBitmapButton* button, bool on);
};
