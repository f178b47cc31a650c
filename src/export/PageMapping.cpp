#include "export/PageMapping.h"

#include "effects/services/StringUnitHelpers.h"

#include <algorithm>
#include <cmath>

namespace exportlib {

platform::Rect getTranslatedRect(const platform::Rect& r, const platform::Size& s)
{
    const float dx = float(0.5 * s.width - 2.0 * s.width / 100.0);
    const float dy = float(0.5 * s.height + 2.0 * s.height / 100.0);
    return {double(float(r.x()) + dx), double(float(r.y()) + dy), double(float(r.width())),
            double(float(r.height()))};
}

platform::Rect getThumbObjectDestRect(const platform::Size& from, const platform::Rect& r,
                                      const platform::Size& to)
{
    const float fw = float(from.width);
    const float fh = float(from.height);
    const float tw = float(to.width);
    const float th = float(to.height);
    const auto scaled = [](double v, float t, float f) {
        return double(std::trunc(std::trunc(float(v)) * t / f));
    };
    return {scaled(r.x(), tw, fw), scaled(r.y(), th, fh), scaled(r.width(), tw, fw),
            scaled(r.height(), th, fh)};
}

void flipGraphicsHorizontalPath(platform::BezierPath& path, int width)
{
    // Scale x by -1 first, then move by the width.
    path.transform(platform::AffineTransform::makeScale(-1, 1).concat(
        platform::AffineTransform::makeTranslation(width, 0)));
}

void flipGraphicsPath(platform::BezierPath& path, int height)
{
    path.transform(platform::AffineTransform::makeScale(1, -1).concat(
        platform::AffineTransform::makeTranslation(0, height)));
}

int pixelsAt(int pixels, int pageDpi, int dpi)
{
    if (dpi <= 0 || pageDpi <= 0 || dpi == pageDpi)
        return pixels;
    return std::max(1, int(std::lround(double(pixels) * double(dpi) / double(pageDpi))));
}

PageMapping PageMapping::forPage(const platform::Size& S, int W, int H, int w, int h)
{
    PageMapping mapping;
    mapping.source = S;
    mapping.target = {double(W), double(H)};
    if (w > 0 && h > 0) {
        mapping.mx = std::trunc(float(w / 50) * (float(W) / float(w)));
        mapping.my = std::trunc(float(h / 50) * (float(H) / float(h)));
    }
    return mapping;
}

PageMapping PageMapping::forThumbnail(const platform::Size& S, int fw, int fh, int w, int h)
{
    PageMapping mapping;
    mapping.source = S;
    mapping.target = {double(fw), double(fh)};
    const float sw = float(S.width);
    const float sh = float(S.height);
    if (sw > 0.0f && sh > 0.0f) {
        mapping.mx = std::trunc(std::trunc(2.0f * sw / 100.0f) * float(w) / sw);
        mapping.my = std::trunc(std::trunc(2.0f * sh / 100.0f) * float(h) / sh);
    }
    return mapping;
}

platform::Rect PageMapping::map(const platform::Rect& r) const
{
    platform::Rect d = getThumbObjectDestRect(source, getTranslatedRect(r, source), target);
    d.origin.x = double(float(d.x()) + mx);
    d.origin.y = double(float(d.y()) - my);
    return d;
}

platform::Rect PageMapping::mapNormalized(const platform::Rect& r) const
{
    platform::Rect d = map(r);
    effects::units::Normalize(d);
    return d;
}

platform::Point photoNumberOrigin(int n, const platform::Point& c, float f)
{
    const float x = n > 9 ? float(c.x) - f / 2.0f : float(c.x) - 0.125f * f;
    return {double(x), double(0.125f * f - float(c.y))};
}

platform::Point thumbNumberOrigin(int n, const platform::Point& c)
{
    return {c.x + (n > 9 ? 2.0 : 4.0), 10.0 - c.y};
}

} // namespace exportlib
