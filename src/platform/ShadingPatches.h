// The patches a bitmap context blits for a shading, kept for the next drawing of the same shading
// onto the same device pixels.
#pragma once

#include "platform/Geometry.h"
#include "platform/Shading.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>
#include <span>
#include <vector>

namespace platform {

// A shading shades every pixel of its area anew, which a view drawing the same gradient on every
// repaint (the page view's gutter) pays each time. The last few drawings of each thread are kept
// with everything their pixels follow from (the shading, its sampled colours, the device area,
// the device-to-user transform, the pixel layout), so one drawn again gets the very same patches
// back. Areas beyond a million pixels and a fixed number of bytes per thread are shaded every
// time.
class ShadingPatches {
public:
    struct Patch {
        QPoint origin;
        QImage image;
    };

    // Blits the patches (bands of at most bandRows rows, in `format`: premultiplied ARGB32 or
    // RGBA8888) that cover the device area with the shading, as Shading::render makes them, one
    // after the other.
    static void draw(const Shading& shading, std::span<const QRgb> table, const QRect& area,
                     const AffineTransform& deviceToUser, QImage::Format format, int bandRows,
                     const std::function<void(const Patch&)>& blit);
};

} // namespace platform
