// The one way the album, page and template files are read into TinyXML documents. The file is
// read bounded, its text prepared so that TinyXML never reads past it, and a document nested
// deeper than the formats ever are is refused before TinyXML parses it (its parser recurses once
// per level and would run out of stack).
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

class TiXmlDocument;

namespace archiving::xmlfile {

// Most text a file may hold before its first zero byte (where a page file's thumbnail begins).
inline constexpr qint64 kMaxTextBytes = qint64(64) << 20;
// Deepest nesting of elements a file may have; the formats need about a dozen levels.
inline constexpr int kMaxNesting = 256;

enum class Load {
    Loaded,     // the document holds the parse
    CannotOpen, // missing, unreadable, or not a regular file (never a pipe or a device)
    Damaged,    // too large, nested too deep, or not well-formed (reason says which)
};

// Reads the file at path into document (emptied first).
Load load(const QString& path, TiXmlDocument& document, QString* reason = nullptr);

// The same for the text of a file (up to its first zero byte, if any): line ends become line
// feeds as TinyXML's own file reading makes them, a byte that starts a UTF-8 sequence without the
// continuation bytes it promises is replaced by a lone continuation byte (which decodes to the
// replacement character, as the broken sequence did), and zero bytes are appended. TinyXML steps
// over a whole sequence at once, so a broken one at the end of the text made it read on past the
// terminating zero, and one in the middle made it swallow markup.
Load parse(QByteArray text, TiXmlDocument& document, QString* reason = nullptr);
void prepareText(QByteArray& text);

enum class Nesting {
    Within,     // the parse stays within the limit
    TooDeep,    // elements are nested deeper than the limit
    Unmodelled, // a declaration inside an element, or one of another shape than "name=\"value\""
};
// Follows the text (prepared as above) the way TinyXML reads it, counting open elements, and
// answers whether a parse can go deeper than limit. Where TinyXML would stop with an error, the
// scan may stop too; a construct whose reading it does not follow exactly is Unmodelled, which
// load and parse refuse like a document nested too deep.
Nesting scanNesting(std::string_view text, int limit = kMaxNesting);

} // namespace archiving::xmlfile
