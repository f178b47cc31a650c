/*
 * Configures the guide list action so that Do adds the guide.
 */
#include "UndoManager/CGuideAddAction.h"

CGuideAddAction::CGuideAddAction(IUndoPageView* view, std::uint32_t id,
                                 std::shared_ptr<GridLine> guide)
    : CGuideListAction(view, id, std::move(guide), true)
{
}
