/*
 * Carries values both ways between the text panel's controls and the selected single-line texts.
 * setValue copies a text's properties into the controls, blocking the signals of the stepper,
 * pop-ups and text box meanwhile. The slider, field, font and size handlers read the controls and
 * write the texts through an undo step; alignment writes them directly. Choices of font, size,
 * outline and shadow depth also go to the last-text settings through updateLastText. The handlers
 * look up the edited page anew instead of keeping it, and after slider and field entries
 * returnFocus puts the caret back in the text box.
 */
#include "panels/text/QUBDlgText.h"

#include "panels/text/FillPriming.h"
#include "panels/text/FontLists.h"
#include "panels/text/PanelHelpers.h"
#include "panels/text/TextPanelServices.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/Stepper.h"
#include "panels/widgets/TECustomSlider.h"
#include "panels/widgets/TextField.h"
#include "panels/widgets/XOLTextView.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintText.h"

#include <QComboBox>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The filter perTextStep hands to writeStepOf; the static_cast to CPaintText there relies on its
// answer.
bool isText(const CPaintObj& object)
{
    return object.isText();
}

} // namespace

// The control pointers start as null and awakeFromNib uses them at once, so the controls have to
// be built first.
QUBDlgText::QUBDlgText(QWidget* parent)
    : EffectPanelPattern(parent)
{
    buildControls();
    awakeFromNib();
}

QUBDlgText::~QUBDlgText() = default;

void QUBDlgText::awakeFromNib()
{
    // Only the eight direction buttons become radio buttons here; the centre button is not in this
    // list.
    for (QUBuBitmapButton* button : outerShadowButtons())
        button->setButtonType(QUBuBitmapButton::RadioButton);
    m_editFontSize->setMaxMinVal(500, 1);
    m_editFontSize->setNeedsToSendAction(true);
    onInitDialog();
    setToolTips();
    showText(QString());
    for (QUBuBitmapButton* button : {otlLeftAllign, otlCenterAllign, otlRightAllign})
        button->setButtonType(QUBuBitmapButton::RadioButton);
}

void QUBDlgText::onInitDialog()
{
    // Without last-text settings the members keep their initial values: Arial, size 72 and an
    // empty style name.
    if (const std::optional<LastTextSettings> last = TextPanelServices::host().lastText()) {
        m_szCurrntFontName = last->m_szFontName;
        m_nFontSize = last->m_nFontSize;
        m_strFontStyle = last->m_strFontStyle;
    }
    textpanels::fonts::fillFamilies(*m_FontName);
    // The title has to be set before the next call, which reads the family back from this pop-up
    // to fill the style list.
    textpanels::fonts::showTitle(*m_FontName, m_szCurrntFontName);
    onSelchangeTextCmbFName();
    setInitialValues();
    for (QUBuBitmapButton* button : {otlNewText, otlApplyText, otlFillColor})
        button->setEnabled(false);
    for (QUBuBitmapButton* button : {otlLeftAllign, otlCenterAllign, otlRightAllign})
        button->setEnabled(true);
}

void QUBDlgText::setToolTips()
{
    constexpr std::array<const char*, 9> kKeys{"IDS_SHADOW_N",  "IDS_SHADOW_NE", "IDS_SHADOW_E",
                                               "IDS_SHADOW_SE", "IDS_SHADOW_S",  "IDS_SHADOW_SW",
                                               "IDS_SHADOW_W",  "IDS_SHADOW_NW", "IDS_CENTER"};
    // The keys stand in the order of m_shadowButtons, tag minus 1: index 0 is north (tag 1) and
    // index 8 is the centre (tag 9). A change to one order needs the same change in the other.
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        m_shadowButtons[i]->setToolTip(textpanels::localized(kKeys[i]));
}

std::array<QUBuBitmapButton*, 8> QUBDlgText::outerShadowButtons() const
{
    std::array<QUBuBitmapButton*, 8> outer{};
    std::copy_n(m_shadowButtons.begin(), 8, outer.begin());
    return outer;
}

// ---- Showing values ----

