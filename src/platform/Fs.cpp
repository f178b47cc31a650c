// Well-known folders, permission policy and file facts of the platform layer (atomic writes are in
// FsAtomicWrite.cpp).
#include "platform/Fs.h"

#include "platform/AtomicReplace.h"
#include "platform/PlatformLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

// Encodes the path as the direct stat, mkdir and open calls here do, so the std::filesystem calls
// in makeFolder and freeBytes reach the same file.
std::string nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The base of exists, isRegularFile, isFolder and modificationTime. Every stat failure reads as
// false, a folder that may not be searched as much as a missing file, so info means something only
// after true.
bool statPath(const QString& path, LinkMode links, struct stat& info)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    const int result = links == LinkMode::Follow ? ::stat(native.constData(), &info)
                                                 : ::lstat(native.constData(), &info);
    return result == 0;
}

// Unset, empty and relative values all fail the absolute test and give an empty string, which
// makes the callers take their fallback. "/data//x/" comes back as "/data/x".
QString environmentFolder(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

// An XDG base folder is created 0700 when missing, as the base-directory convention asks.
QString baseFolder(const char* variable, const QString& fallbackBelowHome)
{
    QString base = environmentFolder(variable);
    if (base.isEmpty())
        base = QDir::cleanPath(QDir::homePath() + '/' + fallbackBelowHome);
    // Links are followed here, so a base folder that is a link to a folder is accepted and left
    // with the mode it has.
    if (!Fs::isFolder(base)) {
        // Only the base itself is made with 0700; its missing parents get the ordinary mode from
        // makeFolder.
        Fs::makeFolder(QFileInfo(base).path());
        ::mkdir(QFile::encodeName(base).constData(), 0700);
    }
    return base;
}

// An empty string is the failure signal that the public folder methods pass on and that
// scratchFolder tests for.
QString privateSubfolder(const QString& base)
{
    const QString folder = base + QStringLiteral("/Jorv");
    return Fs::makePrivateFolder(folder) ? folder : QString();
}

std::atomic<Fs::ProgramsFolderSource>& programsFolderSource()
{
    // A local static is built on first use, so the order in which static objects are initialized
    // does not matter. Being atomic, it can be read by one thread while another sets it.
    static std::atomic<Fs::ProgramsFolderSource> source{nullptr};
    return source;
}

// The running executable's folder (empty where the system does not say): it never changes while
// the process runs, and the folder of the programs is asked for often.
const QString& executableFolder()
{
    static const QString folder = [] {
        std::error_code error;
        const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe",
                                                                               error);
        // Only the parent of the link's text is used, so the " (deleted)" that Linux adds to the
        // name of a removed executable drops out with the name.
        return error ? QString()
                     : QDir::cleanPath(QFile::decodeName(executable.parent_path().c_str()));
    }();
    return folder;
}

} // namespace

void Fs::setProgramsFolderSource(ProgramsFolderSource source)
{
    programsFolderSource() = source;
}

// Tries the set source, then the executable's folder, then Qt's answer, then the current folder;
// the first usable one wins.
QString Fs::programsFolder()
{
    if (const ProgramsFolderSource source = programsFolderSource()) {
        const QString folder = source();
        // An empty or relative answer from the source is passed over, and the search goes on
        // below.
        if (QDir::isAbsolutePath(folder))
            return QDir::cleanPath(folder);
    }
    if (!executableFolder().isEmpty())
        return executableFolder();
    // applicationDirPath needs an application object, so it is asked only once one exists.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString Fs::userDataFolder()
{
    return privateSubfolder(baseFolder("XDG_DATA_HOME", QStringLiteral(".local/share")));
}

QString Fs::userConfigFolder()
{
    return privateSubfolder(baseFolder("XDG_CONFIG_HOME", QStringLiteral(".config")));
}

QString Fs::userCacheFolder()
{
    return privateSubfolder(baseFolder("XDG_CACHE_HOME", QStringLiteral(".cache")));
}

QString Fs::scratchFolder()
{
    const QString runtime = environmentFolder("XDG_RUNTIME_DIR");
    // Unlike the XDG base folders, a missing runtime folder is not created; the cache folder
    // serves instead. The same happens when the private subfolder cannot be had.
    if (!runtime.isEmpty() && isFolder(runtime)) {
        const QString folder = privateSubfolder(runtime);
        if (!folder.isEmpty())
            return folder;
    }
    return userCacheFolder();
}

unsigned Fs::defaultFileMode()
{
    // A umask of 022 gives 0644 here and 0755 for folders.
    return 0666 & ~processUmask();
}

unsigned Fs::defaultFolderMode()
{
    return 0777 & ~processUmask();
}

bool Fs::makeFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    std::error_code error;
    // create_directories creates with 0777, which the kernel masks with the umask.
    std::filesystem::create_directories(nativePath(path), error);
    // An error does not count when the folder is there anyway, for example because another process
    // made it in the meantime.
    if (error && !isFolder(path)) {
        qCWarning(lcPlatform) << "Cannot create folder" << path
                              << QString::fromStdString(error.message());
        return false;
    }
    return isFolder(path);
}

