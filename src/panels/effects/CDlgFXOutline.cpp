/*
 * Edits thickness, opacity and colour for three outlines with one set of code, driven by the
 * kOutlines table. The group number indexes both that table and the member arrays for control
 * indices, colours and buttons. setValueOutline reads an object into the panel; slider releases,
 * typed entries and colour choices go back to the selected objects through writeStep. A slider
 * release writes one property, a typed entry all six values, and a colour choice the outline's
 * pattern type and colour.
 */
#include "panels/effects/CDlgFXOutline.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintObj.h"
#include "panels/effects/EffectColors.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/TextField.h"

#include <QGridLayout>
#include <QPushButton>

using effectpanels::EffectControl;
using effectpanels::StepStyle;
namespace P = EffectProperty;

namespace {

// One outline's record key, properties, dialog slot, headings and stored colours.
struct OutlineKind {
    // Names the outline's record in the setPattern calls, whereas the three ids below it are used
    // with the property getters and setters.
    int key;
    unsigned thickness;
    unsigned opacity;
    unsigned color;
    // Passed to the colour dialog as its default slot; it is independent of the group number, as
    // the centre outline has group 2 but slot 1.
    int dialogSlot;
    const char* heading;
    const char* defaultKey;
    const char* previousKey;
    // Used when no default is stored, and for the swatch while the panel is being built.
    platform::Color firstColor;
};

// The order must match kInner 0, kOuter 1 and kCenter 2, because every lookup uses the group as
// index. Swapping two rows would make the controls of one outline edit another.
const std::array<OutlineKind, 3> kOutlines{{
    {EffectKey::InnerOutline, P::InnerOutlineWidth, P::InnerOutlineOpacity, P::InnerOutlineColor, 2,
     "IDS_OUTLINE_INNER", "DefaultInsideOutlineColor", "PrevInnerOutLineColor",
     platform::Color(1, 0, 0, 1)},
    {EffectKey::OuterOutline, P::OuterOutlineWidth, P::OuterOutlineOpacity, P::OuterOutlineColor, 3,
     "IDS_OUTLINE_OUTER", "DefaultOutsideOutlineColor", "PrevOuterOutLineColor",
     platform::Color(0, 0, 0, 1)},
    {EffectKey::CenterOutline, P::CenterOutlineWidth, P::CenterOutlineOpacity,
     P::CenterOutlineColor, 1, "IDS_OUTLINE_CENTER", "DefaultCenterOutlineColor",
     "PrevCenterOutLineColor", platform::Color(0, 0, 1, 1)},
}};

} // namespace

