/*
 * Reads a text whose layout is positional: a switch and a count announce the languages, a second
 * switch and count the countries, and a marker line further down the keys and options. parse walks
 * these parts in order, since the start of each depends on the length of the one before. codesFor
 * goes back to the raw lines kept in Contents, not the parsed lists, but finds the country part
 * through the same countrySwitchLine, so a change of layout concerns both.
 */
#include "export/order/LangCountryCodes.h"

#include "platform/Fs.h"

#include <QLoggingCategory>
#include <QStringDecoder>

#include <algorithm>
#include <climits>

namespace LangCountryCodes {

namespace {

Q_LOGGING_CATEGORY(lcLangCountryCodes, "jorv.export.langcountrycodes")

constexpr qint64 kMaxFileBytes = 1 << 20;

// The line's leading decimal integer (white space before it skipped, an optional sign); 0 when
// none. Digits beyond the int range saturate, as the toolkit's intValue does.
int numberOf(const QString& line)
{
    const QString text = line.trimmed();
    qsizetype at = 0;
    const bool negative = at < text.size() && text[at] == QLatin1Char('-');
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+')))
        ++at;
    qint64 value = 0;
    // Capped at INT_MAX + 1 so that "-2147483648" still comes out exactly, and so that the next
    // multiplication by 10 stays far inside 64 bits however many digits follow.
    for (; at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'); ++at)
        value = std::min<qint64>(value * 10 + (text[at].unicode() - '0'), qint64(INT_MAX) + 1);
    if (negative)
        return int(std::max<qint64>(-value, INT_MIN));
    return int(std::min<qint64>(value, INT_MAX));
}

QString trimmed(QString line)
{
    // Blanks are kept, because the callers split name and code at them: "Germany DE," becomes
    // "Germany DE".
    auto strip = [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char(',') || c == QLatin1Char('\r');
    };
    while (!line.isEmpty() && strip(line.front()))
        line.remove(0, 1);
    while (!line.isEmpty() && strip(line.back()))
        line.chop(1);
    return line;
}

QString word(const QString& line, int index)
{
    return line.split(QLatin1Char(' ')).value(index);
}

// Line i, or the empty text past the end (64-bit, so a position computed from a count near
// INT_MAX is still past the end rather than wrapped round).
QString lineAt(const QStringList& lines, qint64 i)
{
    return i >= 0 && i < lines.size() ? lines[qsizetype(i)] : QString();
}

// How many of count lines starting at first are there: a count never reaches past the end.
qint64 linesPresent(const QStringList& lines, qint64 first, qint64 count)
{
    // A negative count, or a first line past the end, makes the smaller value negative, which the
    // clamp turns into 0.
    return std::clamp<qint64>(std::min<qint64>(count, lines.size() - first), 0, lines.size());
}

// The first line of the country part: 1 without a language list, else the line after it.
qint64 countrySwitchLine(const QStringList& lines)
{
    if (numberOf(lineAt(lines, 0)) != 0)
        return 1;
    const qint64 count = numberOf(lineAt(lines, 1));
    return count < 1 ? 2 : count + 2;
}

QString optionOf(const QString& text)
{
    const QString upper = text.toUpper();
    for (const char* code : {"CC", "CM", "FC", "FM"})
        if (upper == QLatin1String(code))
            return upper;
    return QStringLiteral("NONE");
}

void readOptions(Contents& out, qint64 first)
{
    const QStringList& lines = out.lines;
    for (qint64 i = first; i < lines.size(); ++i) {
        // Blanks, line ends and commas around the code, in any order (" FM ," is FM).
        const QString text = trimmed(lines[qsizetype(i)].trimmed()).trimmed();
        if (text == QLatin1String("https://")) {
            out.urlPrefix = text;
        } else if (text == QLatin1String("http://")) {
            qCWarning(lcLangCountryCodes,
                      "LangCountryCodes.txt names the scheme http://; the order server is "
                      "reached over https:// only");
        } else {
            out.orderOptions.append(optionOf(text));
            continue;
        }
        // A scheme line still takes up its place in the list, so entry i belongs to option line i.
        out.orderOptions.append(QStringLiteral("NONE"));
    }
}

void readKeysAndOptions(Contents& out, qint64 first)
{
    const QStringList& lines = out.lines;
    for (qint64 k = std::max<qint64>(first, 0); k < lines.size(); ++k) {
        // The CR that the split at LF leaves is part of the comparison, so a "2" ending in LF
        // alone is no marker. The first match ends the search.
        if (lines[qsizetype(k)] != QLatin1String("2\r"))
            continue;
        out.keyAccountMarker = true;
        out.masterKey = trimmed(lineAt(lines, k + 1));
        out.subKey = trimmed(lineAt(lines, k + 2));
        if (trimmed(lineAt(lines, k + 3)) == QLatin1String("-2"))
            readOptions(out, k + 4);
        return;
    }
}

} // namespace

Contents parse(const QByteArray& text)
{
    Contents out;
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The conversion runs when the result is assigned to the QString, so hasError has to be asked
    // after this line.
    const QString decoded = decoder.decode(text);
    if (decoder.hasError())
        return out;
    out.lines = decoded.split(QLatin1Char('\n'));
    const QStringList& lines = out.lines;
    if (numberOf(lineAt(lines, 0)) == 0)
        for (qint64 i = 0, n = linesPresent(lines, 2, numberOf(lineAt(lines, 1))); i < n; ++i)
            out.languages.append(word(lineAt(lines, 2 + i), 0));
    const qint64 s = countrySwitchLine(lines);
    qint64 end = s + 1;
    if (numberOf(lineAt(lines, s)) == 1) {
        const qint64 count = numberOf(lineAt(lines, s + 1));
        for (qint64 i = 0, n = linesPresent(lines, s + 2, count); i < n; ++i) {
            const QString line = trimmed(lineAt(lines, s + 2 + i));
            out.countries.push_back({word(line, 0), word(line, 1)});
        }
        end = count > 0 ? s + count + 2 : s + 2;
    }
    readKeysAndOptions(out, end + 1);
    return out;
}

std::optional<Contents> read(const QString& path)
{
    QByteArray bytes;
    if (platform::Fs::readRegularFile(path, kMaxFileBytes, bytes) != platform::ReadStatus::Ok)
        return std::nullopt;
    return parse(bytes);
}

Codes codesFor(const QStringList& lines, const QString& language, const QString& country)
{
    Codes codes;
    // Everything after the first blank is the code, whereas parse takes just the second word:
    // "Germany DE 49" gives "DE 49" here.
    auto nameAndCode = [](const QString& line) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        return blank < 0 ? std::pair{line, QString()}
                         : std::pair{line.left(blank), line.mid(blank + 1)};
    };
    if (numberOf(lineAt(lines, 0)) == 0)
        for (qint64 i = 0, n = linesPresent(lines, 2, numberOf(lineAt(lines, 1))); i < n; ++i) {
            const auto [name, code] = nameAndCode(lineAt(lines, 2 + i));
            // The loop goes on after a match, so of several lines with this name the last one
            // wins. A matching line without a code still sets the optional, to an empty text.
            if (name == language)
                codes.languageCode = trimmed(code);
        }
    const qint64 s = countrySwitchLine(lines);
    if (numberOf(lineAt(lines, s)) == 1)
        for (qint64 i = 0, n = linesPresent(lines, s + 2, numberOf(lineAt(lines, s + 1))); i < n;
             ++i) {
            const auto [name, code] = nameAndCode(lineAt(lines, s + 2 + i));
            if (name == country)
                codes.landCode = trimmed(code);
        }
    return codes;
}

} // namespace LangCountryCodes
