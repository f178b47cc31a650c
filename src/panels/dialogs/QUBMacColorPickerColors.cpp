// QUBMacColorPicker: the colour wells, the three channel fields with their steppers and the
// direction list.
#include "panels/dialogs/QUBMacColorPicker.h"

#include "panels/dialogs/PreviewView.h"

#include "panels/widgets/ColorWell.h"
#include "panels/widgets/Stepper.h"
#include "panels/widgets/TextField.h"

#include <QComboBox>

namespace {

// Returns a reference so that channelEdited can compare the channel and also write it. Any channel
// other than 0 or 1 means blue.
float& component(platform::Color& color, int channel)
{
    return channel == 0 ? color.red : channel == 1 ? color.green : color.blue;
}

} // namespace

bool QUBMacColorPicker::takeWellColor(ColorWell* well, platform::Color& slot)
{
    // Undoes the lock set by OnColorPanelClose. This happens before the colour is checked, so the
    // controls are unlocked even when the well's colour is invalid.
    for (int channel = 0; channel < 3; ++channel) {
        field(channel)->setReadOnly(false);
        stepper(channel)->setEnabled(true);
    }
    const QColor rgb = well->color().toRgb();
    // False tells the callers to leave the preview alone; slot and the shown numbers are
    // unchanged.
    if (!rgb.isValid())
        return false;
    slot = platform::Color::fromQColor(rgb);
    showChannels(slot);
    return true;
}

void QUBMacColorPicker::solidColorUpdate()
{
    if (!takeWellColor(hiddenColorWell, m_dlgPickerData.m_StartColor))
        return;
    solidGradPreviewView->updatecolor(m_dlgPickerData.m_StartColor, m_dlgPickerData.m_StartColor,
                                      1);
}

void QUBMacColorPicker::gradColor1Update()
{
    if (!takeWellColor(gradColor1, m_dlgPickerData.m_StartColor))
        return;
    solidGradPreviewView->updatecolor(m_dlgPickerData.m_StartColor, m_dlgPickerData.m_EndColor, 0);
    // The list's index is -1 when nothing is chosen, for which the preview would draw no gradient,
    // so the first direction is used instead.
    solidGradPreviewView->gradPopDownSelection(std::max(0, m_CmbTypeOfGradient->currentIndex()));
}

void QUBMacColorPicker::gradColor2Update()
{
    if (!takeWellColor(gradColor2, m_dlgPickerData.m_EndColor))
        return;
    solidGradPreviewView->updatecolor(m_dlgPickerData.m_StartColor, m_dlgPickerData.m_EndColor, 0);
    solidGradPreviewView->gradPopDownSelection(std::max(0, m_CmbTypeOfGradient->currentIndex()));
}

void QUBMacColorPicker::channelEdited(int channel)
{
    TextField* edited = field(channel);
    // The record holds channels from 0 to 1, so an entry of 51 becomes 0.2.
    const float v = float(edited->intValue()) / 255.0f;
    if (v == 0.0f)
        edited->setIntValue(0);
    {
        // The stepper must follow a typed value silently, or its valueChanged would lead through
        // stepperEdited back into this method.
        const QSignalBlocker quiet(stepper(channel));
        stepper(channel)->setValue(int(255.0f * v));
    }
    ColorWell* well = nullptr;
    platform::Color* slot = nullptr;
    // The active well decides which colour is edited: the solid well and the first gradient well
    // stand for m_StartColor, the second gradient well for m_EndColor. With no active well the
    // number stays in the field, but the record does not change.
    if (solidGradFlag == 1 && hiddenColorWell->isActive()) {
        well = hiddenColorWell;
        slot = &m_dlgPickerData.m_StartColor;
    } else if (solidGradFlag == 0 && gradColor1->isActive()) {
        well = gradColor1;
        slot = &m_dlgPickerData.m_StartColor;
    } else if (solidGradFlag == 0 && gradColor2->isActive()) {
        well = gradColor2;
        slot = &m_dlgPickerData.m_EndColor;
    }
    if (!well) {
        solidGradPreviewView->update();
        return;
    }
    const QColor rgb = well->color().toRgb();
    if (!rgb.isValid())
        return;
    platform::Color color = platform::Color::fromQColor(rgb);
    // An edit that leaves the channel equal to the well's stops here, before well, record or
    // preview are touched.
    if (component(color, channel) == v)
        return;
    // Only this channel is replaced; the other two keep the well's values. Well, record and
    // preview then get the same colour.
    component(color, channel) = v;
    well->setColor(color.toQColor());
    *slot = color;
    if (solidGradFlag == 1)
        solidGradPreviewView->updatecolor(color, color, 1);
    else
        solidGradPreviewView->updatecolor(m_dlgPickerData.m_StartColor, m_dlgPickerData.m_EndColor,
                                          0);
}

void QUBMacColorPicker::stepperEdited(int channel)
{
    // The field must be set first, because channelEdited reads the new value from the field and
    // not from the stepper.
    field(channel)->setIntValue(stepper(channel)->value());
    channelEdited(channel);
    field(channel)->selectAll();
}

void QUBMacColorPicker::OnSelchangeCmbOptions(int index)
{
    ClrPicker& fill = m_dlgPickerData;
    // The direction list has no effect on a solid or texture record, so a choice can't turn one
    // into a gradient.
    if (fill.m_BrushType == kBrushSolid || fill.m_BrushType == kBrushTexture)
        return;
    index = std::max(index, 0);
    if (index == 4 || index == 5) {
        // Entry 4 stores 1 and entry 5 stores 0, which afterPageShown turns back into the entry.
        // m_linearFillMode keeps the last linear direction meanwhile.
        fill.m_bToCenter = index == 4 ? 1 : 0;
        fill.m_BrushType = kBrushRectGradient;
    } else {
        fill.m_BrushType = kBrushLinearGradient;
        fill.m_linearFillMode = index;
    }
    const platform::Color second = solidGradFlag == 0 ? fill.m_EndColor : fill.m_StartColor;
    solidGradPreviewView->updatecolor(fill.m_StartColor, second, solidGradFlag == 0 ? 0 : 1);
    solidGradPreviewView->gradPopDownSelection(index);
}
