// Text lines of the page view's paint, laid out by the platform's single-line layout.
#include "pageview/paint/PageViewText.h"

#include "platform/TextLayout.h"

#include <QGlyphRun>
#include <QPainter>

#include <cmath>

namespace pageview::text {

std::optional<platform::Font> arial(double size)
{
    // The negated comparison also rejects NaN, which a test for size <= 0 would let through;
    // isfinite then rejects infinity.
    if (!(size > 0.0) || !std::isfinite(size))
        return std::nullopt;
    return platform::Font::fontWithName(QStringLiteral("Arial"), size);
}

std::optional<platform::Font> defaultFont()
{
    return platform::Font::fontWithName(QStringLiteral("Helvetica"), 12.0);
}

// Uses the same layout call as drawText, so a width measured here matches the line drawn with the
// same text and font.
double textWidth(const QString& text, const platform::Font& font)
{
    return platform::layoutSingleLine(text, font).lineFragmentRect.width();
}

// Lays the line out, then draws it run by run, because each run carries its own font. The
// painter's hint and pen are changed only between save and restore, so later drawing is
// unaffected.
void drawText(platform::BitmapContext& context, const QString& text, const platform::Font& font,
              const platform::Color& color, const platform::Point& origin)
{
    if (!context.isValid())
        return;
    const platform::SingleLineLayout layout = platform::layoutSingleLine(text, font);
    QPainter& painter = context.painter();
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, context.shouldAntialias());
    painter.setPen(color.toQColor());
    for (const platform::LaidOutRun& run : layout.runs) {
        QGlyphRun glyphs;
        glyphs.setRawFont(run.font.rawFont());
        QList<quint32> indexes;
        QList<QPointF> positions;
        // Index and position are appended in pairs, since QGlyphRun matches the two lists by
        // place.
        for (const platform::LaidOutGlyph& glyph : run.glyphs) {
            indexes.append(glyph.glyph);
            positions.append(QPointF(glyph.position.x, glyph.position.y));
        }
        glyphs.setGlyphIndexes(indexes);
        glyphs.setPositions(positions);
        // Glyph positions are relative to origin: with origin (100, 50), a glyph at (5, 12) lands
        // at (105, 62).
        painter.drawGlyphRun(QPointF(origin.x, origin.y), glyphs);
    }
    painter.restore();
}

} // namespace pageview::text
