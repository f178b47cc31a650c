// Unpacking packages into kind folders: where files land, which categories are made, and damaged
// packages refused or failed with nothing written outside <kind>/<package>.
#include "PackageBuilder.h"

#include "gallery/package/OutputFile.h"
#include "gallery/package/PackageFormat.h"
#include "gallery/package/PackageUnpack.h"

#include "EndsWithin.h"
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace gallery::package;
using namespace packagetest;

namespace {

// Builds small packages, writes each to one file in a temporary folder and unpacks it through a
// host whose callbacks stay inside that folder. The host's kind folders lie below kinds/, its free
// space is a member the tests change, and its category calls are recorded in order. A test then
// compares three things: the returned result, the files found on disk and the recorded categories.
// Tests that unpack several times remove kinds/ or clear the categories themselves, because both
// gather over the calls of one test.
struct Category {
    int kind;
    QString folder;
    QString name;
};

class PackageUnpack : public ::testing::Test {
protected:
    PackageUnpack()
    {
        // The folder is made on each request, so a kind folder exists only once the unpacking has
        // asked for it or a test has made it.
        m_host.kindFolder = [this](platform::Place place) {
            const QString folder = m_dir.filePath(
                QStringLiteral("kinds/")
                + QString::fromLatin1(platform::Places::facts(place).name));
            QDir().mkpath(folder);
            return folder;
        };
        // Reads the member at each call, so a test can change the free space between two runs; no
        // value stands for free space that is not known.
        m_host.freeBytes = [this](const QString&) { return m_free; };
        m_host.addCategory = [this](int kind, const QString& folder, const QString& name) {
            m_categories.push_back({kind, folder, name});
        };
    }

    // Writes to the same path each time, so a later package replaces the earlier one; files()
    // leaves this name out of what it reports.
    QString write(const Package& package)
    {
        const QString path = m_dir.filePath(QStringLiteral("package.exe"));
        EXPECT_TRUE(writePackage(path, package));
        return path;
    }
    UnpackResult unpack(const Package& package)
    {
        // Cleared so that a text found afterwards comes from this run. The recorded categories are
        // kept, and a test that counts them over several runs clears them itself.
        m_error.clear();
        return unpackPackage(write(package), m_host, &m_error);
    }
    QString kind(const char* name) const
    {
        // Only builds the path and creates nothing, so tests can use it to check that a folder
        // does not exist.
        return m_dir.filePath(QStringLiteral("kinds/") + QLatin1String(name));
    }
    // Every file below the temporary folder but the package.
    QStringList files() const
    {
        QStringList found;
        // Hidden and system entries are included so that a temporary file left by the unpacking,
        // or a link that leads nowhere, is reported too.
        QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(QLatin1String("package.exe")))
                found << QDir(m_dir.path()).relativeFilePath(path);
        }
        // The iterator promises no order, while the tests compare whole lists.
        found.sort();
        return found;
    }

    QTemporaryDir m_dir;
    UnpackHost m_host;
    // 1 TiB, so free space plays no part in a test unless the test lowers it.
    std::optional<std::uint64_t> m_free = std::uint64_t(1) << 40;
    std::vector<Category> m_categories;
    QString m_error;
};

// Sets the records alone and leaves the other fields at the defaults of Package; the paths the
// tests expect rest on the default volume name being Flowers.
Package flowers(std::vector<Record> records)
{
    Package package;
    package.records = std::move(records);
    return package;
}

} // namespace

