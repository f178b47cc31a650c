// Rounded-rectangle paths: four quarter ellipses of one cubic curve each.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

class RoundRect {
public:
    // The control distance of a quarter ellipse made of one cubic curve, per unit radius.
    static constexpr double kControlFactor = 0.5522848;

    // A closed path around the rectangle with corner radii limited to half its width and
    // height; radii of 0 give a plain rectangle.
    static platform::BezierPath bezierPathWithRoundRect(const platform::Rect& rect, float xRadius,
                                                        float yRadius);
};
