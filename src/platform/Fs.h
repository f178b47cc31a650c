// File-system services of the platform layer: well-known folders, atomic writes, permissions, file
// facts.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QFile;
class QIODevice;

namespace platform {

// Whether a file fact is taken from a symbolic link's target (stat) or from the link itself
// (lstat).
enum class LinkMode { Follow, NoFollow };

// Who may read a file the platform creates: everyone the umask allows (0666 & ~umask), or only its
// owner (0600) for personal data and scratch files.
enum class FileAccess { Shared, Private };

// Whether an atomic write waits until the file is on disk (documents, settings, pictures), or
// only replaces it in one step (caches that can be made again, such as a page's side file).
enum class FileDurability { Synced, Cache };

// Where a bounded read ends: at the end of the file, or at its first zero byte (text formats whose
// files carry binary data behind the text).
enum class ReadEnd { EndOfFile, FirstZeroByte };

// The outcome of a bounded read.
enum class ReadStatus { Ok, CannotOpen, NotRegularFile, TooLarge, Failed };

class Fs {
public:
    // The folder that holds the four programs and the files they keep beside them: the folder of
    // the running executable, whatever the environment says. No trailing "/".
    static QString programsFolder();
    // Where a process that is none of the programs keeps the programs' files instead: source
    // answers an absolute folder, or empty for the executable's own. Only the tests' harness, their
    // helpers and the benchmarks set one (before their first thread); no program of the family
    // does, so nothing a user or a caller passes to a program can move its folder.
    using ProgramsFolderSource = QString (*)();
    static void setProgramsFolderSource(ProgramsFolderSource source);

    // Per-user data folder ($XDG_DATA_HOME/Jorv, else ~/.local/share/Jorv), created with mode 0700
    // on first use. Empty when it cannot be created or is not a private folder of this user.
    static QString userDataFolder();

    // Per-user settings folder ($XDG_CONFIG_HOME/Jorv, else ~/.config/Jorv), created with mode 0700
    // on first use. Empty when it cannot be created or is not a private folder of this user.
    static QString userConfigFolder();

    // Per-user cache folder ($XDG_CACHE_HOME/Jorv, else ~/.cache/Jorv), created with mode 0700 on
    // first use. Empty when it cannot be created or is not a private folder of this user.
    static QString userCacheFolder();

    // Per-user folder for small scratch and hand-over files ($XDG_RUNTIME_DIR/Jorv when the runtime
    // folder exists, else $XDG_CACHE_HOME/Jorv, else ~/.cache/Jorv), created with mode 0700.
    // Empty when it cannot be created or is not a private folder of this user.
    static QString scratchFolder();

    // Replaces the file at path with bytes, or leaves it untouched: the bytes go to a temporary
    // file in the same folder, which is flushed to disk and renamed over the target (see
    // AtomicReplace.h: a write killed on the way leaves nothing that the next write there does not
    // remove). On failure (folder missing or not writable, disk full, target is a folder or a file
    // this user may not write) answers false, the previous file is byte-identical and no temporary
    // file is left. A symbolic link at path is followed, so the file it points to is replaced and
    // the link stays. An existing file keeps its permission bits; a new one gets 0666 & ~umask, or
    // 0600 with FileAccess::Private (which also narrows an existing file).
    static bool writeFileAtomically(const QString& path, const QByteArray& bytes,
                                    FileAccess access = FileAccess::Shared);

    // As above, but a symbolic link at path is never followed: the link itself is replaced by the
    // new file. For hand-over files that another program reads.
    static bool replaceFileAtomically(const QString& path, const QByteArray& bytes,
                                      FileAccess access = FileAccess::Shared);

    // As above, with the contents produced by writer into the temporary file. The writer answers
    // false to abandon the write; the previous file then stays as it was. Runs on the calling
    // thread.
    static bool writeFileAtomically(const QString& path,
                                    const std::function<bool(QIODevice&)>& writer,
                                    FileAccess access = FileAccess::Shared);

    // As above for writers built on C stdio (the image library's file streams). The writer must not
    // close the stream.
    static bool writeFileAtomicallyStdio(const QString& path,
                                         const std::function<bool(std::FILE*)>& writer,
                                         FileAccess access = FileAccess::Shared,
                                         FileDurability durability = FileDurability::Synced);

