// The thumbnail cache: opening a folder's cache, reading and rewriting its index.
#include "thumbctrl/ThumbCache.h"

#include "PictureLib/picture/CPicture.h"
#include "platform/AtomicReplace.h"
#include "platform/Fs.h"
#include "thumbctrl/FreeSlotTable.h"
#include "thumbctrl/ThumbCacheIndex.h"
#include "thumbctrl/ThumbFiles.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace thumbctrl {
namespace {

// An index larger than this is damaged: 50,000 entries take about 1.5 MB.
constexpr qint64 kMaxIndexBytes = 64ll << 20;

std::string native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Removes whatever is at path unless it is a regular file: a link is removed, never followed.
void removeIfNotRegular(const QString& path)
{
    struct stat info {};
    if (::lstat(native(path).c_str(), &info) == 0 && !S_ISREG(info.st_mode)
        && !S_ISDIR(info.st_mode))
        ::unlink(native(path).c_str());
}

void removeFile(const QString& path)
{
    struct stat info {};
    if (!path.isEmpty() && ::lstat(native(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
        ::unlink(native(path).c_str());
}

// The index file's bytes; empty when it is missing, not a regular file or too large.
QByteArray readIndex(const QString& path, bool* present = nullptr)
{
    if (present)
        *present = false;
    const int fd = ::open(native(path).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray bytes;
    const platform::ReadStatus status = platform::Fs::readRegularFile(fd, kMaxIndexBytes, bytes);
    ::close(fd);
    if (present)
        *present = status == platform::ReadStatus::Ok || status == platform::ReadStatus::TooLarge;
    return status == platform::ReadStatus::Ok ? bytes : QByteArray();
}

} // namespace

ThumbCache::ThumbCache()
    : m_dwVersion(cachefile::kVersionWord)
{
}

ThumbCache::~ThumbCache()
{
    WriteIndexFile(QString(), QString());
}

bool ThumbCache::InitScan(const QString& folder, const QString& baseName, std::uint32_t mode,
                          const QString& scanCategory)
{
    const std::lock_guard lock(m_lock);
    m_nScanMode = mode;
    category = scanCategory.toUpper();
    if (mode == 1 && category.isEmpty())
        return false;
    if (m_ctl >= 0 && mode != 0) {
        LoadIdxData();
        return true;
    }
    closeRecordFile();
    m_keyMap.clear();
    m_Path = folder;
    m_fname = baseName;
    chooseLocation();
    removeIfNotRegular(idx_file);
    removeIfNotRegular(ctl_file);
    if (!cachefile::hasVersionWord(readIndex(idx_file))) {
        removeFile(idx_file);
        removeFile(ctl_file);
    }
    openRecordFile();
    LoadIdxData();
    return true;
}

void ThumbCache::LoadIdxData()
{
    const std::lock_guard lock(m_lock);
    listFolder();
    bool present = false;
    const QByteArray bytes = readIndex(idx_file, &present);
    if (!present)
        return;
    if (bytes.isEmpty()) {
        removeFile(idx_file);
        return;
    }
    if (!cachefile::hasVersionWord(bytes))
        return;
    const auto entries = cachefile::decodeIndex(bytes, recordFileSize());
    if (!entries) {
        resetFiles();
        return;
    }
    // The index stores no categories: a category scan takes none of its entries.
    if (m_nScanMode == 1)
        return;
    for (const cachefile::IndexEntry& entry : *entries) {
        const QByteArray name = upperCaseKey(entry.name);
        const QByteArray key = "|" + name;
        if (nameExists(name))
            m_keyMap[key] = entry.offset;
        else
            FreeSlotTable::shared().addIfMissing(folderKey(), key, entry.offset);
    }
}

void ThumbCache::WriteIndexFile(const QString& argCategory, const QString& argName)
{
    const std::lock_guard lock(m_lock);
    FreeSlotTable& freeSlots = FreeSlotTable::shared();
    if ((m_keyMap.empty() && !freeSlots.holdsAnyFolder()) || idx_file.isEmpty()) {
        closeRecordFile();
        return;
    }
    // Merge: entries of the index on disk whose file still exists and that this scan did not
    // meet are kept; entries of vanished files are dropped.
    listFolder();
    removeIfNotRegular(idx_file);
    const auto old = cachefile::decodeIndex(readIndex(idx_file), recordFileSize());
    for (const cachefile::IndexEntry& entry : old.value_or(std::vector<cachefile::IndexEntry>{})) {
        const QByteArray name = upperCaseKey(entry.name);
        if (argCategory.isEmpty() && QString::fromUtf8(entry.name) == argName)
            continue;
        const QByteArray key = "|" + name;
        if (nameExists(name))
            m_keyMap.emplace(key, entry.offset);
        else
            m_keyMap.erase(key);
    }

    std::vector<cachefile::IndexEntry> entries;
    for (const auto& [key, offset] : m_keyMap) {
        QString name;
        GetKeyValues(key, nullptr, &name);
        if (offset != cachefile::kNoRecord)
            entries.push_back({name.toUtf8(), offset});
    }
    if (!m_Path.isEmpty()) {
        for (const auto& [key, offset] : freeSlots.slotsOf(folderKey())) {
            QString name;
            GetKeyValues(key, nullptr, &name);
            if (offset != cachefile::kNoRecord)
                entries.push_back({name.toUtf8(), offset});
        }
    }
    const QByteArray bytes = cachefile::encodeIndex(entries);
    platform::AtomicReplaceOptions options;
    options.newFileMode = platform::Fs::defaultFileMode();
    options.durable = false;
    platform::replaceFileAtomically(native(idx_file), options, [&bytes](int fd) {
        return ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    });
    m_keyMap.clear();
    if (m_ctl >= 0 && recordFileSize() == 0) {
        closeRecordFile();
        removeFile(ctl_file);
    }
    closeRecordFile();
}

void ThumbCache::openRecordFile()
{
    closeRecordFile();
    if (ctl_file.isEmpty())
        return;
    const int fd = ::open(native(ctl_file).c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    m_ctl = fd;
}

void ThumbCache::closeRecordFile()
{
    if (m_ctl >= 0)
        ::close(m_ctl);
    m_ctl = -1;
}

std::uint64_t ThumbCache::recordFileSize() const
{
    // A closed cache (a second rewrite) still checks the index against the file on disk.
    struct stat info {};
    if (m_ctl >= 0 ? ::fstat(m_ctl, &info) != 0
                   : (ctl_file.isEmpty() || ::lstat(native(ctl_file).c_str(), &info) != 0
                      || !S_ISREG(info.st_mode)))
        return 0;
    return std::uint64_t(info.st_size);
}

void ThumbCache::resetFiles()
{
    closeRecordFile();
    removeFile(idx_file);
    removeFile(ctl_file);
    m_keyMap.clear();
    FreeSlotTable::shared().takeAll(folderKey());
    openRecordFile();
}

void ThumbCache::listFolder()
{
    m_names.clear();
    const QDir folder(m_Path);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        m_names.insert(upperCaseKey(name));
}

bool ThumbCache::nameExists(const QByteArray& upperName) const
{
    // Keys of the modes other than 0 hold whole paths: the folder lists their last component.
    const QString text = QString::fromUtf8(upperName);
    QString name;
    if (!GetFileNameEx(text, &name))
        name = text;
    return m_names.count(name.toUtf8()) != 0;
}

bool ThumbCache::IsFileExistInCategory(const QString& name) const
{
    const std::lock_guard lock(m_lock);
    return m_keyMap.count((category + u'|' + name).toUtf8()) != 0;
}

int ThumbCache::GetSelIndexEntryCount() const
{
    const std::lock_guard lock(m_lock);
    return int(m_keyMap.size());
}

} // namespace thumbctrl
