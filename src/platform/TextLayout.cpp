/*
 * Turns text into lines through QTextLayout and hands them out as glyph runs, line boxes, a
 * substituted font or painted pixels. Each public layout function builds a fresh QTextLayout on
 * the shared 72 dpi device and passes it to layOut, which stacks the lines downwards from y = 0;
 * the results are then read from the finished lines. The single-line functions pass an infinite
 * width. The wrapped pair goes through blockText and layOut alike, so measured boxes and drawn
 * lines break at the same places for the same width.
 */
#include "platform/TextLayout.h"

#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Layout runs against a 72 dpi device so that a font's point size is its size in user units.
const QImage& layoutDevice()
{
    // One image per thread, built on first use, so that concurrent layouts do not share a paint
    // device.
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGBA8888_Premultiplied);
        // Qt stores the resolution in whole dots per metre: 72 / 0.0254 = 2834.6 becomes 2835,
        // which is 72.009 dpi and rounds back to 72.
        const int dotsPerMeter = qRound(72.0 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Control characters are not shown (tabs stay: they are white space).
QString shownText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // Both halves of a surrogate pair pass, as their category is neither of the two. So does
        // U+2028, a separator by category, on which blockText relies.
        if (c == u'\t'
            || (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format))
            shown.append(c);
    }
    return shown;
}

// The text of a wrapped block: its line ends (typed, pasted from other systems, or the paragraph
// separators of a text view) become line separators of one Qt paragraph before the control
// characters, line feed and carriage return among them, are taken out.
QString blockText(const QString& text)
{
    QString lines = text;
    // The pair goes first: taken singly, the two characters of "a\r\nb" would become two
    // separators with an empty line between them.
    lines.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    for (const QChar lineEnd :
         {QChar(u'\n'), QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(u'\x85')})
        lines.replace(lineEnd, QChar::LineSeparator);
    return shownText(lines);
}

// The return after the switch also serves a value outside the enumeration, such as one cast from a
// stored number.
Qt::Alignment toQtAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Right: return Qt::AlignRight;
    case TextAlignment::Center: return Qt::AlignHCenter;
    case TextAlignment::Justified: return Qt::AlignJustify;
    case TextAlignment::Left:
    case TextAlignment::Natural: break;
    }
    return Qt::AlignLeft;
}

// Lays the text out in lines of the width (no wrapping for an infinite width).
void layOut(QTextLayout& layout, TextAlignment alignment, double width)
{
    QTextOption option(toQtAlignment(alignment));
    // A word wider than the line is broken inside; other breaks fall between words.
    option.setWrapMode(std::isfinite(width) ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                            : QTextOption::NoWrap);
    layout.setTextOption(option);
    // Keeps the shaped glyphs after endLayout, since the callers read or draw the lines only then.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double y = 0.0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        if (std::isfinite(width))
            line.setLineWidth(width);
        line.setPosition(QPointF(0.0, y));
        y += line.height();
    }
    layout.endLayout();
}

} // namespace

bool SingleLineLayout::isEmpty() const
{
    // True for an empty list as well as for runs that hold no glyphs.
    return std::all_of(runs.begin(), runs.end(),
                       [](const LaidOutRun& r) { return r.glyphs.empty(); });
}

