/*
 * Edits the drop shadow of the selected objects through three sliders, nine direction buttons and
 * a colour swatch. setValue fills them from an object; slider releases and field entries go
 * through commitValue, while the direction buttons, the colour dialog and the reset each make
 * their own writeStep call. Depth, softness and opacity live in the pattern's controls, but
 * direction and colour do not, so they are shown, written and reset separately. Nothing here
 * compares the new value with what the objects already hold.
 */
#include "panels/effects/QUBEffectsShadow.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/CPaintShape.h"
#include "panels/effects/EffectColors.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

using effectpanels::StepStyle;
namespace P = EffectProperty;

namespace {

// The direction buttons on their three-by-three grid: direction number, glyph, tooltip key.
struct DirectionButton {
    int direction;
    int row;
    int column;
    const char* glyph;
    const char* tooltipKey;
};

// Listed in screen order, while the first number is the slot in otlShadowButtons: the top left
// entry goes to slot 6. The numbers must stay unique and cover 0 to 8, since later loops
// dereference every slot without a null check.
constexpr std::array<DirectionButton, 9> kDirections{{
    {6, 0, 0, "\u2196", "IDS_SHADOW_NW"},
    {7, 0, 1, "\u2191", "IDS_SHADOW_N"},
    {8, 0, 2, "\u2197", "IDS_SHADOW_NE"},
    {4, 1, 0, "\u2190", "IDS_SHADOW_W"},
    {0, 1, 1, "\u2022", "IDS_CENTER"},
    {5, 1, 2, "\u2192", "IDS_SHADOW_E"},
    {1, 2, 0, "\u2199", "IDS_SHADOW_SW"},
    {2, 2, 1, "\u2193", "IDS_SHADOW_S"},
    {3, 2, 2, "\u2198", "IDS_SHADOW_SE"},
}};

// Writes happen only in the normal edit mode; the objects are shown again in every mode.
StepStyle shadowStyle()
{
    StepStyle style;
    style.onlyInNormalMode = true;
    style.invalObj = false;
    style.redisplay = true;
    return style;
}

} // namespace