// Creates the folder if needed, then opens it and does the owner check and the mode change on that
// descriptor, so a folder swapped in under the same name cannot get between them.
bool Fs::makePrivateFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString parent = QFileInfo(path).path();
    if (!isFolder(parent) && !makeFolder(parent))
        return false;

    const QByteArray native = QFile::encodeName(path);
    // EEXIST is no failure yet: whatever already has the name is judged by the open and the checks
    // that follow.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        qCWarning(lcPlatform) << "Cannot create folder" << path << std::strerror(errno);
        return false;
    }
    // Open without following a link so that the checks and the chmod apply to the same folder.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        qCWarning(lcPlatform) << "Not a private folder:" << path << std::strerror(errno);
        return false;
    }
    struct stat info {};
    // The effective user is compared, as that is the owner a folder made by this process gets.
    bool ok = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    // The mask 07777 takes in the set-id and sticky bits too, so a folder with 02700, which a
    // set-group-id parent can cause, is also brought to 0700.
    if (ok && (info.st_mode & 07777) != 0700)
        ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    if (!ok)
        qCWarning(lcPlatform) << "Folder is not private to this user:" << path;
    return ok;
}

bool Fs::setPrivateFile(const QString& path)
{
    // A link is refused because chmod would follow it and change the target's mode.
    if (!isRegularFile(path, LinkMode::NoFollow))
        return false;
    return ::chmod(QFile::encodeName(path).constData(), 0600) == 0;
}

bool Fs::exists(const QString& path, LinkMode links)
{
    struct stat info {};
    return statPath(path, links, info);
}

bool Fs::isRegularFile(const QString& path, LinkMode links)
{
    struct stat info {};
    return statPath(path, links, info) && S_ISREG(info.st_mode);
}

bool Fs::isFolder(const QString& path, LinkMode links)
{
    struct stat info {};
    return statPath(path, links, info) && S_ISDIR(info.st_mode);
}

std::optional<QDateTime> Fs::modificationTime(const QString& path, LinkMode links)
{
    struct stat info {};
    if (!statPath(path, links, info))
        return std::nullopt;
    // Nanoseconds are cut to milliseconds: 5 s and 1999999 ns give 5001. The nanosecond part
    // counts forward even before 1970, so -1 s and 500000000 ns give -500.
    const qint64 msecs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

bool Fs::sameModificationTime(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid() || !b.isValid())
        return false;
    // Floor division, so that times before 1970 fall into the right second as well.
    const auto wholeSeconds = [](const QDateTime& time) {
        const qint64 msecs = time.toMSecsSinceEpoch();
        // Plain division would round towards zero and put -1 ms and 1 ms into the same second.
        // Here -1 and -1000 give -1, and -1001 gives -2.
        return msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
    };
    return wholeSeconds(a) == wholeSeconds(b);
}

bool Fs::sameModificationTime(const QString& pathA, const QString& pathB, LinkMode links)
{
    const std::optional<QDateTime> a = modificationTime(pathA, links);
    const std::optional<QDateTime> b = modificationTime(pathB, links);
    // Both times must exist before they are dereferenced, so two missing files do not count as
    // equal.
    return a && b && sameModificationTime(*a, *b);
}

std::optional<std::uint64_t> Fs::freeBytes(const QString& path)
{
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(nativePath(path), error);
    if (error)
        return std::nullopt;
    return static_cast<std::uint64_t>(space.available);
}

QString Fs::extensionOf(const QString& path)
{
    // Trailing slashes are left out of the search, so "/a/b.txt/" ends at 8 and gives "txt". At
    // least one character stays, which keeps "/" whole.
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == u'/')
        --end;
    const qsizetype slash = path.lastIndexOf(u'/', end - 1);
    const qsizetype dot = path.lastIndexOf(u'.', end - 1);
    // A dot before the last slash belongs to a folder's name. A leading dot counts like any other,
    // so ".profile" gives "profile", while "name." gives an empty text.
    if (dot < 0 || dot < slash)
        return QString();
    return path.mid(dot + 1, end - dot - 1);
}

// Follows the same rules as the QString form, on bytes and without any decoding.
std::string Fs::extensionOf(std::string_view path)
{
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == '/')
        --end;
    const std::string_view component = path.substr(0, end);
    const std::size_t slash = component.rfind('/');
    const std::size_t dot = component.rfind('.');
    // npos is the largest size_t, so without the test for it a path that has no slash would seem
    // to have its dot before the slash and lose its extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string();
    return std::string(component.substr(dot + 1));
}

} // namespace platform