    // Opens the regular file at path for reading without ever waiting: the open does not block
    // (a pipe without a writer, a device) and the file is checked once open, so what a path
    // names cannot change between the check and the read. file is left closed unless the answer
    // is Ok; it then owns the descriptor and may seek and read as any file.
    static ReadStatus openRegularFile(const QString& path, QFile& file);

    // Reads the regular file at path into bytes, at most maxBytes of it. The file is opened without
    // blocking and checked once open, so a pipe or device is never waited on. The buffer is sized
    // by the file and grows only with what is really read: reading a small file never asks for
    // maxBytes. With ReadEnd::FirstZeroByte the read stops at the first zero byte, which is left
    // out. TooLarge when the file holds more than maxBytes (before that zero byte); bytes is empty
    // unless the answer is Ok.
    static ReadStatus readRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes,
                                      ReadEnd end = ReadEnd::EndOfFile);
    // The same from an open descriptor of a regular file, from its current position; the
    // descriptor stays open.
    static ReadStatus readRegularFile(int fd, qint64 maxBytes, QByteArray& bytes,
                                      ReadEnd end = ReadEnd::EndOfFile);

    // Creates the folder and its missing parents with 0777 & ~umask. True when it exists as a
    // folder.
    static bool makeFolder(const QString& path);

    // Creates the folder (and missing parents with the ordinary mode) and sets it to 0700. An
    // existing folder is accepted only if it is a real folder (not a link) owned by this user; it
    // is then set to 0700. True when the folder is private to this user afterwards.
    static bool makePrivateFolder(const QString& path);

    // Sets an existing regular file to 0600. True on success.
    static bool setPrivateFile(const QString& path);

    // The mode bits (0777) a new file or folder gets under this process's umask.
    static unsigned defaultFileMode();
    static unsigned defaultFolderMode();

    static bool exists(const QString& path, LinkMode links = LinkMode::Follow);
    // The path as it is spelled on disk when it was stored with its letters' case changed (the
    // album keeps some paths upper-cased, as a file system without case would): each component
    // that does not exist as given is matched against its folder's entries without regard to case
    // (the first in name order wins). The path unchanged when it exists or nothing matches.
    static QString existingSpelling(const QString& path);
    static bool isRegularFile(const QString& path, LinkMode links = LinkMode::Follow);
    static bool isFolder(const QString& path, LinkMode links = LinkMode::Follow);

    // Modification time of the file (of the link's target with LinkMode::Follow), in UTC with
    // millisecond precision. Empty when the file does not exist.
    static std::optional<QDateTime> modificationTime(const QString& path,
                                                     LinkMode links = LinkMode::Follow);

    // Whether two times name the same whole second (UTC). Invalid times match nothing.
    static bool sameModificationTime(const QDateTime& a, const QDateTime& b);

    // Whether two files were modified in the same whole second. False when either is missing.
    static bool sameModificationTime(const QString& pathA, const QString& pathB,
                                     LinkMode links = LinkMode::Follow);

    // Bytes an unprivileged user may still write on the volume holding path. Empty on failure.
    static std::optional<std::uint64_t> freeBytes(const QString& path);

    // Whether the folder or file lies on a network file system (NFS, SMB/CIFS, 9P, Ceph, AFS,
    // sshfs). False when it cannot be told.
    static bool isNetworkVolume(const QString& path);

    // Whether it lies on a removable volume: a block device whose "removable" flag is set, or a
    // file system mounted under /media or /run/media. False when it cannot be told.
    static bool isRemovableVolume(const QString& path);

    // The text after the last "." of the last path component, without the dot; empty when that
    // component has no dot ("/a.b/c" -> "", "x/photo.JPEG" -> "JPEG", "archive.tar.gz" -> "gz").
    static QString extensionOf(const QString& path);
    static std::string extensionOf(std::string_view path);
    static std::string extensionOf(const char* path)
    {
        return extensionOf(std::string_view(path ? path : ""));
    }
};

} // namespace platform
