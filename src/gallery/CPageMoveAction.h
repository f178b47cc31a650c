// A storyboard page move (drag, or cut and paste) or swap as an undo step of the page shown after
// it: Undo puts the pages back in their order, Redo moves them again; both save the album file and
// refresh the storyboard. The pages are found by identity, wherever they lie by then.
#pragma once

#include "UndoManager/CMAction.h"

#include <functional>
#include <memory>

class CActiveAlbumPage;
class IStoryBoardHost;

class CPageMoveAction : public CMAction {
public:
    // The album's move of the page from source to destination, or its swap with other, is done
    // already; pagesChanged runs after each Undo and Redo.
    struct Move {
        const CActiveAlbumPage* page = nullptr;
        const CActiveAlbumPage* other = nullptr;
        int source = 0;
        int destination = 0;
        bool swap = false;
    };
    CPageMoveAction(IUndoPageView* view, std::shared_ptr<IStoryBoardHost> host, const Move& move,
                    std::function<void()> pagesChanged);

    // Records the step; the move is not done again.
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    // Moves the page to the index (or swaps the two pages) and saves the album.
    void moveTo(int index);

    std::shared_ptr<IStoryBoardHost> m_host;
    Move m_move;
    std::function<void()> m_pagesChanged;
};
