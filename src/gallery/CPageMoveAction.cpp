/*
 * Replays a finished page move or swap in either direction through moveTo(), which looks the pages
 * up afresh and gives up quietly when there is no album or nothing to move.
 */
#include "gallery/CPageMoveAction.h"

#include "gallery/StoryBoardServices.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/UndoActionIds.h"

#include <algorithm>

CPageMoveAction::CPageMoveAction(IUndoPageView* view, std::shared_ptr<IStoryBoardHost> host,
                                 const Move& move, std::function<void()> pagesChanged)
    : CMAction(view, undo::actionids::kMove)
    , m_host(std::move(host))
    , m_move(move)
    , m_pagesChanged(std::move(pagesChanged))
{
}

void CPageMoveAction::Do()
{
    CMAction::Do();
    Finish();
}

void CPageMoveAction::Undo()
{
    CMAction::Undo();
    moveTo(m_move.source);
}

void CPageMoveAction::Redo()
{
    CMAction::Redo();
    moveTo(m_move.destination);
}

void CPageMoveAction::moveTo(int index)
{
    CAlbumManager* album = m_host->album();
    if (!album)
        return;
    const int at = album->indexOfPage(m_move.page);
    // A swap ignores the index, so Undo and Redo make the same exchange. For a move the index is
    // held inside the album: with 10 pages, 12 becomes 9.
    const int other = m_move.swap ? album->indexOfPage(m_move.other)
                                  : std::clamp(index, 0, album->getNoOfAlbumPages() - 1);
    // A page no longer in the album gives a negative index; stopping here also avoids a needless
    // save.
    if (at < 0 || other < 0 || at == other)
        return;
    album->swapDocument(at, other, m_move.swap);
    album->saveProject();
    m_pagesChanged();
}
