// Escaping of request values: entities for the markup characters, nothing XML 1.0 cannot carry.
#include "ordering/requests/XmlEscape.h"

namespace ordering {

namespace {

// Tests one UTF-16 unit against the characters XML 1.0 allows. escaped copies whole surrogate
// pairs before it asks here, so its calls don't reach the range from 0x10000.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

enum class Context { Text, Attribute, SystemLiteral };

QString escaped(const QString& value, Context context)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value.at(i);
        // A valid pair is copied whole and i steps over its low half. Without this the next test
        // would drop both halves, so U+1F600 (D83D DE00) would vanish from the text.
        if (ch.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += value.at(++i);
            continue;
        }
        // A surrogate that gets this far has no partner and is dropped, like the forbidden
        // controls.
        if (ch.isSurrogate() || !isXmlChar(ch.unicode()))
            continue;
        switch (ch.unicode()) {
        case '&':
            out += context == Context::SystemLiteral ? QStringLiteral("&")
                                                     : QStringLiteral("&amp;");
            break;
        case '<':
            out += context == Context::SystemLiteral ? QStringLiteral("<") : QStringLiteral("&lt;");
            break;
        case '>':
            out += context == Context::SystemLiteral ? QStringLiteral(">") : QStringLiteral("&gt;");
            break;
        case '"':
            // The value a"b stays as it is in element text, becomes a&quot;b in an attribute and
            // a%22b in a system literal.
            out += context == Context::Text     ? QStringLiteral("\"")
                : context == Context::Attribute ? QStringLiteral("&quot;")
                                                : QStringLiteral("%22");
            break;
        default: out += ch;
        }
    }
    return out;
}

} // namespace

QString xmlText(const QString& value)
{
    return escaped(value, Context::Text);
}

QString xmlAttribute(const QString& value)
{
    return escaped(value, Context::Attribute);
}

QString xmlSystemLiteral(const QString& value)
{
    return escaped(value, Context::SystemLiteral);
}

} // namespace ordering
