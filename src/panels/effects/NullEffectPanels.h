// The null object of the effects box's panels (IEffectPanel.h): no view, nothing shown or changed.
// The box holds it until the designer installs a real panel; test panels derive from it.
#pragma once

#include "panels/effects/IEffectPanel.h"

class NullEffectPanel : public IEffectPanel {
public:
    QWidget* widget() override { return nullptr; }
    void setInitialValues() override {}
    void enableControls(bool) override {}
    void setValue(CPaintObj*) override {}
    void setProperties(CPaintObj*) override {}
    void clickReset() override {}
    void setFeatherEnabled(bool) override {}
};
