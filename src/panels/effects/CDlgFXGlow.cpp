/*
 * Builds two groups of three sliders and a colour for the inner and outer glow, and copies them to
 * and from page objects. Values come in from an object through setValue, live in the base
 * pattern's controls and the two colour members, and go out through writeStep. Releases and colour
 * choices meet in commitGlow, which writes one property, while typed entries and resets write
 * whole groups. The group number, kInner or kOuter, decides which properties, colour and redraw
 * style apply.
 */
#include "panels/effects/CDlgFXGlow.h"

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

// Describes one slider, with the same key serving as tooltip and label. Designated initialisers
// must follow the field order of EffectControl, and fields not named here keep that type's
// defaults.
EffectControl glowControl(unsigned id, int group, int maximum, int neutral, const char* key)
{
    return {.propertyId = id,
            .maximum = maximum,
            .neutral = neutral,
            .group = group,
            .tooltipKey = QString::fromLatin1(key),
            .labelKey = QString::fromLatin1(key)};
}

} // namespace

CDlgFXGlow::CDlgFXGlow(QWidget* parent)
    : EffectPanelPattern(parent)
{
    setObjectName(QStringLiteral("CDlgFXGlow"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    const QString colorKey = QStringLiteral("IDS_FX_GLOW_BTN_CLR");
    // The colour members still hold their initial values here, so these swatches are provisional
    // until setInitialValues at the end repaints them.
    gloInsideColorBtn = effectpanels::makeColorButton(this, colorKey, m_oInsideGlowColor);
    gloOutsideColorBtn = effectpanels::makeColorButton(this, colorKey, m_oOutsideGlowColor);
    gloInsideResetBtn = effectpanels::makeResetButton(this, QStringLiteral("IDS_RESET"));
    gloOutsideResetBtn = effectpanels::makeResetButton(this, QStringLiteral("IDS_RESET"));
    grid->addLayout(effectpanels::makeHeadingRow(this, QStringLiteral("IDS_FX_GLOW_INNER"),
                                                 gloInsideColorBtn, gloInsideResetBtn),
                    0, 0, 1, 3);
    // addControl returns the index that sliderReleased and fieldEntered later receive, so it is
    // kept in a member. Row 0 is the inner heading and rows 1 to 3 its sliders; the outer glow
    // repeats this in rows 4 to 7. A size runs up to 250 and rests at 0, while spread and opacity
    // run up to 100 and rest there.
    m_nInsideSize = addControl(glowControl(P::InnerGlowSize, kInner, 250, 0, "IDS_FX_GLOW_SL_SIZE"),
                               grid, 1);
    m_nInsideSpread = addControl(
        glowControl(P::InnerGlowSpread, kInner, 100, 100, "IDS_FX_GLOW_SL_SPREAD"), grid, 2);
    m_nInsideOpacity = addControl(
        glowControl(P::InnerGlowOpacity, kInner, 100, 100, "IDS_FX_GLOW_SL_OPACITY"), grid, 3);
    grid->addLayout(effectpanels::makeHeadingRow(this, QStringLiteral("IDS_FX_GLOW_OUTER"),
                                                 gloOutsideColorBtn, gloOutsideResetBtn),
                    4, 0, 1, 3);
    m_nOutsideSize = addControl(
        glowControl(P::OuterGlowSize, kOuter, 250, 0, "IDS_FX_GLOW_SL_SIZE"), grid, 5);
    m_nOutsideSpread = addControl(
        glowControl(P::OuterGlowSpread, kOuter, 100, 100, "IDS_FX_GLOW_SL_SPREAD"), grid, 6);
    m_nOutsideOpacity = addControl(
        glowControl(P::OuterGlowOpacity, kOuter, 100, 100, "IDS_FX_GLOW_SL_OPACITY"), grid, 7);
    connect(gloInsideColorBtn, &QAbstractButton::clicked, this,
            &CDlgFXGlow::onGloInsideColorBtnClicked);
    connect(gloOutsideColorBtn, &QAbstractButton::clicked, this,
            &CDlgFXGlow::onGloOutsideColorBtnClicked);
    connect(gloInsideResetBtn, &QAbstractButton::clicked, this,
            &CDlgFXGlow::onGloInsideResetBtnClicked);
    connect(gloOutsideResetBtn, &QAbstractButton::clicked, this,
            &CDlgFXGlow::onGloOutsideResetBtnClicked);
    // Both calls dereference the four buttons and work on the sliders, so they have to stay after
    // all of these are created.
    setInitialValues();
    enableControls(false);
}

void CDlgFXGlow::setInitialValues()
{
    setGroupNeutral(kInner);
    setGroupNeutral(kOuter);
    // The fallback applies only when no preference is stored, and it is not written back, so a
    // missing key stays missing.
    const auto color = [](const char* key, const platform::Color& fallback) {
        const std::optional<platform::Color> stored = effectpanels::preferenceColor(
            QString::fromLatin1(key));
        return stored ? *stored : fallback;
    };
    m_oInsideGlowColor = color("DefaultColorInnerGlow", platform::Color(0, 0, 1, 1));
    m_oOutsideGlowColor = color("DefaultColorOuterGlow", platform::Color(1, 0, 0, 1));
    effectpanels::showSwatch(gloInsideColorBtn, m_oInsideGlowColor);
    effectpanels::showSwatch(gloOutsideColorBtn, m_oOutsideGlowColor);
}

void CDlgFXGlow::enableControls(bool enable)
{
    enableSliders(enable);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(gloInsideColorBtn),
                                    static_cast<QAbstractButton*>(gloOutsideColorBtn)})
        button->setEnabled(enable);
    gloInsideResetBtn->setEnabled(enable);
    gloOutsideResetBtn->setEnabled(enable);
}

