/*
 * Edits the page's multi-line text blocks from a panel with font, size, alignment, colour and a
 * text view. The formatting commands look up the edited page, write to the selected blocks through
 * commonChange, and store the choice with updateLastBlock, from which btnNewClk sets up the next
 * new block. Typing goes from textDidChange through applyText to btnApplyClk, which edits the
 * selected blocks or adds a new one. Two pieces of state steer that path: m_bShCrtNewObj asks for
 * a new block, and m_typing holds the undo actions of the current typing run, so that further
 * typing joins the same step.
 */
#include "panels/text/XOLMultiLineTextController.h"

#include "panels/effects/EffectPanelPattern.h"
#include "panels/text/FontLists.h"
#include "panels/text/PanelHelpers.h"
#include "panels/text/TextPanelServices.h"
#include "panels/text/TypedText.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/Stepper.h"
#include "panels/widgets/TextField.h"

#include "UndoManager/CAddAction.h"
#include "UndoManager/CDeleteAction.h"
#include "UndoManager/CEditAction.h"
#include "UndoManager/CMAction.h"
#include "UndoManager/UndoActionIds.h"
#include "UndoManager/core/CUndoManager.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageview/tools/CDrawTool.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>

namespace {

using effectpanels::EffectPanelPattern;

// Reads the whole record, lets the callback alter it and writes it back, so fields the callback
// leaves alone keep their values. Without a record the callback is not run.
void updateLastBlock(const std::function<void(LastTextBlockSettings&)>& change)
{
    ITextPanelHost& host = TextPanelServices::host();
    std::optional<LastTextBlockSettings> last = host.lastTextBlock();
    if (!last)
        return;
    change(*last);
    host.setLastTextBlock(*last);
}

} // namespace

XOLMultiLineTextController::XOLMultiLineTextController(QWidget* parent)
    : QWidget(parent)
{
    // The controls must exist first, as awakeFromNib fills and reads them.
    buildControls();
    awakeFromNib();
}

XOLMultiLineTextController::~XOLMultiLineTextController() = default;

void XOLMultiLineTextController::awakeFromNib()
{
    textpanels::fonts::fillFamilies(*m_otlFontName);
    textpanels::fonts::showTitle(*m_otlFontName, m_strCurrentFontName);
    // Fills the style list for the family just shown; onInitDialog below shows a style in that
    // list through setInitialValues, so it has to be filled by then.
    onSelchangeTextCmbFName();
    for (QUBuBitmapButton* button : {otlLeftAllign, otlCenterAllign, otlRightAllign})
        button->setButtonType(QUBuBitmapButton::RadioButton);
    onInitDialog();
}

void XOLMultiLineTextController::onInitDialog()
{
    // Without a record the members keep the values they already have, and setInitialValues shows
    // those.
    if (const std::optional<LastTextBlockSettings> last
        = TextPanelServices::host().lastTextBlock()) {
        m_strCurrentFontName = last->m_strFontName;
        m_strCurrentFontStyle = last->m_strFontStyle;
        m_fFontSize = last->m_fFontSize;
    }
    for (QUBuBitmapButton* button : {otlLeftAllign, otlCenterAllign, otlRightAllign})
        button->setEnabled(true);
    setInitialValues();
}

// ---- Showing values ----

void XOLMultiLineTextController::showText(const QString& words)
{
    // Equal text returns early because setPlainText would reset the cursor and the view's own undo
    // history.
    if (m_otlMultiLineTextView->toPlainText() == words)
        return;
    // Signals are blocked so that text put in by the panel is not reported as typing. setPlainText
    // leaves the cursor at the start, hence the move to the end.
    const QSignalBlocker quiet(m_otlMultiLineTextView);
    m_otlMultiLineTextView->setPlainText(words);
    m_otlMultiLineTextView->moveCursor(QTextCursor::End);
}

void XOLMultiLineTextController::showSize()
{
    // The field shows the size with its fraction, the stepper the whole part: 12.5 appears as
    // "12.5" and 12. The stepper is blocked meanwhile so that its cut value does not come back as
    // a new size.
    m_otlEditFontSize->setText(QString::number(double(m_fFontSize)));
    const QSignalBlocker quiet(m_otlStepperFontSize);
    m_otlStepperFontSize->setValue(int(m_fFontSize));
}

