// How the text objects choose their fonts and turn a text into glyph outlines stacked line by line
// (the work behind CPaintText's calculatePathForText and CPaintMultiLineText's drawing).
#pragma once

#include "platform/BezierPath.h"
#include "platform/Font.h"
#include "platform/Geometry.h"

#include <QString>

#include <optional>

namespace pageobjects::textoutline {

// Text objects work in page pixels at 300 per inch: a point size becomes 300 / 72 pixels per
// point (12 pt -> 50 px).
float pixelSizeForPoints(float pointSize);

// Single-line texts: the first member of the family whose style name equals style exactly (case
// counts) gives the font name, else the family name; the font of that name at the size, else of
// the family name, else "Arial". Where even "Arial" cannot be made, the first installed family.
std::optional<platform::Font> chooseTextFont(const QString& family, const QString& style,
                                             double pixelSize);

// Text blocks: an installed family is searched for the style as above (else the family name is
// used); a family that is not installed is replaced by the member of "Arial" with the style, else
// "Arial". Where that cannot be made, the first installed family.
std::optional<platform::Font> chooseBlockFont(const QString& family, const QString& style,
                                              double pixelSize);

// Line alignments of single-line texts: 2 centred, 3 right, anything else left.
inline constexpr int kAlignCentre = 2;
inline constexpr int kAlignRight = 3;

struct TextOutline {
    // Glyph outlines in the flipped page system (y grows downwards), round line joins.
    platform::BezierPath path;
    // The union of the line boxes.
    platform::Rect textRect;
};

// Lays out each "\n"-separated line of the text (trimmed; empty lines keep their room) in the
// font, stacks the lines one line height apart and aligns every line against the widest before it.
TextOutline buildTextOutline(const QString& text, const platform::Font& font, int alignment);

} // namespace pageobjects::textoutline