// A null object leaves the panel as it was. A colour property the object lacks also leaves the
// member alone, so the swatch then repeats the colour the panel already had.
void CDlgFXGlow::setValue(CPaintObj* object)
{
    if (!object)
        return;
    readGroup(kInner, *object);
    if (const auto color = object->getColorPropertyValue(P::InnerGlowColor))
        m_oInsideGlowColor = *color;
    effectpanels::showSwatch(gloInsideColorBtn, m_oInsideGlowColor);
    readGroup(kOuter, *object);
    if (const auto color = object->getColorPropertyValue(P::OuterGlowColor))
        m_oOutsideGlowColor = *color;
    effectpanels::showSwatch(gloOutsideColorBtn, m_oOutsideGlowColor);
}

// Writes each control's neutral value, not its slider position: with the inner size slider at 40,
// the object still gets size 0. The colours, however, are the panel's current ones.
void CDlgFXGlow::setProperties(CPaintObj* object)
{
    if (!object)
        return;
    for (int group : {kInner, kOuter}) {
        for (int i = 0; i < controlCount(); ++i) {
            // The controls of both glows share one index range, so each pass picks out its own by
            // group.
            if (control(i).group == group)
                object->setProperty(control(i).propertyId, control(i).neutral);
        }
        writeColor(group, *object);
    }
    object->setProperty(P::GlowKind, 1);
}

void CDlgFXGlow::writeColor(int group, CPaintObj& object) const
{
    if (group == kInner)
        object.setProperty(P::InnerGlowColor, m_oInsideGlowColor);
    else
        object.setProperty(P::OuterGlowColor, m_oOutsideGlowColor);
}

// An index of 0 or more writes that control's value; a negative one writes the group's colour. For
// example, the outer size slider released at 40 sets OuterGlowSize to 40 on the objects and asks
// for a redisplay, while the inner one only invalidates the object.
void CDlgFXGlow::commitGlow(int group, int index)
{
    StepStyle style;
    style.onlyInNormalMode = true;
    // The outer glow reaches beyond the object's area: the whole view is redisplayed.
    style.invalObj = group == kInner;
    style.redisplay = group == kOuter;
    // Id and value are read once before the step, so every object gets the same number. The index
    // test also keeps control() and value() from being called with -1; the zeros are placeholders
    // the colour branch does not use.
    const unsigned id = index < 0 ? 0 : control(index).propertyId;
    const int value = index < 0 ? 0 : this->value(index);
    writeStep(
        [&](CPaintObj& object) {
            if (index < 0)
                writeColor(group, object);
            else
                object.setProperty(id, value);
        },
        style);
}

