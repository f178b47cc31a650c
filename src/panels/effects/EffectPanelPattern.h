// The pattern every effect panel shares: each value has its own integer, a slider and a number
// field that only show it; dragging a slider changes the panel alone, and the slider's release
// ("MouseUpOnSlider"), an entry in a field and a reset button each write to every selected page
// object as one undo step (the selection count pushed, then per object an edit action 33021
// installed as the view's last action, the change, the action done, the object selected again);
// a change that altered no object records no step.
// A panel is its table of controls (EffectControl) on top of this class.
#pragma once

#include "UndoManager/IUndoPageDocument.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class CEditAction;
class CPaintObj;
class QGridLayout;
class TECustomSlider;
class TextField;

namespace effectpanels {

// One row of a panel's control table: a value with its slider and number field.
struct EffectControl {
    // The property written with the value (0: a value the panel writes itself).
    unsigned propertyId = 0;
    int minimum = 0;
    int maximum = 100;
    // The neutral value: the slider's reset value (cutoff) and what a reset writes.
    int neutral = 0;
    // The field's formatter: characters and whether a minus sign may be typed.
    int maxChars = 3;
    bool negatives = false;
    // The arrow keys and the scroll wheel step the field within minimum … maximum.
    bool stepping = true;
    // An entry outside the range is brought into it (and the field shows the bound); without
    // this it is not applied.
    bool clampEntry = false;
    // Field entries and resets write the values of the whole group.
    int group = 0;
    // The slider shows value + sliderOffset (its range moves with it); a reversed slider shows
    // sliderOffset - value, its left end being the value's maximum.
    int sliderOffset = 0;
    // The slider's tooltip and the label before the row, both localized keys.
    QString tooltipKey = {};
    QString labelKey = {};
    bool sliderReversed = false;
};

// The page being edited, found anew for every operation: the current document, its page view
// and a copy of the view's selection, in selection order.
struct EditedPage {
    IUndoPageDocument* document = nullptr;
    IUndoPageView* view = nullptr;
    undo::PaintObjList selection;
};

// How one undo step over the selection is made and how it ends.
struct StepStyle {
    enum class Select { Each, LastOnly, None };
    // Set each object's m_bValueChanged (its cached picture is rebuilt).
    bool markChanged = true;
    // Redraw each object's area after the change.
    bool invalObj = true;
    Select select = Select::Each;
    // While the document is in an edit mode (crop, lasso) no action is made: the step holds no
    // action and the objects are only selected again.
    bool onlyInNormalMode = false;
    // At the end: make the page window key, redisplay the whole view.
    bool makeKey = true;
    bool redisplay = false;
    // Receives the edit actions the step recorded (for a command that goes on changing the same
    // objects within the step, CEditAction::retakeAfter); null when not wanted.
    std::vector<CEditAction*>* recorded = nullptr;
};

class EffectPanelPattern : public QWidget {
    Q_OBJECT
public:
    explicit EffectPanelPattern(QWidget* parent = nullptr);
    ~EffectPanelPattern() override;

    // ---- The page ----
    // None without a current document or page view.
    static std::optional<EditedPage> editedPage();
    // The number of selected objects (getSelectedObjsPosition), 0 without a page.
    static int getSelectedObjsPosition();
    // One undo step over the selection: change runs on each object between its edit action's
    // making and its Do; a change that altered no object records no step. False, and nothing
    // recorded, without a page or with an empty selection.
    static bool writeStep(const std::function<void(CPaintObj&)>& change,
                          const StepStyle& style = {});

    // ---- Controls ----
    // Adds a row (label, slider, field) at row of grid; returns the control's index.
    int addControl(const EffectControl& control, QGridLayout* grid, int row);
    int controlCount() const { return int(m_controls.size()); }
    const EffectControl& control(int index) const { return m_controls.at(index).facts; }
    TECustomSlider* slider(int index) const { return m_controls.at(index).slider; }
    TextField* field(int index) const { return m_controls.at(index).field; }
    int value(int index) const { return m_controls.at(index).value; }
    // Stores the value and shows it on the slider and in the field.
    void setControlValue(int index, int value);
    // Every slider and field shows its value (refreshSliders).
    void refreshSliders();
    // The values of the group become neutral and are shown; nothing is written.
    void setGroupNeutral(int group);
    // The values of the group read from the object's properties (getIntPropertyValue).
    void readGroup(int group, const CPaintObj& object);
    // Writes the group's values, in table order, to the object (setProperty:value:).
    void writeGroup(int group, CPaintObj& object) const;
    // Enables or disables the sliders and fields of the controls.
    void enableSliders(bool enable);
    void enableControl(int index, bool enable);

    // ---- The three patterns ----
    // Pattern 1: the released slider's value written to every selected object.
    bool commitSlider(int index);
    // Pattern 2: the field's entry taken (within its range) and the group written. False when
    // nothing was written.
    bool commitField(int index);
    // Pattern 3: the group's values neutral, shown and written as one step; the view redisplayed.
    bool resetGroup(int group);

protected:
    // The hooks each panel may change; by default they run the patterns above.
    virtual void sliderReleased(int index) { commitSlider(index); }
    virtual void fieldEntered(int index) { commitField(index); }
    // The value the slider's drag shows (by default its own).
    virtual void sliderMoved(int index);

private:
    struct Row {
        EffectControl facts;
        int value = 0;
        TECustomSlider* slider = nullptr;
        TextField* field = nullptr;
    };
    int toSlider(const Row& row, int value) const;
    int fromSlider(const Row& row) const;
    // The field's entry as the control takes it, or none when it is refused.
    std::optional<int> takeEntry(int index) const;

    std::vector<Row> m_controls;
};

} // namespace effectpanels

namespace effectpanels {

// writeStep over the selected objects that takes accepts (every object when takes is empty): only
// they get an edit action, and the step counts exactly those actions, so one undo takes back what
// the command changed and nothing before it. False, and nothing recorded, without a page or when
// no selected object is taken.
bool writeStepOf(const std::function<bool(const CPaintObj&)>& takes,
                 const std::function<void(CPaintObj&)>& change, const StepStyle& style = {});

} // namespace effectpanels
