// An effect panel of the effects box (outline, glow, filter, shadow, edit photo) as the box
// drives it. The panels themselves come with the property panels; until one is installed the
// box holds the null panel below, which shows the effect's name and changes nothing.
#pragma once

#include <QString>

class CPaintObj;
class QWidget;

class IEffectPanel {
public:
    virtual ~IEffectPanel() = default;
    // The panel's view, placed in its box (the box keeps it); null for the null panel.
    virtual QWidget* widget() { return nullptr; }
    // Every field and slider back to its default, without touching any object.
    virtual void setInitialValues() {}
    virtual void enableControls(bool enable) { (void)enable; }
    // Fills the panel from the object.
    virtual void setValue(CPaintObj* object) { (void)object; }
    // Writes the panel's current values into the object's effect records.
    virtual void setProperties(CPaintObj* object) { (void)object; }
    // The edit-photo panel's reset-rotation button (m_btnReset); nothing elsewhere.
    virtual void clickReset() {}
};
