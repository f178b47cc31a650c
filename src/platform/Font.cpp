/*
 * Finds a font face by name, family and style or raw font, and turns its glyphs into y-up
 * outlines. Each Font keeps a QFont and a QRawFont side by side, with one number serving as the
 * point size of the first and the pixel size of the second. Lookups by name narrow down to an
 * installed family and a style, then end in make(), which sets both sizes. Measurements, names and
 * outlines are read from the raw font.
 */
#include "platform/Font.h"

#include "platform/FontManager.h"

#include <QFontDatabase>
#include <QPainterPath>

#include <cmath>

namespace platform {

std::optional<Font> Font::make(const QString& family, const QString& styleName, double size)
{
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(size > 0.0) || !std::isfinite(size))
        return std::nullopt;
    // The 12 only fills the integer size parameter; setPointSizeF then sets the real size, which
    // may be a fraction.
    QFont font = QFontDatabase::font(family, styleName, 12);
    font.setPointSizeF(size);
    font.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return std::nullopt;
    // fromFont converts points to pixels by the screen's resolution, so at 96 dpi a size of 12
    // would become 16; setting it again makes one em exactly size units.
    raw.setPixelSize(size);
    return Font(font, raw);
}

std::optional<Font> Font::fontWithFamily(const QString& family, const QString& styleName,
                                         double size)
{
    const std::optional<QString> installed = FontManager::resolveFamily(family);
    if (!installed || !QFontDatabase::styles(*installed).contains(styleName))
        return std::nullopt;
    return make(*installed, styleName, size);
}

std::optional<Font> Font::fontWithName(const QString& name, double size)
{
    QString family;
    if (const std::optional<FontMember> member = FontManager::memberForFontName(name, &family))
        return make(family, member->styleName, size);
    const std::optional<QString> installed = FontManager::resolveFamily(name);
    if (!installed) {
        // A full name: family, a space, style ("Arial Bold Italic").
        for (qsizetype space = name.indexOf(' '); space > 0; space = name.indexOf(' ', space + 1)) {
            // Splits at each space from the left, and the first installed pair wins: "Arial Bold
            // Italic" is tried as "Arial" with "Bold Italic", then as "Arial Bold" with "Italic".
            if (auto font = fontWithFamily(name.left(space), name.mid(space + 1), size))
                return font;
        }
        return std::nullopt;
    }
    // The family's regular face: upright, normal weight and width.
    QFont regular(*installed);
    regular.setWeight(QFont::Normal);
    regular.setStyle(QFont::StyleNormal);
    regular.setStretch(QFont::Unstretched);
    // The style name is read from the matched face because families name their regular face
    // differently.
    return make(*installed, QRawFont::fromFont(regular).styleName(), size);
}

Font Font::fromRawFont(const QRawFont& rawFont)
{
    QFont font = QFontDatabase::font(rawFont.familyName(), rawFont.styleName(), 12);
    font.setPointSizeF(rawFont.pixelSize());
    font.setHintingPreference(QFont::PreferNoHinting);
    return Font(font, rawFont);
}

QString Font::fontName() const
{
    return FontManager::memberFontName(familyName(), styleName());
}

double Font::defaultLineHeight() const
{
    return m_raw.ascent() + m_raw.descent() + m_raw.leading();
}

void Font::appendGlyphOutline(BezierPath& path, quint32 glyph, const Point& origin) const
{
    // Qt's outline is y-down from the baseline origin; flip it into the y-up space.
    const QPainterPath outline = m_raw.pathForGlyph(glyph);
    // With the origin at (10, 20), Qt's point (3, -5), above the baseline, becomes (13, 25).
    const auto map = [&](const QPointF& p) { return Point{origin.x + p.x(), origin.y - p.y()}; };
    Point subpathStart;
    bool open = false;
    const auto closeIfOpen = [&] {
        if (open)
            path.closePath();
        open = false;
    };
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfOpen();
            subpathStart = map(e);
            path.moveTo(subpathStart);
            open = true;
            break;
        case QPainterPath::LineToElement: {
            const Point p = map(e);
            // Qt closes a contour with a line back to its start; that line is the close.
            const bool closesContour = p == subpathStart
                && (i + 1 == outline.elementCount()
                    || outline.elementAt(i + 1).type == QPainterPath::MoveToElement);
            // closeIfOpen() draws this edge through closePath(), so adding it here would double
            // it. A line that returns to the start in the middle of a contour is kept.
            if (!closesContour)
                path.lineTo(p);
            break;
        }
        case QPainterPath::CurveToElement: {
            const Point c1 = map(e);
            // Qt stores a cubic as three elements: the first control point, then the second and
            // the end as data elements. Skipping two more keeps the loop on the next real element.
            const Point c2 = map(outline.elementAt(i + 1));
            const Point end = map(outline.elementAt(i + 2));
            path.curveTo(end, c1, c2);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement: break;
        }
    }
    // The last contour has no following move to close it.
    closeIfOpen();
}

bool operator==(const Font& a, const Font& b)
{
    return a.familyName() == b.familyName() && a.styleName() == b.styleName()
        && a.pointSize() == b.pointSize();
}

} // namespace platform
