// The first paint after a zoom step may draw the object copies made at the previous zoom, scaled
// to the new one, instead of rasterising and resampling every drawing anew: the paint arrives
// within a frame or two, and the paint after it rebuilds the copies at the new zoom.
#pragma once

class QImage;
class QPainter;
class QRectF;

namespace interimcopies {

// While one lives (on the GUI thread), the copy caches draw a copy of another zoom scaled where
// they have no copy of this zoom, and remember that they did.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Whether a copy of another zoom was drawn: the picture is provisional and wants a repaint.
    bool used() const;
};

// For the caches: whether a scaled copy may stand in.
bool allowed();
// Draws a copy into the device rectangle of this zoom, with source-over and without smoothing
// (a plain scaling pass: smoothing would cost about what a new copy does), and remembers it.
void drawScaledCopy(QPainter& painter, const QRectF& deviceTarget, const QImage& copy);

} // namespace interimcopies
