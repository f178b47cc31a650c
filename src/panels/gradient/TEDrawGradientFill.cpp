// TEDrawGradient: the linear, radial, rectangular and elliptic fills into the current bitmap
// context of the calling thread.
#include "panels/gradient/TEDrawGradient.h"

#include "platform/BezierPath.h"
#include "platform/BitmapContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

using platform::BezierPath;
using platform::BitmapContext;
using platform::Point;
using platform::Rect;

namespace {

struct Axis {
    Point start;
    Point end;
};

// The axis of a linear fill: through the rectangle's centre along the angle, exactly as long as
// the rectangle's extent in that direction (w |cos| + h |sin|), so the first and last colours
// touch the rectangle's extreme corners.
Axis axisFor(const Rect& rect, float angle)
{
    constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
    const float radians = angle * kDegreesToRadians;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    double w = rect.width();
    double h = rect.height();
    double r = radians;
    // Near the vertical, measure from the angle turned back by 90 degrees with width and height
    // exchanged: the same length, without dividing by a cosine close to 0.
    if (!(std::fabs(std::tan(r)) <= 1.0)) {
        r = radians - std::numbers::pi_v<float> / 2.0f;
        std::swap(w, h);
    }
    const double t = std::fabs(std::tan(r));
    const double length = w / std::fabs(std::cos(r)) + (h - t * w) * std::fabs(std::sin(r));
    const Point c = rect.mid();
    const double half = length / 2.0;
    return {{c.x - half * cosine, c.y - half * sine}, {c.x + half * cosine, c.y + half * sine}};
}

// Runs a fill between a save and a restore of the current context's graphics state; nothing
// happens when the calling thread has no current context.
template <typename Fill>
void inCurrentContext(Fill&& fill)
{
    BitmapContext* context = BitmapContext::current();
    if (!context || !context->isValid())
        return;
    context->saveGraphicsState();
    fill(*context);
    context->restoreGraphicsState();
}

// One region of a rectangular gradient: an axial shading without extension, clipped to the
// polygon through the six points (closed by repeating the first).
void fillRegion(BitmapContext& context, const platform::ShadingFunction& function,
                const Point& from, const Point& to, const std::array<Point, 6>& polygon)
{
    std::array<Point, 7> closed{};
    std::copy(polygon.begin(), polygon.end(), closed.begin());
    closed[6] = polygon[0];
    BezierPath clip;
    clip.appendPoints(closed);
    clip.closePath();

    context.saveGraphicsState();
    context.clipToPath(clip);
    context.drawLinearGradient(function, from, to, false, false);
    context.restoreGraphicsState();
}

// The four triangles from the centre to the edges (minimum y, maximum x, maximum y, minimum x,
// in that order). widen makes neighbouring triangles overlap at the centre and along the sides so
// no hairline seam stays unpainted; where they overlap, the later one wins.
void fillCentreRegions(BitmapContext& context, const platform::ShadingFunction& function,
                       const Rect& r, double widen)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height(), d = widen;
    const Point c = r.mid();
    fillRegion(context, function, c, {c.x, y},
               {{{c.x + d, c.y}, {x + w, y + d}, {x + w, y}, {x, y}, {x, y + d}, {c.x - d, c.y}}});
    fillRegion(context, function, c, {x + w, c.y},
               {{{c.x, c.y - d},
                 {x + w - d, y},
                 {x + w, y},
                 {x + w, y + h},
                 {x + w - d, y + h},
                 {c.x, c.y + d}}});
    fillRegion(context, function, c, {c.x, y + h},
               {{{c.x + d, c.y},
                 {x + w, y + h - d},
                 {x + w, y + h},
                 {x, y + h},
                 {x, y + h - d},
                 {c.x - d, c.y}}});
    fillRegion(context, function, c, {x, c.y},
               {{{c.x, c.y + d}, {x + d, y + h}, {x, y + h}, {x, y}, {x + d, y}, {c.x, c.y - d}}});
}

