// "tempfile": the photo the designer hands to the enhancement tool and the tool hands back after a
// save, the path of one photo as the whole content, UTF-8 without a line end.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

class EnhancementTempFile {
public:
    static constexpr const char* kFileName = "tempfile";

    // The file in folder (the per-user hand-over folder when empty).
    static QString path(const QString& folder = QString());
    // The path the bytes hold: strict UTF-8, absolute (beginning with "/"), without NUL or line
    // breaks; nothing for any other content.
    static std::optional<QString> decode(const QByteArray& bytes);
    // The path read from the file in folder; nothing when it is missing, a link, not a regular
    // file, too large or not a path.
    static std::optional<QString> read(const QString& folder = QString());
    // Replaces the file in folder with the path. False, the old file untouched, when it cannot be
    // written.
    static bool write(const QString& photoPath, const QString& folder = QString());
};

} // namespace platform
