/*
 * Runs the shapes panel: tool buttons that start drawing on the page, three slider and field pairs
 * for opacity, outline thickness and outline opacity, and a reset. Values entered by the user go
 * to the stored preferences and, through a shared step, to the selected shapes and lines; setValue
 * goes the other way and shows an object's values in the controls. Lines keep size and opacity in
 * properties of their own, so reading, writing and resetting each branch on isLineObject. One
 * control index links the table, the sliders and the fields, so their orders must agree.
 */
#include "panels/text/QUBShapesBoxController.h"

#include "panels/dialogs/CColourPicker.h"
#include "panels/text/FillPriming.h"
#include "panels/text/PanelHelpers.h"
#include "panels/text/TextPanelServices.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/TECustomSlider.h"
#include "panels/widgets/TextField.h"

#include "effects/AppServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintObj.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "pageview/view/QUBDrawView.h"

#include <QPushButton>

namespace {

const QString kPreferences = QStringLiteral("Preferences");

// Per control: its preference key, field and slider identifiers.
struct ShapesControl {
    const char* preference;
    int fieldId;
    int sliderId;
    // Shown when the preference has not been stored yet: 100 for outline opacity, 0 for the other
    // two.
    int missing;
};
// Indexed by the control number that value(), field() and setControlValue() also take, so a new
// row must go in at its control's position.
constexpr std::array<ShapesControl, 3> kShapesControls{{
    {"ShapeOpacity", QUBShapesBoxController::kShapeOpacityField,
     QUBShapesBoxController::kShapeOpacitySlider, 0},
    {"OutLineThickness", QUBShapesBoxController::kThicknessField,
     QUBShapesBoxController::kThicknessSlider, 0},
    {"OutLineOpacity", QUBShapesBoxController::kOutlineOpacityField,
     QUBShapesBoxController::kOutlineOpacitySlider, 100},
}};

// at() throws for a control number outside the table instead of reading past it.
void writePreference(int control, int value)
{
    AppServices::writeProfileInt(
        kPreferences, QString::fromLatin1(kShapesControls.at(std::size_t(control)).preference),
        value);
}

} // namespace

QUBShapesBoxController::QUBShapesBoxController(QWidget* parent)
    : EffectPanelPattern(parent)
{
    // Must run first, because awakeFromNib uses the tool, colour and reset buttons at once.
    buildControls();
    awakeFromNib();
}

QUBShapesBoxController::~QUBShapesBoxController() = default;

void QUBShapesBoxController::awakeFromNib()
{
    for (QUBuBitmapButton* tool : m_tools)
        tool->setButtonType(QUBuBitmapButton::RadioButton);
    otlReset->setButtonType(QUBuBitmapButton::PushButton);
    // A drawing tool that is on can be clicked again.
    for (std::size_t i = 1; i < m_tools.size(); ++i)
        m_tools[i]->setRespondFlag(true);

    m_btnOutlineColor->setToolTip(textpanels::localized("Outline Color"));
    m_btnFillColor->setToolTip(textpanels::localized("Fill Color"));
    constexpr const char* kToolTips[] = {"Selection Tool <Esc>", "Rectangle", "Rounded Rectangle",
                                         "Ellipse", "Line"};
    // The tooltip array has five entries in tool order and is read without a bounds check, so a
    // further tool needs its tooltip added as well.
    for (std::size_t i = 0; i < m_tools.size(); ++i)
        m_tools[i]->setToolTip(textpanels::localized(kToolTips[i]));
    otlReset->setToolTip(textpanels::localized("Reset"));

    // White stands in until setControls finds a selected object with an outline colour.
    paintOutlineButton(platform::Color::white());
    setInitialValues();
}

// ---- Tools ----

void QUBShapesBoxController::pressShapesBtn(int tag)
{
    // Tag 6 is the outline colour command and not a tool: it leaves the tool flags alone, matches
    // no case in the switch below and still makes the page window key at the end.
    if (tag == 6) {
        btnOutlineClrClk();
    } else if (tag >= 1 && tag <= 5) {
        // The two flags are opposites: the selection tool, tag 1, gives false and true, and a
        // drawing tool such as tag 2 gives true and false.
        TextPanelServices::host().setToolFlags(tag != 1, tag == 1);
        if (tag == 1) {
            // Clears the row before lighting the arrow; the other way round, the arrow would be
            // switched off too.
            setCheck(0);
            otlArrow()->setState(1);
        }
    }
    const std::optional<effectpanels::EditedPage> page = editedPage();
    QUBDrawView* view = page ? pageview::viewOf(QUBDocument::fromPage(page->document)) : nullptr;
    // Tool flags and buttons are already updated here, even when there is no page or view to draw
    // on.
    if (view == nullptr)
        return;
    switch (tag) {
    case 1: view->onDrawSelect(); break;
    case 2: view->onDrawRect(); break;
    case 3: view->onDrawRoundRect(); break;
    case 4: view->onDrawEllipse(); break;
    case 5: view->onDrawLine(); break;
    default: break;
    }
    view->makeWindowKey();
}

void QUBShapesBoxController::setCheck(int state)
{
    for (QUBuBitmapButton* tool : m_tools)
        tool->setState(state);
}

// ---- Sliders and fields ----

void QUBShapesBoxController::sliderMoved(int index)
{
    EffectPanelPattern::sliderMoved(index);
    // Follows the base class handler and stores the value while the slider moves. The objects are
    // written by sliderReleased, so a drag does not add a step here for every position passed.
    writePreference(index, value(index));
}

void QUBShapesBoxController::sliderReleased(int index)
{
    commonFunctionForSliders(kShapesControls.at(std::size_t(index)).sliderId);
}

