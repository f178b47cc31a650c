// The text rules of the text dialogs: how typed text is normalised before it reaches a page object.
#pragma once

#include <QString>

namespace textpanels::text {

// White space and line ends (Unicode) removed at both ends.
QString trimmed(const QString& text);
// Line ends (line feed, carriage return, form and line feeds, next line, line and paragraph
// separators) removed at both ends.
QString trimmedLineEnds(const QString& text);
// The single-line text rule: every carriage return removed; a text that then begins with a line
// feed is also trimmed of white space and line ends at both ends.
QString normaliseTyped(const QString& text);

} // namespace textpanels::text
