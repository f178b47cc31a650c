// The thumbnail cache files byte for byte, reopening, stale and vanished pictures, free slots,
// names in lower case, and damaged cache files.
#include "thumbctrl/FreeSlotTable.h"
#include "thumbctrl/ThumbCache.h"

#include "TestEnvironment.h"
#include "ThumbFixtures.h"
#include "platform/Fs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace thumbctrl;
using namespace thumbfix;

namespace {

// Gives each test a fresh folder with two pictures that fare differently in a 100 x 100 thumbnail:
// ROSE (70 x 46) fits and keeps its size, LOGO (400 x 300) is scaled down to 100 x 75. buildCache
// leaves ROSE in the record at 0 and LOGO in the one at 30020, and many expected indexes below
// count on that.
class ThumbCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dir.path() + "/pics";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(writeJpeg(folder + "/ROSE.JPG", 70, 46));
        ASSERT_TRUE(writeJpeg(folder + "/LOGO.JPG", 400, 300, {30, 30, 200, 0}));
    }
    QString idx() const { return ThumbCache::CacheFileBase(folder, "_thumbs") + ".idx"; }
    QString ctl() const { return ThumbCache::CacheFileBase(folder, "_thumbs") + ".ctl"; }

    // Makes and stores the thumbnail of a file of the folder, as the scan does on a miss.
    void makeAndAdd(ThumbCache& cache, const QString& name)
    {
        _tag_FILESLIST item = itemOf(folder + "/" + name);
        // A failing ASSERT leaves just this helper: Add is skipped, but the calling test goes on
        // to its own checks.
        ASSERT_FALSE(cache.MakeThumb(name, item, 100, 100, 0, {}, -1).isNull())
            << name.toStdString();
        cache.Add(item, false);
    }

    // The first cache of the folder: ROSE then LOGO, rewritten.
    void buildCache()
    {
        ThumbCache cache;
        ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
        makeAndAdd(cache, "ROSE.JPG");
        // Records are given out in the order of storing, whereas the index lists the names sorted:
        // LOGO comes first there, with offset 30020.
        makeAndAdd(cache, "LOGO.JPG");
        cache.WriteIndexFile("", "");
    }

    // A null image means a miss. The item carries the file's present modification time, or 0 if
    // the file is gone.
    QImage get(ThumbCache& cache, const QString& name)
    {
        _tag_FILESLIST item = itemOf(folder + "/" + name);
        return cache.Get(item, 100, 100, false, {}, -1);
    }

    jorv::test::TempDir dir;
    QString folder;
};

// Cut to 32 bits like the time word of a record. A path that can't be read gives 0, as info starts
// zeroed.
std::uint32_t modTimeOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return std::uint32_t(info.st_mtime);
}

void setModTime(const QString& path, std::uint32_t seconds)
{
    const struct timeval times[2] = {{time_t(seconds), 0}, {time_t(seconds), 0}};
    ::utimes(QFile::encodeName(path).constData(), times);
}

TEST_F(ThumbCacheTest, NewFolderHasAnEmptyRecordFileAndNoIndex)
{
    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    EXPECT_EQ(cache.idxFile(), idx());
    EXPECT_TRUE(QFileInfo(ctl()).isFile());
    EXPECT_EQ(QFileInfo(ctl()).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(idx()));
}

TEST_F(ThumbCacheTest, FilesMatchTheLayoutByteForByte)
{
    buildCache();
    EXPECT_EQ(readAll(idx()), indexBytes({{"LOGO.JPG", kRecord}, {"ROSE.JPG", 0}}));
    const QByteArray records = readAll(ctl());
    // Two records of 30020 bytes, each made of 20 bytes of header words and 100 x 100 pixels of
    // three bytes.
    ASSERT_EQ(records.size(), 60040);
    // The header keeps the size of the picture itself, not of its thumbnail, so LOGO's says 400 x
    // 300.
    EXPECT_EQ(records.left(20), recordWords(modTimeOf(folder + "/ROSE.JPG"), 3, 70, 46, 24));
    EXPECT_EQ(records.mid(kRecord, 20),
              recordWords(modTimeOf(folder + "/LOGO.JPG"), 3, 400, 300, 24));
    // ROSE lies centred on white: the bottom row (first stored) is canvas, B,G,R.
    EXPECT_EQ(records.mid(20, 3), QByteArray("\xFF\xFF\xFF", 3));
    // Row 50, column 50 of the first record: 20 + 50 * 300 + 50 * 3 = 15170. The tolerance of 6
    // allows for JPEG loss.
    const QByteArray centre = records.mid(20 + 50 * 300 + 50 * 3, 3);
    EXPECT_NEAR(std::uint8_t(centre[0]), 40, 6);
    EXPECT_NEAR(std::uint8_t(centre[2]), 220, 6);
    // New files get 0666 less the umask, never more.
    EXPECT_EQ(QFileInfo(idx()).permissions() & QFileDevice::ExeOwner, 0);
}

