// The text dialog's shadow direction buttons and its outline colour, shadow colour and fill
// commands, which run the fill-effect dialog.
#include "panels/text/QUBDlgText.h"

#include "panels/dialogs/QUBMacColorPicker.h"
#include "panels/text/FillPriming.h"
#include "panels/text/PanelHelpers.h"
#include "panels/text/TextPanelServices.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/XOLTextView.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintText.h"

#include <QPushButton>

namespace {

// Direction and button ID of each direction button, by tag - 1 (N, NE, E, SE, S, SW, W, NW,
// centre).
constexpr std::array<int, 9> kShadowDirectionOfTag{7, 8, 5, 3, 2, 1, 4, 6, 0};
// Both tables share one index: tag 3 (E) reads entry 2, which is direction 5 and button ID 1081.
constexpr std::array<int, 9> kShadowButtonIdOfTag{1077, 1078, 1081, 1084, 1083,
                                                  1082, 1079, 1076, 1080};

// all_of is true for an empty list, so callers test for an empty selection themselves before
// reading its back().
bool allTexts(const undo::PaintObjList& objects)
{
    return std::all_of(objects.begin(), objects.end(),
                       [](const undo::PaintObjPtr& object) { return object->isText(); });
}

} // namespace

void QUBDlgText::showSwatch(QPushButton* button, const platform::Color& color)
{
    // Qt draws an icon no larger than the button's icon size, so both calls must use the same 40
    // by 20.
    button->setIcon(textpanels::swatch(QSize(40, 20), color));
    button->setIconSize(QSize(40, 20));
}

// ---- Shadow direction ----

void QUBDlgText::pressShadowButtons(int tag)
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    // The tag range matches the nine table entries; tag - 1 is then a valid index from 0 to 8.
    if (!page || tag < 1 || tag > 9)
        return;
    // Clearing comes first, so the pressed button ends up as the one lit. With no text selected,
    // nothing is lit again and no direction is written.
    for (QUBuBitmapButton* button : outerShadowButtons())
        button->setState(0);
    const bool hasText = std::any_of(
        page->selection.begin(), page->selection.end(),
        [](const undo::PaintObjPtr& object) { return object->isText(); });
    if (hasText) {
        QUBuBitmapButton* button = m_shadowButtons.at(std::size_t(tag - 1));
        button->setButtonType(QUBuBitmapButton::RadioButton);
        button->setState(1);
        // For example, tag 4 (SE) reads entry 3 and passes direction 3 with button ID 1084.
        setShadowDirection(kShadowDirectionOfTag.at(std::size_t(tag - 1)),
                           kShadowButtonIdOfTag.at(std::size_t(tag - 1)));
    }
    page->view->redraw();
}

// The writing overload: it stores the direction and puts it into the selected objects. The page is
// redrawn by pressShadowButtons, as the step itself leaves invalidation off.
void QUBDlgText::setShadowDirection(int direction, int buttonId)
{
    (void)buttonId;
    m_nShadowDirection = direction;
    effectpanels::StepStyle style;
    style.markChanged = false;
    style.invalObj = false;
    style.select = effectpanels::StepStyle::Select::None;
    // While the page is in crop or lasso mode the buttons write nothing.
    style.onlyInNormalMode = true;
    writeStep(
        [direction](CPaintObj& object) {
            object.setProperty(EffectProperty::ShadowDirection, direction);
            // Sits inside the per-object callback, so the remembered direction changes along with
            // an object that is written, and not when the step is skipped.
            updateLastText(
                [direction](LastTextSettings& last) { last.m_nShadowDirection = direction; });
        },
        style);
}

// The showing overload: it lights the button for a direction and writes no object. It searches the
// table backwards, so direction 5 is found at entry 2 and lights E. The loop stops before the
// centre entry, so direction 0 lights nothing here, as does a number missing from the table.
void QUBDlgText::setShadowDirection(int direction)
{
    for (QUBuBitmapButton* button : outerShadowButtons())
        button->setState(0);
    for (std::size_t tag = 0; tag < 8; ++tag) {
        if (kShadowDirectionOfTag[tag] == direction)
            m_shadowButtons[tag]->setState(1);
    }
}

// ---- Colours ----