void XOLMultiLineTextController::showAlignment(int alignment)
{
    const std::array<std::pair<QUBuBitmapButton*, int>, 3> buttons{
        {{otlLeftAllign, kAlignLeft},
         {otlRightAllign, kAlignRight},
         {otlCenterAllign, kAlignCentre}}};
    // A code outside the range leaves the buttons as they are. The test relies on left being the
    // lowest code and centre the highest.
    if (alignment < kAlignLeft || alignment > kAlignCentre)
        return;
    for (const auto& [button, code] : buttons) {
        if (code == alignment)
            button->setButtonType(QUBuBitmapButton::RadioButton);
        button->setState(code == alignment ? 1 : 0);
    }
}

// Loads a block's text and formatting into the panel. Null and objects of other types fail the
// cast and change nothing.
void XOLMultiLineTextController::setValue(const CPaintObj* object)
{
    const auto* block = dynamic_cast<const CPaintMultiLineText*>(object);
    if (block == nullptr)
        return;
    m_strText = block->getTextString();
    showText(m_strText);
    m_fFontSize = block->getFontSize();
    showSize();
    m_strCurrentFontName = block->getFontName();
    textpanels::fonts::showTitle(*m_otlFontName, m_strCurrentFontName);
    m_strCurrentFontStyle = block->getFontStyle();
    // The styles depend on the family, so the list is refilled from the family now shown before
    // the block's style is looked up in it.
    textpanels::fonts::fillStyles(*m_otlFontStyle, textpanels::fonts::title(*m_otlFontName));
    textpanels::fonts::showTitle(*m_otlFontStyle, m_strCurrentFontStyle);
    showAlignment(block->getTextAlignment());
    // Ends a pending request for a new block, so the next typing edits the selected one.
    m_bShCrtNewObj = false;
}

void XOLMultiLineTextController::setControls(bool enable)
{
    // Empties the view without a text change signal, so clearing it here is not applied to the
    // page as an empty text.
    showText(QString());
    EnableControls(enable);
}

void XOLMultiLineTextController::EnableControls(bool enable)
{
    for (QUBuBitmapButton* button :
         {otlLeftAllign, otlCenterAllign, otlRightAllign, otlNewText, otlFillText})
        button->setEnabled(enable);
}

void XOLMultiLineTextController::setInitialValues()
{
    textpanels::fonts::showTitle(*m_otlFontName, m_strCurrentFontName);
    textpanels::fonts::showTitle(*m_otlFontStyle, m_strCurrentFontStyle);
    showSize();
    // Alignment comes straight from the record, while font and size come from the members that
    // onInitDialog filled.
    if (const std::optional<LastTextBlockSettings> last = TextPanelServices::host().lastTextBlock())
        showAlignment(last->m_iTextAlignment);
}

// ---- Changes ----

bool XOLMultiLineTextController::commonChange(
    const std::function<void(CPaintMultiLineText&)>& change, std::vector<CEditAction*>* recorded)
{
    // False means there is no page. A selection without text blocks still returns true, so the
    // result does not tell whether something was changed.
    const std::optional<effectpanels::EditedPage> page = EffectPanelPattern::editedPage();
    if (!page)
        return false;
    effectpanels::StepStyle style;
    style.markChanged = false;
    style.invalObj = false;
    style.select = effectpanels::StepStyle::Select::None;
    style.makeKey = false;
    // When given, the list receives the step's edit actions; btnApplyClk needs them to continue a
    // typing run.
    style.recorded = recorded;
    EffectPanelPattern::writeStep(
        [&change](CPaintObj& object) {
            if (auto* block = dynamic_cast<CPaintMultiLineText*>(&object)) {
                // The flag is set before the change and the outline notified after it, so that
                // whoever is notified finds the new value. Selected objects of other types are
                // passed over.
                block->m_bValueChanged = true;
                change(*block);
                block->notifyOutline();
            }
        },
        style);
    return true;
}

