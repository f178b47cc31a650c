/*
 * Offers softness, feather, opacity and blur or sharpen for the selected objects through four
 * controls of the shared pattern. setValue fills them from an object and decides which can be
 * used, setProperties writes the neutral values straight into an object, and the reset button
 * hands the whole group to the pattern.
 */
#include "panels/effects/QUBFilterPhoto.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/CPaintShape.h"
#include "panels/effects/EffectColors.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/TECustomSlider.h"
#include "panels/widgets/TextField.h"

#include <QGridLayout>

using effectpanels::EffectControl;
namespace P = EffectProperty;

// The indices m_nSoftness ... name the controls; their values live in the pattern.
QUBFilterPhoto::QUBFilterPhoto(QWidget* parent)
    : EffectPanelPattern(parent)
{
    setObjectName(QStringLiteral("QUBFilterPhoto"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_nSoftness = addControl({.propertyId = P::AlphaSoftness,
                              .clampEntry = true,
                              .tooltipKey = QStringLiteral("IDS_SOFTNESS"),
                              .labelKey = QStringLiteral("IDS_SOFTNESS")},
                             grid, 0);
    m_nFeather = addControl({.propertyId = P::AlphaFeather,
                             .negatives = true,
                             .tooltipKey = QStringLiteral("IDS_FEATHER"),
                             .labelKey = QStringLiteral("IDS_FEATHER")},
                            grid, 1);
    // With a neutral of 100, setProperties writes full opacity, where 0 would make the object
    // clear.
    m_nOpacity = addControl({.propertyId = P::Opacity,
                             .neutral = 100,
                             .tooltipKey = QStringLiteral("IDS_OPACITY"),
                             .labelKey = QStringLiteral("IDS_OPACITY")},
                            grid, 2);
    // Four characters leave room for -100.
    m_nBlurSharp = addControl({.propertyId = P::BlurSharpAmount,
                               .minimum = -100,
                               .maxChars = 4,
                               .negatives = true,
                               .stepping = false,
                               .tooltipKey = QStringLiteral("IDS_BLUR_SHARP"),
                               .labelKey = QStringLiteral("IDS_BLUR_SHARP")},
                              grid, 3);
    otlReset = effectpanels::makeResetButton(this, QStringLiteral("IDS_RESET"));
    grid->addWidget(otlReset, 4, 2, Qt::AlignRight);
    connect(otlReset, &QAbstractButton::clicked, this, &QUBFilterPhoto::reset);
    // The controls must exist before the group can be set to neutral.
    setInitialValues();
}

void QUBFilterPhoto::setInitialValues()
{
    setGroupNeutral(0);
}

void QUBFilterPhoto::enableControls(bool enable)
{
    enableSliders(enable);
    otlReset->setEnabled(enable);
}

void QUBFilterPhoto::setValue(CPaintObj* object)
{
    if (!object)
        return;
    // Only a shape counts as clear; another object with opacity 0 keeps its controls. The opacity
    // control is left out of the loop, so a clear shape can be made visible again.
    const bool clear = dynamic_cast<CPaintShape*>(object) != nullptr
        && object->getIntPropertyValue(P::Opacity) == 0;
    for (int index : {m_nBlurSharp, m_nSoftness, m_nFeather})
        enableControl(index, !clear);
    readGroup(0, *object);
    // Runs after the loop and has the last word on the feather control: without a 32-bit image it
    // is off, whatever was decided above.
    setFeatherEnabled(object->m_bIsImage32Bit);
}

void QUBFilterPhoto::setProperties(CPaintObj* object)
{
    if (!object)
        return;
    // The numbers come from each control's neutral, not from its current value, and the sliders do
    // not move.
    for (int index : {m_nOpacity, m_nSoftness, m_nFeather, m_nBlurSharp})
        object->setProperty(control(index).propertyId, control(index).neutral);
}

void QUBFilterPhoto::setFeatherEnabled(bool enabled)
{
    // Holds until the next setValue, which decides it again from the object shown.
    enableControl(m_nFeather, enabled);
}

void QUBFilterPhoto::reset()
{
    resetGroup(0);
}
