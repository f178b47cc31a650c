// The shipped backgrounds: plain soft colours and four scenes, all smooth enough to be stretched
// over a page or a whole spread.
#include "StarterDrawing.h"
#include "StarterPictures.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace jorv::starter {
namespace {

// Paints seven square pictures in code and lists them with the relative paths they are known by.
// The plain ones are a single gradient on a 512 pixel canvas; the others go through scene(), which
// lays down a sky on 1024 pixels and then hands its painter and the side length to a lambda that
// draws on top. Places and sizes are mostly shares of the side, so they follow a change of the
// constants.
constexpr int kPlainSide = 512;
constexpr int kSceneSide = 1024;

// The points are in pixels, and outside the stretch between them the gradient keeps its end
// colours. Points that differ only in y, as in mist(), give level bands.
QImage linearFill(int side, QPointF from, QPointF to,
                  std::initializer_list<std::pair<double, QColor>> stops)
{
    QImage image = opaqueCanvas(side, side);
    QPainter painter(&image);
    QLinearGradient gradient(from, to);
    addStops(gradient, stops);
    painter.fillRect(image.rect(), gradient);
    return image;
}

// A scene: the sky's gradient down the picture (over the share reach of its height), then what
// draw adds with a smooth painter.
QImage scene(std::initializer_list<std::pair<double, QColor>> sky,
             const std::function<void(QPainter&, double)>& draw, double reach = 1.0)
{
    QImage image = opaqueCanvas(kSceneSide, kSceneSide);
    QPainter painter(&image);
    smooth(painter);
    const double s = kSceneSide;
    // Below the gradient's end its last stop goes on as a flat colour. With a reach of 0.6 that
    // end lies at 614.4 of 1024 pixels, about where the dunes take over.
    QLinearGradient gradient(0, 0, 0, s * reach);
    addStops(gradient, sky);
    painter.fillRect(image.rect(), gradient);
    // This must come after the sky fill, which covers the whole canvas.
    draw(painter, s);
    return image;
}

QImage cream()
{
    QImage image = opaqueCanvas(kPlainSide, kPlainSide);
    QPainter painter(&image);
    const double s = kPlainSide;
    // The radius of 435 pixels exceeds the 417 to the farthest corner, bottom right, so the outer
    // colour is not quite reached and no flat rim shows.
    QRadialGradient gradient(QPointF(s * 0.45, s * 0.4), s * 0.85);
    addStops(gradient, {{0.0, QColor(253, 250, 242)}, {1.0, QColor(236, 226, 204)}});
    painter.fillRect(image.rect(), gradient);
    return image;
}

QImage mist()
{
    const double s = kPlainSide;
    return linearFill(kPlainSide, {0, 0}, {0, s},
                      {{0.0, QColor(214, 226, 236)}, {1.0, QColor(240, 244, 247)}});
}

QImage blush()
{
    // The gradient runs corner to corner, so the other two corners get the even mix of both
    // colours.
    const double s = kPlainSide;
    return linearFill(kPlainSide, {0, 0}, {s, s},
                      {{0.0, QColor(252, 232, 230)}, {1.0, QColor(246, 216, 196)}});
}

QImage sky()
{
    return scene(
        {{0.0, QColor(92, 148, 214)}, {0.55, QColor(170, 204, 236)}, {1.0, QColor(238, 242, 246)}},
        [](QPainter& painter, double s) {
            Sequence random(7);
            const QPointF clouds[] = {
                {0.22, 0.3}, {0.7, 0.18}, {0.55, 0.58}, {0.15, 0.78}, {0.85, 0.8}};
            // Five clouds of 14 translucent puffs each. The puffs scatter up to half the cloud's
            // width sideways but only 0.12 of it up or down, which makes the clouds flat, and they
            // grow whiter where puffs overlap.
            for (const QPointF& cloud : clouds) {
                const double width = random.between(0.18, 0.3) * s;
                for (int puff = 0; puff < 14; ++puff) {
                    const QPointF centre(cloud.x() * s + random.between(-0.5, 0.5) * width,
                                         cloud.y() * s + random.between(-0.12, 0.12) * width);
                    softSpot(painter, centre, random.between(0.12, 0.3) * width,
                             QColor(255, 255, 255, 120));
                }
            }
        });
}

// A band of dunes whose crest runs across the picture at height y (share of the side).
QPainterPath dune(double s, double y, double swell, double phase)
{
    // The outline encloses everything from the crest to the bottom edge, so a dune hides what was
    // painted below its crest.
    QPainterPath path(QPointF(0, s));
    path.lineTo(0, y * s);
    const int steps = 64;
    for (int i = 1; i <= steps; ++i) {
        const double x = double(i) / steps;
        // The two waves move the crest by at most 0.9 of swell. For y 0.64 and swell 0.07 it stays
        // between 0.577 and 0.703; smaller values are higher up.
        const double crest = y + swell * std::sin(x * 5.0 + phase) * 0.5
            + swell * 0.4 * std::sin(x * 11.0 + phase * 2.0);
        path.lineTo(x * s, crest * s);
    }
    path.lineTo(s, s);
    path.closeSubpath();
    return path;
}

QImage dunes()
{
    return scene(
        {{0.0, QColor(246, 190, 142)}, {1.0, QColor(253, 236, 206)}},
        [](QPainter& painter, double s) {
            softSpot(painter, {s * 0.7, s * 0.34}, s * 0.16, QColor(255, 246, 214, 230));
            struct Layer {
                double y, swell, phase;
                QColor light, dark;
            };
            // Ordered back to front. As dunes reach the bottom edge, painting the first one last
            // would bury the other two.
            const Layer layers[] = {
                {0.52, 0.05, 0.4, QColor(240, 204, 160), QColor(226, 180, 134)},
                {0.64, 0.07, 2.1, QColor(232, 186, 132), QColor(206, 150, 98)},
                {0.78, 0.06, 4.0, QColor(222, 168, 110), QColor(184, 124, 74)},
            };
            painter.setPen(Qt::NoPen);
            for (const Layer& layer : layers) {
                // The light colour starts one swell above y, just over the highest possible crest
                // (0.57 against 0.577 for the second layer).
                QLinearGradient fill(0, layer.y * s - layer.swell * s, 0, s);
                addStops(fill, {{0.0, layer.light}, {1.0, layer.dark}});
                painter.setBrush(fill);
                painter.drawPath(dune(s, layer.y, layer.swell, layer.phase));
            }
        },
        0.6);
}

QImage meadow()
{
    return scene(
        {{0.0, QColor(236, 244, 206)}, {0.5, QColor(176, 212, 132)}, {1.0, QColor(96, 150, 76)}},
        [](QPainter& painter, double s) {
            Sequence random(11);
            for (int i = 0; i < 46; ++i) {
                const QPointF centre(random.next() * s, random.between(0.05, 0.95) * s);
                const bool warm = random.next() < 0.3;
                const QColor colour = warm ? QColor(255, 244, 190, 70) : QColor(250, 255, 236, 64);
                // The low alpha lets the green gradient show through even where spots overlap.
                softSpot(painter, centre, random.between(0.02, 0.08) * s, colour);
            }
        });
}

QImage night()
{
    return scene({{0.0, QColor(10, 16, 44)}, {0.7, QColor(30, 40, 92)}, {1.0, QColor(66, 60, 120)}},
                 [](QPainter& painter, double s) {
                     // The centre lies below the bottom edge, so only the upper part of the glow
                     // shows, up to about half the height.
                     softSpot(painter, {s * 0.5, s * 1.05}, s * 0.55, QColor(120, 90, 160, 90));
                     Sequence random(23);
                     for (int i = 0; i < 140; ++i) {
                         const QPointF centre(random.next() * s, random.next() * s * 0.85);
                         const double brightness = random.next();
                         // One value sets size and both alphas, so bigger stars are brighter: 0.5
                         // gives radius 2.5, halo alpha 70 and core alpha 207. The alphas stay
                         // within 255 as long as the value does not exceed 1. The radius is in
                         // pixels and does not follow kSceneSide.
                         const double radius = 1.2 + brightness * 2.6;
                         softSpot(painter, centre, radius * 3.0,
                                  QColor(190, 210, 255, int(40 + 60 * brightness)));
                         softSpot(painter, centre, radius,
                                  QColor(255, 255, 250, int(160 + 95 * brightness)));
                     }
                 });
}

} // namespace

// The functions are listed, not called here. Templates name pictures by such paths, so renaming
// one breaks the templates that use it.
std::vector<StarterPicture> backgroundPictures()
{
    return {
        {"Backgrounds/Soft colours/Cream.jpg", cream}, {"Backgrounds/Soft colours/Mist.jpg", mist},
        {"Backgrounds/Soft colours/Blush.jpg", blush}, {"Backgrounds/Scenes/Sky.jpg", sky},
        {"Backgrounds/Scenes/Dunes.jpg", dunes},       {"Backgrounds/Scenes/Meadow.jpg", meadow},
        {"Backgrounds/Scenes/Night.jpg", night},
    };
}

} // namespace jorv::starter
