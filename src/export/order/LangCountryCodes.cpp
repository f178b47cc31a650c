#include "export/order/LangCountryCodes.h"

#include "platform/Fs.h"

#include <QStringDecoder>

namespace LangCountryCodes {

namespace {

constexpr qint64 kMaxFileBytes = 1 << 20;

// The line's leading decimal integer; 0 when none.
int numberOf(const QString& line)
{
    const QString text = line.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    bool ok = false;
    const int value = text.left(end).toInt(&ok);
    return ok ? value : 0;
}

QString trimmed(QString line)
{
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

// The first line of the country part: 1 without a language list, else the line after it.
int countrySwitchLine(const QStringList& lines)
{
    if (numberOf(lines.value(0)) != 0)
        return 1;
    const int count = numberOf(lines.value(1));
    return count < 1 ? 2 : count + 2;
}

QString optionOf(const QString& line)
{
    const QString text = trimmed(line.trimmed());
    if (text == QLatin1String("http://") || text == QLatin1String("https://"))
        return QStringLiteral("NONE");
    const QString upper = text.toUpper();
    for (const char* code : {"CC", "CM", "FC", "FM"})
        if (upper == QLatin1String(code))
            return upper;
    return QStringLiteral("NONE");
}

void readKeysAndOptions(Contents& out, int first)
{
    const QStringList& lines = out.lines;
    for (int k = first; k < lines.size(); ++k) {
        if (lines[k] != QLatin1String("2\r"))
            continue;
        out.masterKey = trimmed(lines.value(k + 1));
        out.subKey = trimmed(lines.value(k + 2));
        if (trimmed(lines.value(k + 3)) != QLatin1String("-2"))
            return;
        for (int i = k + 4; i < lines.size(); ++i) {
            const QString text = trimmed(lines[i].trimmed());
            if (text == QLatin1String("http://") || text == QLatin1String("https://"))
                out.urlPrefix = text;
            out.orderOptions.append(optionOf(lines[i]));
        }
        return;
    }
}

} // namespace

Contents parse(const QByteArray& text)
{
    Contents out;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(text);
    if (decoder.hasError())
        return out;
    out.lines = decoded.split(QLatin1Char('\n'));
    const QStringList& lines = out.lines;
    if (numberOf(lines.value(0)) == 0)
        for (int i = 0; i < numberOf(lines.value(1)); ++i)
            out.languages.append(word(lines.value(2 + i), 0));
    const int s = countrySwitchLine(lines);
    int end = s + 1;
    if (numberOf(lines.value(s)) == 1) {
        const int count = numberOf(lines.value(s + 1));
        for (int i = 0; i < count; ++i) {
            const QString line = trimmed(lines.value(s + 2 + i));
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
    auto nameAndCode = [](const QString& line) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        return blank < 0 ? std::pair{line, QString()}
                         : std::pair{line.left(blank), line.mid(blank + 1)};
    };
    int flagLine = 1;
    if (numberOf(lines.value(0)) == 0) {
        const int count = numberOf(lines.value(1));
        for (int i = 2; i <= count + 1; ++i) {
            const auto [name, code] = nameAndCode(lines.value(i));
            if (name == language)
                codes.languageCode = trimmed(code);
        }
        flagLine = count + 2;
    }
    if (numberOf(lines.value(flagLine)) == 1) {
        const int count = numberOf(lines.value(flagLine + 1));
        for (int i = 0; i < count; ++i) {
            const auto [name, code] = nameAndCode(lines.value(flagLine + 2 + i));
            if (name == country)
                codes.landCode = trimmed(code);
        }
    }
    return codes;
}

} // namespace LangCountryCodes
