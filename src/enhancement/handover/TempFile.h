// The hand-over file "tempfile" between the designer and the enhancement tool: the path of one
// photo, the whole content, UTF-8 without a line end.
#pragma once

#include "platform/HandOverPath.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace enhancement::handover {

// Hand-over files are small; anything larger is not one of ours.
inline constexpr qint64 kMaxTempFileBytes = platform::kMaxHandOverPathBytes;

// The path a "tempfile" holds, read as the designer reads it (platform::decodeHandOverPath).
std::optional<QString> decodeTempFile(const QByteArray& bytes);

// "<folder>/tempfile".
QString tempFilePath(const QString& folder);

// The path read from the folder's "tempfile"; nothing when it is missing, not a regular file, too
// large or not a path.
std::optional<QString> readTempFile(const QString& folder);

// Replaces the folder's "tempfile" with the path (private to the user, atomically, a link at its
// place replaced rather than followed). False, the old file untouched, when it cannot be written.
bool writeTempFile(const QString& folder, const QString& photoPath);

} // namespace enhancement::handover
