// The dashed line every page view draws its guides with; a file of its own, so that the page
// services link no drawing.
#include "effects/PageServices.h"

void IPageView::drawDashLine(platform::BezierPath& path) const
{
    const double zoom = zoomScale() > 0.0f ? zoomScale() : 1.0;
    const double pattern[] = {4.0 / zoom, 5.0 / zoom};
    path.setLineWidth(1.0 / zoom);
    path.setLineDash(pattern, 0.0);
}
