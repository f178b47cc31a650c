/*
 * Judges a single edit of a number field from the text it would leave and the part just typed, and
 * checks whole strings for address and single-line fields. The functions keep no state, so the
 * verdict depends on the arguments alone. The order of the tests matters, since the first one that
 * fails decides which reason, if any, the user gets. PartialFormatter supplies the edit and turns
 * a refusal into an invalid state of the field.
 */
#include "panels/widgets/FormatterRules.h"

#include <QByteArray>

#include <algorithm>

#include <cctype>
#include <climits>
#include <optional>

namespace panels {

namespace {

// True for empty text, which lets deletions through. isDigit also accepts digits of other scripts,
// which scanWholeInteger then refuses.
bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// Scans the whole text as one integer as the platform's scanner does: leading white space, an
// optional sign, digits, saturated to the int range. Nothing may follow.
std::optional<int> scanWholeInteger(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+')))
        negative = text[at++] == QLatin1Char('-');
    long long value = 0;
    const qsizetype digitsStart = at;
    // Capping at INT_MAX + 1 keeps long digit runs from overflowing, yet lets -2147483648 come out
    // exact. "99999999999" stops at 2147483648 and the final clamp makes it 2147483647.
    for (; at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'); ++at)
        value = std::min<long long>(value * 10 + (text[at].unicode() - '0'), 1LL + INT_MAX);
    // Refuses text without digits, such as "-", and text with anything after them, such as "12a".
    if (at == digitsStart || at != text.size())
        return std::nullopt;
    value = negative ? -value : value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

EditVerdict refuse(const char* error = nullptr)
{
    return {false, error ? QString::fromLatin1(error) : QString()};
}

// Steps 3 to 5 of the range rules: empty, convertible, within the range.
EditVerdict rangeTail(const IntegerFieldRules& rules, const QString& proposed)
{
    // Empty text passes so that the user can clear the field before typing a new number.
    if (proposed.isEmpty())
        return {};
    const std::optional<int> value = scanWholeInteger(proposed);
    if (!value)
        return refuse(FormatterErrors::kNotConvertible);
    // Applied to the unfinished number at each edit. With 1 to 255, "25" passes and "256" does
    // not; a minimum of 10 would already refuse the "1" that begins "12".
    if (rules.ranged && (*value < rules.min || *value > rules.max))
        return refuse(FormatterErrors::kOutOfRange);
    return {};
}

} // namespace

QString ProposedEdit::typed() const
{
    // A deletion moves the caret in front of the old selection: nothing was typed.
    if (caret <= originalLocation)
        return {};
    // Typing 2 between the digits of "15" gives "125" with the caret at 2 and the old location 1,
    // so the result is "2".
    return proposed.mid(originalLocation, caret - originalLocation);
}

EditVerdict rangeFormatterRule(const IntegerFieldRules& rules, const ProposedEdit& edit)
{
    if (rules.hasNegative) {
        if (edit.proposed.size() > rules.maxChars)
            return refuse();
        // A lone minus is let through as the start of a number, though it does not convert yet.
        // Put in front of an existing "5", it fails the digit test below.
        if (edit.proposed == QLatin1String("-"))
            return {};
        if (!allDigits(edit.typed()))
            return refuse(FormatterErrors::kNotInteger);
        return rangeTail(rules, edit.proposed);
    }
    // Tested before the length, so a letter typed into a full field is reported as not an integer
    // rather than as too long.
    if (!allDigits(edit.typed()))
        return refuse(FormatterErrors::kNotInteger);
    if (edit.proposed.size() > rules.maxChars)
        return refuse(FormatterErrors::kTooLong);
    return rangeTail(rules, edit.proposed);
}

EditVerdict integerFormatterRule(const IntegerFieldRules& rules, const ProposedEdit& edit)
{
    const QString typed = edit.typed();
    // Unlike in the range rule, the minus may also be put in front of digits already there; it is
    // accepted before the length is looked at.
    if (rules.hasNegative && edit.caret == 1 && typed == QLatin1String("-"))
        return {};
    if (!allDigits(typed))
        return refuse(FormatterErrors::kNotInteger);
    if (edit.proposed.size() > rules.maxChars)
        return refuse(FormatterErrors::kTooLong);
    return {};
}

EditVerdict decimalFormatterRule(bool hasNegative, int maxChars, const ProposedEdit& edit)
{
    const QString& text = edit.proposed;
    if (text.isEmpty())
        return {};
    if (hasNegative && text.startsWith(QLatin1Char('-')))
        return {text.size() <= maxChars, {}};
    if (text.size() > maxChars)
        return refuse();
    if (edit.caret <= edit.originalLocation)
        return {};
    for (const QChar c : edit.typed()) {
        if (!c.isDigit() && c != QLatin1Char('.'))
            return refuse();
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // A point at the very end is a number still being typed, so "3." passes. In "3.." the first
    // point is not the last character, and the test below refuses the second.
    if (point < 0 || point == text.size() - 1)
        return {};
    return {!text.mid(point + 1).contains(QLatin1Char('.')), {}};
}

bool isValidAddress(const QString& text)
{
    if (text.isNull())
        return false;
    const QByteArray bytes = text.toUtf8();
    for (const char byte : bytes) {
        // isalnum is undefined for negative values other than EOF, and a plain char can be
        // negative for the bytes of non-ASCII letters.
        const auto value = static_cast<unsigned char>(byte);
        if (std::isalnum(value))
            continue;
        // Hyphens and plus signs stand in ordinary addresses (first-last@host, name+tag@host).
        if (QByteArrayView("@._ ,-+").contains(byte))
            continue;
        return false;
    }
    return true;
}

bool isValidText(const QString& text)
{
    // Null needs its own test because it contains no line feed either. A carriage return is
    // accepted.
    return !text.isNull() && !text.contains(QLatin1Char('\n'));
}

} // namespace panels
