/*
 * Keeps a table of rows, each an integer with a slider and a number field, and turns input on them
 * into undoable changes of the selected page objects. The integer is what gets written; the
 * widgets are refreshed from it, and input is converted into it before a commit. Commits end in
 * writeStepOf, which looks up the page afresh, makes an edit action per object, runs the change
 * and only then decides whether there is a step to record.
 */
#include "panels/effects/EffectPanelPattern.h"

#include "UndoManager/CEditAction.h"
#include "UndoManager/UndoActionIds.h"
#include "UndoManager/UndoPageServices.h"
#include "pageobjects/CPaintObj.h"
#include "panels/widgets/QUB_Mac_TextFieldFormatter.h"
#include "panels/widgets/TECustomSlider.h"
#include "panels/widgets/TextField.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <memory>

namespace effectpanels {

EffectPanelPattern::EffectPanelPattern(QWidget* parent)
    : QWidget(parent)
{
}

EffectPanelPattern::~EffectPanelPattern()
{
    // addControl registers callbacks that capture this with the shared notification center, so
    // they have to be taken out before the panel is gone.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// ---- The page ----

std::optional<EditedPage> EffectPanelPattern::editedPage()
{
    IUndoPageDocument* document = UndoPageServices::currentDocument();
    IUndoPageView* view = document ? document->drawView() : nullptr;
    if (!view)
        return std::nullopt;
    return EditedPage{document, view, view->selection()};
}

int EffectPanelPattern::getSelectedObjsPosition()
{
    const std::optional<EditedPage> page = editedPage();
    return page ? int(page->selection.size()) : 0;
}

bool EffectPanelPattern::writeStep(const std::function<void(CPaintObj&)>& change,
                                   const StepStyle& style)
{
    return writeStepOf({}, change, style);
}

// ---- Controls ----

int EffectPanelPattern::addControl(const EffectControl& control, QGridLayout* grid, int row)
{
    // The position before push_back stays the row's index, as rows are only appended. The
    // callbacks below keep this number and not a reference, which a later push_back could
    // invalidate.
    const int index = int(m_controls.size());
    Row entry;
    entry.facts = control;
    entry.value = control.neutral;

    auto* slider = new TECustomSlider(Qt::Horizontal, this);
    // A reversed slider swaps the ends: 0 … 100 with offset 100 gives 100 and 0, so min and max
    // put them in ascending order for setRange.
    const int ends[] = {toSlider(entry, control.minimum), toSlider(entry, control.maximum)};
    slider->setRange(std::min(ends[0], ends[1]), std::max(ends[0], ends[1]));
    slider->setValue(toSlider(entry, control.neutral));
    const QColor red = QColor::fromRgbF(1, 0, 0, 1);
    slider->setSliderAttributes(red, red, float(toSlider(entry, control.neutral)));
    if (!control.tooltipKey.isEmpty())
        slider->setToolTip(platform::Strings::localized(control.tooltipKey));
    entry.slider = slider;

    auto* field = new TextField(this);
    auto* formatter = new QUB_Mac_TextFieldFormatter(field);
    formatter->setFormat(QStringLiteral("##0"));
    formatter->hasNegative(control.negatives);
    formatter->setMaxCharsAllowed(control.maxChars);
    // The formatter's lower bound is 0 at the highest: with a minimum of 10 a typed 5 is still
    // inside its bounds, and takeEntry then clamps or refuses it.
    formatter->setMinAndMaxVal(std::min(control.minimum, 0), control.maximum);
    formatter->attachTo(field);
    if (control.stepping)
        field->setMaxMinVal(control.maximum, control.minimum);
    field->setIntValue(control.neutral);
    field->setFixedWidth(44);
    field->setAlignment(Qt::AlignRight);
    entry.field = field;
    m_controls.push_back(entry);

    if (grid) {
        if (!control.labelKey.isEmpty())
            grid->addWidget(new QLabel(platform::Strings::localized(control.labelKey), this), row,
                            0);
        grid->addWidget(slider, row, 1);
        grid->addWidget(field, row, 2);
    }
    connect(slider, &TECustomSlider::action, this, [this, index] { sliderMoved(index); });
    connect(field, &QLineEdit::editingFinished, this, [this, index] { fieldEntered(index); });
    connect(field, &TextField::stepped, this, [this, index] { fieldEntered(index); });
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QString::fromLatin1(TECustomSlider::kMouseUpNotification),
        [this, index](const QObject*) { sliderReleased(index); }, slider);
    return index;
}

int EffectPanelPattern::toSlider(const Row& row, int value) const
{
    // With offset 100 a value of 30 sits at 130, or at 70 when reversed. fromSlider is the exact
    // inverse, 100 - 70 giving 30 again, so the two must be changed together.
    return row.facts.sliderReversed ? row.facts.sliderOffset - value
                                    : value + row.facts.sliderOffset;
}

int EffectPanelPattern::fromSlider(const Row& row) const
{
    const int shown = row.slider->value();
    return row.facts.sliderReversed ? row.facts.sliderOffset - shown
                                    : shown - row.facts.sliderOffset;
}

void EffectPanelPattern::sliderMoved(int index)
{
    Row& row = m_controls.at(index);
    // The dragged position is stored as the row's value right away, because commitSlider later
    // writes that value and does not look at the slider.
    row.value = fromSlider(row);
    row.field->setIntValue(row.value);
}

void EffectPanelPattern::setControlValue(int index, int value)
{
    Row& row = m_controls.at(index);
    // The value is stored as given, without clamping; commitField bounds an entry before it gets
    // here. An index outside the table makes at() throw std::out_of_range.
    row.value = value;
    row.slider->setValue(toSlider(row, value));
    row.slider->updateSlider();
    row.field->setIntValue(value);
}

void EffectPanelPattern::refreshSliders()
{
    for (int i = 0; i < controlCount(); ++i)
        setControlValue(i, value(i));
}

void EffectPanelPattern::setGroupNeutral(int group)
{
    for (int i = 0; i < controlCount(); ++i) {
        if (control(i).group == group)
            setControlValue(i, control(i).neutral);
    }
}

void EffectPanelPattern::readGroup(int group, const CPaintObj& object)
{
    for (int i = 0; i < controlCount(); ++i) {
        if (control(i).group == group && control(i).propertyId != 0)
            setControlValue(i, object.getIntPropertyValue(control(i).propertyId));
    }
}

void EffectPanelPattern::writeGroup(int group, CPaintObj& object) const
{
    for (const Row& row : m_controls) {
        if (row.facts.group == group && row.facts.propertyId != 0)
            object.setProperty(row.facts.propertyId, row.value);
    }
}

void EffectPanelPattern::enableSliders(bool enable)
{
    for (int i = 0; i < controlCount(); ++i)
        enableControl(i, enable);
}

void EffectPanelPattern::enableControl(int index, bool enable)
{
    slider(index)->setEnabled(enable);
    field(index)->setEnabled(enable);
}

// ---- The three patterns ----

bool EffectPanelPattern::commitSlider(int index)
{
    // Only this row's property is written, unlike commitField, which writes the row's whole group.
    const Row& row = m_controls.at(index);
    const unsigned id = row.facts.propertyId;
    const int value = row.value;
    return writeStep([id, value](CPaintObj& object) {
        if (id != 0)
            object.setProperty(id, value);
    });
}

std::optional<int> EffectPanelPattern::takeEntry(int index) const
{
    const Row& row = m_controls.at(index);
    // For a range of -100 … 100 a typed 250 becomes 100 with clampEntry and gives none without it;
    // the bounds themselves are accepted either way.
    const int typed = row.field->intValue();
    if (row.facts.clampEntry)
        return std::clamp(typed, row.facts.minimum, row.facts.maximum);
    if (typed < row.facts.minimum || typed > row.facts.maximum)
        return std::nullopt;
    return typed;
}

bool EffectPanelPattern::commitField(int index)
{
    // Checked before the entry is taken, so that without a selection the row's value stays as it
    // was.
    const std::optional<EditedPage> page = editedPage();
    if (!page || page->selection.empty())
        return false;
    const std::optional<int> entry = takeEntry(index);
    if (!entry) {
        // Refused: the field shows the panel's value again.
        setControlValue(index, value(index));
        return false;
    }
    // Has to come before the step: writeGroup reads the values out of the rows, so the new entry
    // would otherwise be missing from what is written.
    setControlValue(index, *entry);
    const int group = control(index).group;
    StepStyle style;
    style.invalObj = false;
    style.redisplay = true;
    return writeStep([this, group](CPaintObj& object) { writeGroup(group, object); }, style);
}

bool EffectPanelPattern::resetGroup(int group)
{
    // Tested first so that a reset with nothing selected does not turn the shown values neutral.
    if (getSelectedObjsPosition() == 0)
        return false;
    setGroupNeutral(group);
    StepStyle style;
    style.invalObj = false;
    style.makeKey = false;
    style.redisplay = true;
    return writeStep([this, group](CPaintObj& object) { writeGroup(group, object); }, style);
}

} // namespace effectpanels

