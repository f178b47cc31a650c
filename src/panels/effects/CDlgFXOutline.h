// The outline page of the effects box: thickness, opacity and colour of the inner, outer and
// centre outlines of the selected objects, on the shared pattern.
#pragma once

#include "panels/effects/EffectPanelPattern.h"
#include "panels/effects/IEffectPanel.h"

#include "platform/Color.h"

#include <array>

class QPushButton;
class QUBuBitmapButton;

class CDlgFXOutline : public effectpanels::EffectPanelPattern, public IEffectPanel {
    Q_OBJECT
public:
    // The groups of the controls, one per outline.
    static constexpr int kInner = 0;
    static constexpr int kOuter = 1;
    static constexpr int kCenter = 2;

    explicit CDlgFXOutline(QWidget* parent = nullptr);

    // IEffectPanel; setValue is the panel's setValueOutline:.
    QWidget* widget() override { return this; }
    // Neutral values; the colours are the saved defaults, created (red, black, blue) when missing.
    void setInitialValues() override;
    void enableControls(bool enable) override;
    void setValue(CPaintObj* object) override { setValueOutline(object); }
    void setValueOutline(CPaintObj* object);
    // Writes the panel's six values.
    void setProperties(CPaintObj* object) override;
    // No reset-rotation button and no feather controls on this panel.
    void clickReset() override {}
    void setFeatherEnabled(bool) override {}

    // The fill-effect dialog for one outline's colour; Apply gives every selected object a solid
    // outline of that colour as one step.
    void btnOutlineClrClk(int outline);
    // The outline's thickness 0 and opacity 100 as one step; its colour stays.
    void onInsideReset() { resetGroup(kInner); }
    void onOutsideReset() { resetGroup(kOuter); }
    void onCenterReset() { resetGroup(kCenter); }
    void resetAll();

    // Control indices: thickness and opacity per outline.
    std::array<int, 3> m_iThickness{};
    std::array<int, 3> m_iOpacity{};
    std::array<platform::Color, 3> m_oColor{};
    std::array<QPushButton*, 3> otlColorBtn{};
    std::array<QUBuBitmapButton*, 3> otlResetBtn{};

protected:
    void sliderReleased(int index) override;
    void fieldEntered(int index) override;
};
