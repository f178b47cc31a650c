// Shadings drawn again onto the same pixels reuse their patches: every drawing, first or again,
// gives what a thread that never drew a shading gives, and a change of colours, transform, clip
// or layout is never answered with the patches of another drawing.
#include "platform/BitmapContext.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <thread>
#include <vector>

using platform::BitmapContext;
using platform::Color;
using platform::GradientStop;
using platform::Rect;

namespace {

struct Drawing {
    std::string name;
    QImage::Format format = QImage::Format_RGBA8888_Premultiplied;
    double scale = 1.0;
    double shiftX = 0.0;
    Rect clip{3.4, 10.6, 60.2, 270.3};
    Color end{0.0f, 0.4f, 1.0f, 0.9f};
    bool radial = false;
};

QImage draw(const Drawing& d)
{
    QImage image(90, 300, d.format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 3) % 256, (y * 7) % 256, 90, 255));
    BitmapContext ctx(image);
    ctx.translateCTM(d.shiftX, 0.0);
    ctx.scaleCTM(d.scale, d.scale);
    ctx.clipToRect(d.clip);
    const std::vector<GradientStop> stops = {{0.0, Color(1, 0, 0, 0.3f)}, {1.0, d.end}};
    if (d.radial)
        ctx.drawRadialGradient(stops, {40, 150}, 5, {40, 150}, 120, true, true);
    else
        ctx.drawLinearGradient(stops, {0, 0}, {20, 300}, true, true);
    return image;
}

// The drawing on a thread of its own, which keeps no patches of earlier drawings.
QImage drawFresh(const Drawing& d)
{
    QImage image;
    std::thread([&] { image = draw(d); }).join();
    return image;
}

} // namespace

TEST(ShadingPatches, EveryDrawingIsWhatAFreshOneGives)
{
    const Drawing base{"base"};
    std::vector<Drawing> drawings = {base, base};
    drawings.push_back(base);
    drawings.back().name = "other colour";
    drawings.back().end = Color(0.2f, 0.9f, 0.1f, 1.0f);
    drawings.push_back(base);
    drawings.back().name = "half a pixel along";
    drawings.back().shiftX = 0.5;
    drawings.push_back(base);
    drawings.back().name = "zoomed";
    drawings.back().scale = 1.25;
    drawings.push_back(base);
    drawings.back().name = "other clip";
    drawings.back().clip = Rect(3.4, 10.6, 60.2, 200.0);
    drawings.push_back(base);
    drawings.back().name = "other layout";
    drawings.back().format = QImage::Format_ARGB32_Premultiplied;
    drawings.push_back(base);
    drawings.back().name = "radial";
    drawings.back().radial = true;
    drawings.push_back(base);
    drawings.back().name = "base again";
    for (const Drawing& d : drawings)
        EXPECT_EQ(draw(d), drawFresh(d)) << d.name;
}
