// What the designer makes sure of before it hands the payment steps' module to the loader, which
// maps the file as it is and runs its code: a damaged module (cut short, a pipe in its place, a
// module of another build, contents changed) would end or hold the designer there instead of
// being refused with a message.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace ordering {

// The notes of a module: the one that carries a build's stamp and the one that carries the
// digest of the module's contents, recorded as the build made it. Their name, and their types.
inline constexpr char kModuleStampNoteName[] = "Jorv";
inline constexpr unsigned kModuleStampNoteType = 1;
inline constexpr unsigned kModuleDigestNoteType = 2;
// The digest (SHA-256) of the whole file, taken with the digest note's own bytes as zeros.
inline constexpr int kModuleDigestBytes = 32;
// A larger file is no module of ours.
inline constexpr std::uint64_t kMaxModuleBytes = std::uint64_t(1) << 30;

// Why the file open as `fd` is no module this designer may load, or nothing when it is one: a
// readable regular file of the system's shared-object kind whose headers and segments all lie
// within its size, whose stamp note holds `stamp` and whose contents have the digest its digest
// note holds. Never waits for a pipe or a device (the caller opens it without blocking).
std::optional<QString> moduleFileProblem(int fd, const QByteArray& stamp);

// Where in the module open as `fd` its digest note keeps the digest, or nothing where it has no
// such note (or is no module of this system).
std::optional<std::uint64_t> moduleDigestOffset(int fd);
// The digest of the file's contents, the kModuleDigestBytes at `digestAt` taken as zeros; nothing
// when it cannot be read.
std::optional<QByteArray> moduleContentsDigest(int fd, std::uint64_t digestAt);

} // namespace ordering