TEST_F(ThumbCacheTest, ReopenedCacheGivesThePicturesInTheirProportions)
{
    buildCache();
    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    const QImage rose = get(cache, "ROSE.JPG");
    const QImage logo = get(cache, "LOGO.JPG");
    // Get cuts the white canvas away again, so ROSE comes back as 70 x 46 and not as the stored
    // square.
    EXPECT_EQ(rose.size(), QSize(70, 46));
    EXPECT_EQ(logo.size(), QSize(100, 75));
    // Upright and without margins: LOGO is one red colour everywhere.
    EXPECT_NEAR(qRed(logo.pixel(0, 0)), 200, 8);
    // The opposite corner: a strip of canvas left at the edge would read 255 here, well outside
    // 200 plus or minus 8.
    EXPECT_NEAR(qRed(logo.pixel(99, 74)), 200, 8);
}

TEST_F(ThumbCacheTest, TouchedPictureMissesAndIsRewrittenInItsOwnRecord)
{
    buildCache();
    // The time in the record no longer equals the file's, which turns the entry into a miss
    // although its record is intact.
    setModTime(folder + "/ROSE.JPG", modTimeOf(folder + "/ROSE.JPG") + 100);
    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    _tag_FILESLIST item = itemOf(folder + "/ROSE.JPG");
    EXPECT_TRUE(cache.Get(item, 100, 100, false, {}, -1).isNull());
    EXPECT_EQ(item.dwModTime, modTimeOf(folder + "/ROSE.JPG"));
    makeAndAdd(cache, "ROSE.JPG");
    cache.WriteIndexFile("", "");
    const QByteArray records = readAll(ctl());
    // Still two records: the new thumbnail replaced the old one at 0, where appending would have
    // given 90060 bytes.
    EXPECT_EQ(records.size(), 60040);
    // Just the time word is compared; the zeros fill the other four words, and left(4) cuts them
    // off.
    EXPECT_EQ(records.left(4), recordWords(modTimeOf(folder + "/ROSE.JPG"), 0, 0, 0, 0).left(4));
    EXPECT_EQ(readAll(idx()), indexBytes({{"LOGO.JPG", kRecord}, {"ROSE.JPG", 0}}));
}

TEST_F(ThumbCacheTest, VanishedPictureLeavesAFreeSlotForTheNextNewPicture)
{
    buildCache();
    ASSERT_TRUE(QFile::remove(folder + "/LOGO.JPG"));
    {
        ThumbCache cache;
        ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
        EXPECT_TRUE(get(cache, "LOGO.JPG").isNull());
        cache.WriteIndexFile("", "");
    }
    // The vanished name stays in the index, behind the living one, so that its offset 30020 is
    // remembered as free.
    EXPECT_EQ(readAll(idx()), indexBytes({{"ROSE.JPG", 0}, {"LOGO.JPG", kRecord}}));
    ASSERT_TRUE(writeJpeg(folder + "/NEW.JPG", 30, 30));
    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    makeAndAdd(cache, "NEW.JPG");
    cache.WriteIndexFile("", "");
    // NEW took the free record at 30020, and with that LOGO's name left the index. The record file
    // did not grow.
    EXPECT_EQ(readAll(idx()), indexBytes({{"NEW.JPG", kRecord}, {"ROSE.JPG", 0}}));
    EXPECT_EQ(readAll(ctl()).size(), 60040);
}

