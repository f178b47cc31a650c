#include "platform/HandOverPath.h"

#include "platform/MessageChannel.h"

namespace platform {

std::optional<QString> decodeHandOverPath(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxHandOverPathBytes)
        return std::nullopt;
    const auto text = decodeUtf8Strict(bytes);
    // An absolute file path begins with "/" (Qt also takes ":" resource paths for absolute).
    if (!text || !text->startsWith(QLatin1Char('/')))
        return std::nullopt;
    for (const QChar c : *text) {
        if (c == QChar(0) || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return std::nullopt;
    }
    return text;
}

} // namespace platform
