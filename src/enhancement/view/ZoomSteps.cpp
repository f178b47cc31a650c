/*
 * Pure arithmetic on zoom factors (1.0 is 100 %), sizes and one-axis scroll positions; no state is
 * kept, so calls need no order.
 */
#include "enhancement/view/ZoomSteps.h"

#include <algorithm>
#include <cmath>

namespace enhancement::zoom {

std::optional<double> zoomIn(double zoom)
{
    // The limit is tested before the step, so the result may pass it: 3.4 gives 4.25.
    if (zoom * 100.0 < 350.0)
        return zoom * kStep;
    return std::nullopt;
}

std::optional<double> zoomOut(double zoom)
{
    if (zoom * 100.0 > 10.0)
        return zoom / kStep;
    return std::nullopt;
}

platform::Size PersistRatio(const platform::Size& source, platform::Size dest)
{
    if (source.width <= 0 || dest.width <= 0)
        return dest;
    const double ratio = source.height / source.width;
    const double destRatio = dest.height / dest.width;
    // A 300 x 200 source in 100 x 100 has ratio 0.67 against 1, so the height drops to about 66.7.
    if (ratio > destRatio)
        dest.width = dest.height / ratio;
    else if (ratio < destRatio)
        dest.height = ratio * dest.width;
    return dest;
}

double fitZoom(const platform::Size& photo, const platform::Size& content)
{
    if (photo.width <= 0 || photo.height <= 0)
        return 1.0;
    const platform::Size fitted = PersistRatio(photo, content);
    const double zoom = fitted.width / photo.width / 1.1;
    // An empty content size would give zoom 0.
    return zoom > 0 ? zoom : 1.0;
}

double constrainScroll(double proposed, double document, double visible)
{
    // std::clamp needs its upper bound not below the lower, which this test ensures.
    if (document > visible)
        return std::round(std::clamp(proposed, 0.0, document - visible));
    return std::round((document - visible) * 0.5);
}

double centerOf(double boundsOrigin, double boundsLength, double document)
{
    if (document > boundsLength)
        return std::round(boundsOrigin + boundsLength * 0.5);
    return std::round(document * 0.5);
}

} // namespace enhancement::zoom
