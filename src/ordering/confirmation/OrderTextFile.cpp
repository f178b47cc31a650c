/*
 * Turns a Base64 order text into bytes checked to be UTF-8, and separately writes given bytes to a
 * folder's order.txt.
 */
#include "ordering/confirmation/OrderTextFile.h"

#include "ordering/base64/Base64Coder.h"

#include <QSaveFile>
#include <QStringDecoder>

#include <cstring>

namespace ordering::confirmation {

std::optional<QByteArray> decodeOrderText(const QString& base64)
{
    Base64Coder coder;
    const QByteArray coded = base64.toUtf8();
    coder.Decode(coded.constData());
    const char* decoded = coder.DecodedMessage();
    // No buffer exists when there was nothing to decode; that counts as an empty text, not as a
    // failure.
    if (!decoded)
        return QByteArray();
    const QByteArray text(decoded, qsizetype(strnlen(decoded, coder.DecodedLength())));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result becomes a QString, so hasError() has to come after
    // this line. Stateless makes a sequence cut off at the end an error.
    const QString decodedText = utf8.decode(text);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> writeOrderText(const QString& folder, const QByteArray& text)
{
    QSaveFile file(folder + QStringLiteral("/order.txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace ordering::confirmation
