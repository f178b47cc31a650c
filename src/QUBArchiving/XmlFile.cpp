// Reading the XML files: bounded read, text preparation and the parse.
#include "QUBArchiving/XmlFile.h"

#include "QUBArchiving/QUBUnarchiver.h"

#include "platform/Fs.h"

#include <tinyxml.h>

namespace archiving::xmlfile {
namespace {

// Zero bytes behind the text: more than the longest UTF-8 sequence TinyXML steps over at once.
constexpr int kTerminatingZeros = 8;

bool isContinuationByte(unsigned char c)
{
    return c >= 0x80 && c <= 0xBF;
}

// As TinyXML's own file reading: CR LF and a lone CR become LF.
void normaliseLineEnds(QByteArray& text)
{
    if (!text.contains('\r'))
        return;
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out.append(text[i]);
            continue;
        }
        out.append('\n');
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    text = std::move(out);
}

// A lead byte without its continuation bytes becomes a lone continuation byte, which TinyXML
// steps over alone and which decodes to the replacement character as the broken sequence did.
void repairUtf8Sequences(QByteArray& text)
{
    const qsizetype size = text.size();
    char* bytes = text.data();
    for (qsizetype i = 0; i < size;) {
        const int length = TiXmlBase::utf8ByteTable[static_cast<unsigned char>(bytes[i])];
        bool whole = length > 1 && i + length <= size;
        for (int k = 1; whole && k < length; ++k)
            whole = isContinuationByte(static_cast<unsigned char>(bytes[i + k]));
        if (length > 1 && !whole) {
            bytes[i] = '\xBF';
            ++i;
            continue;
        }
        i += length > 1 ? length : 1;
    }
}

QString describe(Nesting nesting)
{
    return nesting == Nesting::TooDeep
        ? QStringLiteral("elements nested deeper than %1 levels").arg(kMaxNesting)
        : QStringLiteral("an XML declaration this reader does not take");
}

} // namespace

void prepareText(QByteArray& text)
{
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    normaliseLineEnds(text);
    repairUtf8Sequences(text);
}

Load parse(QByteArray text, TiXmlDocument& document, QString* reason)
{
    QUBUnarchiver::initXmlLibrary();
    document.Clear();
    document.ClearError();
    prepareText(text);
    const qsizetype length = text.size();
    const Nesting nesting = scanNesting(std::string_view(text.constData(), std::size_t(length)));
    if (nesting != Nesting::Within) {
        if (reason)
            *reason = describe(nesting);
        return Load::Damaged;
    }
    text.append(QByteArray(kTerminatingZeros, '\0'));
    document.Parse(text.constData(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error()) {
        if (reason)
            *reason = QStringLiteral("%1 at line %2")
                          .arg(QString::fromUtf8(document.ErrorDesc()))
                          .arg(document.ErrorRow());
        return Load::Damaged;
    }
    return Load::Loaded;
}

Load load(const QString& path, TiXmlDocument& document, QString* reason)
{
    document.Clear();
    document.ClearError();
    QByteArray text;
    switch (platform::Fs::readRegularFile(path, kMaxTextBytes, text,
                                          platform::ReadEnd::FirstZeroByte)) {
    case platform::ReadStatus::Ok: return parse(std::move(text), document, reason);
    case platform::ReadStatus::TooLarge:
        if (reason)
            *reason = QStringLiteral("more than %1 bytes of text").arg(kMaxTextBytes);
        return Load::Damaged;
    case platform::ReadStatus::CannotOpen:
    case platform::ReadStatus::NotRegularFile:
    case platform::ReadStatus::Failed: break;
    }
    if (reason)
        *reason = QStringLiteral("cannot be read");
    return Load::CannotOpen;
}

} // namespace archiving::xmlfile
