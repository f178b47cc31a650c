/*
 * Cleans typed text and returns the result as a new string, leaving the caller's unchanged. The
 * functions differ in how much they take away, and normaliseTyped falls back on trimmed in one
 * case.
 */
#include "panels/text/TypedText.h"

namespace textpanels::text {

namespace {

bool isLineEnd(QChar c)
{
    switch (c.unicode()) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
    }
}

} // namespace

QString trimmed(const QString& text)
{
    // QChar::isSpace covers the Unicode white space and every line end above.
    return text.trimmed();
}

QString trimmedLineEnds(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isLineEnd(text.at(first)))
        ++first;
    while (last > first && isLineEnd(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

QString normaliseTyped(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('\r'));
    // Tested after the carriage returns are gone, so a leading CR LF counts too: "\r\n Hi "
    // becomes "\n Hi " and then "Hi", while " Hi " keeps its spaces.
    if (result.startsWith(QLatin1Char('\n')))
        result = trimmed(result);
    return result;
}

} // namespace textpanels::text
