// Fuzz target: the thumbnail cache's index reader, and the cache over any index and record file
// pair. Whatever the bytes: the entries read are at most one per whole record of the record file,
// no record belongs to two names, what is read writes again to an index that reads the same; a
// cache of the whole folder and a cache of one item, opened over the pair, storing thumbnails
// and rewriting the index, leave an index of the same kind; and each input is handled in bounded
// time.
#include "Bounds.h"
#include "FuzzSupport.h"

#include "thumbctrl/FreeSlotTable.h"
#include "thumbctrl/ThumbCache.h"
#include "thumbctrl/ThumbCacheIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <set>
#include <vector>

namespace {

namespace cachefile = thumbctrl::cachefile;
using jorvfuzz::requireProperty;

// Indexes larger than this are only decoded, not put under a cache (files are written per input).
constexpr std::size_t kMostCacheBytes = 256u << 10;

void checkEntries(const std::vector<cachefile::IndexEntry>& entries, std::uint64_t recordFileSize)
{
    requireProperty(entries.size() <= recordFileSize / cachefile::kRecordBytes,
                    "an index holds at most one entry per whole record");
    std::set<std::uint32_t> offsets;
    for (const cachefile::IndexEntry& entry : entries) {
        requireProperty(std::uint64_t(entry.offset) + cachefile::kRecordBytes <= recordFileSize,
                        "an entry counts only with its whole record");
        requireProperty(offsets.insert(entry.offset).second, "no record belongs to two names");
    }
}

bool sameEntries(const std::vector<cachefile::IndexEntry>& a,
                 const std::vector<cachefile::IndexEntry>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const cachefile::IndexEntry& x, const cachefile::IndexEntry& y) {
                          return x.name == y.name && x.offset == y.offset;
                      });
}

bool writeFile(const QString& path, const QByteArray& bytes, qint64 size = -1)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size() && (size < 0 || file.resize(size));
}

// The index the cache left is one the reader takes whole: nothing in it is dropped, so no two of
// its names share a record and each names a whole one.
void checkWrittenIndex(const QString& folder)
{
    const QString base = thumbctrl::ThumbCache::CacheFileBase(folder, QStringLiteral("_thumbs"));
    QFile index(base + QStringLiteral(".idx"));
    if (!index.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = index.readAll();
    const std::uint64_t records = std::uint64_t(
        std::max<qint64>(0, QFileInfo(base + QStringLiteral(".ctl")).size()));
    const auto entries = cachefile::decodeIndex(bytes, records);
    requireProperty(entries.has_value(), "the cache writes an index it can read");
    checkEntries(*entries, records);
    requireProperty(cachefile::encodeIndex(*entries) == bytes,
                    "the cache writes no entry the reader would drop");
}

_tag_FILESLIST itemIn(const QString& folder, const QString& name)
{
    _tag_FILESLIST item;
    item.strPath = folder + QLatin1Char('/') + name;
    item.nFormat = 1;
    item.nWidth = 100;
    item.nHeight = 100;
    item.nBitCount = 24;
    return item;
}

// The index over a record file of 0 to 5 records and maybe a cut one (chosen by the input's last
// byte), half of its names present in the folder; thumbnails stored for a new file and an indexed
// one by a cache of the folder, then for another new file by a cache of that item.
void exerciseCache(const QByteArray& bytes)
{
    static QTemporaryDir work;
    // The caches of the run's folders go to a cache folder of the run's own, not the user's.
    static const bool ownCache = [] {
        return ::setenv("XDG_CACHE_HOME", QFile::encodeName(work.path() + "/cache").constData(), 1)
            == 0;
    }();
    (void)ownCache;
    static const std::vector<std::uint8_t> pixels(cachefile::kPixelBytes, 0x80);
    const QString folder = work.path() + QStringLiteral("/pics");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const std::uint8_t shape = bytes.isEmpty() ? 0 : std::uint8_t(bytes.back());
    const qint64 recordBytes = qint64(shape % 6) * cachefile::kRecordBytes
        + ((shape & 0x80) != 0 ? 1000 : 0);
    const QString base = thumbctrl::ThumbCache::CacheFileBase(folder, QStringLiteral("_thumbs"));
    if (!writeFile(base + QStringLiteral(".ctl"), {}, recordBytes)
        || !writeFile(base + QStringLiteral(".idx"), bytes))
        std::abort();
    QString indexed;
    const auto entries = cachefile::decodeIndex(bytes, std::uint64_t(recordBytes));
    for (std::size_t i = 0; entries && i < std::min<std::size_t>(entries->size(), 32); i += 2) {
        // A name the file system refuses (too long once decoded) is a vanished file.
        const QString name = QString::fromUtf8((*entries)[i].name);
        if (writeFile(folder + QLatin1Char('/') + name, "x") && indexed.isEmpty())
            indexed = name;
    }
    if (!writeFile(folder + QStringLiteral("/NEW.JPG"), "x")
        || !writeFile(folder + QStringLiteral("/ITEM.JPG"), "x"))
        std::abort();
    thumbctrl::FreeSlotTable::shared().drop(folder.toUtf8());
    {
        thumbctrl::ThumbCache cache;
        cache.InitScan(folder, QStringLiteral("_thumbs"), 0, QString());
        cache.AddUserData(itemIn(folder, QStringLiteral("NEW.JPG")), pixels.data());
        if (!indexed.isEmpty())
            cache.AddUserData(itemIn(folder, indexed), pixels.data());
        cache.WriteIndexFile(QString(), QString());
        checkWrittenIndex(folder);
    }
    checkWrittenIndex(folder);
    {
        thumbctrl::ThumbCache cache;
        cache.InitItemScan(folder, QStringLiteral("_thumbs"), folder + QStringLiteral("/ITEM.JPG"));
        cache.AddUserData(itemIn(folder, QStringLiteral("ITEM.JPG")), pixels.data());
    }
    checkWrittenIndex(folder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (jorvfuzz::tooLarge(size))
        return -1;
    const jorvfuzz::TimeBudget budget;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const std::uint64_t recordFileSize :
         {std::uint64_t(0), std::uint64_t(cachefile::kRecordBytes - 1),
          std::uint64_t(cachefile::kRecordBytes), std::uint64_t(5 * cachefile::kRecordBytes + 1000),
          std::uint64_t(0xFFFFFFFFu)}) {
        const auto entries = cachefile::decodeIndex(bytes, recordFileSize);
        if (!entries)
            continue;
        checkEntries(*entries, recordFileSize);
        const QByteArray again = cachefile::encodeIndex(*entries);
        const auto back = cachefile::decodeIndex(again, recordFileSize);
        requireProperty(back && sameEntries(*back, *entries)
                            && cachefile::encodeIndex(*back) == again,
                        "what the reader reads writes to an index that reads the same");
    }
    if (size <= kMostCacheBytes)
        exerciseCache(bytes);
    return 0;
}
