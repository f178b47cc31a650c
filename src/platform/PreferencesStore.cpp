// Preferences domains as JSON files: cached reads, locked read-modify-write, atomic replace.
#include "platform/PreferencesStore.h"

#include "platform/Fs.h"
#include "platform/PlatformLog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLockFile>

#include <sys/stat.h>

#include <memory>

namespace platform {
namespace {

bool isPlainComponent(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

} // namespace

PreferencesStore::FileStamp PreferencesStore::stampOfStat(const struct stat& info)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = quint64(info.st_dev);
    stamp.inode = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    stamp.mtimeSec = qint64(info.st_mtim.tv_sec);
    stamp.mtimeNsec = qint64(info.st_mtim.tv_nsec);
    return stamp;
}

PreferencesStore::PreferencesStore(QString rootFolder)
    : m_root(std::move(rootFolder))
{
}

PreferencesStore& PreferencesStore::shared()
{
    // Without a private settings folder the store has no root, and every call fails.
    static PreferencesStore store([] {
        const QString base = Fs::userConfigFolder();
        return base.isEmpty() ? QString() : base + QStringLiteral("/Preferences");
    }());
    return store;
}

QString PreferencesStore::domainFilePath(const QString& domain) const
{
    if (!isPlainComponent(domain) || m_root.isEmpty())
        return {};
    return m_root + QLatin1Char('/') + domain + QStringLiteral(".json");
}

PreferencesStore::FileStamp PreferencesStore::stampOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return FileStamp();
    return stampOfStat(info);
}

PreferencesStore::FileStamp PreferencesStore::stampOfOpenFile(const QFile& file)
{
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0 || !S_ISREG(info.st_mode))
        return FileStamp();
    return stampOfStat(info);
}

void PreferencesStore::readDomainFile(const QString& path, CachedDomain& domain)
{
    domain.values = QJsonObject();
    domain.file = std::make_shared<QFile>();
    QFile& file = *domain.file;
    // Never waits: a pipe or a device in the domain's place is not read, it is a broken domain.
    if (Fs::openRegularFile(path, file) != ReadStatus::Ok) {
        domain.file.reset();
        domain.stamp = stampOf(path);
        domain.state = domain.stamp.exists ? LoadState::Broken : LoadState::Missing;
        return;
    }
    // The stamp of the file actually read, so that a replace racing this read is noticed next time.
    domain.stamp = stampOfOpenFile(file);
    domain.state = LoadState::Broken;
    if (domain.stamp.size > kMaxDomainFileSize) {
        qCWarning(lcPlatform) << "Preferences file too large:" << path << domain.stamp.size;
        return;
    }
    // A buffer of the file's size: the bound only caps it.
    QByteArray bytes;
    const ReadStatus read = Fs::readRegularFile(file.handle(), kMaxDomainFileSize, bytes);
    if (read != ReadStatus::Ok) {
        qCWarning(lcPlatform) << "Cannot read the preferences file" << path << int(read);
        return;
    }
    if (bytes.trimmed().isEmpty()) {
        domain.state = LoadState::Ok; // an empty file is an empty domain
        return;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcPlatform) << "Preferences file is not a JSON object:" << path
                              << error.errorString();
        return;
    }
    domain.values = document.object();
    domain.state = LoadState::Ok;
}

const QJsonObject& PreferencesStore::load(const QString& domain, const QString& path,
                                          LoadState* state)
{
    CachedDomain& cached = m_cache[domain];
    const FileStamp now = stampOf(path);
    if (!now.exists) {
        cached = CachedDomain();
        cached.state = LoadState::Missing;
    } else if (!(cached.stamp == now)) {
        readDomainFile(path, cached);
    }
    if (state)
        *state = cached.state;
    return cached.values;
}

std::optional<QJsonValue> PreferencesStore::copyValue(const QString& domain, const QString& key)
{
    const QString path = domainFilePath(domain);
    if (path.isEmpty())
        return std::nullopt;
    const std::lock_guard lock(m_mutex);
    const QJsonObject& values = load(domain, path);
    const auto it = values.constFind(key);
    if (it == values.constEnd())
        return std::nullopt;
    return it.value();
}

