// What the designer makes sure of before it hands the payment steps' module to the loader, which
// maps the file as it is: a damaged module (cut short, a pipe in its place, a module of another
// build) would end or hold the designer there instead of being refused with a message.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ordering {

// The note that carries a build's stamp in a module: its name, and its type.
inline constexpr char kModuleStampNoteName[] = "Jorv";
inline constexpr unsigned kModuleStampNoteType = 1;

// Why the file open as `fd` is no module this designer may load, or nothing when it is one: a
// readable regular file of the system's shared-object kind whose headers and segments all lie
// within its size and whose stamp note holds `stamp`. Reads only its headers and notes; never
// waits for a pipe or a device (the caller opens it without blocking).
std::optional<QString> moduleFileProblem(int fd, const QByteArray& stamp);

} // namespace ordering
