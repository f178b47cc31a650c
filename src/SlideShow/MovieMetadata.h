// The information archive inside a slide-show movie: two metadata items keyed "wtra" in the
// movie's user data ("moov" > "udta" > "meta" with an "mdta" handler, "keys" and "ilst"), the
// first holding the archive's length as 4 little-endian bytes, the second the archive.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

namespace slideshow {

// The user-data atom with the two items.
QByteArray wtraUserData(const QByteArray& archive);

// Appends the user data to a movie file whose last top-level atom is "moov", growing that atom.
// False (with the reason) when the file is not laid out so; the file may then be damaged, so
// callers work on a temporary file.
bool appendWtraItems(const QString& moviePath, const QByteArray& archive, QString* error);

// The archive of a movie: the first "wtra" item gives the length, the next one the bytes. Nothing
// when the movie holds no such pair or its atoms are damaged. Reads only the atom headers and the
// metadata, never the frames. A path is opened only as a regular file, without waiting.
std::optional<QByteArray> readWtraArchive(QIODevice& movie);
std::optional<QByteArray> readWtraArchive(const QString& moviePath);

} // namespace slideshow