bool PreferencesStore::holdsAlready(const QString& domain, const QString& path, const QString& key,
                                    const Updater& updater)
{
    // Most of what a program stores as it starts is what its last run stored: such a change is
    // answered from the cache, without the lock file (its flush) or a replace of the domain
    // (three flushes). Should another program change the value meanwhile, its change simply
    // comes after this one.
    LoadState state = LoadState::Ok;
    const QJsonObject& values = load(domain, path, &state);
    const auto current = values.constFind(key);
    if (state != LoadState::Ok || current == values.constEnd())
        return false;
    const std::optional<QJsonValue> next = updater(current.value());
    return next && *next == current.value();
}

bool PreferencesStore::setValue(const QString& domain, const QString& key, const QJsonValue& value)
{
    return update(domain, key, [&value](const std::optional<QJsonValue>&) { return value; });
}

bool PreferencesStore::update(const QString& domain, const QString& key, const Updater& updater)
{
    const QString path = domainFilePath(domain);
    if (path.isEmpty()) {
        qCWarning(lcPlatform) << "Not a preferences domain name:" << domain;
        return false;
    }
    const std::lock_guard guard(m_mutex);
    if (holdsAlready(domain, path, key, updater))
        return true;
    if (!Fs::makePrivateFolder(m_root))
        return false;

    // A lock file is read when another program holds it: anything but a regular file there (a
    // pipe would hold the read for good) is no lock of ours, and the domain is not changed.
    const QString lockPath = path + QStringLiteral(".lock");
    struct stat lockInfo {};
    if (::lstat(QFile::encodeName(lockPath).constData(), &lockInfo) == 0
        && !S_ISREG(lockInfo.st_mode)) {
        qCWarning(lcPlatform) << "Not a lock file in the preferences folder:" << lockPath;
        return false;
    }
    QLockFile lockFile(lockPath);
    if (!lockFile.tryLock(kLockTimeoutMs)) {
        qCWarning(lcPlatform) << "Preferences domain is locked by another program:" << path;
        return false;
    }

    // Under the lock the file is read afresh: the cache may hold what another program replaced.
    LoadState state = LoadState::Ok;
    QJsonObject values = load(domain, path, &state);
    if (state == LoadState::Broken) {
        const QString aside = path + QStringLiteral(".broken");
        QFile::remove(aside);
        if (!QFile::rename(path, aside)) {
            qCWarning(lcPlatform) << "Cannot move the broken preferences file aside:" << path;
            return false;
        }
        qCWarning(lcPlatform) << "Broken preferences file kept as" << aside;
        values = QJsonObject();
    }

    const auto current = values.constFind(key);
    const std::optional<QJsonValue> next = updater(
        current == values.constEnd() ? std::nullopt : std::optional<QJsonValue>(current.value()));
    if (!next)
        return false;
    if (state == LoadState::Ok && current != values.constEnd() && current.value() == *next)
        return true; // another program stored the same meanwhile
    values.insert(key, *next);

    const QByteArray bytes = QJsonDocument(values).toJson(QJsonDocument::Compact);
    // A domain that would be too large to be read again is not written.
    if (bytes.size() > kMaxDomainFileSize) {
        qCWarning(lcPlatform) << "Preferences value too large for its domain:" << path << key
                              << bytes.size();
        return false;
    }
    if (!Fs::writeFileAtomically(path, bytes, FileAccess::Private))
        return false;
    // Keep what was written; the lock guarantees that the file now on disk is this one.
    CachedDomain& cached = m_cache[domain];
    cached.values = values;
    cached.state = LoadState::Ok;
    cached.file = std::make_shared<QFile>();
    if (Fs::openRegularFile(path, *cached.file) == ReadStatus::Ok) {
        cached.stamp = stampOfOpenFile(*cached.file);
    } else {
        cached.file.reset();
        cached.stamp = FileStamp();
    }
    return true;
}

} // namespace platform
