// The storyboard's page commands: opening a page with the position rule of two-page spreads,
// moving and swapping pages by drag, cut and paste, deleting a page, and the page number. Every
// change of the page order saves the album file at once and is one undo step of the page shown
// after it, so that Edit > Undo takes it back.
#include "gallery/QUBStoryBoardController.h"

#include "gallery/CPageDeleteAction.h"
#include "gallery/CPageMoveAction.h"
#include "gallery/QUBStoryBoardRules.h"
#include "gallery/StoryPageDeletion.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/IUndoPageDocument.h"
#include "UndoManager/UndoPageServices.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"

#include <QPointer>

#include <algorithm>

namespace {

// The height of the band at the top of a page view that shows the page number.
constexpr double kStoryPageNumberBand = 120.0;

gallery::storyboard::AlbumLayout storyLayoutOf(const CAlbumManager& album)
{
    return {album.noOfPages(), album.isPanaromic(), album.hasCoverPage(),
            album.isFirstPagePosInRight()};
}

} // namespace

int QUBStoryBoardController::itemIndexOf(const QVariantMap& userInfo)
{
    const QVariant value = userInfo.value(QStringLiteral("INDEX"));
    if (!value.isValid())
        return -1;
    // The matrix names empty space 0xFFFFFFFF.
    const qlonglong index = value.toLongLong();
    return index < 0 || index >= qlonglong(thumbctrl::kNoItemIndex) ? -1 : int(index);
}

int QUBStoryBoardController::currentPageIndex() const
{
    const CAlbumManager* album = m_host->album();
    IPageDocument* current = m_host->currentDocument();
    return album && current ? album->getIndex(current) : -1;
}

void QUBStoryBoardController::markCurrentPage()
{
    const int current = currentPageIndex();
    if (current >= 0)
        markPageThumbnail(current);
}

// ---- Clicks and opening a page ----

void QUBStoryBoardController::onClick(const QVariantMap& userInfo)
{
    if (!userInfo.isEmpty())
        m_nSelIdx = itemIndexOf(userInfo);
}

void QUBStoryBoardController::onRightClicked(const QVariantMap& userInfo)
{
    // The matrix pops the page menu up only over a page; the menu names the page it acts on.
    const int index = itemIndexOf(userInfo);
    if (index >= 0)
        m_nSelIdx = index;
}

void QUBStoryBoardController::onAlbumPagesDblClk(const QVariantMap& userInfo)
{
    CAlbumManager* album = m_host->album();
    const int index = itemIndexOf(userInfo);
    if (!album || !album->isValidIdx(index))
        return;
    IPageDocument* before = m_host->currentDocument();
    // Shift skips saving the page that is left.
    if (before && !(m_host->keyboardModifiers() & Qt::ShiftModifier))
        m_host->saveCurrentPage();
    m_host->setCurrentAlbIdx(index);
    if (album->getOpenDocumentCount() > 0) {
        if (IPageDocument* open = album->getDocPtr(index)) {
            m_host->setFlipButtonEnabled(before != nullptr && m_host->pageHasContent(*open));
            m_host->bringPageForward(*open);
            if (m_host->dualPageModeChosen())
                m_host->switchOnToDualPageMode();
            m_host->refreshStoryBoard();
            markPageThumbnail(index);
            m_host->leaveObject();
            m_host->resetQualityIndicator();
            applyPositionRule(index, *open, false);
            return;
        }
        m_host->openPageFile(index, album->getPagePath(index, m_host->pageExtension()));
        if (m_host->dualPageModeChosen())
            m_host->switchOnToDualPageMode();
        m_host->resetQualityIndicator();
        if (IPageDocument* opened = album->getDocPtr(index))
            applyPositionRule(index, *opened, true);
    }
    m_host->refreshStoryBoard();
    m_host->leaveObject();
    markCurrentPage();
    if (m_host->currentDocument())
        m_host->focusCurrentPage();
}

void QUBStoryBoardController::applyPositionRule(int index, IPageDocument& document,
                                                bool coverAsSpread)
{
    const CAlbumManager* album = m_host->album();
    if (!album || !album->isPanaromic() || m_host->isTemplatePage(document))
        return;
    m_host->choosePositionBoth();
    if (album->hasCoverPage() && index == 0) {
        m_host->setRulersFromCentre(true);
        m_host->setPositionBtnState(coverAsSpread);
        return;
    }
    const bool single = gallery::storyboard::isSinglePagePosition(storyLayoutOf(*album), index);
    m_host->setRulersFromCentre(!single);
    m_host->setPositionBtnState(!single);
}