void QUBDlgText::setInitialValues()
{
    textpanels::fonts::showTitle(*m_FontName, m_szCurrntFontName);
    m_FontStyle->setCurrentIndex(m_FontStyle->count() > 0 ? 0 : -1);
    m_editFontSize->setText(QString::number(double(m_nFontSize)));
    {
        // Blocked so that showing the size does not pass for a click on the stepper. The stepper
        // takes whole numbers only: a size of 12.5 reads 12.5 in the field and 12 in the stepper.
        const QSignalBlocker quiet(m_stepperFontSize);
        m_stepperFontSize->setValue(int(m_nFontSize));
    }
    m_nShadowDirection = 3;
    setShadowDirection(3);
    setGroupNeutral(0);
    // A colour with no stored preference is shown as black.
    const auto colour = [](const char* key) {
        return textpanels::colorPreference(QString::fromLatin1(key))
            .value_or(platform::Color::black());
    };
    showSwatch(m_btnShadowColor, colour("DefaultColorForShadow"));
    showSwatch(m_btnOutLineColor, colour("DefaultOutsideOutlineColor"));
    refreshSliders();
}

// Fills the controls from one text. A null text leaves them all as they were, and so do the
// properties that come back empty below: a missing outline or shadow colour keeps the old swatch,
// and an unknown fill type keeps the old fill title.
void QUBDlgText::setValue(const CPaintText* text)
{
    if (text == nullptr)
        return;
    setControlValue(kOutline, text->getIntPropertyValue(EffectProperty::OuterOutlineWidth));
    setControlValue(kShadow, text->getIntPropertyValue(EffectProperty::ShadowDepth));
    setControlValue(kRotate, text->getIntPropertyValue(EffectProperty::RotationAngle));
    m_nFontSize = text->m_fFontSize;
    showAlignment(text->textAllignment());
    m_editFontSize->setText(QString::number(double(m_nFontSize)));
    {
        const QSignalBlocker quiet(m_stepperFontSize);
        m_stepperFontSize->setValue(int(m_nFontSize));
    }
    m_szCurrntFontName = text->getFontName();
    textpanels::fonts::showTitle(*m_FontName, m_szCurrntFontName);
    // Family before style: refilling the list selects its first entry, so the text's own style has
    // to be shown afterwards. A family this system lacks still arrives here, because title falls
    // back on the placeholder text.
    textpanels::fonts::fillStyles(*m_FontStyle, textpanels::fonts::title(*m_FontName));
    m_strFontStyle = text->getFontStyle();
    textpanels::fonts::showTitle(*m_FontStyle, m_strFontStyle);
    m_nShadowDirection = text->getIntPropertyValue(EffectProperty::ShadowDirection);
    setShadowDirection(m_nShadowDirection);
    showText(text->getTextString());
    m_szText = m_editText->string();
    // The buttons are only switched on here; a text without words leaves them in the state they
    // had.
    if (!m_szText.isEmpty()) {
        for (QUBuBitmapButton* button : {otlNewText, otlApplyText, otlFillColor})
            button->setEnabled(true);
    }
    if (const auto outline = text->getColorPropertyValue(EffectProperty::OuterOutlineColor))
        showSwatch(m_btnOutLineColor, *outline);
    if (const auto shadow = text->getColorPropertyValue(EffectProperty::ShadowColor))
        showSwatch(m_btnShadowColor, *shadow);
    const QString title = textpanels::titleOfFillType(text->getFillType());
    if (!title.isEmpty())
        otlFillColor->setTitle(title);
}

// Codes run from 1 to 3 and the button's index is the code minus 1: code 2 turns on index 1, the
// centre button, and sets the other two to 0. Any other code returns before a button is touched.
void QUBDlgText::showAlignment(int alignment)
{
    const std::array<QUBuBitmapButton*, 3> buttons{otlLeftAllign, otlCenterAllign, otlRightAllign};
    if (alignment < kAlignLeft || alignment > kAlignRight)
        return;
    for (int i = 0; i < 3; ++i) {
        QUBuBitmapButton* button = buttons[std::size_t(i)];
        if (i == alignment - 1)
            button->setButtonType(QUBuBitmapButton::RadioButton);
        button->setState(i == alignment - 1 ? 1 : 0);
    }
}

