// The cache's category mode, deleted entries, the rewrite's pass-over of a named entry, and
// caches used from several threads at once.
#include "thumbctrl/ThumbCache.h"

#include "TestEnvironment.h"
#include "ThumbFixtures.h"

#include <gtest/gtest.h>

#include <QDir>

#include <thread>

using namespace thumbctrl;
using namespace thumbfix;

namespace {

// A folder of `count` small JPEGs named P00.JPG ... with its cache filled and rewritten.
QString filledFolder(const QString& parent, const QString& name, int count)
{
    const QString folder = parent + "/" + name;
    QDir().mkpath(folder);
    // The number is padded to two digits, so up to P99 the sorted order of the names is also the
    // order of storing, which recordsInOrder relies on.
    for (int i = 0; i < count; ++i)
        writeJpeg(folder + QStringLiteral("/P%1.JPG").arg(i, 2, 10, QChar('0')), 12, 9);
    return folder;
}

// Does what a folder scan does with a picture: a hit needs nothing more, a miss makes the
// thumbnail and stores it from the same item. No gtest assertion is made here, so a picture that
// fails shows up later as an entry missing from the index.
void fill(ThumbCache& cache, const QString& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("P%1.JPG").arg(i, 2, 10, QChar('0'));
        _tag_FILESLIST item = itemOf(folder + "/" + name);
        if (cache.Get(item, 100, 100, false, {}, -1).isNull()
            && !cache.MakeThumb(name, item, 100, 100, 0, {}, -1).isNull())
            cache.Add(item, false);
    }
}

// The index expected after P00.JPG, P01.JPG and so on were stored in that order into an empty
// cache: record i starts at i * 30020, so P02.JPG lies at 60040.
std::vector<std::pair<QByteArray, std::uint32_t>> recordsInOrder(int count)
{
    std::vector<std::pair<QByteArray, std::uint32_t>> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({QStringLiteral("P%1.JPG").arg(i, 2, 10, QChar('0')).toUtf8(),
                           std::uint32_t(i) * kRecord});
    return entries;
}

TEST(ThumbCacheModes, CategoryScanNeedsACategoryAndTakesNoIndexEntry)
{
    jorv::test::TempDir dir;
    const QString folder = filledFolder(dir.path(), "cat", 2);
    {
        ThumbCache cache;
        ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
        fill(cache, folder, 2);
        cache.WriteIndexFile("", "");
    }
    ThumbCache cache;
    EXPECT_FALSE(cache.InitScan(folder, "_thumbs", 1, ""));
    // The same folder and suffix open once a category is given; the count of 0 and the miss show
    // that the entries stored in folder mode stay out of this one.
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 1, "Flowers"));
    EXPECT_EQ(cache.GetSelIndexEntryCount(), 0);
    _tag_FILESLIST item = itemOf(folder + "/P00.JPG");
    EXPECT_TRUE(cache.Get(item, 100, 100, false, {}, -1).isNull());
}

TEST(ThumbCacheModes, DeleteInFolderModeLeavesTheEntryAndTheRewriteKeepsIt)
{
    jorv::test::TempDir dir;
    const QString folder = filledFolder(dir.path(), "del", 2);
    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    fill(cache, folder, 2);
    cache.WriteIndexFile("", "");
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    cache.DeleteCacheEntry("", "P00.JPG");
    EXPECT_EQ(cache.GetSelIndexEntryCount(), 2);
    // Even with P00.JPG named in the call, the written index must hold both entries, at 0 and
    // 30020.
    cache.WriteIndexFile("", "P00.JPG");
    EXPECT_EQ(readAll(ThumbCache::CacheFileBase(folder, "_thumbs") + ".idx"),
              indexBytes(recordsInOrder(2)));
}

TEST(ThumbCacheModes, DeleteInCategoryModeMovesTheEntryToAFreeSlot)
{
    jorv::test::TempDir dir;
    const QString folder = filledFolder(dir.path(), "catdel", 1);
    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 2, ""));
    _tag_FILESLIST item = itemOf(folder + "/P00.JPG");
    ASSERT_FALSE(cache.MakeThumb("P00.JPG", item, 100, 100, 0, {}, -1).isNull());
    cache.Add(item, false);
    // In this mode an entry goes by the picture's full path. The lookup is given it in upper case,
    // while the delete below takes the path as it is on disk.
    EXPECT_TRUE(cache.IsFileExistInCategory(folder.toUpper() + "/P00.JPG"));
    cache.DeleteCacheEntry("", folder + "/P00.JPG");
    EXPECT_EQ(cache.GetSelIndexEntryCount(), 0);
    EXPECT_FALSE(cache.IsFileExistInCategory(folder.toUpper() + "/P00.JPG"));
}

TEST(ThumbCacheThreads, CachesOfTwoFoldersFillAtOnce)
{
    jorv::test::TempDir dir;
    constexpr int count = 12;
    const QString a = filledFolder(dir.path(), "a", count);
    const QString b = filledFolder(dir.path(), "b", count);
    // Each thread has a ThumbCache of its own, so what the two runs can share is process-wide
    // state such as the free-slot table. The files are read after both joins, when the indexes are
    // complete.
    auto scan = [](const QString& folder) {
        ThumbCache cache;
        cache.InitScan(folder, "_thumbs", 0, "");
        fill(cache, folder, count);
        cache.WriteIndexFile("", "");
    };
    std::thread first(scan, a);
    std::thread second(scan, b);
    first.join();
    second.join();
    EXPECT_EQ(readAll(ThumbCache::CacheFileBase(a, "_thumbs") + ".idx"),
              indexBytes(recordsInOrder(count)));
    EXPECT_EQ(readAll(ThumbCache::CacheFileBase(b, "_thumbs") + ".idx"),
              indexBytes(recordsInOrder(count)));
}

TEST(ThumbCacheThreads, RewriteFromAnotherThreadNeverOverlapsAScan)
{
    jorv::test::TempDir dir;
    constexpr int count = 12;
    const QString folder = filledFolder(dir.path(), "race", count);
    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    // From here to the join there must be no ASSERT: its early return would destroy a joinable
    // std::thread, which ends the process.
    std::thread worker([&] { fill(cache, folder, count); });
    cache.WriteIndexFile("", "");
    worker.join();
    cache.WriteIndexFile("", "");
    // Whatever the order, the index on disk is whole: the next scan reads it or misses.
    ThumbCache again;
    ASSERT_TRUE(again.InitScan(folder, "_thumbs", 0, ""));
    // Stores again whatever the scan missed, so the last rewrite must give the complete index,
    // with P11.JPG at 330220.
    fill(again, folder, count);
    again.WriteIndexFile("", "");
    EXPECT_EQ(readAll(ThumbCache::CacheFileBase(folder, "_thumbs") + ".idx"),
              indexBytes(recordsInOrder(count)));
}

} // namespace
