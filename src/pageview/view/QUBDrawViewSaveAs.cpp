// Album Save As from the page view: the toolbar's Save As button and the Export command reach the
// album's move through the designer's controller.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"

void QUBDrawView::onAlbumSaveAs()
{
    if (IDesignerController* designer = PageViewServices::designer())
        designer->onAlbumSaveAs();
}
