/*
 * Hooks a finished page deletion into the undo steps: Do() only records it, while Undo() and
 * Redo() run the base step first and then have the deletion object change the album.
 */
#include "gallery/CPageDeleteAction.h"

#include "gallery/StoryBoardServices.h"

#include "UndoManager/UndoActionIds.h"

CPageDeleteAction::CPageDeleteAction(IUndoPageView* view, std::shared_ptr<IStoryBoardHost> host,
                                     std::unique_ptr<StoryPageDeletion> deletion,
                                     std::function<void()> pagesChanged)
    : CMAction(view, undo::actionids::kDelete)
    , m_host(std::move(host))
    , m_deletion(std::move(deletion))
    , m_pagesChanged(std::move(pagesChanged))
{
}

void CPageDeleteAction::Do()
{
    CMAction::Do();
    Finish();
}

void CPageDeleteAction::Undo()
{
    CMAction::Undo();
    // The host is asked for the album each time, as it may have none; pagesChanged runs only when
    // putBack() reports success.
    if (CAlbumManager* album = m_host->album(); album && m_deletion->putBack(*album))
        m_pagesChanged();
}

void CPageDeleteAction::Redo()
{
    CMAction::Redo();
    if (CAlbumManager* album = m_host->album(); album && m_deletion->deleteAgain(*album, *m_host))
        m_pagesChanged();
}
