// The one path a hand-over file between the programs holds as its whole content ("tempfile").
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The largest hand-over path file taken.
inline constexpr qsizetype kMaxHandOverPathBytes = 64 * 1024;

// The path the bytes hold: strict UTF-8, absolute (beginning with "/"), without NUL or line breaks, at most
// kMaxHandOverPathBytes; nothing for any other content.
std::optional<QString> decodeHandOverPath(const QByteArray& bytes);

} // namespace platform
