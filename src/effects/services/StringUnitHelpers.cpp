// Text replacement, localized messages with numbered placeholders, unit conversion and
// rectangle normalising.
#include "effects/services/StringUnitHelpers.h"

#include "platform/Strings.h"

#include <cmath>
#include <limits>

namespace {

// c = ceil(y) when c - y < 0.5, else y: a fractional part above one half rounds up, anything
// else (an exact half included) stays for the caller to truncate.
template <typename T>
T roundAboveHalf(T y)
{
    // For example, 2.6 gives 3 (3 - 2.6 is below 0.5), while 2.5 and 2.3 come back unchanged, so
    // the result need not be whole. Negative values follow the same test: -2.3 gives -2, but -2.6
    // stays -2.6.
    const T c = std::ceil(y);
    return c - y < T(0.5) ? c : y;
}

template <typename T>
T rounded(T y, bool round)
{
    return round ? roundAboveHalf(y) : y;
}

// Replaces the first "%1" and, with a second argument, the first "%2" of the localized text;
// both positions are found in the text itself, so the arguments are never searched.
QString substitute(const QString& key, const QString& first, const QString* second)
{
    const QString text = platform::Strings::localized(key);
    const qsizetype at1 = text.indexOf(QLatin1String("%1"));
    // Without a second argument, a "%2" in the text is treated as ordinary text and stays in the
    // result.
    const qsizetype at2 = second ? text.indexOf(QLatin1String("%2")) : -1;
    QString result;
    qsizetype from = 0;
    const auto put = [&](qsizetype at, const QString& value) {
        result += text.mid(from, at - from);
        result += value;
        from = at + 2;
    };
    // The placeholders must be filled in the order they stand in the text, because put() only
    // moves forward from the last one. A localized "%2 of %1" with the arguments 3 and 7 becomes
    // "7 of 3".
    if (at1 >= 0 && (at2 < 0 || at1 < at2)) {
        put(at1, first);
        if (at2 >= 0)
            put(at2, *second);
    } else if (at2 >= 0) {
        put(at2, *second);
        if (at1 >= 0)
            put(at1, first);
    }
    // Copies the tail, or the whole text when neither placeholder was found, since from is then
    // still 0.
    result += text.mid(from);
    return result;
}

} // namespace

namespace effects::text {

void Replace(QString* text, const QString& find, const QString& with)
{
    if (!text || text->isEmpty() || find.isEmpty())
        return;
    const qsizetype at = text->indexOf(find);
    if (at < 0)
        return;
    *text = text->left(at) + with + text->mid(at + find.size());
}

void ReplaceAllOccurences(QString* text, const QString& find, const QString& with)
{
    if (!text || text->isEmpty() || find.isEmpty())
        return;
    // Searching again from the start would find the inserted text for ever.
    const bool restart = !with.contains(find);
    qsizetype from = 0;
    for (;;) {
        // Restarting also catches matches that a replacement creates: removing "ab" from "aabb"
        // leaves "ab", which is then removed too. When the new text contains the searched one, the
        // search continues behind the insertion, so replacing "a" with "aa" in "aba" gives
        // "aabaa".
        const qsizetype at = text->indexOf(find, restart ? 0 : from);
        if (at < 0)
            return;
        *text = text->left(at) + with + text->mid(at + find.size());
        from = at + with.size();
    }
}

void XOLFormatString1(QString& out, const QString& key, const QString& text)
{
    out = substitute(key, text, nullptr);
}

void XOLFormatString1(QString& out, const QString& key, int value)
{
    out = substitute(key, QString::number(value), nullptr);
}

void XOLFormatString2(QString& out, const QString& key, const QString& text1, const QString& text2)
{
    out = substitute(key, text1, &text2);
}

void XOLFormatString2(QString& out, const QString& key, int value1, int value2)
{
    // Needs a name because substitute() takes the second argument by pointer, where null means
    // there is none.
    const QString second = QString::number(value2);
    out = substitute(key, QString::number(value1), &second);
}

} // namespace effects::text

float convert_Units(int fromUnit, int toUnit, float value, float dpi, signed char round)
{
    // Equal units return the value untouched, without rounding and before the units are checked.
    if (fromUnit == toUnit)
        return value;
    const auto known = [](int unit) { return unit >= UNIT_PIXEL && unit <= UNIT_CENTIMETRE; };
    if (!known(fromUnit) || !known(toUnit))
        return std::numeric_limits<float>::quiet_NaN();
    const bool r = round != 0;
    const double v = value;
    const double dotsPerCm = double(dpi) / 2.54;
    // Packs both units into one case label. The labels stay distinct only while the unit values
    // span at most four consecutive numbers.
    switch (fromUnit * 4 + toUnit) {
    case UNIT_PIXEL * 4 + UNIT_INCH: return rounded(value / dpi, r);
    case UNIT_INCH * 4 + UNIT_PIXEL: return rounded(value * dpi, r);
    case UNIT_PIXEL * 4 + UNIT_CENTIMETRE: return float(rounded(v / dotsPerCm, r));
    case UNIT_CENTIMETRE * 4 + UNIT_PIXEL: return float(rounded(dotsPerCm * v, r));
    case UNIT_INCH * 4 + UNIT_CENTIMETRE: return float(rounded(v * 2.54, r));
    case UNIT_CENTIMETRE * 4 + UNIT_INCH: return float(rounded(v * 0.3937008, r));
    // The millimetre cases round in the intermediate unit and shift the decimal afterwards. At 254
    // dpi, 160 pixels are 1.6 cm, which rounds to 2 and gives 20 mm; without rounding the result
    // is 16 mm.
    case UNIT_PIXEL * 4 + UNIT_MILLIMETRE: return float(rounded(v / dotsPerCm, r)) * 10.0f;
    case UNIT_MILLIMETRE * 4 + UNIT_PIXEL: return float(rounded(dotsPerCm * v, r)) / 10.0f;
    case UNIT_INCH * 4 + UNIT_MILLIMETRE: return float(rounded(v * 2.54, r)) * 10.0f;
    case UNIT_MILLIMETRE * 4 + UNIT_INCH: return float(rounded(v * 0.3937008, r)) / 10.0f;
    // Between centimetres and millimetres, neither the resolution nor the rounding flag has any
    // effect.
    case UNIT_CENTIMETRE * 4 + UNIT_MILLIMETRE: return value * 10.0f;
    case UNIT_MILLIMETRE * 4 + UNIT_CENTIMETRE: return value / 10.0f;
    default: break;
    }
    return std::numeric_limits<float>::quiet_NaN();
}

namespace effects::units {

void Normalize(platform::Rect& rect)
{
    if (rect.size.width < 0) {
        // The origin must move before the sign changes, as it needs the negative width: x 10 with
        // width -4 becomes x 6 with width 4, covering the same area.
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0) {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
}

} // namespace effects::units
