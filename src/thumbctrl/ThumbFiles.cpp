// File and path helpers of the thumbnail library.
#include "thumbctrl/ThumbFiles.h"

#include "platform/Fs.h"

#include <QByteArray>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace thumbctrl {

QString FindExtensionThm(const QString& path, QString* out)
{
    const QString extension = platform::Fs::extensionOf(path);
    if (out)
        *out = extension;
    return extension;
}

// "/photos/trip" becomes "_photos_trip", a single name without slashes that can serve as a file
// name in another folder.
QString ConvertPath(const QString& path, const QString&)
{
    QString converted = path;
    converted.replace(u'/', u'_');
    return converted;
}

QString GetFilePathEx(const QString& path, QString* out)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : path.left(slash);
    if (out)
        *out = folder;
    return folder;
}

// The output is cleared before the path is read, so it must not be the same string as the path. A
// path without a slash, or ending in one, gives false and an empty name.
bool GetFileNameEx(const QString& path, QString* out)
{
    if (out)
        out->clear();
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return false;
    const QString name = path.mid(slash + 1);
    if (out)
        *out = name;
    return !name.isEmpty();
}

// Keeps just the last component of the path: "/p" and "/q/a.jpg" give "/p/a.jpg". A bare name
// makes GetFileNameEx fail and is used whole.
QString PathCombine(const QString& folder, const QString& path)
{
    QString name;
    if (!GetFileNameEx(path, &name))
        name = path;
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

namespace {

// Opens with open(2) flags, never through a link, and only a regular file.
std::FILE* openRegular(const char* path, int flags, const char* mode)
{
    // O_NONBLOCK keeps the open from waiting on a pipe with no partner; it is cleared again once
    // the file has proved regular. The type is checked on the descriptor, so it concerns the very
    // file that was opened.
    const int fd = ::open(path, flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the stream owns the descriptor; it is closed by hand only if no stream came about.
    std::FILE* stream = ::fdopen(fd, mode);
    if (!stream)
        ::close(fd);
    return stream;
}

} // namespace

std::FILE* openfile(const char* path, bool update)
{
    if (!path)
        return nullptr;
    if (std::FILE* stream = openRegular(path, update ? O_RDWR : O_RDONLY, update ? "rb+" : "rb"))
        return stream;
    // The existing file is tried first because this open empties it. It also creates a missing
    // file when update is false, and the stream is then writable.
    return openRegular(path, O_RDWR | O_CREAT | O_TRUNC, "wb+");
}

void closefile(std::FILE* stream)
{
    if (stream)
        std::fclose(stream);
}

// Returns 0 for success, and also at the end of the file, so the caller has to look at count to
// see how much arrived. With n 0 or no stream, count is not written and needs a starting value.
int readfile(std::FILE* stream, void* buffer, std::size_t n, std::size_t* count)
{
    if (n == 0 || !stream)
        return 0;
    const std::size_t read = std::fread(buffer, 1, n, stream);
    if (count)
        *count = read;
    return read > 0 ? 0 : std::ferror(stream);
}

// True means the stream took all the bytes; they may still sit in its buffer until it is flushed
// or closed.
bool writefile(std::FILE* stream, const void* buffer, std::size_t n)
{
    if (!stream)
        return false;
    return std::fwrite(buffer, 1, n, stream) == n;
}

// Changes ASCII letters in place and leaves other bytes alone, unlike upperCaseKey, which follows
// Unicode.
void ConvertToUpperCase(char* text)
{
    for (; text && *text; ++text) {
        if (*text >= 'a' && *text <= 'z')
            *text = char(*text - 'a' + 'A');
    }
}

// 0 stands for a missing file as well as an empty one.
std::uint32_t GetFileSize(const char* path)
{
    struct stat info {};
    if (!path || ::stat(path, &info) != 0)
        return 0;
    return static_cast<std::uint32_t>(info.st_size);
}

bool PathIsUNC(const QString& path)
{
    return platform::Fs::isNetworkVolume(path);
}

// Upper-casing can lengthen a name: "straße" becomes "STRASSE". Length limits therefore apply to
// the key, not to the original name.
QByteArray upperCaseKey(const QString& text)
{
    return text.toUpper().toUtf8();
}

QByteArray upperCaseKey(const QByteArray& utf8)
{
    return upperCaseKey(QString::fromUtf8(utf8));
}

} // namespace thumbctrl
