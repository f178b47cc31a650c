// An effect panel of the effects box (outline, glow, filter, shadow, edit photo) as the box
// drives it. The designer installs the panels of this library; until one is installed the box
// holds the null panel (panels/effects/NullEffectPanels.h): it shows the effect's name and nothing
// changes. A real panel provides every member.
#pragma once

#include <QString>

class CPaintObj;
class QWidget;

class IEffectPanel {
public:
    virtual ~IEffectPanel() = default;
    // The panel's view, placed in its box (the box keeps it); null for the null panel.
    virtual QWidget* widget() = 0;
    // Every field and slider back to its default, without touching any object.
    virtual void setInitialValues() = 0;
    virtual void enableControls(bool enable) = 0;
    // Fills the panel from the object.
    virtual void setValue(CPaintObj* object) = 0;
    // Writes the panel's current values into the object's effect records.
    virtual void setProperties(CPaintObj* object) = 0;
    // The edit-photo panel's reset-rotation button (m_btnReset); nothing elsewhere.
    virtual void clickReset() = 0;
    // The filter panel's feather slider and field (m_slrFeather, m_EditFeather); nothing
    // elsewhere.
    virtual void setFeatherEnabled(bool enabled) = 0;
};
