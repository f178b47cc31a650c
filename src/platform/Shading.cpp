// Axial and radial shadings: the parameter of a point and the per-pixel rendering of a patch.
#include "platform/Shading.h"

#include "platform/Pixel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

// The stops must be in rising order of position. With stops at 0, 0.5 and 1, an x of 0.7 steps on
// to the pair 0.5 and 1 and blends at (0.7 - 0.5) / 0.5 = 0.4.
Color evaluateGradientStops(std::span<const GradientStop> stops, double x)
{
    if (stops.empty())
        return Color::clear();
    std::size_t a = 0;
    std::size_t b = stops.size() > 1 ? 1 : 0;
    while (b != a && x > stops[b].position) {
        a = b;
        // Past the last stop b becomes a, which ends the loop; a single stop starts out that way.
        b = b + 1 < stops.size() ? b + 1 : a;
    }
    const GradientStop& sa = stops[a];
    const GradientStop& sb = stops[b];
    if (x <= sa.position)
        return sa.color;
    if (x >= sb.position)
        return sb.color;
    // The two tests above leave x strictly between the positions, so the divisor is not 0 even
    // when stops share a position.
    const double t = (x - sa.position) / (sb.position - sa.position);
    return sa.color.blended(static_cast<float>(t), sb.color);
}

Shading Shading::axial(const Point& start, const Point& end, bool extendStart, bool extendEnd)
{
    Shading s;
    s.m_start = start;
    s.m_end = end;
    s.m_extendStart = extendStart;
    s.m_extendEnd = extendEnd;
    return s;
}

Shading Shading::radial(const Point& startCenter, double startRadius, const Point& endCenter,
                        double endRadius, bool extendStart, bool extendEnd)
{
    Shading s = axial(startCenter, endCenter, extendStart, extendEnd);
    s.m_radial = true;
    s.m_startRadius = startRadius;
    s.m_endRadius = endRadius;
    return s;
}

bool Shading::acceptsParameter(double t) const
{
    // The finite test is needed because an infinite value would pass on an extended side.
    return std::isfinite(t) && (t >= 0.0 || m_extendStart) && (t <= 1.0 || m_extendEnd);
}

std::optional<double> Shading::axialParameter(const Point& p) const
{
    const double dx = m_end.x - m_start.x;
    const double dy = m_end.y - m_start.y;
    const double len2 = dx * dx + dy * dy;
    // Start and end at the same point give no direction to measure along, so nothing is painted.
    if (!(len2 > 0.0))
        return std::nullopt;
    // The point is projected onto the axis: from (0, 0) to (10, 0), the point (4, 7) gives 40 /
    // 100 = 0.4, whatever its distance from the axis.
    const double t = ((p.x - m_start.x) * dx + (p.y - m_start.y) * dy) / len2;
    if (!acceptsParameter(t))
        return std::nullopt;
    return t;
}

std::optional<double> Shading::radialParameter(const Point& p) const
{
    // |p - c(t)| = r(t) with c(t) = c0 + t (c1 - c0), r(t) = r0 + t (r1 - r0) is the quadratic
    // qa t^2 - 2 qb t + qc = 0.
    const double cdx = m_end.x - m_start.x, cdy = m_end.y - m_start.y;
    const double dr = m_endRadius - m_startRadius;
    const double pdx = p.x - m_start.x, pdy = p.y - m_start.y;
    const double qa = cdx * cdx + cdy * cdy - dr * dr;
    const double qb = pdx * cdx + pdy * cdy + m_startRadius * dr;
    const double qc = pdx * pdx + pdy * pdy - m_startRadius * m_startRadius;
    // A solution with a negative radius satisfies the squared equation but belongs to no circle.
    auto valid = [&](double t) { return acceptsParameter(t) && m_startRadius + t * dr >= 0.0; };

    // With qa near 0 the equation is linear, and dividing by qa below would blow up; what is left
    // is t = qc / (2 qb).
    if (std::fabs(qa) < 1e-12) {
        if (qb == 0.0)
            return std::nullopt;
        const double t = qc / (2.0 * qb);
        return valid(t) ? std::optional<double>(t) : std::nullopt;
    }
    const double disc = qb * qb - qa * qc;
    if (disc < 0.0)
        return std::nullopt;
    const double root = std::sqrt(disc);
    const double t1 = (qb + root) / qa;
    const double t2 = (qb - root) / qa;
    // A negative qa swaps the order of the roots, hence the sorting. The larger valid t wins, as
    // later circles lie over earlier ones. For concentric circles of radius 0 to 10 and a point 5
    // from the centre, the roots are 0.5 and -0.5, and 0.5 is taken.
    const double hi = std::max(t1, t2), lo = std::min(t1, t2);
    if (valid(hi))
        return hi;
    if (valid(lo))
        return lo;
    return std::nullopt;
}

std::optional<double> Shading::parameterAt(const Point& p) const
{
    const std::optional<double> t = m_radial ? radialParameter(p) : axialParameter(p);
    if (!t)
        return std::nullopt;
    // On an extended side the end colour goes on: 1.7 becomes 1. The clamp also keeps the table
    // index in render() within bounds.
    return std::clamp(*t, 0.0, 1.0);
}

std::vector<QRgb> Shading::sampleTable(const ShadingFunction& function)
{
    std::vector<QRgb> table;
    if (!function)
        return table;
    // One entry more than the steps, so that 0 and 1 both have their own.
    table.resize(kTableSteps + 1);
    for (int i = 0; i <= kTableSteps; ++i) {
        const Color c = function(static_cast<double>(i) / kTableSteps);
        const unsigned a = c.alpha8();
        // Premultiplied to match the format of the patch, into which render() copies the entries
        // unchanged.
        table[i] = qRgba(premultiplyValue(c.red8(), a), premultiplyValue(c.green8(), a),
                         premultiplyValue(c.blue8(), a), static_cast<int>(a));
    }
    return table;
}

QImage Shading::render(const ShadingFunction& function, const QRect& area,
                       const AffineTransform& deviceToUser) const
{
    return render(sampleTable(function), area, deviceToUser);
}

QImage Shading::render(std::span<const QRgb> table, const QRect& area,
                       const AffineTransform& deviceToUser) const
{
    QImage patch(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (patch.isNull())
        return patch;
    // A new QImage holds undefined pixels, and those without a parameter are not written below.
    patch.fill(Qt::transparent);
    // The index below relies on this exact size. The empty table of an empty function ends here
    // too, as a transparent patch.
    if (table.size() != kTableSteps + 1)
        return patch;
    for (int row = 0; row < area.height(); ++row) {
        auto* out = reinterpret_cast<QRgb*>(patch.scanLine(row));
        for (int col = 0; col < area.width(); ++col) {
            // The pixel's centre is sampled, in device coordinates: column 0 of an area starting
            // at x 20 is taken at 20.5.
            const Point device{area.x() + col + 0.5, area.y() + row + 0.5};
            const std::optional<double> t = parameterAt(deviceToUser.apply(device));
            if (t)
                out[col] = table[static_cast<std::size_t>(std::lround(*t * kTableSteps))];
        }
    }
    return patch;
}

} // namespace platform