void QUBStoryBoardController::postOpenPage(int index)
{
    if (!m_LstCtrlAlbumPages)
        return;
    const QString name = CAlbumManager::getPageName(index);
    platform::NotificationCenter::defaultCenter().postNotification(
        QString::fromLatin1(thumbctrl::kThumbDoubleClickedNotification),
        m_LstCtrlAlbumPages->getThumbnailMatrix(),
        {{QStringLiteral("INDEX"), uint(index)},
         {QStringLiteral("PATH"), name},
         {QStringLiteral("LENGTH"), uint(name.size())}});
}

// ---- Moving pages ----

void QUBStoryBoardController::onDraggingImage(const QVariantMap& userInfo)
{
    CAlbumManager* album = m_host->album();
    if (!album || !m_LstCtrlAlbumPages)
        return;
    const int source = itemIndexOf(userInfo);
    const int destination = m_LstCtrlAlbumPages->destinationIndex();
    if (!album->isValidIdx(source) || !album->isValidIdx(destination)
        || gallery::storyboard::refusesDrop(storyLayoutOf(*album), destination))
        return;
    // The list moved its item only when the drop landed on a page; a drag that ended anywhere
    // else leaves the album as it is.
    QString landed;
    m_LstCtrlAlbumPages->getItemText(destination, &landed);
    if (landed != album->getPagePath(source, m_host->pageExtension()))
        return;
    IPageDocument* before = m_host->currentDocument();
    m_blPageCut = false;
    const CPageMoveAction::Move move{album->getActiveAlbumPage(source),
                                     album->getActiveAlbumPage(destination), source, destination,
                                     (m_host->keyboardModifiers() & Qt::ControlModifier) != 0};
    if (source != destination)
        album->swapDocument(source, destination, move.swap);
    postOpenPage(destination);
    // The counter names the page shown now: the moved page the drop opened, or the page shown
    // before at its new place when none opened.
    const IPageDocument* shown = m_host->currentDocument();
    if (shown && album->getIndex(shown) >= 0)
        displayPageIndex(album->getIndex(shown) + 1);
    album->saveProject();
    if (before)
        m_host->redrawTopOfPage(*before, kStoryPageNumberBand);
    if (source != destination)
        recordPageStep(std::make_unique<CPageMoveAction>(currentUndoView(), m_host, move,
                                                         pagesChangedCallback()));
}

void QUBStoryBoardController::onMenuCutClk()
{
    m_blPageCut = true;
    m_nPageCutIndex = m_nSelIdx;
}

void QUBStoryBoardController::onMenuPasteClk()
{
    CAlbumManager* album = m_host->album();
    if (!m_blPageCut)
        return;
    m_blPageCut = false;
    if (!album || !album->isValidIdx(m_nPageCutIndex) || !album->isValidIdx(m_nSelIdx))
        return;
    const CPageMoveAction::Move move{album->getActiveAlbumPage(m_nPageCutIndex), nullptr,
                                     m_nPageCutIndex, m_nSelIdx, false};
    album->swapDocument(m_nPageCutIndex, m_nSelIdx, false);
    album->saveProject();
    if (m_LstCtrlAlbumPages)
        m_LstCtrlAlbumPages->swapItems(m_nPageCutIndex, m_nSelIdx, 0);
    const int current = currentPageIndex();
    displayPageIndex(current >= 0 ? current + 1 : 0);
    if (m_nPageCutIndex != m_nSelIdx)
        recordPageStep(std::make_unique<CPageMoveAction>(currentUndoView(), m_host, move,
                                                         pagesChangedCallback()));
}

// ---- Undo steps ----

IUndoPageView* QUBStoryBoardController::currentUndoView() const
{
    IUndoPageDocument* page = UndoPageServices::currentDocument();
    return page ? page->drawView() : nullptr;
}

void QUBStoryBoardController::recordPageStep(std::unique_ptr<CMAction> step)
{
    // Without a page shown there is no undo stack to hold the step: it stays done.
    if (!step->view() || !step->view()->getActionTarget())
        return;
    CMAction::beginStep(step->view(), 1);
    CMAction::record(std::move(step));
}

std::function<void()> QUBStoryBoardController::pagesChangedCallback()
{
    return [board = QPointer<QUBStoryBoardController>(this)] {
        if (board)
            board->pagesChanged();
    };
}

void QUBStoryBoardController::pagesChanged()
{
    m_blPageCut = false;
    m_nSelIdx = -1;
    fillPages();
    finishMenuCommand();
    const int current = currentPageIndex();
    displayPageIndex(current >= 0 ? current + 1 : 0);
}

// ---- Deleting a page ----

