// Album Save As from the page view: the toolbar's Save As button and the Export command reach the
// album's move through the application controller.
#include "pageview/QUBDrawView.h"

#include "effects/AppServices.h"

void QUBDrawView::onAlbumSaveAs()
{
    if (const auto controller = AppServices::controller())
        controller->onAlbumSaveAs();
}
