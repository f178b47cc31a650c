// Quality value and levels of the photo quality indicator.
#include "pageview/geometry/PhotoQuality.h"

#include <cmath>
#include <limits>

namespace pageview::photoquality {

namespace {

// trunc() of a page or bitmap length, held in 64 bits; lengths beyond that range are clamped.
long long whole(double value)
{
    // Below 2^53, so a double still holds every whole number up to the limit exactly, and the cast
    // to 64 bits stays in range.
    constexpr double kLimit = 9.0e15;
    if (!std::isfinite(value))
        return 0;
    return static_cast<long long>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, value))));
}

} // namespace

std::optional<long long> qualityValue(const std::optional<platform::Size>& bitmapSize,
                                      const platform::Rect& frame)
{
    // Sides are truncated first, so a frame side shorter than 1 makes the area zero and gives no
    // value, even if there is no bitmap.
    const double area = double(whole(frame.width())) * double(whole(frame.height()));
    if (area == 0.0)
        return std::nullopt;
    if (!bitmapSize)
        return 0;
    const double pixels = 16.0 * double(whole(bitmapSize->width))
        * double(whole(bitmapSize->height));
    // A 200 x 100 bitmap in a 1000 x 800 frame gives 320000 / 800000 x 300 = 120, which is level
    // 3.
    const double q = std::trunc(pixels / area * 300.0);
    // Half the range, because the largest 64-bit integer rounds up as a double and would no longer
    // fit when cast back.
    constexpr double kMax = double(std::numeric_limits<long long>::max() / 2);
    return static_cast<long long>(std::fmax(-kMax, std::fmin(kMax, q)));
}

int level(long long q)
{
    if (q < 0)
        return kNoLevel;
    // The tests run downwards, so each one relies on the higher values having returned already.
    if (q > 254)
        return 1;
    if (q >= 128)
        return 2;
    if (q >= 65)
        return 3;
    if (q >= 33)
        return 4;
    return 5;
}

bool hasWarning(int level)
{
    return level == 4 || level == 5;
}

QString toolTipKey(int level)
{
    if (level == 4)
        return QStringLiteral("Quality_Loss_Tooltip");
    if (level == 5)
        return QStringLiteral("Quality_Loss_Tooltip_Redindication");
    return {};
}

platform::Color warningColor(int level)
{
    return level == 5 ? platform::Color(1.0f, 0.0f, 0.0f, 1.0f)
                      : platform::Color(1.0f, 0.5f, 0.0f, 1.0f);
}

} // namespace pageview::photoquality
