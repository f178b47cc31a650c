// The shipped cliparts: square PNG pictures with alpha, their motif on a transparent ground, in
// flat colours (which keep the files small). A clipart is placed at one picture pixel per page
// pixel, so 480 pixels make 4 cm at 300 DPI.
#include "StarterDrawing.h"
#include "StarterPictures.h"

#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace jorv::starter {
namespace {

// Draws six motifs from vector shapes on a transparent square and lists them with their relative
// paths. Each motif is a lambda run by clipart(), which supplies the canvas, a smooth painter and
// the side length, and coordinates are shares of that side. Shapes are painted back to front, and
// the painter keeps its pen, brush and transform between shapes, so the order of the calls matters
// within a motif.
constexpr int kSide = 480;

// The side is passed as a double so that shares of it keep their fractions.
QImage clipart(const std::function<void(QPainter&, double)>& draw)
{
    QImage image = transparentCanvas(kSide, kSide);
    QPainter painter(&image);
    smooth(painter);
    draw(painter, double(kSide));
    return image;
}

// A glossy round balloon with its knot and string down to the bunch's end.
void balloon(QPainter& painter, QPointF centre, double radius, QColor colour, QPointF end)
{
    // The balloon is 1.15 radii tall from its centre, so the knot at 1.18 sits just under its
    // lower edge.
    const QPointF knot(centre.x(), centre.y() + radius * 1.18);
    QPainterPath string(knot);
    string.cubicTo(QPointF(knot.x() + radius * 0.3, knot.y() + radius * 0.6),
                   QPointF(end.x() - radius * 0.2, end.y() - radius * 0.6), end);
    painter.setPen(QPen(QColor(90, 90, 90, 200), 2.0));
    // drawPath would also fill the open curve as if it were closed, and from the second balloon on
    // the brush still holds the highlight colour of the one before.
    painter.setBrush(Qt::NoBrush);
    // The string goes first so that the balloon and the tie cover its upper end.
    painter.drawPath(string);

    painter.setPen(QPen(colour.darker(150), radius * 0.04));
    painter.setBrush(colour);
    painter.drawEllipse(
        QRectF(centre.x() - radius, centre.y() - radius * 1.15, 2 * radius, 2.3 * radius));
    // The tip points up to 1.14 radii below the centre, just inside the balloon's edge at 1.15, so
    // no gap shows between them.
    QPolygonF tie({QPointF(knot.x() - radius * 0.1, knot.y() + radius * 0.08),
                   QPointF(knot.x() + radius * 0.1, knot.y() + radius * 0.08),
                   QPointF(knot.x(), knot.y() - radius * 0.04)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.darker(130));
    painter.drawPolygon(tie);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(
        QRectF(centre.x() - radius * 0.55, centre.y() - radius * 0.8, radius * 0.32, radius * 0.5));
}

QImage balloons()
{
    return clipart([](QPainter& painter, double s) {
        // The strings meet in this one point. The middle balloon is drawn last because it overlaps
        // the other two and should lie in front.
        const QPointF end(s * 0.5, s * 0.97);
        balloon(painter, {s * 0.3, s * 0.28}, s * 0.15, QColor(226, 60, 60), end);
        balloon(painter, {s * 0.7, s * 0.26}, s * 0.15, QColor(60, 120, 220), end);
        balloon(painter, {s * 0.5, s * 0.4}, s * 0.16, QColor(246, 196, 40), end);
    });
}

QImage goldStar()
{
    return clipart([](QPainter& painter, double s) {
        painter.setPen(
            QPen(QColor(178, 112, 16), s * 0.014, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(246, 190, 50));
        painter.drawPath(starPath({s * 0.5, s * 0.53}, s * 0.44, 0.46, 5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 230, 140));
        // The same centre and proportions with a smaller size leave an even darker border around
        // the light star.
        painter.drawPath(starPath({s * 0.5, s * 0.53}, s * 0.24, 0.46, 5));
    });
}

QImage redHeart()
{
    return clipart([](QPainter& painter, double s) {
        painter.setPen(QPen(QColor(140, 10, 34), s * 0.014));
        painter.setBrush(QColor(220, 36, 64));
        // Half of the outline's 6.7 pixels falls outside the path; the margin of 0.06 of the side,
        // 28.8 pixels, leaves room for it.
        painter.drawPath(heartPath(QRectF(s * 0.06, s * 0.08, s * 0.88, s * 0.86)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 120));
        painter.save();
        painter.translate(s * 0.28, s * 0.27);
        painter.rotate(-30);
        // The ellipse is centred on the moved origin, so the rotation tilts it in place.
        painter.drawEllipse(QRectF(-s * 0.08, -s * 0.045, s * 0.16, s * 0.09));
        painter.restore();
    });
}

QImage daisy()
{
    return clipart([](QPainter& painter, double s) {
        const QPointF centre(s * 0.5, s * 0.5);
        painter.setPen(Qt::NoPen);
        // Sixteen petals at 22.5 degrees close the circle, and the even count keeps the two shades
        // alternating all the way round. Without save and restore the moves and turns would add up
        // from petal to petal.
        for (int petal = 0; petal < 16; ++petal) {
            painter.save();
            painter.translate(centre);
            painter.rotate(petal * 22.5);
            painter.setBrush(petal % 2 == 0 ? QColor(252, 252, 248) : QColor(236, 234, 226));
            painter.drawEllipse(QRectF(-s * 0.055, -s * 0.46, s * 0.11, s * 0.34));
            painter.restore();
        }
        painter.setPen(QPen(QColor(206, 130, 20), s * 0.01));
        painter.setBrush(QColor(252, 204, 60));
        // The radius of 0.13 covers the petals' inner ends, which lie 0.12 from the centre.
        painter.drawEllipse(centre, s * 0.13, s * 0.13);
    });
}

QImage leaf()
{
    return clipart([](QPainter& painter, double s) {
        // From here the leaf is drawn upright around the origin, its tip at -l and its base at l;
        // the turn applies to everything that follows.
        painter.translate(s * 0.5, s * 0.5);
        painter.rotate(-35);
        const double l = s * 0.42;
        QPainterPath blade(QPointF(0, l));
        blade.cubicTo(QPointF(l * 0.75, l * 0.45), QPointF(l * 0.6, -l * 0.6), QPointF(0, -l));
        blade.cubicTo(QPointF(-l * 0.6, -l * 0.6), QPointF(-l * 0.75, l * 0.45), QPointF(0, l));
        painter.setPen(QPen(QColor(36, 96, 40), s * 0.012));
        painter.setBrush(QColor(86, 160, 70));
        painter.drawPath(blade);
        // The shaded half.
        QPainterPath half(QPointF(0, l));
        // The same curve as the blade's first side, so the edges coincide; closing it draws the
        // straight line along the midrib.
        half.cubicTo(QPointF(l * 0.75, l * 0.45), QPointF(l * 0.6, -l * 0.6), QPointF(0, -l));
        half.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(62, 134, 56));
        painter.drawPath(half);
        // The stem, then the veins inside the blade.
        painter.setPen(QPen(QColor(36, 96, 40), s * 0.016, Qt::SolidLine, Qt::RoundCap));
        // The stem lies mostly below the blade, so it has to be drawn before the clip is set.
        painter.drawLine(QPointF(0, l * 1.12), QPointF(0, l * 0.98));
        painter.setClipPath(blade);
        painter.setPen(QPen(QColor(220, 240, 190, 200), s * 0.008, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, l), QPointF(0, -l * 0.85));
        for (int vein = 1; vein <= 5; ++vein) {
            const double y = l * (0.7 - vein * 0.28);
            // The sine makes the veins longest in the middle, as the blade is widest there: 0.22
            // of l for the first, 0.42 for the third, 0.16 for the fifth. The clip cuts off what
            // would pass the edge.
            const double reach = l * 0.42 * std::sin(vein * 0.55);
            painter.drawLine(QPointF(0, y), QPointF(reach, y - l * 0.22));
            painter.drawLine(QPointF(0, y), QPointF(-reach, y - l * 0.22));
        }
    });
}

QImage sun()
{
    return clipart([](QPainter& painter, double s) {
        const QPointF centre(s * 0.5, s * 0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 176, 40));
        for (int ray = 0; ray < 12; ++ray) {
            painter.save();
            painter.translate(centre);
            painter.rotate(ray * 30.0);
            // The rays start at 0.3 of the side while the disc with its outline ends at 0.277,
            // leaving a ring of about 11 pixels. The tips at 0.48 stay inside the canvas.
            painter.drawPolygon(QPolygonF({QPointF(-s * 0.05, -s * 0.3), QPointF(0, -s * 0.48),
                                           QPointF(s * 0.05, -s * 0.3)}));
            painter.restore();
        }
        painter.setPen(QPen(QColor(236, 140, 24), s * 0.014));
        painter.setBrush(QColor(255, 210, 64));
        painter.drawEllipse(centre, s * 0.27, s * 0.27);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 236, 150));
        painter.drawEllipse(QPointF(s * 0.45, s * 0.45), s * 0.12, s * 0.12);
    });
}

} // namespace

// The motifs need a format with alpha, hence PNG; JPEG would lose the transparent ground.
std::vector<StarterPicture> clipartPictures()
{
    return {
        {"Brushes/Celebration/Balloons.png", balloons},
        {"Brushes/Celebration/GoldStar.png", goldStar},
        {"Brushes/Celebration/RedHeart.png", redHeart},
        {"Brushes/Nature/Daisy.png", daisy},
        {"Brushes/Nature/Leaf.png", leaf},
        {"Brushes/Nature/Sun.png", sun},
    };
}

} // namespace jorv::starter
