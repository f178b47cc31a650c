// Text forms of the values in the XML album and page files, and the element look-ups both file
// readers share. Numbers never depend on the user's locale: the full stop is the only decimal
// separator, on writing and on reading.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

class TiXmlElement;
class TiXmlNode;

namespace archiving::xmltext {

// "%d".
std::string formatInt(int value);
// "%u".
std::string formatUnsigned(unsigned value);
// "%f" (six decimals), or "%0.<decimals>f".
std::string formatFloat(double value, int decimals = 6);

// Leading white space, an optional sign, then decimal digits up to the first other character;
// no digits give 0, values beyond the 32-bit range are clamped to its end.
int parseInt(std::string_view text);
// Leading white space, an optional sign, digits with optional fraction and exponent; text that
// does not start a number gives 0.0.
double parseFloat(std::string_view text);

// "YYYY-MM-DD HH:MM:SS +0000": the time in UTC, to the whole second.
std::string formatDate(const QDateTime& date);
// The time a text of the form "YYYY-MM-DD HH:MM:SS ±HHMM" names, in UTC; none for any other text.
std::optional<QDateTime> parseDate(std::string_view text);

// The element's text: its first child node when that is a text node; none otherwise.
std::optional<std::string_view> text(const TiXmlElement* element);
// The first child element of that exact name, or null.
const TiXmlElement* child(const TiXmlNode* parent, const char* name);
// The next sibling element of that exact name, or null.
const TiXmlElement* nextSibling(const TiXmlElement* element, const char* name);

// The named child's text read by the integer, float or Boolean rule; none when the child is
// missing or has no text (the field it would set keeps its value).
std::optional<int> childInt(const TiXmlNode* parent, const char* name);
std::optional<double> childFloat(const TiXmlNode* parent, const char* name);
std::optional<bool> childBool(const TiXmlNode* parent, const char* name);
// The named child's text as UTF-8; none when the child is missing, empty when it has no text.
std::optional<QString> childString(const TiXmlNode* parent, const char* name);
// The same, but none also when the child has no text.
std::optional<QString> childText(const TiXmlNode* parent, const char* name);

} // namespace archiving::xmltext
