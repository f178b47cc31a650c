// The marching ants' pixels: one-pixel lines set straight into a transparent picture of the exposed
// part, drawn over the view in one go. An outline of a noisy selection has some 10^5 lines of a
// pixel or two on screen at a small zoom, and handing each to the painter cost more than the
// tick's whole budget.
#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>

namespace enhancement {

class OutlineOverlay {
public:
    // A clear picture of `size` (its memory kept from the last tick when the size is the same).
    void begin(const QSize& size);
    // Sets the pixels of the line from a to b (the picture's pixel coordinates: pixel (x, y) holds
    // the points from x to x + 1 and y to y + 1), one per whole step along the longer axis from a
    // up to b without b itself, those inside the picture, in black or white.
    void plotLine(QPointF a, QPointF b, bool black);
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace enhancement