bool QUBStoryBoardController::askDeletePage(int index) const
{
    // A question, titled by what it asks, naming the pages as the storyboard numbers them (the
    // page file's name means nothing to the user).
    const CAlbumManager* album = m_host->album();
    const std::optional<std::pair<int, int>> pages = album ? album->pageNumbersOf(index)
                                                           : std::nullopt;
    QString textKey = QStringLiteral("IDS_THUMB_MSG_COVER");
    std::vector<platform::Strings::Arg> numbers;
    if (pages && pages->second == 0) {
        textKey = QStringLiteral("IDS_THUMB_MSG1");
        numbers = {pages->first};
    } else if (pages) {
        textKey = QStringLiteral("IDS_THUMB_MSG_SPREAD");
        numbers = {pages->first, pages->second};
    }
    // The storyboard's "No" has a key of its own.
    return platform::Alert::question(QStringLiteral("IDS_TITLE_DELETE_PAGE"), textKey,
                                     std::move(numbers))
               .withButtons(QStringLiteral("Yes"), QStringLiteral("No "))
               .run()
        == platform::Alert::DefaultReturn;
}

void QUBStoryBoardController::tellPageStays()
{
    platform::Alert::message(platform::AlertStyle::Informational,
                             QStringLiteral("IDS_TITLE_DELETE_PAGE"),
                             QStringLiteral("IDS_PAGE_STAYS"))
        .run();
}

void QUBStoryBoardController::onMenuDelClk()
{
    CAlbumManager* album = m_host->album();
    if (m_nMode == kPagesTab && album) {
        // The album's page count follows a deletion, so that the page numbers, the album file and
        // every later export agree with the page files left; a page file the book's shape needs
        // is not deleted.
        const int pagesLeaving = album->isValidIdx(m_nSelIdx)
            ? gallery::storyboard::pagesHeldBy(storyLayoutOf(*album), m_nSelIdx)
            : -1;
        if (pagesLeaving == 0) {
            tellPageStays();
            return;
        }
        if (!askDeletePage(m_nSelIdx))
            return;
        if (removeAlbumPage(m_nSelIdx, std::max(pagesLeaving, 0), true))
            m_nSelIdx = -1;
    } else if (m_nMode == kFavouritesTab) {
        removeFavourite();
    }
    finishMenuCommand();
}

void QUBStoryBoardController::deleteAlbumPage(int index)
{
    if (!m_host->album())
        return;
    removeAlbumPage(index, 0, false);
    finishMenuCommand();
}

bool QUBStoryBoardController::removeAlbumPage(int deleted, int pagesLeaving, bool undoable)
{
    CAlbumManager* album = m_host->album();
    if (!gallery::storyboard::pageButtonsStayEnabled(album->getNoOfAlbumPages()))
        m_host->setPageButtonsEnabled(false);
    if (!album->isValidIdx(deleted))
        return false;
    const bool wasCurrent = deleted == m_host->currentAlbIdx();
    std::unique_ptr<StoryPageDeletion> deletion = StoryPageDeletion::run(*album, *m_host, deleted,
                                                                         pagesLeaving, undoable);
    if (wasCurrent) {
        m_host->gotoPage(
            gallery::storyboard::pageShownAfterDelete(deleted, album->getNoOfAlbumPages()));
        if (m_host->dualPageModeChosen())
            m_host->switchOfDualPageMode();
    }
    if (m_LstCtrlAlbumPages) {
        m_LstCtrlAlbumPages->deleteItem(deleted);
        m_LstCtrlAlbumPages->setAlbDict(albumDictionary());
    }
    if (deletion && deletion->canPutBack())
        recordPageStep(std::make_unique<CPageDeleteAction>(
            currentUndoView(), m_host, std::move(deletion), pagesChangedCallback()));
    return true;
}

void QUBStoryBoardController::finishMenuCommand()
{
    m_host->refreshStoryBoard();
    m_host->refreshRedIndicatorsCtrlForTemplate();
    if (currentPageIndex() >= 0) {
        markCurrentPage();
        m_host->activateCurrentPage();
    }
}

// ---- Page number ----

void QUBStoryBoardController::displayPageIndex(int pageNo)
{
    CAlbumManager* album = m_host->album();
    if (!album)
        return;
    const QString toolTip = platform::Strings::format(
        QStringLiteral("%@%@%@%@"),
        {platform::Strings::localized(QStringLiteral("IDS_PAGENO1")), QString::number(pageNo),
         platform::Strings::localized(QStringLiteral("IDS_PAGENO2")),
         QString::number(album->getNoOfAlbumPages())});
    // The document of the page the number names.
    m_host->displayPageNo(pageNo, album->getDocPtr(pageNo - 1), toolTip);
}

int QUBStoryBoardController::getSelectedObjsPosition() const
{
    IPageDocument* current = m_host->currentDocument();
    IPageView* view = current ? current->drawView() : nullptr;
    return view ? view->selectionCount() : 0;
}
