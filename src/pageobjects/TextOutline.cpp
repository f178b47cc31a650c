/*
 * Chooses a usable font for a family and style, and turns text into one glyph path with the lines
 * stacked and aligned. Font choice falls back step by step and ends at the first installed family
 * that yields a font. buildTextOutline lays out one line at a time, brings its glyphs from y-up
 * into the page's y-down system, aligns it with the lines gathered so far and only then appends
 * it.
 */
#include "pageobjects/TextOutline.h"

#include "platform/FontManager.h"
#include "platform/TextLayout.h"

#include <QStringList>

#include <algorithm>

namespace pageobjects::textoutline {
namespace {

const QString kArial = QStringLiteral("Arial");

// The font name of the family's first member with exactly this style name.
std::optional<QString> memberWithStyle(const QString& family, const QString& style)
{
    for (const platform::FontMember& member :
         platform::FontManager::availableMembersOfFontFamily(family)) {
        if (member.styleName == style) // literal: "bold" does not match "Bold"
            return member.fontName;
    }
    return std::nullopt;
}

// Tries the families in listed order and skips those that yield no font, so the result is empty
// only when none of them does.
std::optional<platform::Font> firstInstalledFont(double pixelSize)
{
    for (const QString& family : platform::FontManager::availableFontFamilies()) {
        if (auto font = platform::Font::fontWithName(family, pixelSize))
            return font;
    }
    return std::nullopt;
}

} // namespace

float pixelSizeForPoints(float pointSize)
{
    return 300.0f * pointSize / 72.0f;
}

std::optional<platform::Font> chooseTextFont(const QString& family, const QString& style,
                                             double pixelSize)
{
    // If no member has the style, name is the family itself and the loop simply tries it twice.
    const QString name = memberWithStyle(family, style).value_or(family);
    for (const QString& candidate : {name, family, kArial}) {
        if (auto font = platform::Font::fontWithName(candidate, pixelSize))
            return font;
    }
    return firstInstalledFont(pixelSize);
}

// Unlike chooseTextFont, this settles on one name beforehand from the list of installed families.
// If that name yields no font, the plain family name is not tried; the choice goes straight to the
// first installed family.
std::optional<platform::Font> chooseBlockFont(const QString& family, const QString& style,
                                              double pixelSize)
{
    const bool installed = platform::FontManager::availableFontFamilies().contains(family);
    const QString name = installed ? memberWithStyle(family, style).value_or(family)
                                   : memberWithStyle(kArial, style).value_or(kArial);
    if (auto font = platform::Font::fontWithName(name, pixelSize))
        return font;
    return firstInstalledFont(pixelSize);
}

TextOutline buildTextOutline(const QString& text, const platform::Font& font, int alignment)
{
    TextOutline result;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimmed before it is measured, so spaces at the ends do not count towards the width used
        // for alignment.
        const QString line = lines[i].trimmed();
        const platform::SingleLineLayout layout = platform::layoutSingleLine(
            line, platform::fontForText(line, font));
        // An empty line adds nothing but keeps its room: its index still counts.
        if (layout.isEmpty())
            continue;
        const platform::Rect box = layout.boundingRect;
        const double lh = box.height();

        // Glyphs at their pen positions, y-up within the line as the glyph outlines are.
        platform::BezierPath linePath;
        for (const platform::LaidOutRun& run : layout.runs) {
            for (const platform::LaidOutGlyph& glyph : run.glyphs)
                run.font.appendGlyphOutline(linePath, glyph.glyph,
                                            {glyph.position.x, lh - glyph.position.y});
        }
        linePath.setLineJoinStyle(platform::LineJoinStyle::Round);
        const double lineY = box.y() + static_cast<double>(i) * lh;

        // Down to the line's place, then mirrored into the flipped page system.
        linePath.transform(platform::AffineTransform::makeTranslation(0.0, -lineY));
        const platform::Rect before = linePath.tightBounds();
        // Outlines that reach left of 0 are pushed right by that amount: a left edge of -3 gives a
        // shift of 3.
        const double shift = before.x() < 0.0 ? -before.x() : 0.0;
        // Maps y to lh - y. Continuing the example, a pen at 15 was moved to -105 and now lands at
        // 165, which is 45 below the line's start at 120.
        linePath.transform({1.0, 0.0, 0.0, -1.0, shift, lh});
        const platform::Rect after = linePath.tightBounds();
        const double lineWidth = shift + std::max(after.width(), box.width()) + after.x();

        // The first line with outlines has nothing to align with and stays where it is.
        if (i > 0 && !result.path.isEmpty()) {
            const double widest = result.path.tightBounds().width();
            const double width = after.width();
            const double room = std::abs(widest - width);
            const double move = alignment == kAlignCentre ? room / 2.0
                : alignment == kAlignRight                ? room
                                                          : 0.0;
            const auto by = platform::AffineTransform::makeTranslation(move, 0.0);
            // The narrower side moves. With a widest line of 200 and a new one of 120, the new
            // line moves by 40 when centred and by 80 when right-aligned. If the new line is the
            // wider one, the gathered path moves as a whole, which keeps its lines aligned with
            // each other.
            if (widest > width)
                linePath.transform(by);
            else if (width > widest)
                result.path.transform(by);
        }
        // Built from the layout boxes, so the alignment moves above do not enter into it.
        result.textRect = result.textRect.unionWith({box.x(), lineY, lineWidth, lh});
        result.path.appendPath(linePath);
    }
    return result;
}

} // namespace pageobjects::textoutline
