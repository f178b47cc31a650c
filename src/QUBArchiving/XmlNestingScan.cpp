// The nesting scan of XmlFile: TinyXML's reading of markup, followed without recursion.
//
// TinyXML recurses once per element inside an element and at no other place. Once the text is
// prepared (no UTF-8 sequence swallows a markup byte), it reads a construct starting at "<" as:
//   "<?xml" (any case)  a declaration, up to its ">" (quoted values of some attributes excepted)
//   "<!--"              a comment, up to the next "-->"
//   "<![CDATA["         text, up to the next "]]>"
//   "<!", "<" + other   an unknown node, up to the next ">"
//   "<" + letter, "_" or a byte from 127 up: an element, whose tag ends at the first ">" outside
//                       quoted attribute values, and holds content unless it ends in "/>"
//   "</"                the end of the open element (or, outside any element, an unknown node)
// Text between constructs ends at the next "<", and a quoted attribute value at its closing
// quote, but in both TinyXML reads a character reference ("&#" digits ";", "&#x" hex digits ";")
// from the "&" to the next ";" and back to the nearest "#" or "x": "&#<a>&#1;" is one reference
// to it, markup and all. Wherever TinyXML stops with an error, nothing after that point is
// parsed, so the scan may read on there without harm: it only has to count at least as deep as
// TinyXML goes.
#include "QUBArchiving/XmlFile.h"

#include <cctype>

namespace archiving::xmlfile {
namespace {

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.substr(at, prefix.size()) == prefix;
}

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    if (text.size() - at < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i])
            return false;
    return true;
}

// What TinyXML takes for the first character of an element's name.
bool startsElement(unsigned char c)
{
    return c >= 127 || std::isalpha(c) || c == '_';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Characters of a declaration's attribute names and values. TinyXML reads the attributes of a
// declaration in two ways (some by name and quotes, the others up to white space), which agree
// only while names and values keep to these.
bool isPlainDeclarationCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
        || c == '_' || c == ':' || c == '-';
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Where a character reference starting at the "&" at `at` ends as TinyXML reads it; behind the
// "&" alone for a plain "&", a named entity (which holds no markup) or a reference TinyXML
// refuses (it then stops with an error).
std::size_t behindReference(std::string_view text, std::size_t at)
{
    if (at + 2 >= text.size() || text[at + 1] != '#')
        return at + 1;
    const bool hex = text[at + 2] == 'x';
    if (hex && at + 3 >= text.size())
        return at + 1;
    const std::size_t semicolon = text.find(';', at + (hex ? 3 : 2));
    if (semicolon == std::string_view::npos)
        return at + 1;
    for (std::size_t q = semicolon - 1; text[q] != (hex ? 'x' : '#'); --q)
        if (hex ? !isHexDigit(text[q]) : !(text[q] >= '0' && text[q] <= '9'))
            return at + 1;
    return semicolon + 1;
}

// The first of the given characters at or behind `at`, outside character references, or npos.
std::size_t findInText(std::string_view text, std::size_t at, char wanted)
{
    while (at < text.size()) {
        const char c = text[at];
        if (c == wanted)
            return at;
        at = c == '&' ? behindReference(text, at) : at + 1;
    }
    return std::string_view::npos;
}

class Scan {
public:
    Scan(std::string_view text, int limit)
        : m_text(text)
        , m_limit(limit)
    {
    }

    Nesting run()
    {
        while (m_at < m_text.size()) {
            // Text (or, outside the elements, whatever TinyXML stops at) up to the next markup.
            m_at = findInText(m_text, m_at, '<');
            if (m_at == std::string_view::npos)
                break;
            if (const auto verdict = construct(); verdict != Nesting::Within)
                return verdict;
        }
        return Nesting::Within;
    }

private:
    // One construct starting at "<"; m_at ends behind it (or at the end of the text).
    Nesting construct()
    {
        if (startsWith(m_text, m_at, "</")) {
            if (m_depth > 0)
                --m_depth;
            skipPast(">", 2);
        } else if (startsWithNoCase(m_text, m_at, "<?xml")) {
            if (m_depth > 0 || !skipDeclaration())
                return Nesting::Unmodelled;
        } else if (startsWith(m_text, m_at, "<!--")) {
            skipPast("-->", 4);
        } else if (startsWith(m_text, m_at, "<![CDATA[")) {
            skipPast("]]>", 9);
        } else if (m_at + 1 < m_text.size()
                   && startsElement(static_cast<unsigned char>(m_text[m_at + 1]))) {
            if (++m_depth > m_limit)
                return Nesting::TooDeep;
            if (skipTag())
                --m_depth;
        } else {
            skipPast(">", 1);
        }
        return Nesting::Within;
    }

    // Moves behind the next end mark found from `from` bytes on; to the end when there is none.
    void skipPast(std::string_view mark, std::size_t from)
    {
        const std::size_t found = m_text.find(mark, m_at + from);
        m_at = found == std::string_view::npos ? m_text.size() : found + mark.size();
    }

    // Moves behind an element's tag; true when it closes itself ("/>").
    bool skipTag()
    {
        for (std::size_t at = m_at + 1; at < m_text.size(); ++at) {
            const char c = m_text[at];
            if (c == '"' || c == '\'') {
                at = findInText(m_text, at + 1, c);
                if (at == std::string_view::npos)
                    break;
            } else if (c == '>') {
                m_at = at + 1;
                return m_text[at - 1] == '/';
            }
        }
        m_at = m_text.size();
        return false;
    }

    void skipBlanks()
    {
        while (m_at < m_text.size() && isBlank(m_text[m_at]))
            ++m_at;
    }

    // A declaration of the shape "<?xml" (name = "value")* "?"? ">", names and values of plain
    // characters, blanks between; m_at ends behind it. False for any other shape.
    bool skipDeclaration()
    {
        m_at += 5;
        for (;;) {
            const std::size_t before = m_at;
            skipBlanks();
            if (m_at >= m_text.size())
                return false;
            const char c = m_text[m_at];
            if (c == '>' || (c == '?' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '>')) {
                m_at += c == '>' ? 1 : 2;
                return true;
            }
            // Attributes are apart from "<?xml" and from each other.
            if (m_at == before || !skipDeclarationAttribute())
                return false;
        }
    }

    bool skipDeclarationAttribute()
    {
        const auto plainRun = [this] {
            const std::size_t start = m_at;
            while (m_at < m_text.size() && isPlainDeclarationCharacter(m_text[m_at]))
                ++m_at;
            return m_at - start;
        };
        const char first = m_text[m_at];
        if (!std::isalpha(static_cast<unsigned char>(first)) && first != '_')
            return false;
        plainRun();
        skipBlanks();
        if (m_at >= m_text.size() || m_text[m_at] != '=')
            return false;
        ++m_at;
        skipBlanks();
        if (m_at >= m_text.size() || (m_text[m_at] != '"' && m_text[m_at] != '\''))
            return false;
        const char quote = m_text[m_at++];
        plainRun();
        if (m_at >= m_text.size() || m_text[m_at] != quote)
            return false;
        ++m_at;
        // White space, the end or "?>" must follow: TinyXML reads some attributes up to white
        // space.
        return m_at < m_text.size()
            && (isBlank(m_text[m_at]) || m_text[m_at] == '>' || m_text[m_at] == '?');
    }

    std::string_view m_text;
    int m_limit;
    std::size_t m_at = 0;
    int m_depth = 0;
};

} // namespace

Nesting scanNesting(std::string_view text, int limit)
{
    return Scan(text, limit).run();
}

} // namespace archiving::xmlfile
