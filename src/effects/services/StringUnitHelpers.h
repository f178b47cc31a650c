// Free helpers shared by dialogs, panels, the page view and export: text replacement, localized
// messages with numbered placeholders, measurement-unit conversion and rectangle normalising.
#pragma once

#include "platform/Geometry.h"

#include <QString>

// Measurement units of the whole system.
enum MeasurementUnit : int {
    UNIT_PIXEL = 0,
    UNIT_INCH = 1,
    UNIT_MILLIMETRE = 2,
    UNIT_CENTIMETRE = 3
};

namespace effects::text {

// Replaces the first occurrence of find in *text; nothing for a null or empty text, an empty
// find, or a find that does not occur.
void Replace(QString* text, const QString& find, const QString& with);

// Replaces every occurrence, searching again from the start after each replacement (so a
// replacement that joins two halves of find removes that too). When `with` itself contains
// find, the search goes on after the inserted text instead, so it always ends.
void ReplaceAllOccurences(QString* text, const QString& find, const QString& with);

// The localized text of key with its first "%1" replaced by the argument (integers written as
// "%d" writes them). The two-argument forms replace the first "%1" and the first "%2" of the
// localized text in one pass, so an argument that contains "%2" stays as it is. The text is never
// used as a printf format.
void XOLFormatString1(QString& out, const QString& key, const QString& text);
void XOLFormatString1(QString& out, const QString& key, int value);
void XOLFormatString2(QString& out, const QString& key, const QString& text1, const QString& text2);
void XOLFormatString2(QString& out, const QString& key, int value1, int value2);

} // namespace effects::text

// Converts a length between the units 0 pixel, 1 inch, 2 millimetre, 3 centimetre at dpi dots
// per inch. The same unit comes back unchanged; unknown pairs give NaN. With round non-zero, a
// result whose fractional part is above one half is rounded up and any other is returned as it
// is (an exact half included), for the caller to truncate; the millimetre rows round the
// centimetre value before the factor 10, and centimetre <-> millimetre is never rounded.
float convert_Units(int fromUnit, int toUnit, float value, float dpi, signed char round);

namespace effects::units {

// Makes width and height non-negative, keeping the covered area; NaN extents stay.
void Normalize(platform::Rect& rect);

} // namespace effects::units
