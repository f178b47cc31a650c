// A storyboard page deletion as an undo step of the page shown after it: Undo puts the page back
// with its files, Redo deletes it again; both save the album file and refresh the storyboard.
#pragma once

#include "gallery/StoryPageDeletion.h"

#include "UndoManager/CMAction.h"

#include <functional>
#include <memory>

class IStoryBoardHost;

class CPageDeleteAction : public CMAction {
public:
    // The deletion is done already; pagesChanged runs after each Undo and Redo.
    CPageDeleteAction(IUndoPageView* view, std::shared_ptr<IStoryBoardHost> host,
                      std::unique_ptr<StoryPageDeletion> deletion,
                      std::function<void()> pagesChanged);

    // Records the step; the deletion is not done again.
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    std::shared_ptr<IStoryBoardHost> m_host;
    std::unique_ptr<StoryPageDeletion> m_deletion;
    std::function<void()> m_pagesChanged;
};
