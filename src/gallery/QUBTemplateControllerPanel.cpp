// What the page view and the designer ask of the template panel: the page position of two-page
// spreads and its buttons, the quality indicator, the list as a drag source, crop mode, and the
// switch to the big window and back.
#include "gallery/QUBTemplateController.h"

#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "pageview/view/QUBDrawView.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/WindowFrame.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Answers the page view and the designer on behalf of the template panel, which exists as a small
// panel and a big window. The small panel forwards to m_pBigTemplateController whatever concerns
// the big window, while the page position is kept in the small panel and read from there by both.
// Positions run from -1 (left) over 0 (both pages) to 1 (right), and a choice updates the radio
// buttons, the stored value and then the host. Switching between the two forms carries mode, file
// name and selection across, and m_iTemplateType records which form receives the menu commands.
const char* positionField(int position)
{
    return position < 0 ? "otlBtnLeftPage" : position == 0 ? "otlBtnCenterPage" : "otlBtnRightPage";
}

} // namespace

void QUBTemplateController::showQualityIndicator(int level)
{
    // Levels outside 1 to 5 fall back to slot 0: level 3 shows slot 3 and hides the others, level
    // 7 shows slot 0.
    const int shown = level >= 1 && level <= 5 ? level : 0;
    for (std::size_t i = 0; i < m_pqi.size(); ++i) {
        if (m_pqi[i])
            m_pqi[i]->setVisible(int(i) == shown);
    }
}

int QUBTemplateController::pagePosition() const
{
    // The big window has m_smallPanel set and reads the position there, so both forms work with
    // one value.
    return m_smallPanel ? m_smallPanel->getPagePosition() : m_iPagePosition;
}

QUBTemplateController& QUBTemplateController::positionPanel()
{
    return m_smallPanel ? *m_smallPanel : *this;
}

bool QUBTemplateController::offersCommand(const QString& menuAction) const
{
    // The import command is offered only when the host has a dialog for it; the others do not
    // depend on the host.
    return menuAction == QLatin1String("addTemplateToFavourite:")
        || menuAction == QLatin1String("appendPage:") || menuAction == QLatin1String("replacePage:")
        || (menuAction == QLatin1String("importPages:") && m_host->hasImportPagesDialog())
        || menuAction == QLatin1String("flipTemplates:")
        || menuAction == QLatin1String("fillBackground:");
}

void QUBTemplateController::perform(const QString& selector)
{
    // While the big window is the one in use, the menu's commands act on its choice.
    if (!isBigForm() && m_iTemplateType == 1 && m_pBigTemplateController->window()) {
        // The return keeps the command from running a second time on the small panel's own
        // selection.
        m_pBigTemplateController->perform(selector);
        return;
    }
    // Selectors must match exactly, including the trailing colon; an unknown one does nothing.
    if (selector == QLatin1String("onTemplatesClk:"))
        onTemplatesClk();
    else if (selector == QLatin1String("onFavouritesClk:"))
        onFavouritesClk();
    else if (selector == QLatin1String("onAddToCatClk:"))
        onAddToCatClk();
    else if (selector == QLatin1String("onSelchangeCat:"))
        onSelchangeCat();
    else if (selector == QLatin1String("onFlipPageCompostion:"))
        onFlipPageCompostion();
    else if (selector == QLatin1String("LaunchColorPicker:"))
        LaunchColorPicker();
    else if (selector == QLatin1String("onBlankPgClk:"))
        onBlankPgClk();
    else if (selector == QLatin1String("onAppendPgClk:"))
        onAppendPgClk();
    else if (selector == QLatin1String("onReplacePgClk:"))
        onReplacePgClk();
    else if (selector == QLatin1String("onImportPgClk:"))
        onImportPgClk();
}

bool QUBTemplateController::hasSelectedItem(bool big) const
{
    return big ? m_pBigTemplateController->hasSelectedItem() : listHasSelection();
}

int QUBTemplateController::mode(bool big) const
{
    return big ? m_pBigTemplateController->mode() : m_nMode;
}

