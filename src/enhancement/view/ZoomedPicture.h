// The photo as the drawing view shows it at a zoom: upright (the photo's rows lie bottom-up in
// memory) and at the zoomed size, made once per zoom so repaints only copy pixels.
#pragma once

#include <QImage>
#include <QSize>

namespace enhancement {

// The picture of `photo` (rows bottom-up) at `zoomed`, the right way up. A 24-bit photo, or an
// opaque premultiplied RGBA one, reduced to half or less averages whole boxes of its pixels first, read straight from its rows (the
// photo is never converted nor copied whole), and smooths the small rest; other zooms are smooth
// scalings.
QImage zoomedPicture(const QImage& photo, const QSize& zoomed);

} // namespace enhancement