void XOLMultiLineTextController::onSelchangeTextCmbFName()
{
    const QString family = textpanels::fonts::title(*m_otlFontName);
    // Refilled even without a page, so the style list follows the family shown. The style is read
    // further down, after this, and so belongs to the new family.
    textpanels::fonts::fillStyles(*m_otlFontStyle, family);
    const std::optional<effectpanels::EditedPage> page = EffectPanelPattern::editedPage();
    if (!page)
        return;
    m_strCurrentFontName = family;
    const QString style = textpanels::fonts::title(*m_otlFontStyle);
    // Family and style change within one step, so a single undo brings both back.
    commonChange([&](CPaintMultiLineText& block) {
        block.setFontName(family);
        block.setFontStyle(style);
    });
    updateLastBlock([&](LastTextBlockSettings& last) {
        last.m_strFontName = family;
        last.m_strFontStyle = style;
    });
    textpanels::fonts::showTitle(*m_otlFontName, family);
    page->view->redraw();
}

void XOLMultiLineTextController::onChangeFontStyle()
{
    // Kept even when there is no page; the writes below need one.
    m_strCurrentFontStyle = textpanels::fonts::title(*m_otlFontStyle);
    const std::optional<effectpanels::EditedPage> page = EffectPanelPattern::editedPage();
    if (!page)
        return;
    m_strCurrentFontName = textpanels::fonts::title(*m_otlFontName);
    const QString family = m_strCurrentFontName;
    const QString style = m_strCurrentFontStyle;
    const float size = m_fFontSize;
    updateLastBlock([&](LastTextBlockSettings& last) {
        last.m_strFontName = family;
        last.m_fFontSize = size;
    });
    // The family is written along with the style, so a selected block in another family also takes
    // the family shown in the list.
    commonChange([&](CPaintMultiLineText& block) {
        block.setFontStyle(style);
        block.setFontName(family);
    });
    updateLastBlock([&](LastTextBlockSettings& last) { last.m_strFontStyle = style; });
    page->view->redraw();
}

void XOLMultiLineTextController::onChangeFontSizeClk(float size)
{
    const std::optional<effectpanels::EditedPage> page = EffectPanelPattern::editedPage();
    if (!page)
        return;
    // Sizes are capped at 255: a request for 300 becomes 255, and showSize puts the capped number
    // back into the field.
    m_fFontSize = std::min(size, 255.0f);
    showSize();
    const float fontSize = m_fFontSize;
    commonChange([fontSize](CPaintMultiLineText& block) { block.setFontSize(fontSize); });
    // Done even with nothing selected, so the size still applies to the next new block; just the
    // redraw is skipped then.
    updateLastBlock([fontSize](LastTextBlockSettings& last) { last.m_fFontSize = fontSize; });
    if (!page->selection.empty())
        page->view->redraw();
}

void XOLMultiLineTextController::align(int alignment)
{
    const std::optional<effectpanels::EditedPage> page = EffectPanelPattern::editedPage();
    if (!page)
        return;
    showAlignment(alignment);
    // The centre shortcut: one block and an empty view take the alignment directly, without an
    // undo step, a remembered setting or a redraw.
    if (alignment == kAlignCentre && page->selection.size() == 1
        && m_otlMultiLineTextView->toPlainText().isEmpty()) {
        // A single selected object that is not a text block is left alone, and the method returns
        // all the same.
        if (auto* block = dynamic_cast<CPaintMultiLineText*>(page->selection.front().get()))
            block->setTextAllignment(kAlignCentre);
        return;
    }
    commonChange([alignment](CPaintMultiLineText& block) { block.setTextAllignment(alignment); });
    updateLastBlock(
        [alignment](LastTextBlockSettings& last) { last.m_iTextAlignment = alignment; });
    page->view->redraw();
}

void XOLMultiLineTextController::onApplyTextColorClk()
{
    const std::optional<LastTextBlockSettings> last = TextPanelServices::host().lastTextBlock();
    // The remembered colour is the fallback; the loop below replaces it with that of the last text
    // block in the selection. With a red block followed by a green one the dialog opens on green.
    std::optional<platform::Color> start;
    if (last)
        start = last->m_TextColor;
    const std::optional<effectpanels::EditedPage> page = EffectPanelPattern::editedPage();
    if (!page || page->selection.empty())
        return;
    for (const undo::PaintObjPtr& object : page->selection) {
        if (const auto* block = dynamic_cast<const CPaintMultiLineText*>(object.get()))
            start = block->getTextColor();
    }
    if (const std::optional<platform::Color> chosen = textpanels::chooseColour(this, 3, "Fill Text",
                                                                               start)) {
        commonChange([&chosen](CPaintMultiLineText& block) { block.setTextColor(*chosen); });
        updateLastBlock([&chosen](LastTextBlockSettings& last) { last.m_TextColor = *chosen; });
    }
    // The view keeps its text black whatever colour was picked; the colour goes to the blocks and
    // the record. This and the redraw also run after a cancelled dialog.
    QPalette palette = m_otlMultiLineTextView->palette();
    palette.setColor(QPalette::Text, Qt::black);
    m_otlMultiLineTextView->setPalette(palette);
    page->view->redraw();
}

