// The page view's guide commands: deleting the current guide as one undo step and making the
// current page guide album-wide. (Every guide's dash style follows the zoom through the view's
// drawDashLine.)
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/CGuideDeleteAction.h"
#include "UndoManager/UndoActionIds.h"

namespace {

// Clears the controller's new-guide flag and answers the current page's current guide, or null.
std::shared_ptr<GridLine> takeCurrentGuide()
{
    if (IDesignerController* designer = PageViewServices::designer())
        designer->setFlagStart(false);
    const CActiveAlbumPage* page = PageViewServices::activeAlbumPage();
    return page != nullptr ? page->getCurrentActiveGridLine() : nullptr;
}

} // namespace

void QUBDrawView::onDeleteGrid()
{
    if (const std::shared_ptr<GridLine> guide = takeCurrentGuide()) {
        CMAction::beginStep(this, 1);
        auto action = std::make_unique<CGuideDeleteAction>(this, undo::actionids::kDelete, guide);
        setLastAction(action.get());
        if (CAlbumManager* album = QUBDocument::album())
            album->removeAlbumGridLine(guide.get());
        setNeedsDisplayInRect(guide->getGirddLineRect());
        // Do takes the guide off the page, whose current guide becomes its last remaining one.
        if (CGuideDeleteAction* recorded = undo::core::DoRecorded(std::move(action)))
            recorded->Finish();
        update();
    }
    const IDesignerController* designer = PageViewServices::designer();
    IInfoPanelController* panel = PageViewServices::infoPanel();
    if (designer != nullptr && designer->flagOpen() && panel != nullptr) {
        panel->setEditToZero();
        panel->enableControls(false);
    }
}

void QUBDrawView::onGridUniversal()
{
    const std::shared_ptr<GridLine> guide = takeCurrentGuide();
    CAlbumManager* album = QUBDocument::album();
    CActiveAlbumPage* page = PageViewServices::activeAlbumPage();
    if (!guide || album == nullptr || page == nullptr)
        return;
    album->addAlbumGridLine(guide);
    // The page's current guide still names it; the album's list keeps it alive.
    for (int i = 0; i < page->getPageGridLinesCount(); ++i) {
        if (page->getGridLineObject(i) == guide) {
            page->removePageGridLineIndex(i);
            break;
        }
    }
}