// Covers the alignment buttons but not the font pop-ups or the size stepper, which enableControls
// handles. It also empties the text box, whether it enables or disables.
void QUBDlgText::setControls(bool enable)
{
    enableSliders(enable);
    for (QWidget* button : {m_btnOutLineColor, m_btnShadowColor})
        button->setEnabled(enable);
    for (QUBuBitmapButton* button : outerShadowButtons())
        button->setEnabled(enable);
    for (QUBuBitmapButton* button : {otlReset, otlLeftAllign, otlCenterAllign, otlRightAllign})
        button->setEnabled(enable);
    showText(QString());
}

// Unlike setControls, leaves the alignment buttons and the words in the text box alone.
void QUBDlgText::enableControls(bool enable)
{
    m_stepperFontSize->setEnabled(enable);
    enableSliders(enable);
    m_FontName->setEnabled(enable);
    m_FontStyle->setEnabled(enable);
    for (QUBuBitmapButton* button : outerShadowButtons())
        button->setEnabled(enable);
    for (QUBuBitmapButton* button : {otlReset, otlApplyText, otlNewText, otlFillColor})
        button->setEnabled(enable);
    for (QWidget* button : {m_btnOutLineColor, m_btnShadowColor})
        button->setEnabled(enable);
}

// ---- Steps ----

void QUBDlgText::perTextStep(const std::function<void(CPaintText&)>& change)
{
    // Selecting and making the window key are turned off for the step because both follow below,
    // once for the whole selection.
    effectpanels::StepStyle style;
    style.select = effectpanels::StepStyle::Select::None;
    style.makeKey = false;
    effectpanels::writeStepOf(
        isText, [&change](CPaintObj& object) { change(static_cast<CPaintText&>(object)); }, style);
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page)
        return;
    // No filter is given, so selected objects that are not texts are selected again too.
    textpanels::reselect(page->selection);
    page->view->makeWindowKey();
    page->view->redraw();
}

void QUBDlgText::updateLastText(const std::function<void(LastTextSettings&)>& change)
{
    // Works on a copy and stores it back whole. When there are no settings yet, change is not
    // called and none are created.
    ITextPanelHost& host = TextPanelServices::host();
    std::optional<LastTextSettings> last = host.lastText();
    if (!last)
        return;
    change(*last);
    host.setLastText(*last);
}

// ---- Sliders and value fields ----

void QUBDlgText::sliderReleased(int index)
{
    setControlValue(index, value(index));
    // The ids stand in the order of the control indexes, so index 1 (kShadow) gives 666. An index
    // outside 0 to 2 makes at() throw.
    constexpr std::array<int, 3> kSliderIds{kOutlineSlider, kShadowSlider, kRotateSlider};
    commonFunctionForSliders(kSliderIds.at(std::size_t(index)));
    returnFocus(Focus::AfterSlider);
}

void QUBDlgText::fieldEntered(int index)
{
    controlTextDidEndEditing(index);
}

void QUBDlgText::controlTextDidEndEditing(int control)
{
    const int typed = field(control)->intValue();
    // Leaving a field without a new number ends here, so it makes no undo step and does not move
    // the focus.
    if (typed == value(control))
        return;
    const effectpanels::EffectControl& limits = this->control(control);
    // Out-of-range entries are brought to the bound, and the field shows it.
    setControlValue(control, std::clamp(typed, limits.minimum, limits.maximum));
    constexpr std::array<int, 3> kSliderIds{kOutlineSlider, kShadowSlider, kRotateSlider};
    commonFunctionForSliders(kSliderIds.at(std::size_t(control)));
    returnFocus(Focus::AfterField);
}

// Reads the three control values once, before the step, so that every text in it gets the same
// numbers; only the property belonging to sliderId is written. The last-text update sits inside
// the change, so it runs with a text being changed, and rotation is not remembered there.
void QUBDlgText::commonFunctionForSliders(int sliderId)
{
    const int outline = value(kOutline);
    const int shadow = value(kShadow);
    const int rotation = value(kRotate);
    perTextStep([=](CPaintText& text) {
        if (sliderId == kOutlineSlider) {
            text.setProperty(EffectProperty::OuterOutlineWidth, outline);
            // A visible outline also gets pattern type 0 and the stored colour, or black without
            // one. At width 0 pattern and colour stay as they are.
            if (outline != 0) {
                text.setPatternTypeForOutline(EffectKey::OuterOutline, 0);
                text.setPatternArgumentForOutline(
                    EffectKey::OuterOutline,
                    textpanels::colorPreference(QStringLiteral("PrevOuterOutLineColor"))
                        .value_or(platform::Color::black()));
                text.setProperty(EffectProperty::OuterOutlineWidth, outline);
            }
            updateLastText([outline](LastTextSettings& last) { last.m_nOutline = outline; });
        } else if (sliderId == kShadowSlider) {
            text.setProperty(EffectProperty::ShadowDepth, shadow);
            updateLastText([shadow](LastTextSettings& last) { last.m_nShadowDepth = shadow; });
        } else if (sliderId == kRotateSlider) {
            // onSpinFontSizeClk tests this flag to choose between the base rectangle and the
            // position, so it is set together with the angle.
            text.m_bRotation = true;
            text.setProperty(EffectProperty::RotationAngle, rotation);
        }
    });
}