// Moves the origin to the rectangle's centre, scales it to half its size and clips to the unit
// circle: the ellipse inscribed in the rectangle, with (-1, -1, 2, 2) as its bounding square.
void enterEllipse(BitmapContext& context, const Rect& rect)
{
    const Point c = rect.mid();
    context.translateCTM(c.x, c.y);
    context.scaleCTM(rect.width() / 2.0, rect.height() / 2.0);
    BezierPath circle;
    circle.appendArc({0.0, 0.0}, 1.0, 0.0, 360.0);
    circle.closePath();
    context.clipToPath(circle);
}

constexpr Rect kUnitSquare{-1.0, -1.0, 2.0, 2.0};

} // namespace

void TEDrawGradient::drawSwatchInRect(const Rect& rect) const
{
    fillRect(rect, 45.0f);
}

void TEDrawGradient::fillRect(const Rect& rect, float angle) const
{
    inCurrentContext([&](BitmapContext& context) {
        const Axis axis = axisFor(rect, angle);
        context.clipToRect(rect);
        context.drawLinearGradient(gradientFunction(), axis.start, axis.end, false, false);
    });
}

void TEDrawGradient::radialFillRect(const Rect& rect, int startRadius) const
{
    inCurrentContext([&](BitmapContext& context) {
        const Point c = rect.mid();
        const double endRadius = std::max(rect.width(), rect.height()) / 2.0;
        context.clipToRect(rect);
        context.drawRadialGradient(gradientFunction(), c, startRadius, c, endRadius, true, true);
    });
}

void TEDrawGradient::rectanglGradientFillRect(const Rect& rect) const
{
    inCurrentContext(
        [&](BitmapContext& context) { fillCentreRegions(context, gradientFunction(), rect, 2.0); });
}

void TEDrawGradient::rectanglGradientFillRect(const Rect& rect, const Rect& rect2) const
{
    inCurrentContext([&](BitmapContext& context) {
        const platform::ShadingFunction function = gradientFunction();
        const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
        const Point c = rect.mid();
        const double left = c.x - rect2.width() / 2.0, right = c.x + rect2.width() / 2.0;
        const double low = c.y - rect2.height() / 2.0, high = c.y + rect2.height() / 2.0;
        // Each side's shading runs from the inner rectangle's edge to the outer edge; the
        // polygons share the inner rectangle's sides, so its inside is never painted.
        fillRegion(context, function, {c.x, low}, {c.x, y},
                   {{{right, low}, {x + w, y + 2}, {x + w, y}, {x, y}, {x, y + 2}, {left, low}}});
        fillRegion(context, function, {right, c.y}, {x + w, c.y},
                   {{{right, low},
                     {x + w - 2, y},
                     {x + w, y},
                     {x + w, y + h},
                     {x + w - 2, y + h},
                     {right, high}}});
        fillRegion(context, function, {c.x, high}, {c.x, y + h},
                   {{{right, high},
                     {x + w, y + h - 2},
                     {x + w, y + h},
                     {x, y + h},
                     {x, y + h - 2},
                     {left, high}}});
        fillRegion(context, function, {left, c.y}, {x, c.y},
                   {{{left, high}, {x + 2, y + h}, {x, y + h}, {x, y}, {x + 2, y}, {left, low}}});
    });
}

void TEDrawGradient::ellipseLinearGradientFillRect(const Rect& rect, float angle) const
{
    inCurrentContext([&](BitmapContext& context) {
        enterEllipse(context, rect);
        const Axis axis = axisFor(kUnitSquare, angle);
        context.drawLinearGradient(gradientFunction(), axis.start, axis.end, false, false);
    });
}

void TEDrawGradient::ellipsePathGradientFillRect(const Rect& rect) const
{
    inCurrentContext([&](BitmapContext& context) {
        enterEllipse(context, rect);
        fillCentreRegions(context, gradientFunction(), kUnitSquare, 0.01);
    });
}