TEST_F(ThumbCacheTest, LowerCaseNameIsFound)
{
    ASSERT_TRUE(QFile::rename(folder + "/ROSE.JPG", folder + "/rose.jpg"));
    {
        ThumbCache cache;
        ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
        makeAndAdd(cache, "rose.jpg");
        cache.WriteIndexFile("", "");
    }
    // The index holds names in upper case, so the lower-case file name has to be converted before
    // the lookup below can hit.
    EXPECT_EQ(readAll(idx()), indexBytes({{"ROSE.JPG", 0}}));
    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    EXPECT_EQ(get(cache, "rose.jpg").size(), QSize(70, 46));
}

TEST_F(ThumbCacheTest, RewriteOfAnEmptyCacheKeepsTheVersionWordAndDeletesTheEmptyRecordFile)
{
    // The free-slot table is process-wide: once it holds any folder, a rewrite of an empty cache
    // writes an index of the version word only.
    FreeSlotTable::shared().addIfMissing("/elsewhere", "|GONE.JPG", 0xFFFFFFFF);
    ThumbCache cache;
    // The trailing slash must not lead to other files: base is worked out without it, and both
    // have to agree.
    ASSERT_TRUE(cache.InitScan(folder + "/", "_solo", 0, ""));
    const QString base = ThumbCache::CacheFileBase(folder, "_solo");
    EXPECT_TRUE(QFileInfo::exists(base + ".ctl"));
    cache.WriteIndexFile("", "");
    EXPECT_FALSE(QFileInfo::exists(base + ".ctl"));
    // readAll gives empty bytes for a missing file, so equality with the four bytes of the version
    // word also proves that the index exists.
    EXPECT_EQ(readAll(base + ".idx"), indexBytes({}));
}

TEST_F(ThumbCacheTest, AnIndexNamingTheSameRecordsAgainAndAgainHoldsOneEntryPerRecord)
{
    // Fifty thousand names of vanished files on the two records there are: each record counts
    // once, for the first name that names it.
    buildCache();
    // The real names come first and so win their records; the loop then gives even numbers offset
    // 0 and odd ones 30020.
    std::vector<std::pair<QByteArray, std::uint32_t>> entries = {{"LOGO.JPG", kRecord},
                                                                 {"ROSE.JPG", 0}};
    for (int i = 0; i < 50000; ++i)
        entries.push_back(
            {QByteArray("GONE") + QByteArray::number(i) + ".JPG", std::uint32_t(i % 2) * kRecord});
    ASSERT_TRUE(writeAll(idx(), indexBytes(entries)));
    {
        ThumbCache cache;
        ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
        EXPECT_EQ(cache.GetSelIndexEntryCount(), 2);
        // The losing names must not become free slots either, or a later new picture would
        // overwrite a record that is in use.
        EXPECT_TRUE(FreeSlotTable::shared().slotsOf(folder.toUtf8()).empty());
        EXPECT_EQ(get(cache, "LOGO.JPG").size(), QSize(100, 75));
        cache.WriteIndexFile("", "");
    }
    EXPECT_EQ(readAll(idx()), indexBytes({{"LOGO.JPG", kRecord}, {"ROSE.JPG", 0}}));
}

TEST_F(ThumbCacheTest, TheProcessWideTableForgetsAFolderOnceItsIndexIsRewritten)
{
    // The index keeps the vanished file's record free for the next run; the process does not.
    buildCache();
    ASSERT_TRUE(QFile::remove(folder + "/LOGO.JPG"));
    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    // The scan finds LOGO's file missing and notes its record under the folder's path. The rewrite
    // passes that on to the index and drops the folder from the table.
    EXPECT_EQ(FreeSlotTable::shared().slotsOf(folder.toUtf8()).size(), 1u);
    cache.WriteIndexFile("", "");
    EXPECT_FALSE(FreeSlotTable::shared().holdsFolder(folder.toUtf8()));
    EXPECT_EQ(readAll(idx()), indexBytes({{"ROSE.JPG", 0}, {"LOGO.JPG", kRecord}}));
}