int QUBTemplateController::itemCount(bool big) const
{
    if (big)
        return m_pBigTemplateController->itemCount();
    // Without a list control the panel counts as empty.
    return m_ctrl1 ? m_ctrl1->getTotalCount() : 0;
}

void QUBTemplateController::setItemGreyBorder(bool big, int index)
{
    if (big)
        m_pBigTemplateController->setItemGreyBorder(index);
    else if (m_ctrl1)
        m_ctrl1->setBorderColor(index, platform::Color(0.74f, 0.74f, 0.74f, 1.0f), 1);
}

void QUBTemplateController::setDropWindow(QUBDrawView* view)
{
    (void)view;
}

void QUBTemplateController::restoreAfterCrop()
{
    enableControls(true);
    m_pBigTemplateController->enableControls(true);
}

bool QUBTemplateController::isPagePositionButtonEnabled(int position) const
{
    // A position below -1 is looked up as the left button and one above 1 as the right; a button
    // that is not there counts as disabled.
    const QUBuBitmapButton* b = btn(positionField(position));
    return b && b->isEnabled();
}

void QUBTemplateController::setPositionBtnState(bool enabled)
{
    // The big window has no position buttons of its own.
    for (const char* field : {"otlBtnLeftPage", "otlBtnRightPage"}) {
        // Only the left and right buttons are switched here; the centre button keeps its state.
        if (QUBuBitmapButton* b = btn(field))
            b->setEnabled(enabled);
    }
}

void QUBTemplateController::setPositionBtnEnabled()
{
    // The page calls this while it opens, before it is the current document: the page's own
    // buttons (background, add to favourites) follow an open page from here, and the templates
    // follow the album of the page.
    if (m_nMode == kTemplates && m_host->albumFormat() != m_listedFormat)
        fillFolderData();
    // A single page gets its side buttons disabled. A spread gets them enabled and starts at
    // position 0, which also tells the host and activates the page view.
    const bool panoramic = m_host->isPanoramic();
    setPositionBtnState(panoramic);
    if (panoramic)
        selectPagePosition(0);
    setButtonEnabled("otl_BTN_BG", true);
    setButtonEnabled("otl_BTN_ADDTOFAVOURITES", m_nMode == kFavourites);
    // Append and replace follow the list selection alone here, since the opening page is not yet
    // the current document.
    setButtonEnabled("otl_BTN_APPEND", listHasSelection());
    setButtonEnabled("otl_BTN_REPLACE", listHasSelection());
    setButtonEnabled("otl_BTN_IMPORT", m_host->albumOpen() && m_host->hasImportPagesDialog());
    m_pBigTemplateController->updateCommandButtons();
}

void QUBTemplateController::documentClosed(bool last)
{
    // The closing page may still count as current here: with the last page gone, every button
    // that needs a page goes off.
    if (!last)
        return;
    for (const char* field : {"otl_BTN_APPEND", "otl_BTN_REPLACE", "otl_BTN_ADDTOFAVOURITES",
                              "otl_BTN_BG", "otl_BTN_FLIPTEMPLATES", "otl_BTN_IMPORT"})
        setButtonEnabled(field, false);
    setPositionBtnState(false);
    m_pBigTemplateController->documentClosed();
}

void QUBTemplateController::onPagePositionClk(int position)
{
    // Positions have a meaning only on a panoramic page, so a click on any other page is ignored,
    // as is a value outside -1 to 1.
    if (!m_host->pageOpen() || !m_host->isPanoramic() || position < -1 || position > 1)
        return;
    selectPagePosition(position);
}

void QUBTemplateController::resetPagePosition()
{
    // Changes only the buttons and the stored value; the host is not told, unlike in
    // selectPagePosition.
    showPagePosition(0);
}

void QUBTemplateController::showPagePosition(int position)
{
    // Visits all three buttons so that exactly one position is on: for position 1, the buttons for
    // -1 and 0 get state 0 and the one for 1 gets state 1. A missing button is skipped.
    for (int other = -1; other <= 1; ++other) {
        QUBuBitmapButton* b = btn(positionField(other));
        if (!b)
            continue;
        b->setButtonType(QUBuBitmapButton::RadioButton);
        b->setState(other == position ? 1 : 0);
    }
    // Stored even when no button exists, because pagePosition reads this value and not the
    // buttons.
    m_iPagePosition = position;
}