QUBEffectsShadow::QUBEffectsShadow(QWidget* parent)
    : EffectPanelPattern(parent)
{
    setObjectName(QStringLiteral("QUBEffectsShadow"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_nDepth = addControl({.propertyId = P::ShadowDepth,
                           .clampEntry = true,
                           .tooltipKey = QStringLiteral("IDS_SHADOW_DISTANCE"),
                           .labelKey = QStringLiteral("IDS_SHADOW_DISTANCE")},
                          grid, 0);
    m_nSoftness = addControl({.propertyId = P::ShadowSoftness,
                              .maximum = 200,
                              .clampEntry = true,
                              .tooltipKey = QStringLiteral("IDS_SHADOW_SOFTNESS"),
                              .labelKey = QStringLiteral("IDS_SHADOW_SOFTNESS")},
                             grid, 1);
    // The neutral 100 has to agree with the literal 100 in setProperties, which does not read it
    // from the control.
    m_nOpacity = addControl({.propertyId = P::ShadowOpacity,
                             .neutral = 100,
                             .clampEntry = true,
                             .tooltipKey = QStringLiteral("IDS_SHADOW_OPACITY"),
                             .labelKey = QStringLiteral("IDS_SHADOW_OPACITY")},
                            grid, 2);

    auto* directions = new QGridLayout;
    directions->setSpacing(2);
    for (const DirectionButton& entry : kDirections) {
        QUBuBitmapButton* button = effectpanels::makeGlyphButton(
            this, QString::fromUtf8(entry.glyph), QString::fromLatin1(entry.tooltipKey),
            QUBuBitmapButton::RadioButton);
        directions->addWidget(button, entry.row, entry.column);
        // Stored by direction number, not by loop position, so that setShadowDirection can compare
        // a slot's index with the direction.
        otlShadowButtons[std::size_t(entry.direction)] = button;
        const int direction = entry.direction;
        connect(button, &QAbstractButton::clicked, this,
                [this, direction] { pressFXShadowDlgBtn(direction); });
    }
    otlColorSelect = effectpanels::makeColorButton(this, QStringLiteral("IDS_COLOR"),
                                                   platform::Color(0, 0, 0, 1));
    otlReset = effectpanels::makeResetButton(this, QStringLiteral("IDS_RESET"));
    auto* line = new QHBoxLayout;
    line->addLayout(directions);
    line->addStretch(1);
    line->addWidget(otlColorSelect, 0, Qt::AlignBottom);
    line->addWidget(otlReset, 0, Qt::AlignBottom);
    grid->addLayout(line, 3, 0, 1, 3);
    connect(otlColorSelect, &QAbstractButton::clicked, this, &QUBEffectsShadow::btnShadowClrClk);
    connect(otlReset, &QAbstractButton::clicked, this, &QUBEffectsShadow::onReset);
    // Comes after all widgets exist, because it dereferences the nine buttons and the swatch.
    setInitialValues();
}

void QUBEffectsShadow::setInitialValues()
{
    m_nShadowDirection = kDefaultDirection;
    setShadowDirection(kDefaultDirection);
    // This default is only read here. btnShadowClrClk stores the chosen colour under another key,
    // so picking a colour does not change what a fresh panel shows.
    const std::optional<platform::Color> stored = effectpanels::preferenceColor(
        QStringLiteral("DefaultColorForShadow"));
    effectpanels::showSwatch(otlColorSelect, stored ? *stored : platform::Color(0, 0, 0, 1));
    setGroupNeutral(0);
}

void QUBEffectsShadow::enableControls(bool enable)
{
    enableSliders(enable);
    otlColorSelect->setEnabled(enable);
    otlReset->setEnabled(enable);
    for (QUBuBitmapButton* button : otlShadowButtons)
        button->setEnabled(enable);
}

void QUBEffectsShadow::setValue(CPaintObj* object)
{
    if (!object)
        return;
    // Returns before anything is read, so the disabled panel goes on showing its previous values.
    if (dynamic_cast<CPaintShape*>(object) && object->getIntPropertyValue(P::Opacity) == 0) {
        enableControls(false);
        return;
    }
    // Lifts the disabling above once an object with a visible shadow setting is shown, and so also
    // overrides an earlier enableControls(false).
    enableControls(true);
    readGroup(0, *object);
    m_nShadowDirection = object->getIntPropertyValue(P::ShadowDirection);
    setShadowDirection(m_nShadowDirection);
    // An object that yields no shadow colour leaves the swatch as it was.
    if (const auto color = object->getColorPropertyValue(P::ShadowColor))
        effectpanels::showSwatch(otlColorSelect, *color);
}

void QUBEffectsShadow::setProperties(CPaintObj* object)
{
    if (!object)
        return;
    // Fixed values go straight into the object, without writeStep. The sliders and buttons are not
    // moved; setInitialValues or setValue has to do that.
    object->setProperty(P::ShadowDepth, 0);
    object->setProperty(P::ShadowSoftness, 0);
    object->setProperty(P::ShadowOpacity, 100);
    object->setProperty(P::ShadowDirection, kDefaultDirection);
    m_nShadowDirection = kDefaultDirection;
}

void QUBEffectsShadow::setShadowDirection(int direction)
{
    // Visits every button so that the previous direction goes off: for 3, slot 3 goes on and the
    // other eight off. It changes the buttons only and leaves m_nShadowDirection to the callers.
    for (std::size_t i = 0; i < otlShadowButtons.size(); ++i) {
        QUBuBitmapButton* button = otlShadowButtons[i];
        // setState answers only an enabled button; the state shows also on a disabled panel.
        button->setChecked(int(i) == direction);
        button->useBitmapImageType(int(i) == direction ? QUBuBitmapButton::On
                                                       : QUBuBitmapButton::Normal);
    }
}

void QUBEffectsShadow::commitValue(int index)
{
    // Reads the number back from the control, so callers must have set it there first. Id and
    // value are captured by copy, and every object gets the same number.
    const unsigned id = control(index).propertyId;
    const int value = this->value(index);
    writeStep(
        [id, value](CPaintObj& object) {
            object.setProperty(id, value);
            // shadowStyle turns invalObj off; the object is invalidated here instead, after the
            // new value is in place.
            object.Invalidate();
        },
        shadowStyle());
}

void QUBEffectsShadow::sliderReleased(int index)
{
    commitValue(index);
}

void QUBEffectsShadow::fieldEntered(int index)
{
    // Above the maximum gives the maximum, below the minimum the minimum.
    const int typed = field(index)->intValue();
    // A softness typed as 250 is stored as 200. This has to happen before commitValue, which takes
    // its number from the control.
    setControlValue(index, std::clamp(typed, control(index).minimum, control(index).maximum));
    commitValue(index);
}

void QUBEffectsShadow::pressFXShadowDlgBtn(int direction)
{
    if (!editedPage())
        return;
    setShadowDirection(direction);
    // The shared style with one change: select is None for a direction press.
    StepStyle style = shadowStyle();
    style.select = StepStyle::Select::None;
    writeStep(
        [direction](CPaintObj& object) {
            object.setProperty(P::ShadowDirection, direction);
            object.Invalidate();
        },
        style);
}

void QUBEffectsShadow::btnShadowClrClk()
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page)
        return;
    // The dialog opens with the colour of the last object in the selection. White remains if
    // nothing is selected or that object yields no colour; the empty check is needed because
    // back() on an empty list is undefined.
    platform::Color start = platform::Color::white();
    if (!page->selection.empty()) {
        if (const auto color = page->selection.back()->getColorPropertyValue(P::ShadowColor))
            start = *color;
    }
    const std::optional<platform::Color> chosen = effectpanels::chooseColor(
        {start, 4, QStringLiteral("Shadow Color")}, this);
    // On cancel nothing is written or stored and the swatch keeps its colour; only the view is
    // redrawn.
    if (!chosen) {
        page->view->redraw();
        return;
    }
    const platform::Color color = *chosen;
    // Built separately from shadowStyle: makeKey is off here and onlyInNormalMode keeps its
    // default.
    StepStyle style;
    style.invalObj = false;
    style.select = StepStyle::Select::None;
    style.makeKey = false;
    style.redisplay = true;
    writeStep(
        [color](CPaintObj& object) {
            object.setProperty(P::ShadowColor, color);
            object.Invalidate();
        },
        style);
    effectpanels::storePreferenceColor(QStringLiteral("PreviousColorForShadow"), color);
    effectpanels::showSwatch(otlColorSelect, color);
    page->view->redraw();
}

void QUBEffectsShadow::onReset()
{
    if (getSelectedObjsPosition() == 0)
        return;
    // The controls go to neutral first because writeGroup writes what they hold: 0, 0 and 100.
    // When the check above returns early, the panel keeps its values.
    setGroupNeutral(0);
    m_nShadowDirection = kDefaultDirection;
    setShadowDirection(kDefaultDirection);
    // The direction is not one of the group's controls, so it needs its own write. No style is
    // passed, so this step runs with writeStep's default.
    writeStep([this](CPaintObj& object) {
        writeGroup(0, object);
        object.setProperty(P::ShadowDirection, kDefaultDirection);
    });
}