SingleLineLayout layoutSingleLine(const QString& text, const Font& font, double lineFragmentPadding)
{
    SingleLineLayout result;
    QTextLayout layout(shownText(text), font.qFont(), const_cast<QImage*>(&layoutDevice()));
    layOut(layout, TextAlignment::Left, std::numeric_limits<double>::infinity());
    const QTextLine line = layout.lineAt(0);
    // With no text left to show, the font's own line height stands in, so an empty field is as
    // tall as a filled one.
    const double height = line.isValid() && !layout.text().isEmpty()
        ? line.height()
        : std::ceil(font.defaultLineHeight());
    const double advance = line.isValid() ? line.naturalTextWidth() : 0.0;
    result.lineHeight = height;
    // An advance of 40 with padding 5 gives a fragment 50 wide and a glyph box from x = 5 to x =
    // 45.
    result.lineFragmentRect = Rect(0.0, 0.0, advance + 2.0 * lineFragmentPadding, height);
    result.boundingRect = Rect(lineFragmentPadding, 0.0, advance, height);
    if (!line.isValid())
        return result;
    for (const QGlyphRun& run : line.glyphRuns()) {
        LaidOutRun out{Font::fromRawFont(run.rawFont()), {}};
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        // Stops at the shorter list, so every stored glyph has a position. Only x is shifted by
        // the padding; y is already measured from the top of the line.
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            out.glyphs.push_back(
                {glyphs[i], {positions[i].x() + lineFragmentPadding, positions[i].y()}});
        if (!out.glyphs.empty())
            result.runs.push_back(std::move(out));
    }
    return result;
}

Font fontForText(const QString& text, const Font& font)
{
    if (text.isEmpty())
        return font;
    // A character beyond U+FFFF takes two code units, so a leading high surrogate brings its
    // partner along; half a pair would not find the right font.
    QTextLayout layout(text.left(text.size() > 1 && text.at(0).isHighSurrogate() ? 2 : 1),
                       font.qFont(), const_cast<QImage*>(&layoutDevice()));
    layOut(layout, TextAlignment::Left, std::numeric_limits<double>::infinity());
    const QTextLine line = layout.lineAt(0);
    if (!line.isValid())
        return font;
    const QList<QGlyphRun> runs = line.glyphRuns();
    // Within the same family the caller's own font is returned, not one rebuilt from the raw font.
    if (runs.isEmpty() || runs.front().rawFont().familyName() == font.familyName())
        return font;
    return Font::fromRawFont(runs.front().rawFont());
}

std::vector<Rect> layoutWrappedText(const QString& text, const Font& font, TextAlignment alignment,
                                    double width)
{
    QTextLayout layout(blockText(text), font.qFont(), const_cast<QImage*>(&layoutDevice()));
    // A negative width counts as zero.
    layOut(layout, alignment, std::max(width, 0.0));
    std::vector<Rect> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // x and width follow the aligned text, y and height the line itself: a text 40 wide
        // centred in 100 gives x = 30, and the boxes stack without gaps.
        const QRectF box = line.naturalTextRect();
        lines.emplace_back(box.x(), line.y(), box.width(), line.height());
    }
    return lines;
}

void drawWrappedText(BitmapContext& context, const QString& text, const Font& font,
                     TextAlignment alignment, const Color& color, const Rect& rect, bool flipped)
{
    if (!context.isValid() || text.isEmpty() || rect.isEmpty())
        return;
    QTextLayout layout(blockText(text), font.qFont(), const_cast<QImage*>(&layoutDevice()));
    layOut(layout, alignment, rect.width());

    QPainter& painter = context.painter();
    painter.save();
    // A local y-down space with its origin at the rectangle's top left corner.
    QTransform local;
    // Unflipped, local y runs down from maxY: for a rectangle with y = 10 and height 50, local 0
    // lands on 60 and local 20 on 40. The negative scale cancels the y-up space, which keeps the
    // glyphs upright.
    if (flipped)
        local.translate(rect.x(), rect.y());
    else
        local.translate(rect.x(), rect.maxY()).scale(1.0, -1.0);
    // Qt applies the left factor first: local to user space, then the context's own transform.
    painter.setTransform(local * painter.transform());
    // Set after the transform, hence in local coordinates; intersecting keeps the clip already in
    // force.
    painter.setClipRect(QRectF(0.0, 0.0, rect.width(), rect.height()), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, context.shouldAntialias());
    painter.setRenderHint(QPainter::TextAntialiasing, context.shouldAntialias());
    painter.setPen(color.toQColor());
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // Line positions only grow, so no later line can be visible. A line that straddles the
        // bottom edge is still drawn and the clip cuts it.
        if (line.y() >= rect.height())
            break;
        line.draw(&painter, QPointF(0.0, 0.0));
    }
    painter.restore();
}

} // namespace platform