void QUBTemplateController::selectPagePosition(int position)
{
    showPagePosition(position);
    // The host knows only right or not right, so positions -1 and 0 both pass false.
    m_host->setIsRightPos(position == 1);
    m_host->activatePageView(position == 1);
}

bool QUBTemplateController::isDragSource(const QObject* source) const
{
    // The null test comes first because a null source would otherwise equal a null m_ctrl1. A drag
    // may start from the list control or from the thumbnail matrix inside it, so both are
    // accepted.
    return source != nullptr
        && (source == m_ctrl1 || (m_ctrl1 && source == m_ctrl1->getThumbnailMatrix())
            || m_pBigTemplateController->isDragSource(source));
}

void QUBTemplateController::setFlipButtonEnabled(bool enabled)
{
    // Both forms are updated so that their flip buttons agree whichever one is showing.
    setButtonEnabled("otl_BTN_FLIPTEMPLATES", enabled);
    m_pBigTemplateController->setFlipButtonEnabled(enabled);
}

void QUBTemplateController::LaunchColorPicker()
{
    auto* document = QUBDocument::current();
    auto* view = pageview::viewOf(document);
    if (!view)
        return;
    // The fill uses the shared page position, and its dialog is run by the host through the
    // callback.
    gallery::background::launchColorPicker(
        *view, pagePosition(), [this](const QString& title, gallery::background::FillOffer& offer) {
            return m_host->runFillDialog(title, offer);
        });
    updateCommandButtons();
    m_window->update();
}

void QUBTemplateController::onFlipPageCompostion()
{
    if (!m_host->pageOpen())
        return;
    if (askYesNo(QStringLiteral("IDS_TITLE_FLIP_COMPOSITION"),
                 QStringLiteral("IDS_FLIP_TEMPLATES")))
        m_host->flipComposition();
}

void QUBTemplateController::onShowBigTemplate()
{
    if (!m_pBigTemplateController->window())
        return;
    m_host->setTemplateGalleryMode(1);
    // From here on perform sends the menu's commands to the big window.
    m_iTemplateType = 1;
    m_host->setWindowInUse(true);
    platform::WindowFrame::orderOut(m_window.get());
    // Mode and file name are handed over before the list is filled, and the selection after it,
    // because the index refers to an item of the filled list.
    m_pBigTemplateController->setMode(m_nMode);
    m_pBigTemplateController->setFileName(m_szFileName);
    m_pBigTemplateController->fillFolderData();
    if (m_ctrl1 && listHasSelection())
        m_pBigTemplateController->selectItem(m_ctrl1->getNextSelectedItem(-1));
    m_host->reArrangeWindows();
}

void QUBTemplateController::onShowSmallTemplate()
{
    m_host->setTemplateGalleryMode(0);
    m_iTemplateType = 0;
    m_host->setWindowInUse(false);
    platform::WindowFrame::orderOut(m_pBigTemplateController->window());
    const int mode = m_pBigTemplateController->mode();
    btn("otl_BTN_TEMPLATES")->setState(mode == kTemplates ? 1 : 0);
    btn("otl_BTN_FAVOURITES")->setState(mode == kFavourites ? 1 : 0);
    // Taken before the mode change, the refill and the selection below, and written to
    // m_szFileName after them, so that none of these steps decides the final file name.
    const QString fileName = m_pBigTemplateController->fileName();
    // The list is refilled only when the big window changed the mode; otherwise its contents are
    // kept.
    if (mode != m_nMode) {
        setMode(mode);
        fillFolderData();
    }
    // A negative index means nothing was selected in the big window, and the small list's
    // selection is then left alone.
    const int selected = m_pBigTemplateController->firstSelectedItem();
    if (m_ctrl1 && selected >= 0)
        m_ctrl1->selectItem(selected, selected, true);
    m_szFileName = fileName;
    // Comes last, once mode, selection and file name are all settled.
    updateCommandButtons();
    m_host->reArrangeWindows();
}
