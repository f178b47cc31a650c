// Axial and radial shadings (the Mac's CGShading) evaluated per pixel, with colour-stop gradients.
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace platform {

struct GradientStop {
    double position = 0.0;
    Color color;
};

// Colour of a shading at parameter t in 0..1 (straight alpha; components are clamped to 0..1
// when pixels are made).
using ShadingFunction = std::function<Color(double t)>;

// Linear evaluation over stops sorted by position (equal positions keep their order and give a
// hard step): before the first stop its colour, after the last stop its colour, in between a
// linear mix of the two neighbours; no stops give transparent black.
Color evaluateGradientStops(std::span<const GradientStop> stops, double x);

class Shading {
public:
    // Colour varies along the line start -> end; the parameter of a point is its projection.
    // An end that is not extended leaves the half-plane beyond it unpainted.
    static Shading axial(const Point& start, const Point& end, bool extendStart, bool extendEnd);
    // Colour varies over the circles interpolated between the start circle (t = 0) and the end
    // circle (t = 1). A point takes the largest t whose circle passes through it with a radius
    // >= 0; t outside 0..1 is only used on an extended side (else the next smaller t is tried).
    static Shading radial(const Point& startCenter, double startRadius, const Point& endCenter,
                          double endRadius, bool extendStart, bool extendEnd);

    // The shading parameter at a point of user space, clamped to 0..1; none where the shading
    // paints nothing.
    std::optional<double> parameterAt(const Point& p) const;

    // Number of intervals at which render() samples the colour function, as the Mac samples a
    // shading function into a table; a pixel takes the sample nearest to its parameter.
    static constexpr int kTableSteps = 4096;

    // Pixels of the device rectangle area as a premultiplied ARGB32 image (area.size()); each
    // pixel centre is mapped to user space by deviceToUser. Unpainted pixels are transparent.
    QImage render(const ShadingFunction& function, const QRect& area,
                  const AffineTransform& deviceToUser) const;
    // The same with the colour function sampled once by sampleTable(), for a shading drawn in
    // several patches.
    QImage render(std::span<const QRgb> table, const QRect& area,
                  const AffineTransform& deviceToUser) const;
    // The kTableSteps + 1 premultiplied colours render() paints with; empty without a function.
    static std::vector<QRgb> sampleTable(const ShadingFunction& function);

    friend bool operator==(const Shading&, const Shading&) = default;

private:
    Shading() = default;

    std::optional<double> axialParameter(const Point& p) const;
    std::optional<double> radialParameter(const Point& p) const;
    bool acceptsParameter(double t) const;

    bool m_radial = false;
    Point m_start;
    Point m_end;
    double m_startRadius = 0.0;
    double m_endRadius = 0.0;
    bool m_extendStart = false;
    bool m_extendEnd = false;
};

} // namespace platform