namespace effectpanels {

bool writeStepOf(const std::function<bool(const CPaintObj&)>& takes,
                 const std::function<void(CPaintObj&)>& change, const StepStyle& style)
{
    std::optional<EditedPage> page = EffectPanelPattern::editedPage();
    if (!page)
        return false;
    // The filter thins out the page's copy of the selection, not the view's own; objects it drops
    // get no action, no change and no Select() here.
    if (takes)
        std::erase_if(page->selection,
                      [&takes](const undo::PaintObjPtr& object) { return !takes(*object); });
    if (page->selection.empty())
        return false;
    IUndoPageView* view = page->view;
    // In this branch change never runs, yet the result is true: true means that objects were
    // taken, not that they were altered.
    if (style.onlyInNormalMode && page->document->getEditMode() != 0) {
        // The step holds the actions made: none, so undo never takes back an earlier step.
        CMAction::beginStep(view, 0);
        for (const undo::PaintObjPtr& object : page->selection)
            object->Select();
        if (style.makeKey)
            view->makeWindowKey();
        return true;
    }
    std::vector<std::unique_ptr<CEditAction>> actions;
    for (const undo::PaintObjPtr& object : page->selection) {
        auto action = std::make_unique<CEditAction>(view, undo::actionids::kEdit, object);
        view->setLastAction(action.get());
        if (style.markChanged)
            object->m_bValueChanged = true;
        change(*object);
        if (style.invalObj)
            view->InvalObj(*object);
        actions.push_back(std::move(action));
    }
    // A change that altered no object is no step: its undo would show nothing, and recording
    // it would drop the redo history (a field's entry is committed again when the field loses
    // the focus to the page).
    const bool altered = std::any_of(actions.begin(), actions.end(),
                                     [](const auto& action) { return action->changesObject(); });
    // The count must match the actions recorded below: if one of three objects was altered, all
    // three actions are recorded and the step counts 3.
    if (altered)
        CMAction::beginStep(view, int(actions.size()));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (altered) {
            // Ownership of the action moves into record; the pointer that comes back is tested for
            // null and only lent to style.recorded.
            if (CEditAction* done = CMAction::record(std::move(actions[i]));
                done != nullptr && style.recorded != nullptr)
                style.recorded->push_back(done);
        }
        // Actions and selection run in parallel, index for index. Reselecting happens even when no
        // step was recorded.
        if (style.select == StepStyle::Select::Each)
            page->selection[i]->Select();
    }
    if (style.makeKey)
        view->makeWindowKey();
    if (style.select == StepStyle::Select::LastOnly)
        page->selection.back()->Select();
    if (style.redisplay)
        view->redraw();
    return true;
}

} // namespace effectpanels
