// Numbers read from the texts of the ordering model: every price, quantity, level and id of the
// stored replies is kept as text and read here, the way the whole ordering reads them.
#pragma once

#include <QString>

namespace ordering::numbers {

// intValue: the leading decimal integer of the text (leading white space skipped, an optional
// sign), 0 when the text does not begin with one; clamped to the range of int.
int intValue(const QString& text);

// floatValue: the leading decimal number of the text (white space skipped, sign, digits, a point
// and an exponent), in single precision and in the C locale whatever the user's locale; 0 when
// the text does not begin with a number.
float floatValue(const QString& text);

// "%.2f" of the single-precision value widened to double, in the C locale.
QString twoDecimals(float value);

} // namespace ordering::numbers
