// Single lines of text in the page view's paint (number marks, caption): "Arial" at a size in
// page units, measured and drawn with the text container's line padding.
#pragma once

#include "platform/BitmapContext.h"
#include "platform/Font.h"

#include <QString>

#include <optional>

namespace pageview::text {

// "Arial" (through fontconfig) at the size; none for a size not above 0.
std::optional<platform::Font> arial(double size);
// The text system's default font (Helvetica 12).
std::optional<platform::Font> defaultFont();
// The width of the laid-out line, padding included.
double textWidth(const QString& text, const platform::Font& font);
// Draws the line with its container's top-left corner at origin, in a flipped (y-down) context.
void drawText(platform::BitmapContext& context, const QString& text, const platform::Font& font,
              const platform::Color& color, const platform::Point& origin);

} // namespace pageview::text