CDlgFXOutline::CDlgFXOutline(QWidget* parent)
    : EffectPanelPattern(parent)
{
    setObjectName(QStringLiteral("CDlgFXOutline"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    int row = 0;
    // Every pass takes three grid rows, a heading and two sliders, so the inner outline fills rows
    // 0 to 2, the outer 3 to 5 and the centre 6 to 8.
    for (int group : {kInner, kOuter, kCenter}) {
        const OutlineKind& kind = kOutlines[std::size_t(group)];
        auto* color = effectpanels::makeColorButton(this, QStringLiteral("Outline Color"),
                                                    kind.firstColor);
        auto* reset = effectpanels::makeResetButton(this, QStringLiteral("Reset"));
        grid->addLayout(
            effectpanels::makeHeadingRow(this, QString::fromLatin1(kind.heading), color, reset),
            row++, 0, 1, 3);
        m_iThickness[std::size_t(group)] = addControl({.propertyId = kind.thickness,
                                                       .group = group,
                                                       .tooltipKey = QStringLiteral("Thickness"),
                                                       .labelKey = QStringLiteral("Thickness")},
                                                      grid, row++);
        m_iOpacity[std::size_t(group)] = addControl({.propertyId = kind.opacity,
                                                     .neutral = 100,
                                                     .group = group,
                                                     .tooltipKey = QStringLiteral("IDS_OPACITY"),
                                                     .labelKey = QStringLiteral("IDS_OPACITY")},
                                                    grid, row++);
        otlColorBtn[std::size_t(group)] = color;
        otlResetBtn[std::size_t(group)] = reset;
        // The group is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(color, &QAbstractButton::clicked, this, [this, group] { btnOutlineClrClk(group); });
        connect(reset, &QAbstractButton::clicked, this, [this, group] { resetGroup(group); });
    }
    // Both calls go through the button arrays, which start out null, so they must follow the loop
    // that fills them.
    enableControls(false);
    setInitialValues();
}

// A missing default is written to the preferences as well as used, so merely creating this panel
// can add up to three stored colours.
void CDlgFXOutline::setInitialValues()
{
    for (int group : {kInner, kOuter, kCenter}) {
        const OutlineKind& kind = kOutlines[std::size_t(group)];
        const QString key = QString::fromLatin1(kind.defaultKey);
        std::optional<platform::Color> stored = effectpanels::preferenceColor(key);
        if (!stored) {
            stored = kind.firstColor;
            effectpanels::storePreferenceColor(key, *stored);
        }
        m_oColor[std::size_t(group)] = *stored;
        effectpanels::showSwatch(otlColorBtn[std::size_t(group)], *stored);
        setGroupNeutral(group);
    }
}

void CDlgFXOutline::enableControls(bool enable)
{
    enableSliders(enable);
    for (int group : {kInner, kOuter, kCenter}) {
        otlColorBtn[std::size_t(group)]->setEnabled(enable);
        otlResetBtn[std::size_t(group)]->setEnabled(enable);
    }
}

// Null leaves the panel unchanged. An outline colour the object does not supply keeps the panel's
// previous one, so values from the last object shown can remain.
void CDlgFXOutline::setValueOutline(CPaintObj* object)
{
    if (!object)
        return;
    for (int group : {kInner, kCenter, kOuter}) {
        readGroup(group, *object);
        if (const auto color = object->getColorPropertyValue(kOutlines[std::size_t(group)].color))
            m_oColor[std::size_t(group)] = *color;
        // Only the swatch is made opaque. An outline colour with alpha 0.5 is drawn with alpha 1
        // on the button, while m_oColor keeps 0.5 and so remains correct as a start colour for the
        // dialog.
        platform::Color opaque = m_oColor[std::size_t(group)];
        opaque.alpha = 1.0f;
        effectpanels::showSwatch(otlColorBtn[std::size_t(group)], opaque);
    }
}

void CDlgFXOutline::setProperties(CPaintObj* object)
{
    if (!object)
        return;
    for (int group : {kInner, kOuter, kCenter}) {
        object->setProperty(kOutlines[std::size_t(group)].opacity,
                            value(m_iOpacity[std::size_t(group)]));
        object->setProperty(kOutlines[std::size_t(group)].thickness,
                            value(m_iThickness[std::size_t(group)]));
    }
}

void CDlgFXOutline::sliderReleased(int index)
{
    const unsigned id = control(index).propertyId;
    const int value = this->value(index);
    StepStyle style;
    // A thickness changes the object's shape on the page: only the last object shows it again.
    const bool thickness = index == m_iThickness[std::size_t(control(index).group)];
    style.select = thickness ? StepStyle::Select::LastOnly : StepStyle::Select::Each;
    writeStep([id, value](CPaintObj& object) { object.setProperty(id, value); }, style);
}

// A negative entry is refused and the field gets the control's current value back: typing -5 over
// 12 shows 12 again, and no object is touched.
void CDlgFXOutline::fieldEntered(int index)
{
    if (getSelectedObjsPosition() == 0)
        return;
    const int typed = field(index)->intValue();
    if (typed < 0) {
        setControlValue(index, value(index));
        return;
    }
    // The control has to take the number before the step, since the step reads value() for all
    // three outlines. One entry therefore also gives every object the panel's five other values.
    setControlValue(index, typed);
    writeStep([this](CPaintObj& object) {
        for (int group : {kInner, kOuter, kCenter})
            object.setProperty(kOutlines[std::size_t(group)].opacity,
                               value(m_iOpacity[std::size_t(group)]));
        for (int group : {kInner, kOuter, kCenter})
            object.setProperty(kOutlines[std::size_t(group)].thickness,
                               value(m_iThickness[std::size_t(group)]));
    });
}

// The non-empty selection is a precondition for selection.back() below. Cancelling writes nothing
// and stores no preference; the view is just redrawn.
void CDlgFXOutline::btnOutlineClrClk(int outline)
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page || page->selection.empty())
        return;
    const OutlineKind& kind = kOutlines[std::size_t(outline)];
    // The dialog starts on the last selected object's colour of that outline.
    platform::Color start = m_oColor[std::size_t(outline)];
    if (const auto color = page->selection.back()->getColorPropertyValue(kind.color))
        start = *color;
    const std::optional<platform::Color> chosen = effectpanels::chooseColor(
        {start, kind.dialogSlot, QStringLiteral("Outline Color")}, this);
    if (!chosen) {
        page->view->redraw();
        return;
    }
    StepStyle style;
    // The outline is drawn from its record at every paint; the object's picture stays.
    style.markChanged = false;
    style.invalObj = false;
    style.select = StepStyle::Select::LastOnly;
    style.makeKey = false;
    style.redisplay = true;
    const platform::Color color = *chosen;
    // Capturing kind by reference is valid because it refers to an element of the static table,
    // not to a local copy.
    writeStep(
        [&kind, color](CPaintObj& object) {
            object.setPatternTypeForOutline(kind.key, 0);
            object.setPatternArgumentForOutline(kind.key, color);
        },
        style);
    // The panel and the "previous" preference follow only after the objects are written.
    // setInitialValues reads the "default" key instead, so the choice does not replace the
    // starting colour.
    effectpanels::storePreferenceColor(QString::fromLatin1(kind.previousKey), color);
    m_oColor[std::size_t(outline)] = color;
    effectpanels::showSwatch(otlColorBtn[std::size_t(outline)], color);
}

// Runs three independent resets, one per outline, rather than one combined step.
void CDlgFXOutline::resetAll()
{
    onInsideReset();
    onOutsideReset();
    onCenterReset();
}
