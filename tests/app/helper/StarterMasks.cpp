// The shipped masks: opaque square grey PNG pictures, white where the masked object stays and
// black where it goes; the renderer stretches them over the object, so a circle follows its
// proportions.
#include "StarterDrawing.h"
#include "StarterPictures.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace jorv::starter {
namespace {

constexpr int kSide = 800;
// Soft masks are smooth ramps that lose nothing by being stretched from fewer pixels.
constexpr int kSoftSide = 400;

QImage shape(const QPainterPath& path)
{
    QImage image = opaqueCanvas(kSide, kSide);
    image.fill(Qt::black);
    QPainter painter(&image);
    smooth(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

QImage oval()
{
    QPainterPath path;
    path.addEllipse(QRectF(24, 24, kSide - 48, kSide - 48));
    return shape(path);
}

QImage rounded()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(16, 16, kSide - 32, kSide - 32), 150, 150);
    return shape(path);
}

QImage heart()
{
    return shape(heartPath(QRectF(0, 0, kSide, kSide)));
}

QImage starMask()
{
    return shape(starPath(QPointF(kSide / 2.0, kSide * 0.53), kSide * 0.5, 0.45, 5));
}

// A grey level for each pixel from its place in the square (0 to 1 on both axes).
template <class Level>
QImage levels(Level level)
{
    QImage image(kSoftSide, kSoftSide, QImage::Format_Grayscale8);
    for (int y = 0; y < kSoftSide; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < kSoftSide; ++x)
            row[x] = uchar(std::clamp(
                int(std::lround(255.0 * level((x + 0.5) / kSoftSide, (y + 0.5) / kSoftSide))), 0,
                255));
    }
    return image;
}

double smoothStep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

QImage vignette()
{
    return levels([](double x, double y) {
        const double dx = (x - 0.5) / 0.5;
        const double dy = (y - 0.5) / 0.5;
        return 1.0 - smoothStep(0.55, 1.0, std::sqrt(dx * dx + dy * dy));
    });
}

QImage feathered()
{
    return levels([](double x, double y) {
        const double edge = std::min(std::min(x, 1.0 - x), std::min(y, 1.0 - y));
        return smoothStep(0.0, 0.12, edge);
    });
}

} // namespace

std::vector<StarterPicture> maskPictures()
{
    return {
        {"Masks/Shapes/Oval.png", oval},
        {"Masks/Shapes/Rounded.png", rounded},
        {"Masks/Shapes/Heart.png", heart},
        {"Masks/Shapes/Star.png", starMask},
        {"Masks/Soft edges/Vignette.png", vignette},
        {"Masks/Soft edges/Feathered.png", feathered},
    };
}

} // namespace jorv::starter
