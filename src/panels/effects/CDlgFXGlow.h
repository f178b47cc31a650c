// The glow page of the effects box: size, spread, opacity and colour of the inner and the outer
// glow of the selected objects, on the shared pattern. Releases change nothing while the page is
// in crop or lasso mode.
#pragma once

#include "panels/effects/EffectPanelPattern.h"
#include "panels/effects/IEffectPanel.h"

#include "platform/Color.h"

class QPushButton;
class QUBuBitmapButton;

class CDlgFXGlow : public effectpanels::EffectPanelPattern, public IEffectPanel {
    Q_OBJECT
public:
    // The groups of the controls.
    static constexpr int kInner = 0;
    static constexpr int kOuter = 1;

    explicit CDlgFXGlow(QWidget* parent = nullptr);

    // IEffectPanel.
    QWidget* widget() override { return this; }
    // Neutral values; the colours are the saved defaults (blue inside, red outside without).
    void setInitialValues() override;
    void enableControls(bool enable) override;
    void setValue(CPaintObj* object) override;
    void setProperties(CPaintObj* object) override;
    // No reset-rotation button and no feather controls on this panel.
    void clickReset() override {}
    void setFeatherEnabled(bool) override {}

    // A colour button: the fill-effect dialog for the glow's colour, then the panel's colour is
    // written to every selected object as one step (also after Cancel).
    void onGloInsideColorBtnClicked();
    void onGloOutsideColorBtnClicked();
    // The glow's values neutral and written, with the panel's colour, as one step.
    void onGloInsideResetBtnClicked();
    void onGloOutsideResetBtnClicked();
    void resetAll();

    // Control indices.
    int m_nInsideSize = 0;
    int m_nInsideSpread = 0;
    int m_nInsideOpacity = 0;
    int m_nOutsideSize = 0;
    int m_nOutsideSpread = 0;
    int m_nOutsideOpacity = 0;
    platform::Color m_oInsideGlowColor;
    platform::Color m_oOutsideGlowColor;
    QPushButton* gloInsideColorBtn = nullptr;
    QPushButton* gloOutsideColorBtn = nullptr;
    QUBuBitmapButton* gloInsideResetBtn = nullptr;
    QUBuBitmapButton* gloOutsideResetBtn = nullptr;

protected:
    void sliderReleased(int index) override;
    void fieldEntered(int index) override;

private:
    // Writes one value (or the colour, index -1) of a group to every selected object
    // (commonFunctionforSlidersGlow:).
    void commitGlow(int group, int index);
    void writeColor(int group, CPaintObj& object) const;
    void chooseColor(int group);
    void resetGlow(int group);
};
