// Paints one brush into a rectangle, an ellipse or a rounded rectangle of the current graphics
// context (platform::BitmapContext::current()).
#pragma once

#include "pageobjects/Brush.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <optional>

class CPaintObj;

// Gradient brushes paint by their drawing mode: 0..3 axial at 0, 90, 54 and 134 degrees from
// colour 1 to colour 2; 4 from the centre outwards, colour 1 to 2; 5 the same from colour 2 to
// 1; any other mode nothing. Texture brushes stretch their bitmap over the area. Each fill
// answers true after painting, false when the brush paints nothing (or there is no context).
class QUBMac_DrawCanvas {
public:
    bool fillRectangle(const Brush& brush, const platform::Rect& rect);
    bool fillEllipse(const Brush& brush, const platform::Rect& rect);
    // Corner radii from the roundness handle's point and the shape's position (page units),
    // applied unchanged to the given rectangle.
    bool fillRoundRectPath(const Brush& brush, const platform::Rect& rect,
                           const platform::Point& roundedness, const CPaintObj& shapeObject);
    // A copy of the path's elements; none for an empty path.
    static std::optional<platform::BezierPath> quartzPath(const platform::BezierPath& path);

    // The angle of an axial drawing mode (0..3).
    static float angleForMode(int mode);
};
