// Copies drawn through the raster engine's own layout and turned into the target's: the very
// pixels the same drawing painted straight into the target's layout gives.
#include "pageobjects/CopyRaster.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPainterPathStroker>

#include <functional>
#include <string>
#include <vector>

namespace {

// A picture of translucent premultiplied pixels (and some fully transparent ones).
QImage pattern(int width, int height)
{
    // The pixel format matters here, because setPixel stores the value it is given without
    // premultiplying it.
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Alpha is 0 where 13x + 7y divides by 5, as at (0, 0). Elsewhere it runs from 60 to
            // 255: pixel (1, 0) gets 60 + 11 = 71.
            const int alpha = (x * 13 + y * 7) % 5 == 0 ? 0 : 60 + (x * 11 + y * 5) % 196;
            image.setPixel(
                x, y, qPremultiply(qRgba((x * 29) % 256, (y * 17) % 256, (x * y) % 256, alpha)));
        }
    return image;
}

// The same drawing painted straight into a transparent image of the format.
QImage straight(const QSize& size, QImage::Format format, QPainter::RenderHints hints,
                const std::function<void(QPainter&)>& draw)
{
    QImage image(size, format);
    // A new QImage holds undefined pixels, so without this fill the comparison would depend on
    // leftover memory.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(hints);
    draw(painter);
    return image;
}

struct Case {
    std::string name;
    QSize size;
    std::function<void(QPainter&)> draw;
};

std::vector<Case> cases()
{
    const QImage picture = pattern(47, 37);
    // Each returned drawing holds its own copies of the picture, transform and target, so it can
    // still run after cases() has returned.
    const auto resampled = [picture](QTransform world, QRectF target) {
        return [=](QPainter& painter) {
            painter.setWorldTransform(world);
            painter.drawImage(target, picture, QRectF(picture.rect()));
        };
    };
    // The path keeps Qt's default odd-even rule, so the ellipse, which lies wholly inside the
    // rectangle, becomes a hole when the frame is filled.
    QPainterPath frame;
    frame.addRect(12.3, 8.7, 140.4, 90.1);
    frame.addEllipse(40.2, 20.1, 60.5, 44.25);
    QPainterPathStroker stroker;
    stroker.setWidth(3.5);
    const QPainterPath outline = stroker.createStroke(frame);
    const auto filled = [](QTransform world, QPainterPath path, QColor color) {
        return [=](QPainter& painter) {
            painter.setWorldTransform(world);
            painter.fillPath(path, color);
        };
    };
    // Offsets and scales put edges between pixels, where resampling and antialiasing show.
    // "enlarged" starts at x = 1.23 * 2.5 - 3.4 = -0.325, just off the image. "flipped" has a
    // negative y scale, so y 2 lands at 46.4 and y 47 at 5.9.
    return {
        {"enlarged",
         {70, 60},
         resampled(QTransform(1.23, 0, 0, 1.23, -3.4, -2.2), {2.5, 1.5, 47, 37})},
        {"reduced",
         {30, 25},
         resampled(QTransform(0.41, 0, 0, 0.41, 0.3, 0.6), {1.2, 3.3, 60, 50})},
        {"flipped",
         {60, 50},
         resampled(QTransform(0.9, 0, 0, -0.9, 1.7, 48.2), {1.0, 2.0, 55, 45})},
        {"outline",
         {70, 50},
         filled(QTransform(0.45, 0, 0, 0.45, -3.1, -2.6), outline, QColor(20, 90, 200))},
        {"translucent fill",
         {160, 110},
         filled(QTransform(1.0, 0, 0, 1.0, 0.25, 0.5), frame, QColor(230, 30, 80, 148))},
    };
}

} // namespace

// Runs each drawing in both layouts with the same size and hints on either side, so only the way
// of reaching the layout differs.
TEST(CopyRaster, ACopyHoldsThePixelsOfTheDrawingPaintedStraightIntoItsLayout)
{
    const QPainter::RenderHints hints = QPainter::Antialiasing | QPainter::SmoothPixmapTransform;
    for (const QImage::Format format :
         {QImage::Format_RGBA8888_Premultiplied, QImage::Format_ARGB32_Premultiplied})
        for (const Case& c : cases()) {
            const QImage copy = copyraster::make(c.size, format, hints, c.draw);
            EXPECT_EQ(copy.format(), format) << c.name;
            // The comparison is exact, with no tolerance: one channel off by one in one pixel
            // fails the case.
            EXPECT_EQ(copy, straight(c.size, format, hints, c.draw)) << c.name;
        }
}