// ---- Text ----

void XOLMultiLineTextController::onBtnNewClk()
{
    const std::optional<effectpanels::EditedPage> page = EffectPanelPattern::editedPage();
    if (!page)
        return;
    page->view->select(nullptr, false);
    page->view->redraw();
    // Adds nothing to the page yet: the flag makes btnApplyClk create the block once text that is
    // not blank arrives.
    m_bShCrtNewObj = true;
    setControls(false);
    m_otlMultiLineTextView->activateWindow();
    m_otlMultiLineTextView->setFocus();
}

void XOLMultiLineTextController::textDidChange()
{
    applyText();
}

void XOLMultiLineTextController::applyText()
{
    const std::optional<effectpanels::EditedPage> page = EffectPanelPattern::editedPage();
    if (!page)
        return;
    // On a page without objects a null list is passed, which sends btnApplyClk straight to its
    // branch for a new block.
    const bool hasObjects = page->document->getObjects().size() > 0;
    TextPanelServices::host().enableFlipTemplates();
    btnApplyClk(*page->view, hasObjects ? &page->selection : nullptr);
    // Gives the focus back to the text view so that typing can go on after the page was changed.
    m_otlMultiLineTextView->activateWindow();
    m_otlMultiLineTextView->setFocus();
    page->view->redraw();
}

bool XOLMultiLineTextController::typingGoesOn(IUndoPageView& view,
                                              const undo::PaintObjList& blocks) const
{
    // The stored action pointers are compared here and in the loop but not followed, since undo
    // handling may have destroyed the actions in the meantime.
    if (!m_typing || m_typing->view != &view || m_typing->actions.empty()
        || view.lastAction() != m_typing->actions.back() || gUndoManager == nullptr)
        return false;
    // Found on the page's undo stack, the actions are alive and not undone.
    const std::size_t n = m_typing->actions.size();
    // Index 0 on the stack is matched with the run's newest action: for a run of three, stack
    // entries 0, 1 and 2 must be actions 2, 1 and 0. One mismatch ends the run.
    for (std::size_t i = 0; i < n; ++i) {
        if (gUndoManager->GetAction(view.getActionTarget(), UNDO, long(i))
            != m_typing->actions[n - 1 - i])
            return false;
    }
    // The same blocks in the same order are required, so changing the selection starts a new step.
    return m_typing->blocks == blocks;
}

