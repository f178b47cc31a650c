// Text layout (the stand-in for the Mac's text storage, layout manager and text container): one
// unwrapped line with its glyph positions and line box, the font the text system substitutes for
// a text, and wrapped, aligned text drawn into a rectangle.
#pragma once

#include "platform/BitmapContext.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"

#include <QString>

#include <vector>

namespace platform {

// Paragraph alignment, numbered as the Mac's NSTextAlignment.
enum class TextAlignment { Left = 0, Right = 1, Center = 2, Justified = 3, Natural = 4 };

// The Mac's default text container keeps this much room before and after each line.
inline constexpr double kDefaultLineFragmentPadding = 5.0;

// One glyph of a laid-out line: its index in its font and its pen position in the container's
// y-down space (x from the container's left edge, y the baseline's distance from the line's top).
struct LaidOutGlyph {
    quint32 glyph = 0;
    Point position;
};

// Consecutive glyphs of one font (the requested one or a fallback the layout chose).
struct LaidOutRun {
    Font font;
    std::vector<LaidOutGlyph> glyphs;
};

// A single line laid out without wrapping, in the container's y-down space. Control characters
// are not shown and take no room.
struct SingleLineLayout {
    // The line fragment: (0, 0, width of the line with padding on both sides, line height).
    Rect lineFragmentRect;
    // The box of the glyphs: x after the padding, y 0, their advance width, the line height.
    Rect boundingRect;
    // Ascender + descender + leading of the line's fonts, rounded up to whole units as the text
    // system does.
    double lineHeight = 0.0;
    std::vector<LaidOutRun> runs;

    // No glyphs at all (an empty or all-control text).
    bool isEmpty() const;
};

// Lays the text out on one line in the font (fallback fonts for characters it lacks).
SingleLineLayout layoutSingleLine(const QString& text, const Font& font,
                                  double lineFragmentPadding = kDefaultLineFragmentPadding);

// The font the text system uses for the text's first character: the given font when it has that
// character (or the text is empty), else the fallback it substitutes.
Font fontForText(const QString& text, const Font& font);

// Lines of a text wrapped at a width, a new line after each line end of the text: the boxes of
// the lines, in a y-down space whose origin is the top left corner of the block (x after
// alignment).
std::vector<Rect> layoutWrappedText(const QString& text, const Font& font, TextAlignment alignment,
                                    double width);

// Draws the text wrapped at the rectangle's width and at its line ends, aligned, in one colour
// (the Mac's drawInRect: of a text storage); lines below the rectangle are cut off. flipped says that the
// context's user space is y-down (a flipped view): the rectangle's origin is then its top left
// corner, else its bottom left one. The text reads upright either way.
void drawWrappedText(BitmapContext& context, const QString& text, const Font& font,
                     TextAlignment alignment, const Color& color, const Rect& rect, bool flipped);

} // namespace platform
