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

#include <algorithm>
#include <set>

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

std::mutex g_hookLock;
std::function<void()> g_indexScanHook;

void announceIndexScan()
{
    std::function<void()> hook;
    {
        const std::lock_guard lock(g_hookLock);
        hook = g_indexScanHook;
    }
    if (hook)
        hook();
}

} // namespace

void ThumbCache::SetIndexScanHookForTesting(std::function<void()> hook)
{
    const std::lock_guard lock(g_hookLock);
    g_indexScanHook = std::move(hook);
}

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
    m_itemKey.clear();
    if (mode == 1 && category.isEmpty())
        return false;
    if (m_ctl >= 0 && mode != 0) {
        LoadIdxData();
        return true;
    }
    openFiles(folder, baseName);
    LoadIdxData();
    return true;
}

bool ThumbCache::InitItemScan(const QString& folder, const QString& baseName,
                              const QString& itemPath)
{
    const std::lock_guard lock(m_lock);
    m_nScanMode = 0;
    category.clear();
    m_itemKey = keyOf(itemPath, true);
    openFiles(folder, baseName);
    LoadIdxData();
    return true;
}

void ThumbCache::openFiles(const QString& folder, const QString& baseName)
{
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
}

std::optional<std::vector<cachefile::IndexEntry>> ThumbCache::readEntries()
{
    bool present = false;
    const QByteArray bytes = readIndex(idx_file, &present);
    if (!present)
        return std::nullopt;
    if (bytes.isEmpty()) {
        removeFile(idx_file);
        return std::nullopt;
    }
    if (!cachefile::hasVersionWord(bytes))
        return std::nullopt;
    auto entries = cachefile::decodeIndex(bytes, recordFileSize());
    if (!entries)
        resetFiles();
    return entries;
}

void ThumbCache::LoadIdxData()
{
    const std::lock_guard lock(m_lock);
    if (!m_itemKey.isEmpty()) {
        loadItemEntry();
        return;
    }
    announceIndexScan();
    listFolder();
    const auto entries = readEntries();
    if (!entries)
        return;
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
    if (!m_itemKey.isEmpty()) {
        writeItemEntry();
        return;
    }
    FreeSlotTable& freeSlots = FreeSlotTable::shared();
    if ((m_keyMap.empty() && !freeSlots.holdsAnyFolder()) || idx_file.isEmpty()) {
        closeRecordFile();
        return;
    }
    // Merge: entries of the index on disk whose file still exists and that this scan did not
    // meet are kept, unless their record is this scan's by now; entries of vanished files offer
    // their records as free slots.
    listFolder();
    removeIfNotRegular(idx_file);
    const QByteArray onDisk = readIndex(idx_file);
    const auto old = cachefile::decodeIndex(onDisk, recordFileSize());
    std::set<std::uint32_t> used;
    for (const auto& [key, offset] : m_keyMap)
        used.insert(offset);
    FreeSlotTable::Slots free = m_Path.isEmpty() ? FreeSlotTable::Slots{}
                                                 : freeSlots.slotsOf(folderKey());
    for (const cachefile::IndexEntry& entry : old.value_or(std::vector<cachefile::IndexEntry>{})) {
        const QByteArray name = upperCaseKey(entry.name);
        if (argCategory.isEmpty() && QString::fromUtf8(entry.name) == argName)
            continue;
        const QByteArray key = "|" + name;
        if (!nameExists(name)) {
            m_keyMap.erase(key);
            free.emplace(key, entry.offset);
        } else if (!used.count(entry.offset) && m_keyMap.emplace(key, entry.offset).second) {
            used.insert(entry.offset);
        }
    }

    // One entry per record: the existing files' first, then the free slots.
    std::vector<cachefile::IndexEntry> entries;
    std::set<std::uint32_t> written;
    const auto add = [&](const QByteArray& key, std::uint32_t offset) {
        QString name;
        GetKeyValues(key, nullptr, &name);
        if (offset != cachefile::kNoRecord && written.insert(offset).second)
            entries.push_back({name.toUtf8(), offset});
    };
    for (const auto& [key, offset] : m_keyMap)
        add(key, offset);
    for (const auto& [key, offset] : free)
        add(key, offset);
    // An index that says what it said already is left alone: looking at a folder whose
    // thumbnails are all cached writes nothing.
    if (cachefile::encodeIndex(entries) != onDisk)
        writeIndex(entries);
    m_keyMap.clear();
    // The index holds the folder's free slots now: the process no longer keeps them.
    if (!m_Path.isEmpty())
        freeSlots.drop(folderKey());
    closeAndTidy();
}

void ThumbCache::writeIndex(const std::vector<cachefile::IndexEntry>& entries)
{
    const QByteArray bytes = cachefile::encodeIndex(entries);
    platform::AtomicReplaceOptions options;
    options.newFileMode = platform::Fs::defaultFileMode();
    options.durable = false;
    platform::replaceFileAtomically(native(idx_file), options, [&bytes](int fd) {
        return ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    });
}

void ThumbCache::closeAndTidy()
{
    if (m_ctl >= 0 && recordFileSize() == 0) {
        closeRecordFile();
        removeFile(ctl_file);
    }
    closeRecordFile();
}

bool ThumbCache::isItemName(const QByteArray& stored) const
{
    const QByteArray name = m_itemKey.mid(m_itemKey.indexOf('|') + 1);
    if (stored == name)
        return true;
    // Names stored in upper-case ASCII, as every writer stores them, are compared as they stand.
    const bool plain = std::none_of(stored.begin(), stored.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
    });
    return !plain && upperCaseKey(stored) == name;
}

void ThumbCache::loadItemEntry()
{
    m_itemOffset.reset();
    const auto entries = readEntries();
    for (const cachefile::IndexEntry& entry :
         entries.value_or(std::vector<cachefile::IndexEntry>{}))
        if (isItemName(entry.name))
            m_itemOffset = entry.offset;
    if (m_itemOffset)
        m_keyMap[m_itemKey] = *m_itemOffset;
}

void ThumbCache::writeItemEntry()
{
    const auto found = m_keyMap.find(m_itemKey);
    const bool changed = found != m_keyMap.end() && found->second != cachefile::kNoRecord
        && std::optional<std::uint32_t>(found->second) != m_itemOffset;
    if (changed && !idx_file.isEmpty()) {
        // Only the item's entry changes: the other entries stay as they are, in their order,
        // less any that named the record the item took.
        removeIfNotRegular(idx_file);
        std::vector<cachefile::IndexEntry> entries
            = cachefile::decodeIndex(readIndex(idx_file), recordFileSize())
                  .value_or(std::vector<cachefile::IndexEntry>{});
        const std::uint32_t offset = found->second;
        std::erase_if(entries, [&](const cachefile::IndexEntry& entry) {
            return entry.offset == offset || isItemName(entry.name);
        });
        const QByteArray name = m_itemKey.mid(m_itemKey.indexOf('|') + 1);
        const auto before = std::find_if(
            entries.begin(), entries.end(),
            [&name](const cachefile::IndexEntry& entry) { return entry.name > name; });
        entries.insert(before, {name, offset});
        writeIndex(entries);
        m_itemOffset = offset;
    }
    m_keyMap.clear();
    closeAndTidy();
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