TEST_F(ThumbCacheTest, ARecordCutShortAtTheEndBelongsToNoName)
{
    // A write killed in the first record: the index names it, the file holds part of it. The
    // next new picture takes that record, and only its name may point there.
    buildCache();
    QByteArray records = readAll(ctl());
    records.truncate(1000);
    ASSERT_TRUE(writeAll(ctl(), records));
    ASSERT_TRUE(writeAll(idx(), indexBytes({{"ROSE.JPG", 0}})));
    {
        ThumbCache cache;
        ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
        // With 1000 of 30020 bytes there is no whole record, so ROSE's entry is dropped although
        // the picture is still in the folder.
        EXPECT_EQ(cache.GetSelIndexEntryCount(), 0);
        makeAndAdd(cache, "LOGO.JPG");
        cache.WriteIndexFile("", "");
    }
    // If ROSE were still listed, two names would share offset 0, and ROSE's entry would point at
    // LOGO's thumbnail.
    EXPECT_EQ(readAll(idx()), indexBytes({{"LOGO.JPG", 0}}));
    ThumbCache again;
    ASSERT_TRUE(again.InitScan(folder, "_thumbs", 0, ""));
    EXPECT_TRUE(get(again, "ROSE.JPG").isNull());
    EXPECT_EQ(get(again, "LOGO.JPG").size(), QSize(100, 75));
}

TEST_F(ThumbCacheTest, AnItemCacheReadsAndChangesOnlyItsOwnEntry)
{
    // The list's single files: no listing of the folder, no free slots taken into the process,
    // and the other entries (here a vanished file's record) left as they are.
    buildCache();
    QByteArray records = readAll(ctl());
    // A copy of ROSE's record makes a third whole one at 60040, so GONE.JPG's entry is sound but
    // for its absent picture.
    records += records.left(int(kRecord));
    ASSERT_TRUE(writeAll(ctl(), records));
    const QByteArray index = indexBytes(
        {{"LOGO.JPG", kRecord}, {"ROSE.JPG", 0}, {"GONE.JPG", 2 * kRecord}});
    ASSERT_TRUE(writeAll(idx(), index));
    {
        ThumbCache cache;
        ASSERT_TRUE(cache.InitItemScan(folder, "_thumbs", folder + "/rose.jpg"));
        EXPECT_EQ(get(cache, "ROSE.JPG").size(), QSize(70, 46));
        EXPECT_FALSE(FreeSlotTable::shared().holdsFolder(folder.toUtf8()));
        cache.WriteIndexFile("", "");
    }
    EXPECT_EQ(readAll(idx()), index);
    ASSERT_TRUE(writeJpeg(folder + "/NEW.JPG", 30, 30));
    {
        ThumbCache cache;
        ASSERT_TRUE(cache.InitItemScan(folder, "_thumbs", folder + "/NEW.JPG"));
        EXPECT_TRUE(get(cache, "NEW.JPG").isNull());
        makeAndAdd(cache, "NEW.JPG");
        cache.WriteIndexFile("", "");
    }
    // NEW is appended at 3 * 30020 = 90060 and not put into GONE's record at 60040, since an item
    // cache takes up no free records. Its name goes into the sorted part, and GONE stays last.
    EXPECT_EQ(readAll(idx()),
              indexBytes({{"LOGO.JPG", kRecord},
                          {"NEW.JPG", 3 * kRecord},
                          {"ROSE.JPG", 0},
                          {"GONE.JPG", 2 * kRecord}}));
    ThumbCache again;
    ASSERT_TRUE(again.InitScan(folder, "_thumbs", 0, ""));
    EXPECT_EQ(get(again, "NEW.JPG").size(), QSize(30, 30));
}

