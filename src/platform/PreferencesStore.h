// Preferences domains, our stand-in for the platform's preferences service: one file per domain
// in a per-user folder, read through a cache and changed under a lock shared by all processes.
#pragma once

#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

struct stat;

namespace platform {

// A domain ("com.Jorv") holds values by key ("JORVMAC"). Its file "<root>/<domain>.json" is a
// JSON object of those values (objects, arrays, strings, numbers, booleans), mode 0600 in a 0700
// folder. Every change is a read-modify-write under a lock file ("<domain>.json.lock", QLockFile)
// that ends with an atomic replace of the file, so programs writing different values of the same
// domain never lose each other's writes, and a reader never sees a half-written file. Reads are
// served from a cache that is dropped as soon as the file on disk is another one (device, inode,
// size and modification time in nanoseconds; the cached file is held open so that its inode is
// never reused), so the hot getters cost one stat().
//
// Thread-safe: one mutex serialises the calls of this process. No call ever waits for a file: a
// pipe or a device in a domain's place is never opened for reading. A file that is not a JSON
// object (or not a regular file, or too large) reads as an empty domain; the first change moves
// it aside as "<domain>.json.broken" rather than overwriting it.
class PreferencesStore {
public:
    // Gets the value under the key (empty when there is none) and answers the value to store, or
    // empty to store nothing (update() then answers false and the domain stays as it was).
    using Updater
        = std::function<std::optional<QJsonValue>(const std::optional<QJsonValue>& current)>;

    // A store whose domain files live in rootFolder; the folder is created 0700 by the first
    // change.
    explicit PreferencesStore(QString rootFolder);
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The store of this user: "<userConfigFolder>/Preferences". Made on first use; when the
    // user's settings folder cannot be made private, every call of it fails.
    static PreferencesStore& shared();

    const QString& rootFolder() const { return m_root; }
    // The file of a domain; empty for a domain name that is not one plain path component.
    QString domainFilePath(const QString& domain) const;

    // A copy of the value under the key; empty when the domain or the key does not exist.
    std::optional<QJsonValue> copyValue(const QString& domain, const QString& key);

    // Stores the value under the key (a read-modify-write of the whole domain, on disk when this
    // answers true). False when the lock could not be taken within the time-out or the file could
    // not be written; the domain is then unchanged.
    bool setValue(const QString& domain, const QString& key, const QJsonValue& value);

    // The general read-modify-write: under the lock, the updater sees the current value on disk
    // and answers the new one. True when the new value is on disk. A change to the value the
    // domain holds already writes nothing and takes no lock: the updater is first asked with the
    // value as last read (so it may be called twice, and must only compute the value).
    bool update(const QString& domain, const QString& key, const Updater& updater);

    // How long a change waits for another program's lock before it gives up.
    static constexpr int kLockTimeoutMs = 10000;
    // A domain holds small settings (kilobytes): a domain file above this size is treated as
    // broken and never read, and a change that would make it larger is not stored, so that no
    // value makes every read and change of its domain slow.
    static constexpr qint64 kMaxDomainFileSize = 1024 * 1024;

private:
    // Identity of a domain file on disk; a replaced or changed file gets another stamp.
    struct FileStamp {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 mtimeSec = 0;
        qint64 mtimeNsec = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    enum class LoadState { Ok, Missing, Broken };
    struct CachedDomain {
        FileStamp stamp;
        QJsonObject values;
        LoadState state = LoadState::Missing;
        // The file the values came from, held open: while it is open its inode cannot be reused
        // by a later file, so an equal stamp really means the same file.
        std::shared_ptr<QFile> file;
    };

    // Whether the updater answers the value the domain holds already (as last read, through the
    // cache). Needs m_mutex.
    bool holdsAlready(const QString& domain, const QString& path, const QString& key,
                      const Updater& updater);
    static FileStamp stampOfStat(const struct stat& info);
    static FileStamp stampOf(const QString& path);
    // The domain's values as they are on disk, through the cache. Needs m_mutex.
    const QJsonObject& load(const QString& domain, const QString& path, LoadState* state = nullptr);
    static void readDomainFile(const QString& path, CachedDomain& domain);
    static FileStamp stampOfOpenFile(const QFile& file);

    QString m_root;
    std::mutex m_mutex;
    QHash<QString, CachedDomain> m_cache;
};

} // namespace platform
