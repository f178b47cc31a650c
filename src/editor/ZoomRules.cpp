/*
 * Pure arithmetic on sizes and zoom factors, with no state between calls. The stepping functions
 * return nothing at their limit, so a caller can tell a refused step from a new factor. The
 * fitting functions compare height-to-width ratios to find the side that limits the picture.
 */
#include "editor/ZoomRules.h"

#include <algorithm>
#include <cmath>

namespace editor {

std::optional<float> SideZoom::zoomIn(float factor)
{
    if (factor * 100.0f < 300.0f)
        return factor * 1.25f;
    return std::nullopt;
}

std::optional<float> SideZoom::zoomOut(float factor)
{
    if (factor * 100.0f > 10.0f)
        return factor / 1.25f;
    return std::nullopt;
}

float SideZoom::fit(platform::Size image, platform::Size content)
{
    if (image.width <= 0.0 || image.height <= 0.0)
        return 1.0f;
    const float w = float(image.width);
    const float h = float(image.height);
    const float cw = float(content.width);
    const float ch = float(content.height);
    // A picture proportionally taller than the content is limited by height: 400 x 800 in 1000 x
    // 600 gives a width of 600 / 2 - 10 = 290, a factor of 0.725.
    if (cw > 0.0f && h / w > ch / cw)
        return float(int(ch / (h / w)) - 10) / w;
    return cw / w;
}

std::optional<float> ViewZoom::zoomIn(float zoom, float step)
{
    if (zoom * 100.0f < kMaxPercent)
        return zoom * step;
    return std::nullopt;
}

std::optional<float> ViewZoom::zoomOut(float zoom, float step)
{
    if (zoom * 100.0f > kMinPercent && step > 0.0f)
        return zoom / step;
    return std::nullopt;
}

int ViewZoom::fieldPercent(float zoom)
{
    // The steps test the limit before multiplying, so a zoom can pass it: 15 x 1.25 = 18.75 shows
    // as 1600.
    const long percent = std::lround(double(zoom) * 100.0);
    return int(std::clamp<long>(percent, long(kMinPercent), long(kMaxPercent)));
}

platform::Size persistRatio(platform::Size source, platform::Size destination)
{
    if (source.width <= 0.0 || destination.width <= 0.0)
        return destination;
    const double r = source.height / source.width;
    const double target = destination.height / destination.width;
    // Source 800 x 400 into 600 x 600: r = 0.5 is below 1, so the height becomes 300 - 10 = 290.
    if (r > target)
        destination.width = double(int(destination.height / r) - 10);
    else if (r < target)
        destination.height = double(int(r * destination.width) - 10);
    return destination;
}

CenteredLayout centeredLayout(platform::Size visible, platform::Size image)
{
    CenteredLayout layout;
    layout.container = platform::Rect(
        {0.0, 0.0}, {std::max(visible.width, image.width), std::max(visible.height, image.height)});
    layout.imageOrigin.x = image.width < visible.width ? (visible.width - image.width) / 2.0 : 0.0;
    layout.imageOrigin.y = image.height < visible.height ? (visible.height - image.height) / 2.0
                                                         : 0.0;
    return layout;
}

} // namespace editor
