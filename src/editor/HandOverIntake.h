// The editor's intake of the photos the designer and the viewer hand over in "EdtrTempfile".
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace editor {

class HandOverIntake {
public:
    // A hand-over lists paths; anything larger than this is not one of ours.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    // "EdtrTempfile" in the per-user hand-over folder; empty when that folder cannot be made.
    static QString handOverFilePath();

    // The paths of the decoded list that may be opened: absolute paths naming regular files.
    static QStringList usablePaths(const QStringList& paths);

    // Reads the hand-over file at path and removes it, also when it was unreadable. The file is
    // read only when it is a regular file of at most kMaxFileBytes, opened without following a
    // link. Nothing when there was no file, it could not be read or decoded, or none of its paths
    // is usable; otherwise the usable paths in the sender's order.
    static std::optional<QStringList> take(const QString& path);
};

} // namespace editor
