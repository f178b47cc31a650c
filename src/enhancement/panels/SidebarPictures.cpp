/*
 * Paints small black glyphs with QPainter, one for each button name it knows. picture() prepares a
 * transparent pixmap and a painter with a thin black pen and no brush, looks the name up in a
 * table of drawing functions and lets the match paint. The glyph functions count on that starting
 * state. They may change pen and brush without restoring them, because the painter serves a single
 * picture.
 */
#include "enhancement/panels/SidebarPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace enhancement::sidebarpictures {

namespace {

// The glyph coordinates are written out for a square of this size, so another value would crop
// them or leave a margin; only the frame for unknown names is computed from it.
constexpr int kSidebarPictureSize = 28;

using SidebarGlyph = std::function<void(QPainter&)>;

QPainterPath arrowPath()
{
    QPainterPath arrow;
    arrow.moveTo(8, 4);
    arrow.lineTo(8, 22);
    arrow.lineTo(12, 18);
    arrow.lineTo(15, 24);
    arrow.lineTo(18, 23);
    arrow.lineTo(15, 17);
    arrow.lineTo(20, 17);
    arrow.closeSubpath();
    return arrow;
}

QPainterPath nibPath()
{
    QPainterPath nib;
    nib.moveTo(6, 22);
    nib.lineTo(9, 13);
    nib.lineTo(18, 4);
    nib.lineTo(24, 10);
    nib.lineTo(15, 19);
    nib.closeSubpath();
    return nib;
}

// The control points at x 26 and x 2 pull the loop out to x 23 and x 5 at mid-curve. The second
// moveTo starts a separate stroke, so the tail is not joined to the loop by a line.
QPainterPath loopPath()
{
    QPainterPath loop;
    loop.moveTo(14, 5);
    loop.cubicTo(26, 5, 26, 19, 14, 19);
    loop.cubicTo(2, 19, 2, 5, 14, 5);
    loop.moveTo(10, 18);
    loop.cubicTo(8, 22, 12, 24, 9, 26);
    return loop;
}

void folderAndArrow(QPainter& p, bool out)
{
    p.drawRect(4, 10, 20, 13);
    p.drawLine(4, 10, 9, 6);
    p.drawLine(9, 6, 13, 10);
    QPainterPath arrow;
    // Saving puts the tip at y 2, the tail at 17 and the barbs at 6; loading puts them at 17, 2
    // and 13. The barbs thus lie 4 behind the tip either way.
    const int tip = out ? 2 : 17;
    const int tail = out ? 17 : 2;
    arrow.moveTo(20, tail);
    arrow.lineTo(20, tip);
    arrow.moveTo(16, out ? 6 : 13);
    arrow.lineTo(20, tip);
    arrow.lineTo(24, out ? 6 : 13);
    p.drawPath(arrow);
}

const std::map<QString, SidebarGlyph>& sidebarGlyphs()
{
    // Built on the first call and kept. The same map comes back each time, so picture() may
    // compare an iterator from one call with end() from another.
    static const std::map<QString, SidebarGlyph> table{
        {QStringLiteral("Select"), [](QPainter& p) { p.fillPath(arrowPath(), Qt::black); }},
        {QStringLiteral("Pen"), [](QPainter& p) { p.drawPath(nibPath()); }},
        {QStringLiteral("Rectangle"), [](QPainter& p) { p.drawRect(5, 7, 18, 14); }},
        {QStringLiteral("Ellipse"), [](QPainter& p) { p.drawEllipse(4, 7, 20, 14); }},
        {QStringLiteral("Convert"),
         [](QPainter& p) {
             QPainterPath curve;
             curve.moveTo(4, 20);
             curve.cubicTo(8, 2, 20, 26, 24, 8);
             p.drawPath(curve);
             p.fillRect(2, 18, 4, 4, Qt::black);
             p.fillRect(22, 6, 4, 4, Qt::black);
         }},
        {QStringLiteral("Load"), [](QPainter& p) { folderAndArrow(p, false); }},
        {QStringLiteral("Save"), [](QPainter& p) { folderAndArrow(p, true); }},
        {QStringLiteral("Properties"),
         [](QPainter& p) {
             // The lines lie at y 8, 14 and 20. The knobs start at 6, 12 and 18 both across and
             // down, so each sits over its own line, one step further right.
             for (int row = 0; row < 3; ++row) {
                 p.drawLine(4, 8 + row * 6, 24, 8 + row * 6);
                 p.fillRect(6 + row * 6, 6 + row * 6, 4, 5, Qt::black);
             }
         }},
        {QStringLiteral("ShowHide"),
         [](QPainter& p) {
             QPainterPath eye;
             eye.moveTo(3, 14);
             eye.quadTo(14, 3, 25, 14);
             eye.quadTo(14, 25, 3, 14);
             p.drawPath(eye);
             // Set after the outline is drawn, or the whole eye would be filled instead of the
             // pupil.
             p.setBrush(Qt::black);
             p.drawEllipse(QPointF(14, 14), 3, 3);
         }},
        {QStringLiteral("Lasso"), [](QPainter& p) { p.drawPath(loopPath()); }},
        {QStringLiteral("MagicWand"),
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 3));
             p.drawLine(5, 23, 17, 11);
             p.setPen(QPen(Qt::black, 1.5));
             for (const QLineF& ray : {QLineF(20, 3, 20, 8), QLineF(20, 14, 20, 19),
                                       QLineF(12, 11, 14, 11), QLineF(23, 11, 27, 11)})
                 p.drawLine(ray);
         }},
        {QStringLiteral("FreeHand"),
         [](QPainter& p) {
             QPainterPath scribble;
             scribble.moveTo(4, 18);
             scribble.cubicTo(6, 4, 12, 4, 13, 14);
             scribble.cubicTo(14, 24, 22, 24, 24, 8);
             p.drawPath(scribble);
         }},
        {QStringLiteral("Invert"),
         [](QPainter& p) {
             p.drawRect(5, 5, 18, 18);
             QPainterPath half;
             half.moveTo(5, 5);
             half.lineTo(23, 5);
             half.lineTo(5, 23);
             half.closeSubpath();
             p.fillPath(half, Qt::black);
         }},
        {QStringLiteral("AlphaInvert"),
         [](QPainter& p) {
             p.fillRect(4, 6, 20, 16, Qt::black);
             p.setBrush(Qt::white);
             // With the black pen still on, the rim would eat into the white hole.
             p.setPen(Qt::NoPen);
             p.drawEllipse(9, 9, 10, 10);
         }},
        {QStringLiteral("ViewMask"),
         [](QPainter& p) {
             p.drawRect(4, 6, 20, 16);
             p.setBrush(Qt::white);
             p.drawEllipse(8, 9, 12, 10);
             p.fillRect(4, 6, 4, 16, Qt::black);
         }},
    };
    return table;
}

} // namespace

QPixmap picture(const QString& name)
{
    QPixmap pixmap(kSidebarPictureSize, kSidebarPictureSize);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::NoBrush);
    const auto glyph = sidebarGlyphs().find(name);
    // Names must match exactly, case included. The fallback frame runs from 2 to 26.
    if (glyph != sidebarGlyphs().end())
        glyph->second(painter);
    else
        painter.drawRect(2, 2, kSidebarPictureSize - 4, kSidebarPictureSize - 4);
    return pixmap;
}

} // namespace enhancement::sidebarpictures