void XOLMultiLineTextController::btnApplyClk(IUndoPageView& view, const undo::PaintObjList* list)
{
    // Blocks get the trimmed text, so "  Hi\n" is stored as "Hi" and a view holding nothing but
    // white space counts as empty.
    const QString typed = textpanels::text::trimmed(m_otlMultiLineTextView->toPlainText());
    const auto isBlock = [](const undo::PaintObjPtr& object) {
        return dynamic_cast<const CPaintMultiLineText*>(object.get()) != nullptr;
    };
    // Editing needs a list with at least one text block and no pending request for a new one;
    // every other case goes on to the add branch below.
    if (list != nullptr && !m_bShCrtNewObj && std::any_of(list->begin(), list->end(), isBlock)) {
        undo::PaintObjList blocks;
        std::copy_if(list->begin(), list->end(), std::back_inserter(blocks), isBlock);
        const auto setText = [&typed](CPaintMultiLineText& block) { block.setTextString(typed); };
        if (typingGoesOn(view, blocks)) {
            // The run goes on: the blocks change within its step, which takes their new state.
            for (const undo::PaintObjPtr& object : blocks) {
                auto& block = static_cast<CPaintMultiLineText&>(*object);
                block.m_bValueChanged = true;
                setText(block);
                block.notifyOutline();
            }
            // A run that began with a new block holds a CAddAction, which this cast passes over;
            // edit actions retake their after state, so redo brings back the latest text.
            for (CMAction* action : m_typing->actions) {
                if (auto* edit = dynamic_cast<CEditAction*>(action))
                    edit->retakeAfter();
            }
        } else {
            std::vector<CEditAction*> recorded;
            commonChange(setText, &recorded);
            undo::PaintObjList edited;
            for (const CEditAction* edit : recorded) {
                if (isBlock(edit->object()))
                    edited.push_back(edit->object());
            }
            m_typing.reset();
            // The run is kept only if the blocks recorded are exactly those asked for, in order.
            // Otherwise m_typing stays empty and the next change records a step of its own.
            if (!recorded.empty() && edited == blocks)
                m_typing = TypingStep{&view, {recorded.begin(), recorded.end()}, blocks};
        }
        const auto emptied = std::find_if(
            list->begin(), list->end(), [](const undo::PaintObjPtr& object) {
                const auto* block = dynamic_cast<const CPaintMultiLineText*>(object.get());
                return block != nullptr && block->getTextString().isEmpty();
            });
        if (emptied != list->end()) {
            // Clearing a block's text deletes the objects of the list as a step of its own.
            CMAction::beginStep(&view, 1);
            if (CMAction* action = CMAction::record(
                    std::make_unique<CDeleteAction>(&view, undo::actionids::kDelete, *list)))
                action->Finish();
        }
        TextPanelServices::host().enableFlipTemplates();
        // The list cannot be empty here, because any_of found a block in it, so back() is valid.
        CPaintObj& last = emptied != list->end() ? **emptied : *list->back();
        last.updateBaseRect();
        last.notifyOutline();
        view.InvalObj(last);
        view.redraw();
        return;
    }
    if (typed.isEmpty())
        return;
    // btnNewClk takes the text from this member, so it has to be set before the call.
    m_strText = typed;
    btnNewClk(view);
    m_typing.reset();
    // The run starts with the add of the block, which the view keeps as its pending action.
    if (auto* added = dynamic_cast<CAddAction*>(view.lastAction());
        added != nullptr && view.selection().size() == 1)
        m_typing = TypingStep{&view, {added}, view.selection()};
    // Brings the view in line with the trimmed text: "Hi " is replaced by "Hi" with the cursor at
    // the end, and text that already matches is not touched.
    showText(m_strText);
    // The new block is selected by now, so the next typing edits it instead of adding another.
    m_bShCrtNewObj = false;
}

void XOLMultiLineTextController::btnNewClk(IUndoPageView& view)
{
    // The tool is read back after being set; if the placement tool did not take effect, no block
    // is made.
    CDrawTool::setDrawShape(CDrawTool::kTextPlacement);
    if (CDrawTool::c_drawShape() != CDrawTool::kTextPlacement)
        return;
    auto block = std::make_shared<CPaintMultiLineText>(platform::Rect());
    // The remembered formatting goes in before the add is recorded. Without a record the block
    // keeps the formatting it was constructed with.
    if (const std::optional<LastTextBlockSettings> last
        = TextPanelServices::host().lastTextBlock()) {
        block->setFontName(last->m_strFontName);
        block->setFontSize(last->m_fFontSize);
        block->setFontStyle(last->m_strFontStyle);
        block->setTextColor(last->m_TextColor);
        block->setTextAllignment(last->m_iTextAlignment);
    }
    // The position comes first because the base rectangle is copied from it.
    block->setPosition(platform::Rect(0, 0, 1000, 1000));
    block->setBaseRect(block->getPosition());
    if (!m_strText.isEmpty())
        block->setTextString(m_strText);
    CMAction::beginStep(&view, 1);
    if (CMAction* action = CMAction::record(
            std::make_unique<CAddAction>(&view, undo::actionids::kAdd, block)))
        action->Finish();
    // btnApplyClk counts on this selection: it starts a typing run only when exactly one object is
    // selected after the add.
    view.select(block, false);
    view.InvalObj(*block);
    // Goes back to the selection tool, as the placement tool was needed just for this one block.
    CDrawTool::setDrawShape(CDrawTool::kSelect);
}