TEST_F(PackageUnpack, AClipartPathLandsAsItsLastComponentWithOneCategory)
{
    const QByteArray rose(5000, 'r');
    // Two records of one type, one name with folders and one without: both land side by side, so
    // cliparts and flowers in the first name make no folders of their own.
    const Package package = flowers(
        {{17, u"cliparts\\flowers\\rose.png", rose}, {17, u"tulip.png", QByteArray("tulip")}});
    ASSERT_EQ(unpack(package), UnpackResult::Unpacked) << m_error.toStdString();
    EXPECT_EQ(jorv::test::readAll(kind("Brushes") + QStringLiteral("/Flowers/rose.png")), rose);
    EXPECT_EQ(files(),
              (QStringList{QStringLiteral("kinds/Brushes/Flowers/rose.png"),
                           QStringLiteral("kinds/Brushes/Flowers/tulip.png")}));
    // Two records went into the folder but it is announced once: a category belongs to the
    // package's folder within a kind, not to a record.
    ASSERT_EQ(m_categories.size(), 1u);
    EXPECT_EQ(m_categories[0].kind, 4);
    EXPECT_EQ(m_categories[0].name, QStringLiteral("Flowers"));
    EXPECT_EQ(m_categories[0].folder, kind("Brushes") + QStringLiteral("/Flowers"));

    // Again: the files are replaced.
    Package changed = package;
    // Shorter than the 5000 bytes already on disk, so old bytes left behind the new content would
    // show in the comparison.
    changed.records[0].content = QByteArray("new rose");
    ASSERT_EQ(unpack(changed), UnpackResult::Unpacked);
    EXPECT_EQ(jorv::test::readAll(kind("Brushes") + QStringLiteral("/Flowers/rose.png")),
              "new rose");
}

TEST_F(PackageUnpack, EachKindGoesToItsFolderAndCategory)
{
    struct Case {
        std::uint8_t type;
        const char* folder;
        int category;
    };
    // The last number is the kind given to addCategory; 0 marks a type that gets its folder and
    // file but no category, as with type 80 in Templates.
    const Case cases[] = {{16, "Borders", 8}, {17, "Brushes", 4}, {18, "Backgrounds", 2},
                          {19, "Masks", 7},   {20, "Texture", 6}, {80, "Templates", 0}};
    for (const Case& c : cases) {
        // Each pass unpacks into the same temporary folder and adds to the same list, so the count
        // below holds for one type only after clearing.
        m_categories.clear();
        ASSERT_EQ(unpack(flowers({{c.type, u"a.png", QByteArray("a")}})), UnpackResult::Unpacked);
        EXPECT_TRUE(QFileInfo::exists(kind(c.folder) + QStringLiteral("/Flowers/a.png")))
            << c.folder;
        EXPECT_EQ(m_categories.size(), c.category ? 1u : 0u) << c.folder;
        if (c.category) {
            EXPECT_EQ(m_categories.front().kind, c.category);
        }
    }
}

TEST_F(PackageUnpack, TemplateFolderRecordsMakeTheFolderOnly)
{
    // Type 21 makes the package's folder under Templates, drops the content without failing and
    // adds no category.
    ASSERT_EQ(unpack(flowers({{21, u"layout.xtp", QByteArray("dropped")}})),
              UnpackResult::Unpacked);
    EXPECT_TRUE(QFileInfo(kind("Templates") + QStringLiteral("/Flowers")).isDir());
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(m_categories.empty());
}

TEST_F(PackageUnpack, OtherTypesFollowTheNearestEarlierRecord)
{
    // Type 99 has no known type before it, so its record is skipped and the package still
    // succeeds. Type 42 follows the record of type 19 and therefore goes to Masks.
    ASSERT_EQ(unpack(flowers({{99, u"orphan.png", QByteArray("o")},
                              {19, u"mask.png", QByteArray("m")},
                              {42, u"more.png", QByteArray("x")}})),
              UnpackResult::Unpacked);
    EXPECT_EQ(files(),
              (QStringList{QStringLiteral("kinds/Masks/Flowers/mask.png"),
                           QStringLiteral("kinds/Masks/Flowers/more.png")}));
}

