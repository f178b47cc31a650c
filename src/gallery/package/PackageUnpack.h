// Unpacking one template package into the kind folders: the records' headers checked first (the
// sizes of the files, alone and together, against the caps and the free space), then each record
// read, unscrambled and its body inflated in pieces into a temporary file inside
// <kind folder>/<package name>; once all have unpacked the files are renamed into place and the
// package's folders registered as categories. No widgets; any thread (the host's functions run
// on the calling thread).
#pragma once

#include "platform/Places.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace gallery::package {

class OutputFile;
class PackageFile;

// Where a record type's files go and which category kind the folder becomes (0: none).
struct KindFolder {
    platform::Place place;
    int contentKind;
    // Type 21 makes the folder only.
    bool writesFile;
};
std::optional<KindFolder> kindFolderOf(std::uint8_t type);

// A package name (field 10) is one plain path component: not empty, no "/", "\", NUL or other
// control character, not "." or "..", no leading ".", valid UTF-16, at most 255 bytes of
// UTF-8.
bool isPackageName(const QString& name);
// The file name of a record's name: "\" read as "/", the last component; empty when that is
// empty, "." or "..".
QString recordFileName(const QString& name);

// Inflates the length bytes of zlib data (RFC 1950) at the file's position into output, reading
// them in pieces; true only when the stream ends (Z_STREAM_END) with exactly unpackedSize bytes
// written.
bool inflateInto(PackageFile& file, std::uint64_t length, std::uint32_t unpackedSize,
                 OutputFile& output);

struct UnpackHost {
    // The kind folder of a place (made when missing); empty when it cannot be had.
    std::function<QString(platform::Place)> kindFolder = [](platform::Place place) {
        return platform::Places::path(place);
    };
    // Registers folder as a category named name of the content kind, unless one of that name is
    // there (ignoring case). Nothing when empty.
    std::function<void(int kind, const QString& folder, const QString& name)> addCategory;
    // The free bytes of the volume holding a folder.
    std::function<std::optional<std::uint64_t>(const QString&)> freeBytes;
};

enum class UnpackResult {
    Unpacked,
    // Wrong signature, field 19 not 0, a name that is no plain component, positions outside it.
    NotAPackage,
    // A record that does not fit the file, a refused name or size, files that together exceed
    // the cap or the free space, data that does not unpack, a file that cannot be written:
    // nothing of the package stays (no file, no folder it made, no category), and files it
    // would have replaced are as they were.
    Failed,
};

// The package's folder inside the kind folder, made when missing; empty when it cannot be made
// or is not a real folder (a link planted there is refused).
QString createFolder(const QString& kindFolder, const QString& volumeName);

// Unpacks the package at path; the reason of a failure in *error.
UnpackResult unpackPackage(const QString& path, const UnpackHost& host, QString* error = nullptr);

} // namespace gallery::package