void CDlgFXGlow::sliderReleased(int index)
{
    commitGlow(control(index).group, index);
}

// Typing into one field writes both groups and both colours, not just the edited value. With
// several objects selected, they all take over the panel's other glow settings as well.
void CDlgFXGlow::fieldEntered(int index)
{
    if (getSelectedObjsPosition() == 0)
        return;
    // The formatter keeps the entry within the range.
    setControlValue(index, field(index)->intValue());
    // Unlike commitGlow, this leaves onlyInNormalMode at its default, so a typed entry does not
    // ask for the mode restriction that a slider release does.
    StepStyle style;
    style.invalObj = control(index).group == kInner;
    style.redisplay = control(index).group == kOuter;
    writeStep(
        [this](CPaintObj& object) {
            for (int group : {kInner, kOuter}) {
                writeGroup(group, object);
                writeColor(group, object);
            }
        },
        style);
}

// Needs an edited page with a selection. The inner glow also requires edit mode 0 before its
// dialog opens; the outer glow has no such test here.
void CDlgFXGlow::chooseColor(int group)
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page || page->selection.empty())
        return;
    if (group == kInner && page->document->getEditMode() != 0)
        return;
    // This is a reference to the member, so assigning the chosen colour updates the panel itself.
    // writeColor reads that member in commitGlow, which is why the assignment has to come first.
    platform::Color& color = group == kInner ? m_oInsideGlowColor : m_oOutsideGlowColor;
    if (const std::optional<platform::Color> chosen = effectpanels::chooseColor(
            {color, group == kInner ? 5 : 6, QStringLiteral("Glow Color")}, this)) {
        color = *chosen;
        // The choice is kept under a "Previous" key, while setInitialValues reads the "Default"
        // keys, so picking a colour does not change what the panel starts with.
        effectpanels::storePreferenceColor(group == kInner
                                               ? QStringLiteral("PreviousColorInnerGlow")
                                               : QStringLiteral("PreviousColorOuterGlow"),
                                           color);
        effectpanels::showSwatch(group == kInner ? gloInsideColorBtn : gloOutsideColorBtn, color);
    }
    // The panel's colour goes to the objects whatever the dialog's answer.
    commitGlow(group, -1);
}

void CDlgFXGlow::onGloInsideColorBtnClicked()
{
    chooseColor(kInner);
}

void CDlgFXGlow::onGloOutsideColorBtnClicked()
{
    chooseColor(kOuter);
}

// Resets the sliders first, because writeGroup then takes the group's values from them. The colour
// is not reset: the objects receive whatever the panel currently shows. Without a selected object
// neither the sliders nor the page change.
void CDlgFXGlow::resetGlow(int group)
{
    if (getSelectedObjsPosition() == 0)
        return;
    setGroupNeutral(group);
    StepStyle style;
    style.invalObj = false;
    style.redisplay = true;
    writeStep(
        [this, group](CPaintObj& object) {
            writeGroup(group, object);
            writeColor(group, object);
            object.setProperty(P::GlowKind, 1);
        },
        style);
}

void CDlgFXGlow::onGloInsideResetBtnClicked()
{
    resetGlow(kInner);
}

void CDlgFXGlow::onGloOutsideResetBtnClicked()
{
    resetGlow(kOuter);
}

// Each call makes its own writeStep, so the two glows are reset as two separate steps, inner
// first.
void CDlgFXGlow::resetAll()
{
    resetGlow(kInner);
    resetGlow(kOuter);
}
