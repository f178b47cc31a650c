// The text side of the text dialog: the words typed into its text box replace the text of the
// selected single-line texts, make a new text when none is selected, and an emptied text deletes
// the selection.
#include "panels/text/QUBDlgText.h"

#include "panels/text/TextPanelServices.h"
#include "panels/text/TypedText.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/XOLTextView.h"

#include "UndoManager/CAddAction.h"
#include "UndoManager/CDeleteAction.h"
#include "UndoManager/CMAction.h"
#include "UndoManager/UndoActionIds.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintText.h"
#include "pageview/tools/CDrawTool.h"

// Emptiness is judged on the raw string, so a lone space already enables the buttons. The box's
// own applyText signal does not pass through these buttons, which is how an emptied box can still
// be applied.
void QUBDlgText::textDidChange()
{
    const bool hasText = !m_editText->string().isEmpty();
    for (QUBuBitmapButton* button :
         {otlNewText, otlApplyText, otlFillColor, otlLeftAllign, otlCenterAllign, otlRightAllign})
        button->setEnabled(hasText);
}

// Without an edited page nothing happens. The page is fetched once, so btnApplyClk works on the
// selection as it stood at the start, and the closing redraw makes up for the steps there that
// leave invalidation off.
void QUBDlgText::applyText()
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page)
        return;
    TextPanelServices::host().enableFlipTemplates();
    btnApplyClk(*page->view, page->selection);
    returnFocus(Focus::Plain);
    page->view->redraw();
    otlFillColor->setTitle(QStringLiteral("Fill_BG1"));
}

// Splits on whether the list holds a text: if not, non-empty words go to btnNewClk; if so, the
// texts are rewritten in one step, and a second step deletes the list when one of them ends up
// empty.
void QUBDlgText::btnApplyClk(IUndoPageView& view, const undo::PaintObjList& list)
{
    const auto first = std::find_if(
        list.begin(), list.end(), [](const undo::PaintObjPtr& object) { return object->isText(); });
    const QString typed = textpanels::text::normaliseTyped(m_editText->string());
    if (first == list.end()) {
        // btnNewClk takes its words from m_szText, so the member has to be set before the call.
        m_szText = typed;
        if (!typed.isEmpty())
            btnNewClk(view);
        return;
    }
    auto& firstText = static_cast<CPaintText&>(**first);
    firstText.m_fFontSize = m_nFontSize;
    firstText.notifyOutline();

    // Selecting and the key window are left to the end of this method, and drawing to the redraw
    // in applyText, so the step does none of them itself.
    effectpanels::StepStyle style;
    style.invalObj = false;
    style.select = effectpanels::StepStyle::Select::None;
    style.makeKey = false;
    // The filter keeps shapes in a mixed selection from reaching the cast to CPaintText.
    effectpanels::writeStepOf([](const CPaintObj& object) { return object.isText(); },
                              [this, &typed](CPaintObj& object) {
                                  auto& text = static_cast<CPaintText&>(object);
                                  m_szText = typed;
                                  text.notifyChange(m_szText, 0);
                              },
                              style);
    for (const undo::PaintObjPtr& object : list) {
        if (object->isText()) {
            for (QUBuBitmapButton* button : {otlLeftAllign, otlCenterAllign, otlRightAllign})
                button->setEnabled(true);
            // With several texts selected, the last one in the list decides which alignment is
            // shown.
            showAlignment(static_cast<const CPaintText&>(*object).textAllignment());
        }
    }

    // An emptied text deletes the whole selection, as a step of its own.
    const auto emptied = std::find_if(
        list.begin(), list.end(), [](const undo::PaintObjPtr& object) {
            // Tested after the new words are in place. The dynamic_cast passes over objects that
            // are not texts.
            const auto* text = dynamic_cast<const CPaintText*>(object.get());
            return text != nullptr
                && textpanels::text::trimmedLineEnds(text->getTextString()).isEmpty();
        });
    if (emptied != list.end()) {
        CMAction::beginStep(&view, 1);
        // record can give back null, and Finish is called just on an action that was recorded.
        if (CMAction* action = CMAction::record(
                std::make_unique<CDeleteAction>(&view, undo::actionids::kDelete, list)))
            action->Finish();
    }
    TextPanelServices::host().enableFlipTemplates();

    // A text was found above, so the list is not empty and back() is valid.
    CPaintObj& last = emptied != list.end() ? **emptied : *list.back();
    if (last.getIntPropertyValue(EffectProperty::RotationAngle) != 0)
        last.m_bRotation = true;
    last.updateBaseRect();
    last.notifyOutline();
    last.Select();
    view.makeWindowKey();
}

// Expects the words in m_szText.
void QUBDlgText::btnNewClk(IUndoPageView& view)
{
    CDrawTool::setDrawShape(CDrawTool::kTextPlacement);
    // The tool is read back after being set; if the placement tool did not take, no text is made.
    if (CDrawTool::c_drawShape() != CDrawTool::kTextPlacement)
        return;
    auto text = std::make_shared<CPaintText>(platform::Rect(0, 0, 0, 0));
    if (const std::optional<LastTextSettings> last = TextPanelServices::host().lastText()) {
        text->setFontName(last->m_szFontName);
        text->m_fFontSize = m_nFontSize;
        text->setTextString(m_szText);
        text->setFontStyle(last->m_strFontStyle);
        text->setTextAllignment(kAlignLeft);
    }
    // Measured after font, size and words are set, since they decide the extent.
    const double h = text->maxHeight(&view);
    const double w = text->textLen();
    const platform::Rect p = text->getPosition();
    // Centres the text on its old origin: from (0, 0), a width of 80 and a height of 20 give the
    // corner (-40, -10).
    text->setPosition(platform::Rect(p.x() - w * 0.5, p.y() - h * 0.5, w, h));
    if (w == 0.0)
        text->defaultPosition(&view);
    // Taken last, so that it matches the final position, default or centred.
    text->setBaseRect(text->getPosition());

    CMAction::beginStep(&view, 1);
    if (CMAction* action = CMAction::record(
            std::make_unique<CAddAction>(&view, undo::actionids::kAdd, text)))
        action->Finish();
    view.select(text, false);
    view.InvalObj(*text);
    returnFocus(Focus::Plain);
    CDrawTool::setDrawShape(CDrawTool::kSelect);
}

// Applies the words, then empties selection and box, so that the next words typed find no selected
// text and become a new one.
void QUBDlgText::btnNewLineClk()
{
    if (m_editText->string().isEmpty())
        return;
    applyText();
    if (const std::optional<effectpanels::EditedPage> page = editedPage()) {
        // The objects are not told: the list alone is emptied.
        if (!page->view->selection().empty()) {
            page->view->selection().clear();
            page->view->redraw();
        }
    }
    showText(QString());
}