TEST_F(ThumbCacheTest, CacheFilesLieInTheUserCacheFolderUnderTheConvertedFolderPath)
{
    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    // Each slash of the folder path becomes an underscore, so "/a/b" would give "_a_b_thumbs.idx".
    EXPECT_EQ(cache.idxFile(),
              platform::Fs::userCacheFolder() + "/Thumbnails/" + QString(folder).replace('/', '_')
                  + "_thumbs.idx");
    EXPECT_EQ(cache.ctlFile(),
              platform::Fs::userCacheFolder() + "/Thumbnails/" + QString(folder).replace('/', '_')
                  + "_thumbs.ctl");
    makeAndAdd(cache, "ROSE.JPG");
    cache.WriteIndexFile("", "");
    EXPECT_EQ(readAll(cache.idxFile()), indexBytes({{"ROSE.JPG", 0}}));
    // The user's folder holds its pictures and nothing of the cache.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"LOGO.JPG", "ROSE.JPG"}));
    // The names of the cache files tell where the user's pictures lie, so group and others must
    // not be able to list this folder.
    const auto folderMode = QFileInfo(QFileInfo(cache.idxFile()).path()).permissions();
    EXPECT_EQ(folderMode & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST_F(ThumbCacheTest, AFolderWhosePathIsTooLongForAFileNameHasACacheOfItsOwn)
{
    // Six parts of a slash and 60 letters add 366 characters. Each part is a legal name, but the
    // converted path as a single file name would exceed the usual limit of 255.
    QString deep = folder;
    for (int i = 0; i < 6; ++i)
        deep += "/" + QString(60, QChar('a' + i));
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(writeJpeg(deep + "/ROSE.JPG", 70, 46));
    const QString base = ThumbCache::CacheFileBase(deep, "_thumbs");
    EXPECT_LE(QFileInfo(base + ".idx").fileName().size(), 255);
    // The two paths differ in their last letter alone, so a name simply cut to length would make
    // both folders share one cache.
    EXPECT_NE(base, ThumbCache::CacheFileBase(deep + "x", "_thumbs"));
    {
        ThumbCache cache;
        ASSERT_TRUE(cache.InitScan(deep, "_thumbs", 0, ""));
        _tag_FILESLIST item = itemOf(deep + "/ROSE.JPG");
        ASSERT_FALSE(cache.MakeThumb("ROSE.JPG", item, 100, 100, 0, {}, -1).isNull());
        cache.Add(item, false);
        cache.WriteIndexFile("", "");
    }
    EXPECT_EQ(readAll(base + ".idx"), indexBytes({{"ROSE.JPG", 0}}));
    ThumbCache again;
    ASSERT_TRUE(again.InitScan(deep, "_thumbs", 0, ""));
    _tag_FILESLIST item = itemOf(deep + "/ROSE.JPG");
    EXPECT_FALSE(again.Get(item, 100, 100, false, {}, -1).isNull());
}

TEST_F(ThumbCacheTest, ReopeningAFolderWhoseThumbnailsAreAllCachedWritesNothing)
{
    buildCache();
    // A fixed time long past makes a write visible even if it falls into the same second as
    // buildCache.
    setModTime(idx(), 1000000000);
    setModTime(ctl(), 1000000000);
    struct stat before {};
    // The inode number shows whether the index was replaced by a new file, which the time alone
    // could not tell from a write in place.
    ASSERT_EQ(::stat(QFile::encodeName(idx()).constData(), &before), 0);
    const QByteArray records = readAll(ctl());
    {
        ThumbCache cache;
        ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
        EXPECT_FALSE(get(cache, "ROSE.JPG").isNull());
        EXPECT_FALSE(get(cache, "LOGO.JPG").isNull());
        cache.WriteIndexFile("", "");
    }
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(idx()).constData(), &after), 0);
    // The same file (not a replacement), unchanged.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(modTimeOf(idx()), 1000000000u);
    EXPECT_EQ(modTimeOf(ctl()), 1000000000u);
    EXPECT_EQ(readAll(ctl()), records);
}

// Damaged cache files: each ends in a rebuilt cache or a miss, never a crash.
struct Damage {
    // It becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores, as gtest demands.
    const char* name;
    // Changes the good index and record file in place.
    void (*apply)(QByteArray& index, QByteArray& records);
    // The cache is rebuilt (both files deleted at opening): every Get misses.
    bool rebuilt;
};

// In the rows marked true the index itself is unusable, and both files are started anew. The last
// row shortens the record file and leaves the index as it was, so the cache is kept and the cut
// record misses.
const Damage kDamages[] = {
    {"otherVersionWord", [](QByteArray& index, QByteArray&) { index[3] = '3'; }, true},
    {"nameLength300",
     [](QByteArray& index, QByteArray&) {
         // The 300 name bytes and the offset are all there, so what is wrong is the length and not
         // an early end of the file.
         index = indexBytes({});
         putLe32(index, 300);
         index.append(QByteArray(300, 'A'));
         putLe32(index, 0);
     },
     true},
    {"nameLengthPastTheEnd",
     [](QByteArray& index, QByteArray&) {
         // The entry promises 200 bytes, but eight follow.
         index = indexBytes({});
         putLe32(index, 200);
         index.append("ROSE.JPG");
     },
     true},
    {"offsetPastTheRecordFile",
     [](QByteArray& index, QByteArray&) {
         // 9 * 30020 = 270180, far beyond the 60040 bytes of the record file.
         index = indexBytes({{"ROSE.JPG", 9 * kRecord}});
     },
     true},
    {"offsetNotAtARecord",
     [](QByteArray& index, QByteArray&) {
         // 7 lies inside the record file but is not a multiple of 30020.
         index = indexBytes({{"ROSE.JPG", 7}});
     },
     true},
    {"slashInName",
     [](QByteArray& index, QByteArray&) {
         index = indexBytes({{"../ROSE.JPG", 0}});
     },
     true},
    {"cutRecord", [](QByteArray&, QByteArray& records) { records.truncate(kRecord + 1000); },
     false},
};