bool QUBShapesBoxController::editToSlider(int control)
{
    const int entered = field(control)->intValue();
    writePreference(control, entered);
    // An entry such as 150 returns false: the slider stays where it was, and fieldEntered then
    // leaves the objects alone.
    if (entered < 0 || entered > 100)
        return false;
    setControlValue(control, entered);
    return true;
}

void QUBShapesBoxController::fieldEntered(int index)
{
    if (editToSlider(index))
        commonFunctionForSliders(kShapesControls.at(std::size_t(index)).sliderId);
}

// Writes the one value that belongs to the given slider to the selected shapes and lines. With
// thickness 5, a line gets LineSize 5 and a rectangle gets OuterOutlineWidth 5 in the same step.
void QUBShapesBoxController::commonFunctionForSliders(int sliderId)
{
    // Read before the step and captured by value, so the selected objects receive the same
    // numbers.
    const int opacity = value(kOpacity);
    const int thickness = value(kThickness);
    const int outlineOpacity = value(kOutlineOpacity);
    effectpanels::StepStyle style;
    style.markChanged = false;
    style.redisplay = true;
    effectpanels::writeStepOf(
        textpanels::isShapeOrLine,
        [=](CPaintObj& object) {
            const bool line = object.isLineObject();
            if (sliderId == kThicknessSlider)
                object.setProperty(
                    line ? EffectProperty::LineSize : EffectProperty::OuterOutlineWidth, thickness);
            else if (sliderId == kOutlineOpacitySlider)
                object.setProperty(line ? EffectProperty::LineOpacity
                                        : EffectProperty::OuterOutlineOpacity,
                                   outlineOpacity);
            else if (sliderId == kShapeOpacitySlider)
                object.setProperty(EffectProperty::Opacity, opacity);
        },
        style);
}

// ---- Showing values ----

void QUBShapesBoxController::setInitialValues()
{
    // The loop follows controlCount(), so the table needs a row for each control; at() throws if
    // one is missing.
    for (int i = 0; i < controlCount(); ++i) {
        const ShapesControl& row = kShapesControls.at(std::size_t(i));
        setControlValue(i,
                        AppServices::getProfileInt(
                            kPreferences, QString::fromLatin1(row.preference), row.missing));
    }
}

void QUBShapesBoxController::refreshSlidersForLine()
{
    refreshSliders();
    // Set after the refresh, which could otherwise replace the 0.
    otlShapeOpacity->setValue(0);
}

// A null object leaves the controls as they are. A line sets thickness and outline opacity and
// returns early, so the opacity control and the fill title keep what they showed before.
void QUBShapesBoxController::setValue(const CPaintObj* object)
{
    if (object == nullptr)
        return;
    if (object->isLineObject()) {
        setControlValue(kThickness, object->getIntPropertyValue(EffectProperty::LineSize));
        setControlValue(kOutlineOpacity, object->getIntPropertyValue(EffectProperty::LineOpacity));
        return;
    }
    setControlValue(kOpacity, object->getIntPropertyValue(EffectProperty::Opacity));
    setControlValue(kThickness, object->getIntPropertyValue(EffectProperty::OuterOutlineWidth));
    setControlValue(kOutlineOpacity,
                    object->getIntPropertyValue(EffectProperty::OuterOutlineOpacity));
    const QString title = textpanels::titleOfFillType(textpanels::fillOf(*object).type);
    // A fill type without a title leaves the button's present title in place.
    if (!title.isEmpty())
        textpanels::setFillTitle(*m_btnFillColor, title);
}

void QUBShapesBoxController::setControls(bool enable)
{
    enableSliders(enable);
    m_btnFillColor->setEnabled(enable);
    m_btnOutlineColor->setEnabled(enable);
    otlReset->setEnabled(enable);
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page)
        return;
    // With several objects selected, the last one that has an outline colour decides the button's
    // colour; those without one are passed over.
    for (const undo::PaintObjPtr& object : page->selection) {
        if (!textpanels::isShapeOrLine(*object))
            continue;
        if (const auto color = object->getColorPropertyValue(EffectProperty::OuterOutlineColor))
            paintOutlineButton(*color);
    }
}

// Covers the tool buttons as well, which setControls leaves out.
void QUBShapesBoxController::enableControls(bool enable)
{
    setControls(enable);
    for (QUBuBitmapButton* tool : m_tools)
        tool->setEnabled(enable);
}

// Switches just fill and shape opacity, so the outline controls keep their state.
void QUBShapesBoxController::fillColorForShape(bool enable)
{
    m_btnFillColor->setEnabled(enable);
    enableControl(kOpacity, enable);
}

// ---- Reset ----

void QUBShapesBoxController::doReset()
{
    effectpanels::StepStyle style;
    style.redisplay = true;
    effectpanels::writeStepOf(
        textpanels::isShapeOrLine,
        [this](CPaintObj& object) {
            // A line is reset to size 2 and opacity 100. The return leaves the callback for this
            // object alone; the step goes on with the next one.
            if (object.isLineObject()) {
                object.setProperty(EffectProperty::LineSize, 2);
                object.setProperty(EffectProperty::LineOpacity, 100);
                refreshSliders();
                return;
            }
            // Controls and object get the same numbers (opacity 0, width 1, outline opacity 100),
            // so the two must be changed together.
            setControlValue(kOpacity, 0);
            setControlValue(kThickness, 1);
            setControlValue(kOutlineOpacity, 100);
            object.setProperty(EffectProperty::Opacity, 0);
            object.setProperty(EffectProperty::OuterOutlineWidth, 1);
            object.setProperty(EffectProperty::OuterOutlineOpacity, 100);
        },
        style);
}
