// The copies the page objects keep of their drawings (resampled bitmaps, rasterised outlines and
// bands) are drawn in the raster engine's own premultiplied layout and then turned into the
// target's.
#pragma once

#include <QImage>
#include <QPainter>

#include <functional>

namespace copyraster {

// A transparent image of `size` in `format` (a premultiplied 32-bit layout) holding what `draw`
// paints on it with `hints`; null when the memory is not there. The painting is done in
// ARGB32_Premultiplied, for which the raster engine fills and resamples with its direct routines;
// into another layout it takes a generic path (each span converted, blended and converted back,
// larger drawings handed to its worker threads) that costs several times as much for copies of an
// object's size. Premultiplied samples are the same in either layout, so the copy converted in
// place holds the very pixels a drawing in `format` gives.
QImage make(const QSize& size, QImage::Format format, QPainter::RenderHints hints,
            const std::function<void(QPainter&)>& draw);

} // namespace copyraster