TEST_F(PackageUnpack, NoRecordsStillCounts)
{
    // An empty record list is a success that writes nothing, not a failure.
    EXPECT_EQ(unpack(flowers({})), UnpackResult::Unpacked);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(PackageUnpack, PackageNamesAreOnePlainComponent)
{
    // The volume name becomes a folder name as it stands, so it is refused rather than cut down:
    // separators, dots at the start, control characters and an empty name all end in NotAPackage
    // before any file or category is made.
    for (const std::u16string& name :
         std::initializer_list<std::u16string>{u"../evil", u"/tmp/evil", u"a\\..\\..\\x", u"", u".",
                                               u"..", u".hidden", u"a/b", u"tab\there",
                                               // a lone surrogate: no file name on disk spells it
                                               std::u16string{u'F', char16_t(0xD800), u's'}}) {
        Package package = flowers({{17, u"a.png", QByteArray("a")}});
        package.volume = name;
        EXPECT_EQ(unpack(package), UnpackResult::NotAPackage)
            << QString::fromStdU16String(name).toStdString();
    }
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(m_categories.empty());
    // The longest accepted name has 255 characters, the usual limit of a single file name; one
    // more is refused.
    EXPECT_TRUE(isPackageName(QString(255, QLatin1Char('n'))));
    EXPECT_FALSE(isPackageName(QString(256, QLatin1Char('n'))));
}

TEST_F(PackageUnpack, RecordNamesKeepTheirLastComponent)
{
    struct Case {
        std::u16string name;
        const char* lands; // null: refused
    };
    // Record names are cut down where package names are refused. Both slashes and backslashes
    // separate, so a\..\..\x becomes x. When the last part is empty, one dot or two dots, no file
    // name is left and the package fails.
    const Case cases[] = {{u"../evil", "evil"},   {u"/etc/evil", "evil"},
                          {u"a\\..\\..\\x", "x"}, {u"..\\..\\y.png", "y.png"},
                          {u"", nullptr},         {u"a\\", nullptr},
                          {u"a\\..", nullptr},    {u"b/.", nullptr}};
    for (const Case& c : cases) {
        // Without this the files of earlier cases would still be there and the exact list below
        // would not match.
        QDir(m_dir.filePath(QStringLiteral("kinds"))).removeRecursively();
        const UnpackResult result = unpack(flowers({{17, c.name, QByteArray("data")}}));
        const std::string what = QString::fromStdU16String(c.name).toStdString();
        if (c.lands) {
            EXPECT_EQ(result, UnpackResult::Unpacked) << what;
            EXPECT_EQ(
                files(),
                QStringList{QStringLiteral("kinds/Brushes/Flowers/") + QLatin1String(c.lands)})
                << what;
        } else {
            EXPECT_EQ(result, UnpackResult::Failed) << what;
            EXPECT_TRUE(files().isEmpty()) << what;
        }
    }
}

TEST_F(PackageUnpack, DamagedPackagesAreRefusedOrFail)
{
    const QByteArray content(2000, 'c');
    struct Case {
        const char* what;
        UnpackResult expected;
        std::function<void(Package&)> damage;
    };
    // Wrong header values give NotAPackage; damage found in the records gives Failed. Each case
    // changes a fresh package with one good record of 2000 bytes, so the named damage is the sole
    // reason for the result.
    const std::vector<Case> cases = {
        {"a 300-byte slot", UnpackResult::NotAPackage, [](Package& p) { p.volumeSlot = 300; }},
        {"K = 255", UnpackResult::NotAPackage, [](Package& p) { p.keyLength = 255; }},
        {"P outside the file", UnpackResult::NotAPackage, [](Package& p) { p.p = 1 << 30; }},
        {"field 19 not 0", UnpackResult::NotAPackage, [](Package& p) { p.field19 = 1; }},
        {"wrong signature", UnpackResult::NotAPackage, [](Package& p) { p.lastSignatureByte = 1; }},
        {"record count past the bytes left", UnpackResult::Failed,
         [](Package& p) { p.recordCount = 0x7fffffff; }},
        {"one record more than written", UnpackResult::Failed,
         [](Package& p) {
             // The file then holds two whole records while the count says three, so reading runs
             // out after the second.
             p.records.push_back(p.records.front());
             p.recordCount = std::uint32_t(p.records.size()) + 1;
         }},
        {"the second record past the end", UnpackResult::Failed,
         [](Package& p) {
             // The first record stays good and the copy claims more bytes than the file has, so
             // the damage comes after a record that could be written.
             p.records.push_back(p.records.front());
             p.records.back().rawStoredSize = 0x7ffffff0;
         }},
        {"stored size 3", UnpackResult::Failed, [](Package& p) { p.records[0].storedSize = 3; }},
        {"stored size below the key digit", UnpackResult::Failed,
         [](Package& p) { p.records[0].rawStoredSize = 3; }},
        {"stored size past the end", UnpackResult::Failed,
         [](Package& p) { p.records[0].rawStoredSize = 0x7ffffff0; }},
        {"unpacked 4 GiB", UnpackResult::Failed,
         [](Package& p) { p.records[0].unpackedSize = 0xffffffffu; }},
        {"unpacked size too small", UnpackResult::Failed,
         [](Package& p) { p.records[0].unpackedSize = 1999; }},
        {"unpacked size too large", UnpackResult::Failed,
         [](Package& p) { p.records[0].unpackedSize = 2001; }},
        {"garbage zlib", UnpackResult::Failed,
         [](Package& p) { p.records[0].zlibData = QByteArray(64, '\x5a'); }},
        {"truncated zlib", UnpackResult::Failed,
         [&content](Package& p) { p.records[0].zlibData = pythonZlib(content).left(20); }},
    };
    // The package is built anew for each case, so damage from one case does not carry over into
    // the next.
    for (const Case& c : cases) {
        QDir(m_dir.filePath(QStringLiteral("kinds"))).removeRecursively();
        Package package = flowers({{17, u"big.png", content}});
        c.damage(package);
        EXPECT_EQ(unpack(package), c.expected) << c.what;
        // Records before the damage may have landed, only ever inside the package's folder, and
        // never the damaged one.
        for (const QString& file : files()) {
            EXPECT_TRUE(file.startsWith(QLatin1String("kinds/Brushes/Flowers/")))
                << c.what << ": " << file.toStdString();
        }
        // The size is taken after the damage was done. The two cases that add a record have 2 and
        // are held only to the folder rule above; for the others the damaged record is the only
        // one, so no file may remain.
        if (c.expected == UnpackResult::NotAPackage || package.records.size() == 1) {
            EXPECT_TRUE(files().isEmpty())
                << c.what << ": " << files().join(QLatin1Char(' ')).toStdString();
        }
    }
}

TEST_F(PackageUnpack, TheFreeSpaceCapsTheUnpackedSize)
{
    // The record unpacks to 2000 bytes: 1999 free is too little, exactly 2000 is enough. This
    // differs from isSpaceAvailable, which wants more than the need. Free space that is not known
    // fails as well.
    m_free = 1999;
    EXPECT_EQ(unpack(flowers({{17, u"a.png", QByteArray(2000, 'a')}})), UnpackResult::Failed);
    m_free = std::nullopt;
    EXPECT_EQ(unpack(flowers({{17, u"a.png", QByteArray(2000, 'a')}})), UnpackResult::Failed);
    m_free = 2000;
    EXPECT_EQ(unpack(flowers({{17, u"a.png", QByteArray(2000, 'a')}})), UnpackResult::Unpacked);
}

TEST_F(PackageUnpack, AFailedPackageLeavesNothingItWroteAndOlderFilesAsTheyWere)
{
    // A file of the same name as the bad record stands there before the run, so the failure must
    // neither remove it nor cut it short.
    jorv::test::writeAll(kind("Brushes") + QStringLiteral("/Flowers/bad.png"), "older");
    // The good record comes first, so the failure strikes when its turn is already over and its
    // file has to be gone again.
    Package package = flowers(
        {{17, u"good.png", QByteArray("good")}, {17, u"bad.png", QByteArray("bad")}});
    package.records[1].zlibData = QByteArray("not zlib at all");
    EXPECT_EQ(unpack(package), UnpackResult::Failed);
    EXPECT_EQ(files(), QStringList{QStringLiteral("kinds/Brushes/Flowers/bad.png")});
    EXPECT_EQ(jorv::test::readAll(kind("Brushes") + QStringLiteral("/Flowers/bad.png")), "older");
    // Folders the package made are gone with it, and no category names them.
    QDir(m_dir.filePath(QStringLiteral("kinds"))).removeRecursively();
    package.records.insert(package.records.begin(), {19, u"mask.png", QByteArray("mask")});
    // Cleared so that the check at the end speaks of this second run alone.
    m_categories.clear();
    EXPECT_EQ(unpack(package), UnpackResult::Failed);
    EXPECT_TRUE(files().isEmpty());
    // Only the package's own folders are looked for: the kind folders above them are made by the
    // host's callback and may stay.
    EXPECT_FALSE(QFileInfo::exists(kind("Masks") + QStringLiteral("/Flowers")));
    EXPECT_FALSE(QFileInfo::exists(kind("Brushes") + QStringLiteral("/Flowers")));
    EXPECT_TRUE(m_categories.empty());
}

TEST_F(PackageUnpack, TheRecordsTogetherMustFitTheFreeSpace)
{
    // Each record alone fits; the three together do not.
    m_free = 10000;
    // 3 * 4000 = 12000 bytes against 10000 free; a check of each record by itself would let all
    // three pass.
    const Package package = flowers({{17, u"a.png", QByteArray(4000, 'a')},
                                     {17, u"b.png", QByteArray(4000, 'b')},
                                     {17, u"c.png", QByteArray(4000, 'c')}});
    EXPECT_EQ(unpack(package), UnpackResult::Failed);
    EXPECT_TRUE(files().isEmpty()) << files().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(m_categories.empty());
    m_free = 12001;
    EXPECT_EQ(unpack(package), UnpackResult::Unpacked) << m_error.toStdString();
    EXPECT_EQ(files().size(), 3);
}

TEST_F(PackageUnpack, TheRecordsTogetherAreCappedBeforeAnyIsWritten)
{
    // Two records claiming the largest size each, behind a good one: refused as a whole before
    // the good one is written, whatever the free space.
    Package package = flowers({{17, u"good.png", QByteArray("good")}});
    // Each holds one byte of content; the claimed size is raised separately below, so the file
    // stays small while its records claim a lot.
    for (const char16_t* name : {u"big1.png", u"big2.png", u"big3.png", u"big4.png", u"big5.png"})
        package.records.push_back({17, name, QByteArray("x")});
    // Starts at 1 to leave the first record with its true size; its file would be the one to
    // appear if writing began before the sum was checked.
    for (std::size_t i = 1; i < package.records.size(); ++i)
        package.records[i].unpackedSize = kMaxUnpackedSize;
    EXPECT_EQ(unpack(package), UnpackResult::Failed);
    // The word in the message shows that the limit on the sum refused the package, not some other
    // failure with the same result.
    EXPECT_TRUE(m_error.contains(QStringLiteral("together"))) << m_error.toStdString();
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(PackageUnpack, AHugeRecordIsNeverHeldInMemory)
{
    struct Case {
        const char* what;
        std::uint64_t hole;
        UnpackResult expected;
    };
    // A sparse package of 4 GB whose one record claims nearly all of it, and one of 400 MB whose
    // zlib data ends early: neither may be read whole into memory.
    const Case cases[] = {{"4 GB record", 0xF0000000u, UnpackResult::Failed},
                          {"400 MB record", 400u << 20, UnpackResult::Unpacked}};
    for (const Case& c : cases) {
        QDir(m_dir.filePath(QStringLiteral("kinds"))).removeRecursively();
        Package package = flowers({{17, u"huge.png", QByteArray("small")}});
        package.records[0].hole = c.hole;
        const QString path = write(package);
        // Makes sure the hole really is in the file; a small package would pass without testing
        // anything.
        ASSERT_GT(QFileInfo(path).size(), qint64(c.hole)) << c.what;
        // The package is written before the limit is set, so only the unpacking runs under it. The
        // function returns 0 for the expected result, 1 for another and 2 when the limit could not
        // be set, which keeps a run without a limit from counting as a pass.
        EXPECT_TRUE(jorv::test::endsWithin(std::chrono::seconds(30), [this, &path, &c] {
            if (!jorv::test::limitAddressSpace(std::uint64_t(256) << 20))
                return 2;
            return unpackPackage(path, m_host) == c.expected ? 0 : 1;
        })) << c.what;
        if (c.expected == UnpackResult::Unpacked) {
            EXPECT_EQ(jorv::test::readAll(kind("Brushes") + QStringLiteral("/Flowers/huge.png")),
                      "small")
                << c.what;
        }
    }
}

TEST_F(PackageUnpack, ALinkAtTheOutputNameIsReplacedAndItsTargetUntouched)
{
    const QString outside = m_dir.filePath(QStringLiteral("outside.txt"));
    jorv::test::writeAll(outside, "keep me");
    const QString folder = kind("Brushes") + QStringLiteral("/Flowers");
    QDir().mkpath(folder);
    // Opening this name for writing would follow the link and overwrite the file outside; the
    // output has to take the place of the link itself.
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/rose.png")));
    ASSERT_EQ(unpack(flowers({{17, u"rose.png", QByteArray("rose")}})), UnpackResult::Unpacked);
    EXPECT_EQ(jorv::test::readAll(outside), "keep me");
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/rose.png")).isSymLink());
    EXPECT_EQ(jorv::test::readAll(folder + QStringLiteral("/rose.png")), "rose");
}

TEST_F(PackageUnpack, ALinkAtThePackageFolderIsRefused)
{
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    QDir().mkpath(kind("Brushes"));
    // Unlike a link at a file name, a link in place of the package's folder is not replaced: the
    // package fails, since each file written below it would land in the other folder.
    ASSERT_TRUE(QFile::link(elsewhere, kind("Brushes") + QStringLiteral("/Flowers")));
    EXPECT_EQ(unpack(flowers({{17, u"rose.png", QByteArray("rose")}})), UnpackResult::Failed);
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    EXPECT_TRUE(m_categories.empty());
}

TEST_F(PackageUnpack, OutputPathsAreBounded)
{
    // A kind folder deep enough that the names can reach the bound.
    const QString deep = m_dir.filePath(QString(150, QLatin1Char('k')));
    // Replaces the fixture's callback with one that gives the same deep folder for any kind. It
    // holds a reference to a local, which lives as long as the test does.
    m_host.kindFolder = [&deep](platform::Place) {
        QDir().mkpath(deep);
        return deep;
    };
    // A whole path may have 259 bytes in UTF-8. If the temporary folder's path had 20 bytes, the
    // prefix would be 20 + 1 + 150 + 9 = 180, leaving 79 for the name.
    const int left = 259 - (deep + QStringLiteral("/Flowers/")).toUtf8().size();
    // The length depends on where the temporary folder lies. The two bounds keep the name long
    // enough to be a fair test and short enough that the limit on the path decides, not that on a
    // single file name.
    ASSERT_GT(left, 10);
    ASSERT_LT(left, 120);
    // This name fills the path to exactly 259 bytes and is accepted; the next one makes 260 and
    // fails.
    EXPECT_EQ(unpack(flowers({{17, std::u16string(std::size_t(left), u'n'), QByteArray("n")}})),
              UnpackResult::Unpacked);
    EXPECT_EQ(unpack(flowers({{17, std::u16string(std::size_t(left) + 1, u'm'), QByteArray("m")}})),
              UnpackResult::Failed);
    EXPECT_EQ(QDir(deep + QStringLiteral("/Flowers")).entryList(QDir::Files | QDir::Hidden).size(),
              1);
}

TEST(PackageRecordNames, LastComponentAfterBackslashes)
{
    EXPECT_EQ(recordFileName(QStringLiteral("cliparts\\flowers\\rose.png")),
              QStringLiteral("rose.png"));
    EXPECT_EQ(recordFileName(QStringLiteral("rose.png")), QStringLiteral("rose.png"));
    // An empty result means that no usable file name is left; the unpacking turns it into a
    // failure.
    EXPECT_EQ(recordFileName(QStringLiteral("a/..")), QString());
}

TEST(PackageOutputFile, NothingIsLeftWhenNotCommitted)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("t.png"));
    {
        // The inner scope ends without a commit, so the destructor has to remove what was written.
        OutputFile output;
        ASSERT_TRUE(output.open(target));
        ASSERT_TRUE(output.write("abc", 3));
    }
    // Hidden files are listed too, so a temporary file under a hidden name would be noticed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    OutputFile output;
    ASSERT_TRUE(output.open(target));
    ASSERT_TRUE(output.write("abc", 3));
    ASSERT_TRUE(output.commit());
    EXPECT_EQ(jorv::test::readAll(target), "abc");
    // Exactly one file: the target is there and no temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
