// The hand-over files the programs leave for each other ("EdtrTempfile", "FTPTempfile", ...):
// an archived array of picture paths in the per-user hand-over folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

class HandOverFile {
public:
    // The file of that name in the per-user hand-over folder (Fs::scratchFolder, 0700); empty
    // when that folder cannot be made.
    static QString path(const QString& name);
    // The file's contents: the paths as an archived array of strings.
    static QByteArray archivePaths(const QStringList& paths);
    // The paths of such contents; nothing for bytes of any other shape (a damaged archive, another
    // kind of value, a second value behind the list).
    static std::optional<QStringList> readPaths(const QByteArray& bytes);
    // Replaces the file of that name with the archived paths, atomically and private to the user.
    static bool write(const QString& name, const QStringList& paths);
};

} // namespace platform