void QUBDlgText::resetAll()
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page)
        return;
    IUndoPageView* view = page->view;
    perTextStep([this, view](CPaintText& text) {
        // Invalidated while the text still has its old outline, shadow and angle; the loop after
        // the step invalidates it again with the values reset.
        view->InvalObj(text);
        text.setProperty(EffectProperty::OuterOutlineWidth, 0);
        text.setProperty(EffectProperty::ShadowDepth, 0);
        text.setProperty(EffectProperty::RotationAngle, 0);
        setGroupNeutral(0);
    });
    for (const undo::PaintObjPtr& object : page->selection) {
        if (object->isText())
            view->InvalObj(*object);
    }
    returnFocus(Focus::Plain);
}

// ---- Font ----

void QUBDlgText::onSelchangeTextCmbFName()
{
    // The style list is refilled even without an edited page, which is what onInitDialog uses this
    // call for. The current family, the last-text settings and the texts change only when there is
    // a page.
    const QString family = textpanels::fonts::title(*m_FontName);
    textpanels::fonts::fillStyles(*m_FontStyle, family);
    if (editedPage() == std::nullopt)
        return;
    m_szCurrntFontName = family;
    // fillStyles has just selected the first entry, so this is the new family's first style, or
    // empty if it has none.
    const QString style = textpanels::fonts::title(*m_FontStyle);
    const float size = m_nFontSize;
    updateLastText([&](LastTextSettings& last) {
        last.m_szFontName = family;
        last.m_strFontStyle = style;
        last.m_nFontSize = size;
    });
    fontStep(false);
    textpanels::fonts::showTitle(*m_FontName, family);
}

void QUBDlgText::onSelchangeTextCmbFStyle()
{
    m_strFontStyle = textpanels::fonts::title(*m_FontStyle);
    if (editedPage() == std::nullopt)
        return;
    m_szCurrntFontName = textpanels::fonts::title(*m_FontName);
    const QString family = m_szCurrntFontName;
    const float size = m_nFontSize;
    // Only family and size are written here; the style reaches the settings through fontStep, as
    // it changes a text.
    updateLastText([&](LastTextSettings& last) {
        last.m_szFontName = family;
        last.m_nFontSize = size;
    });
    fontStep(true);
}

void QUBDlgText::fontStep(bool invalidate)
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    // Taken before the step, so all texts get the same family and style whatever happens to the
    // controls meanwhile.
    const QString family = m_szCurrntFontName;
    const QString style = textpanels::fonts::title(*m_FontStyle);
    effectpanels::StepStyle stepStyle;
    stepStyle.markChanged = false;
    stepStyle.invalObj = invalidate;
    stepStyle.select = effectpanels::StepStyle::Select::None;
    stepStyle.makeKey = false;
    writeStep(
        [&](CPaintObj& object) {
            // writeStep is given no text filter, so other kinds of object can arrive here and are
            // left unchanged.
            auto* text = dynamic_cast<CPaintText*>(&object);
            if (text == nullptr)
                return;
            text->m_bValueChanged = true;
            text->setFontName(family);
            text->notifyOutline();
            text->setFontStyle(style);
            updateLastText([&](LastTextSettings& last) {
                last.m_szFontName = family;
                last.m_strFontStyle = style;
            });
        },
        stepStyle);
    if (page)
        page->view->redraw();
}

