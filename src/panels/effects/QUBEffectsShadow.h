// The shadow page of the effects box: depth, softness, opacity, direction and colour of the
// selected objects' drop shadow, on the shared pattern. Changes are written only while the page
// is in neither crop nor lasso mode; every release makes a step, moved or not.
#pragma once

#include "panels/effects/EffectPanelPattern.h"
#include "panels/effects/IEffectPanel.h"

#include "platform/Color.h"

#include <array>

class QPushButton;
class QUBuBitmapButton;

class QUBEffectsShadow : public effectpanels::EffectPanelPattern, public IEffectPanel {
    Q_OBJECT
public:
    // Direction numbers: 0 centre, 1 south-west, 2 south, 3 south-east (the default), 4 west,
    // 5 east, 6 north-west, 7 north, 8 north-east.
    static constexpr int kDefaultDirection = 3;

    explicit QUBEffectsShadow(QWidget* parent = nullptr);

    // IEffectPanel.
    QWidget* widget() override { return this; }
    void setInitialValues() override;
    void enableControls(bool enable) override;
    // A shape without opacity disables the whole panel.
    void setValue(CPaintObj* object) override;
    // Depth 0, softness 0, opacity 100, direction south-east; the colour is not touched.
    void setProperties(CPaintObj* object) override;
    // No reset-rotation button and no feather controls on this panel.
    void clickReset() override {}
    void setFeatherEnabled(bool) override {}

    // Only the button of the direction is on (none for a number above 8).
    void setShadowDirection(int direction);
    // A direction button: the direction written to every selected object as one step.
    void pressFXShadowDlgBtn(int direction);
    // The fill-effect dialog for the shadow colour; Apply writes it to every selected object.
    void btnShadowClrClk();
    // Depth 0, softness 0, opacity 100, direction 3 as one step; the colour stays.
    void onReset();

    // Control indices.
    int m_nDepth = 0;
    int m_nSoftness = 0;
    int m_nOpacity = 0;
    int m_nShadowDirection = kDefaultDirection;
    // The direction buttons by direction number.
    std::array<QUBuBitmapButton*, 9> otlShadowButtons{};
    QPushButton* otlColorSelect = nullptr;
    QUBuBitmapButton* otlReset = nullptr;

protected:
    void sliderReleased(int index) override;
    void fieldEntered(int index) override;

private:
    void commitValue(int index);
};
