// File and path helpers of the thumbnail library: path strings, stdio streams, volume facts.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace thumbctrl {

// The extension of the path's last component (without the dot; empty when none), also stored
// through `out` when given.
QString FindExtensionThm(const QString& path, QString* out = nullptr);
// A copy of the path with every "/" replaced by "_": a folder path as one file name.
QString ConvertPath(const QString& path, const QString& unused = {});
// The path without its last component, also stored through `out` when given.
QString GetFilePathEx(const QString& path, QString* out = nullptr);
// Sets *out to empty; when the path holds a "/", stores its last component and answers whether
// that is not empty. A bare name without "/" answers false.
bool GetFileNameEx(const QString& path, QString* out);
// The folder joined with the last component of the path.
QString PathCombine(const QString& folder, const QString& path);

// Opens a regular file for reading ("rb"), or reading and writing ("rb+") with `update`; when
// that fails, creates or truncates it for reading and writing ("wb+", 0666 less the umask).
// Symbolic links are never followed and only regular files are opened. Null on failure.
std::FILE* openfile(const char* path, bool update);
void closefile(std::FILE* stream);
// Reads up to n bytes and stores the count read; 0 when anything was read, else the stream's
// error indicator (0 at the end of the file). n = 0 or no stream: 0, count untouched.
int readfile(std::FILE* stream, void* buffer, std::size_t n, std::size_t* count);
// Whether all n bytes were written; false for no stream.
bool writefile(std::FILE* stream, const void* buffer, std::size_t n);

// In place: every ASCII letter a-z up to the terminating zero becomes A-Z.
void ConvertToUpperCase(char* text);
// The file's size (low 32 bits); 0 for no path or a file whose status cannot be read.
std::uint32_t GetFileSize(const char* path);
// Whether the path lies on a network volume; false on any failure.
bool PathIsUNC(const QString& path);

// The one upper-casing of cache keys, used on writing and reading them.
QByteArray upperCaseKey(const QString& text);
QByteArray upperCaseKey(const QByteArray& utf8);

} // namespace thumbctrl