void QUBDlgText::onSpinFontSizeClk(float size)
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page)
        return;
    // Sizes above 255 are cut and the result is written back to the field: 300 becomes 255.
    // Without an edited page the method has already returned, so the old size stays.
    m_nFontSize = std::min(size, 255.0f);
    m_editFontSize->setText(QString::number(double(m_nFontSize)));
    {
        const QSignalBlocker quiet(m_stepperFontSize);
        m_stepperFontSize->setValue(int(m_nFontSize));
    }
    IUndoPageView* view = page->view;
    const float fontSize = m_nFontSize;
    effectpanels::StepStyle style;
    style.markChanged = false;
    style.invalObj = false;
    style.select = effectpanels::StepStyle::Select::None;
    style.makeKey = false;
    writeStep(
        [view, fontSize](CPaintObj& object) {
            auto* text = dynamic_cast<CPaintText*>(&object);
            if (text == nullptr)
                return;
            // The text keeps its centre while its size changes.
            const bool rotated = text->m_bRotation;
            // The rectangle read here and the one set below must be of the same kind: the base
            // rectangle for a rotated text, the position otherwise.
            const platform::Rect rect = rotated ? text->getBaseRect() : text->getPosition();
            const double cx = rect.x() + rect.width() * 0.5;
            const double cy = rect.y() + rect.height() * 0.5;
            // The size is set and the path calculated before the text is measured, so width and
            // height belong to the new size. With x 100 and width 80 the centre is 140; a new
            // width of 120 then gives x 80, and the centre stays at 140.
            text->m_fFontSize = fontSize;
            text->calculatePathForTextForDisplay(view);
            const double w = text->textLen();
            const double h = text->maxHeight(view);
            const platform::Rect resized(cx - w * 0.5, cy - h * 0.5, w, h);
            if (rotated)
                text->setBaseRect(resized);
            else
                text->setPosition(resized);
            text->notifyOutline();
            text->m_bValueChanged = true;
        },
        style);
    const QString family = m_szCurrntFontName;
    const QString fontStyle = m_strFontStyle;
    // The size is remembered even with nothing selected; family and style only with a selection.
    const bool selected = !page->selection.empty();
    updateLastText([&](LastTextSettings& last) {
        last.m_nFontSize = fontSize;
        if (selected) {
            last.m_szFontName = family;
            last.m_strFontStyle = fontStyle;
        }
    });
    if (selected)
        view->redraw();
}

// ---- Alignment ----

void QUBDlgText::alignTexts(int alignment)
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page)
        return;
    // The buttons follow the choice even when no text is selected.
    showAlignment(alignment);
    // Alignment changes make no undo step.
    for (const undo::PaintObjPtr& object : page->selection) {
        // The cast gives null for other kinds of object and for an empty pointer, so both are
        // passed over.
        if (auto* text = dynamic_cast<CPaintText*>(object.get())) {
            text->m_bValueChanged = true;
            text->setTextAllignment(alignment);
            text->notifyOutline();
        }
    }
    textpanels::reselect(page->selection);
    page->view->makeWindowKey();
    page->view->redraw();
}

// ---- Focus ----

void QUBDlgText::returnFocus(Focus how)
{
    // Disabled only while the focus moves, so that it cannot land in the size field; it has to be
    // enabled again before the method goes on.
    if (how != Focus::Plain)
        m_editFontSize->setEnabled(false);
    m_editText->activateWindow();
    m_editText->setFocus();
    if (how != Focus::Plain)
        m_editFontSize->setEnabled(true);
    if (how == Focus::AfterField) {
        // Waits until the current event is done, then takes the focus again and moves the caret.
        // With this as the context object, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this] {
            m_editText->setFocus();
            moveToEndOfLine();
        });
        return;
    }
    moveToEndOfLine();
}

// Does not touch m_szText; a caller that needs it in step reads the box back, as setValue does.
void QUBDlgText::showText(const QString& words)
{
    const QSignalBlocker quiet(m_editText);
    m_editText->setString(words);
}

void QUBDlgText::moveToEndOfLine()
{
    QTextCursor cursor = m_editText->textCursor();
    // Moves without keeping the anchor, so a selection in the text box is dropped. The end meant
    // is that of the caret's line, not of the whole text.
    cursor.movePosition(QTextCursor::EndOfLine);
    m_editText->setTextCursor(cursor);
}
