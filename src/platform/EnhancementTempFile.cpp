// The enhancement tool's hand-over file.
#include "platform/EnhancementTempFile.h"

#include "platform/HandOverFiles.h"
#include "platform/MessageChannel.h"

namespace platform {

QString EnhancementTempFile::path(const QString& folder)
{
    return HandOverFiles::path(QLatin1String(kFileName), folder);
}

std::optional<QString> EnhancementTempFile::decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    const auto text = decodeUtf8Strict(bytes);
    // An absolute file path begins with "/" (Qt also takes ":" resource paths for absolute).
    if (!text || !text->startsWith(QLatin1Char('/')))
        return std::nullopt;
    for (const QChar c : *text) {
        // The path is the whole content, so even a line end at the very end refuses it: "/a.jpg\n"
        // gives nothing rather than "/a.jpg".
        if (c == QChar(0) || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return std::nullopt;
    }
    return text;
}

std::optional<QString> EnhancementTempFile::read(const QString& folder)
{
    const auto bytes = HandOverFiles::read(path(folder));
    return bytes ? decode(*bytes) : std::nullopt;
}

bool EnhancementTempFile::write(const QString& photoPath, const QString& folder)
{
    // The path first passes the check that read() applies, so content decode() would refuse is not
    // written; an empty or relative path returns false before the file is touched.
    return decode(photoPath.toUtf8()) && HandOverFiles::write(path(folder), photoPath.toUtf8());
}

} // namespace platform