// The folder, its pictures and the helpers come from ThumbCacheTest, the row of the table from
// WithParamInterface through GetParam.
class ThumbCacheDamage : public ThumbCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ThumbCacheDamage, EndsInARebuiltCacheOrAMiss)
{
    buildCache();
    QByteArray index = readAll(idx());
    QByteArray records = readAll(ctl());
    GetParam().apply(index, records);
    ASSERT_TRUE(writeAll(idx(), index));
    ASSERT_TRUE(writeAll(ctl(), records));

    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    // LOGO misses in each row: a rebuilt cache has nothing left, and the cut at 31020 bytes leaves
    // 1000 bytes of LOGO's record. ROSE is therefore checked in the rebuilt rows alone.
    EXPECT_TRUE(get(cache, "LOGO.JPG").isNull());
    if (GetParam().rebuilt) {
        EXPECT_TRUE(get(cache, "ROSE.JPG").isNull());
        EXPECT_EQ(QFileInfo(ctl()).size(), 0);
    }
    // The cache works again: a new thumbnail is stored and found.
    makeAndAdd(cache, "LOGO.JPG");
    cache.WriteIndexFile("", "");
    ThumbCache again;
    ASSERT_TRUE(again.InitScan(folder, "_thumbs", 0, ""));
    EXPECT_EQ(get(again, "LOGO.JPG").size(), QSize(100, 75));
}

INSTANTIATE_TEST_SUITE_P(Table, ThumbCacheDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThumbCacheTest, LinkPlantedAtTheCacheNamesLeavesItsTargetUntouched)
{
    ThumbCache probe;
    ASSERT_TRUE(probe.InitScan(folder, "_thumbs", 0, ""));
    const QString idxPath = probe.idxFile();
    const QString ctlPath = probe.ctlFile();
    probe.WriteIndexFile("", "");
    // The probe has told where the cache files lie. symlink fails on a name that exists, so both
    // names are cleared first.
    QFile::remove(idxPath);
    QFile::remove(ctlPath);

    const QString target = dir.path() + "/precious";
    ASSERT_TRUE(writeAll(target, "precious bytes"));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(idxPath).constData()),
        0);
    ASSERT_EQ(
        ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(ctlPath).constData()),
        0);
    {
        ThumbCache cache;
        // Opening must still succeed with links at both names, and nothing may be written through
        // them to the target.
        ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
        makeAndAdd(cache, "ROSE.JPG");
        cache.WriteIndexFile("", "");
    }
    EXPECT_EQ(readAll(target), "precious bytes");
    EXPECT_FALSE(QFileInfo(idxPath).isSymLink());
    EXPECT_EQ(readAll(idxPath), indexBytes({{"ROSE.JPG", 0}}));
}

TEST_F(ThumbCacheTest, UserDataIsStoredWithTheCallersFormat)
{
    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    // No album.xtp is made in the folder: the pixels come from the caller. dwModTime is left at 0,
    // which is the first word expected in the record.
    _tag_FILESLIST item;
    item.strPath = folder + "/album.xtp";
    item.nFormat = 42;
    item.nWidth = 100;
    item.nHeight = 75;
    item.nBitCount = 24;
    // The block is the full canvas of 100 x 100 x 3 = 30000 bytes, although the item says 100 x
    // 75.
    const std::vector<std::uint8_t> block(30000, 0x80);
    cache.AddUserData(item, block.data());
    // Null pixels add no record: the file below is still 30020 bytes long.
    cache.AddUserData(item, nullptr);
    cache.WriteIndexFile("", "");
    EXPECT_EQ(readAll(ctl()).size(), qsizetype(kRecord));
    EXPECT_EQ(readAll(ctl()).left(20), recordWords(0, 42, 100, 75, 24));
}

} // namespace
