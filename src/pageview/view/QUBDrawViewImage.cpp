// The page rendered into a bitmap as it is drawn on screen at the fitting zoom, without grid,
// safe area or selection.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"

#include "pageobjects/CCanvasData.h"

#include <cmath>

float QUBDrawView::fitZoom() const
{
    const platform::Size page = documentSize();
    platform::Size dest = superviewFrame().size;
    QUBZoomView::persistRatio(page, dest);
    const float zoom = float(dest.width) / float(page.width) / kFitMargin;
    return std::isfinite(zoom) && zoom > 0.0f ? zoom : zoomScale();
}

QImage QUBDrawView::getImage()
{
    QUBDocument* document = qubDocument();
    if (document == nullptr)
        return {};
    IDesignerController* designer = PageViewServices::designer();
    const bool grid = designer != nullptr && designer->showGridLine();
    const bool safeArea = designer != nullptr && designer->showSafeArea();
    if (designer != nullptr) {
        designer->setShowGridLine(false);
        designer->setShowSafeArea(false);
    }
    // The page is rendered at the fitting zoom into its own bitmap, so the view on screen keeps
    // its zoom and scroll position throughout.
    const undo::PaintObjList selection = std::exchange(m_selection, {});
    const std::shared_ptr<CCanvasData> canvas = document->getCanvasData();
    const platform::Rect rect = canvas != nullptr ? canvas->getCanvasRect()
                                                  : document->getCanvasRect();
    QImage image = renderPage(rect, fitZoom());
    m_selection = selection;
    if (designer != nullptr) {
        designer->setShowGridLine(grid);
        designer->setShowSafeArea(safeArea);
    }
    update();
    return image;
}