void QUBDlgText::btnShadowClrClk()
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page || page->selection.empty() || !allTexts(page->selection))
        return;
    // The picker starts from the colour of the last selected object. An empty result means no
    // colour was chosen, and then neither texts nor preferences change.
    if (const std::optional<platform::Color> picked = textpanels::chooseColour(
            this, 4, "Shadow Color",
            page->selection.back()->getColorPropertyValue(EffectProperty::ShadowColor))) {
        const platform::Color chosen = *picked;
        IUndoPageView* view = page->view;
        // Runs per text, so with several texts the preference, the remembered colour and the
        // swatch are set repeatedly to the same value.
        perTextStep([&](CPaintText& text) {
            text.setProperty(EffectProperty::ShadowColor, chosen);
            textpanels::setColorPreference(QStringLiteral("PreviousColorForShadow"), chosen);
            updateLastText([&](LastTextSettings& last) { last.m_ClrShadow = chosen; });
            showSwatch(m_btnShadowColor, chosen);
            view->InvalObj(text);
        });
    }
    returnFocus(Focus::Plain);
}

void QUBDlgText::btnOutlineClrClk()
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page || page->selection.empty())
        return;
    // Several objects must all be texts, but a single object of another kind still opens the
    // picker, unlike in the shadow command.
    if (page->selection.size() > 1 && !allTexts(page->selection))
        return;
    if (const std::optional<platform::Color> picked = textpanels::chooseColour(
            this, 3, "Outline Color",
            page->selection.back()->getColorPropertyValue(EffectProperty::OuterOutlineColor))) {
        const platform::Color chosen = *picked;
        // Read once after the picker closes, so the texts in this step share one width.
        const int width = value(kOutline);
        IUndoPageView* view = page->view;
        perTextStep([&](CPaintText& text) {
            // At width 0 the outline of the text is left alone, while the colour is still
            // remembered for later and shown on the swatch. At width 5 the text gets pattern type
            // 0, the colour and width 5.
            if (width != 0) {
                text.setPatternTypeForOutline(EffectKey::OuterOutline, 0);
                text.setPatternArgumentForOutline(EffectKey::OuterOutline, chosen);
                text.setProperty(EffectProperty::OuterOutlineWidth, width);
            }
            textpanels::setColorPreference(QStringLiteral("PrevOuterOutLineColor"), chosen);
            m_StartColor = chosen;
            showSwatch(m_btnOutLineColor, chosen);
            view->InvalObj(text);
        });
    }
    returnFocus(Focus::Plain);
}

// ---- Fill ----

void QUBDlgText::doClickFillText()
{
    QUBMacColorPicker dialog(this);
    dialog.m_nObjectType = kFillText;
    dialog.m_szColorPickerTitle = textpanels::localized("Fill Text");
    dialog.m_dlgPickerData.m_BrushType = kBrushSolid;
    dialog.m_dlgPickerData.m_linearFillMode = 0;
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (page) {
        if (page->selection.empty())
            return;
        // The front object alone decides: if it is not a text, no dialog appears, even when texts
        // follow it in the selection.
        if (const auto* text = dynamic_cast<const CPaintText*>(page->selection.front().get())) {
            // The picker data has to be filled before runModal, so that the dialog opens on the
            // fill the text has now.
            textpanels::primeFill(dialog.m_dlgPickerData, textpanels::fillOf(*text),
                                  platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
            // Other results leave the button title, the texts and the remembered settings
            // untouched.
            if (dialog.runModal() == kResultApply) {
                otlFillColor->setTitle(
                    textpanels::titleOfBrush(dialog.m_dlgPickerData.m_BrushType));
                fillApplied(dialog.m_dlgPickerData);
            }
        }
    }
    m_editText->setTextColor(Qt::black);
}

// Two separate paths: the texts get their fill from applyPreviousFill, which looks it up under the
// "TEXT" names, while the record passed in feeds just the remembered settings.
void QUBDlgText::fillApplied(const ClrPicker& record)
{
    effectpanels::StepStyle style;
    style.invalObj = false;
    style.makeKey = false;
    effectpanels::writeStepOf([](const CPaintObj& object) { return object.isText(); },
                              [](CPaintObj& object) {
                                  textpanels::applyPreviousFill(
                                      object, QStringLiteral("TEXT"),
                                      QStringLiteral("PrevTextureFileNameInText"));
                              },
                              style);
    updateLastText([&record](LastTextSettings& last) {
        last.m_StartColor = record.m_StartColor;
        last.m_EndColor = record.m_EndColor;
        last.m_nLinearMode = record.m_linearFillMode;
        last.m_nBrushType = record.m_BrushType;
        last.m_szTextureFile = record.m_fileName;
        last.m_nToCenter = record.m_bToCenter;
        last.m_nStretchmode = record.m_nStretch;
    });
    // Needed because the step above was told not to invalidate the objects.
    if (const std::optional<effectpanels::EditedPage> page = editedPage())
        page->view->redraw();
}
