// The filter page of the effects box: softness, feather and opacity of the selected objects'
// alpha record and their blur/sharpen value, each a slider and a field on the shared pattern.
#pragma once

#include "panels/effects/EffectPanelPattern.h"
#include "panels/effects/IEffectPanel.h"

class QUBuBitmapButton;

class QUBFilterPhoto : public effectpanels::EffectPanelPattern, public IEffectPanel {
    Q_OBJECT
public:
    explicit QUBFilterPhoto(QWidget* parent = nullptr);

    // IEffectPanel.
    QWidget* widget() override { return this; }
    void setInitialValues() override;
    void enableControls(bool enable) override;
    // A shape without opacity leaves only its opacity usable; feather needs a 32-bit bitmap.
    void setValue(CPaintObj* object) override;
    // Writes the neutral values: opacity 100, softness, feather and blur/sharpen 0.
    void setProperties(CPaintObj* object) override;
    void setFeatherEnabled(bool enabled) override;
    // No reset-rotation button on this panel.
    void clickReset() override {}

    // Every value neutral, written to the selected objects as one undo step (resetAll:).
    void reset();

    // The controls, in the table's order.
    int m_nSoftness = 0;
    int m_nFeather = 0;
    int m_nOpacity = 0;
    int m_nBlurSharp = 0;
    QUBuBitmapButton* otlReset = nullptr;
};
