// The files the programs of the family hand each other: where they lie, how large they may be, and
// the one way each is read and written. The formats themselves: EditorRequest.h (photos to the
// editor), EditorFileList.h (the editor's answer), EnhancementTempFile.h (the enhancement tool's
// photo path).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

class HandOverFiles {
public:
    // Every hand-over file is small; a larger file is not one of ours and is never read, nor
    // written.
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    // The per-user hand-over folder (a private subfolder of the runtime folder, 0700); empty when
    // it cannot be made.
    static QString folder();
    // The file of that name in folder (the per-user hand-over folder when empty); empty when there
    // is no folder.
    static QString path(const QString& name, const QString& folder = QString());

    // The bytes of the file at path: read only when it is a regular file of at most kMaxBytes,
    // opened without following a link (a link planted there never makes us read another file).
    static std::optional<QByteArray> read(const QString& path);
    // read, then the file removed whatever it held (a folder in its place is left alone), so a
    // hand-over is taken once.
    static std::optional<QByteArray> take(const QString& path);
    // Replaces the file at path with bytes of at most kMaxBytes, atomically and private to the
    // user; a link at path is replaced, never written through. False, the old file untouched, when
    // it could not.
    static bool write(const QString& path, const QByteArray& bytes);

    // The archived list of picture paths that the editor's request and the viewer's files for its
    // outside tools hold, and its reading: nothing for bytes of any other shape (a damaged
    // archive, another kind of value, a second value behind the list).
    static QByteArray encodePaths(const QStringList& paths);
    static std::optional<QStringList> decodePaths(const QByteArray& bytes);
    // Replaces the file of that name in folder with the archived paths.
    static bool writePaths(const QString& name, const QStringList& paths,
                           const QString& folder = QString());
};

} // namespace platform
