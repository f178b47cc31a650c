#include "platform/HandOverPath.h"

#include "platform/MessageChannel.h"

#include <QDir>

namespace platform {

std::optional<QString> decodeHandOverPath(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxHandOverPathBytes)
        return std::nullopt;
    const auto text = decodeUtf8Strict(bytes);
    if (!text || !QDir::isAbsolutePath(*text))
        return std::nullopt;
    for (const QChar c : *text) {
        if (c == QChar(0) || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return std::nullopt;
    }
    return text;
}

} // namespace platform
