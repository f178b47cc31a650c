// The package format: the key's scrambling of numbers and names, the trailer, the key block and
// the information block, read from packages the test builder writes.
#include "PackageBuilder.h"

#include "gallery/package/CEncryptDecryptKey.h"
#include "gallery/package/CFileData.h"
#include "gallery/package/PackageFile.h"
#include "gallery/package/exePackage.h"
#include "platform/Alert.h"

#include "EndsWithin.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace packagetest;

namespace {

// Works on its own copy, so literals can be passed and the result compared in one expression.
std::u16string decrypted(std::u16string text, const std::u16string& key)
{
    CEncryptDecryptKey::DecryptUsingKey(text, key);
    return text;
}

// GoogleTest builds a new fixture for each test, so every test has an empty folder of its own,
// removed when it ends.
class PackageFormatFiles : public ::testing::Test {
protected:
    // A failed write is recorded but the path is still returned, since a fatal assertion cannot be
    // used in a function with a return value. A second package under the default name replaces the
    // first, so tests that need two at once name them.
    QString write(const Package& package, const QString& name = QStringLiteral("p.exe"))
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(writePackage(path, package));
        return path;
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST(PackageKey, NumbersLoseTheFirstNonZeroDigit)
{
    struct Case {
        std::u16string key;
        std::uint32_t stored;
        std::uint32_t expected;
    };
    // "A07" skips the 0 and takes 7, and "x9y1" takes 9 and ignores the later 1. "ABC", "000" and
    // the empty key have no non-zero digit and leave the number alone. 3 - 7 wraps round to
    // 0xfffffffc rather than going negative.
    const Case cases[] = {
        {u"A07", 27, 20}, {u"A07", 1007, 1000}, {u"ABC", 1007, 1007},     {u"000", 27, 27},
        {u"", 27, 27},    {u"x9y1", 9, 0},      {u"A07", 3, 0xfffffffcu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEncryptDecryptKey::DecryptNumberUsingKey(c.stored, c.key), c.expected);
    // A one-byte field wraps modulo 256.
    EXPECT_EQ(std::uint8_t(CEncryptDecryptKey::DecryptNumberUsingKey(3, u"A07")), 252);
    EXPECT_EQ(CEncryptDecryptKey::keyDigit(u"A07"), 7u);
}

TEST(PackageKey, TextsArePermutedByTheirLength)
{
    // Without a key only the permutation acts.
    EXPECT_EQ(decrypted(u"abcdef", u""), u"badcfe"); // 6: pairs exchanged
    // The length modulo 3 chooses the rule: 6 and 3 leave 0 and exchange pairs, 4 leaves 1 and 5
    // leaves 2, which rotate by one unit in opposite directions.
    EXPECT_EQ(decrypted(u"abcd", u""), u"bcda");     // 4: towards the start
    EXPECT_EQ(decrypted(u"abcde", u""), u"eabcd");   // 5: towards the end
    // An odd length leaves the last unit without a partner, so it stays where it is.
    EXPECT_EQ(decrypted(u"abc", u""), u"bac");       // 3: the first two exchanged
    EXPECT_EQ(decrypted(u"a", u""), u"a");
    EXPECT_EQ(decrypted(u"", u"A07"), u"");
    // One unit: only the exclusive or.
    EXPECT_EQ(decrypted(u"a", u"!"), std::u16string(1, char16_t(u'a' ^ u'!')));
}

// A unit combined with an equal key unit would give zero, and a zero unit ends a text, so the name
// would be cut short. Leaving such units alone avoids that and can still be undone, as no other
// non-zero unit turns into the key unit.
TEST(PackageKey, UnitsEqualToTheKeyStayAndNoneBecomesZero)
{
    std::u16string text = u"KKKK";
    CEncryptDecryptKey::XOR(text, u"K");
    EXPECT_EQ(text, u"KKKK");
    std::u16string mixed = u"AKA";
    CEncryptDecryptKey::XOR(mixed, u"K");
    EXPECT_EQ(mixed[1], u'K');
    EXPECT_EQ(mixed[0], char16_t(u'A' ^ u'K'));
}

TEST(PackageKey, ScrambledNamesComeBack)
{
    for (const std::u16string key : {u"A07", u"", u"k", u"Z3x9"}) {
        // The lengths 1, 2, 4, 8, 25 and 6 cover all three remainders modulo 3, and the keys are
        // empty, shorter and longer than some names, so the key's repetition is exercised as well.
        for (const std::u16string name :
             {u"r", u"ro", u"rose", u"rose.png", u"cliparts\\flowers\\rose.png", u"abcdef"})
            EXPECT_EQ(decrypted(scrambleText(name, key), key), name);
    }
}

TEST(PackageKey, TextsEndAtTheFirstZeroUnit)
{
    std::u16string text = u"ab";
    text.push_back(u'\0');
    text += u"cd";
    // Two units count although the string holds five. The rule for length 2 therefore applies and
    // gives "ba", while a permutation of all five would have moved "cd" too.
    EXPECT_EQ(CEncryptDecryptKey::StringLength(text), 2u);
    CEncryptDecryptKey::DecryptUsingKey(text, u"");
    EXPECT_EQ(text.substr(0, 2), u"ba");
    EXPECT_EQ(text.substr(3), u"cd");
}

TEST(FileRecord, WrittenRecordsReadBackAsTheyStand)
{
    QTemporaryDir dir;
    CFileData record(3);
    record.m_nType = 17;
    record.setName(u"rose.png");
    record.m_nStoredSize = 6;
    record.m_body = {1, 2, 3, 4, 5, 6};
    // The inner block closes the file, so that its buffered bytes are on disk before the size is
    // checked and the record is read back.
    const QString path = dir.filePath(QStringLiteral("r.bin"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(record.WriteFileData(file));
    }
    // Type, name length, stored size, name, unpacked size and body. The name takes 18 bytes: eight
    // units and a closing zero unit, two bytes each.
    EXPECT_EQ(QFileInfo(path).size(), 1 + 1 + 4 + 18 + 4 + 6);
    gallery::package::PackageFile file(path);
    CFileData read;
    ASSERT_TRUE(read.ReadFileData(file));
    EXPECT_EQ(read.m_nType, 17);
    EXPECT_EQ(read.m_nNameLength, 18);
    EXPECT_EQ(read.m_nStoredSize, 6u);
    EXPECT_EQ(read.m_nUnpackedSize, 3u);
    EXPECT_EQ(read.nameText(), QStringLiteral("rose.png"));
    EXPECT_EQ(read.m_body, record.m_body);
    // Nothing is left over, so a next record would start exactly where this one ends.
    EXPECT_EQ(file.bytesLeft(), 0);
}

TEST(FileRecord, ABodyPastTheEndIsNotRead)
{
    QTemporaryDir dir;
    CFileData record;
    record.setName(u"x");
    record.m_nStoredSize = 100;
    const QString path = dir.filePath(QStringLiteral("r.bin"));
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    record.WriteFileData(bytes);
    // One byte is cut from the end, so the stored size of 100 asks for more than the file still
    // holds. The read must fail and leave no partial body behind.
    jorv::test::writeAll(path, bytes.data().left(bytes.data().size() - 1));
    gallery::package::PackageFile file(path);
    CFileData read;
    EXPECT_FALSE(read.ReadFileData(file));
    EXPECT_TRUE(read.m_body.empty());
}

TEST_F(PackageFormatFiles, PositionsAndInformationAreReadFromTheEnd)
{
    // The five counts all differ, so two fields read in the wrong order would show.
    Package package;
    package.borders = 1;
    package.brushes = 2;
    package.backgrounds = 3;
    package.masks = 4;
    package.textures = 5;
    package.diskSpace = u" 12.5 MB ";
    package.records.push_back({17, u"rose.png", QByteArray("rose")});
    const QString path = write(package);
    exePackage read;
    // Positions come first: the information block is found through them, and the tests here keep
    // to this order.
    ASSERT_TRUE(read.readPackagePositions(path));
    ASSERT_TRUE(read.readPackageInfo(path));
    EXPECT_TRUE(read.signatureMatches());
    EXPECT_TRUE(read.isImportable());
    EXPECT_EQ(read.m_nKeyPos, package.prefix.size());
    // After the prefix come the 4-byte preview length, the preview, 5 filler bytes, the key length
    // byte and 6 bytes for the three units of "A07".
    EXPECT_EQ(read.m_nRecordPos, package.prefix.size() + 4 + previewJpeg().size() + 5 + 1 + 6);
    EXPECT_EQ(read.key(), u"A07");
    EXPECT_EQ((std::array{read.m_nBorders, read.m_nBrushes, read.m_nBackgrounds, read.m_nMasks,
                          read.m_nTextures}),
              (std::array{1, 2, 3, 4, 5}));
    EXPECT_EQ(read.m_nRecords, 1u);
    // The surrounding spaces are kept; the reader does not trim the field.
    EXPECT_EQ(exePackage::text(read.m_szDiskSpace), QStringLiteral(" 12.5 MB "));
    EXPECT_EQ(exePackage::text(read.m_szVolume), QStringLiteral("Flowers"));
    EXPECT_EQ(exePackage::text(read.m_szCategory), QStringLiteral("Nature"));
    EXPECT_EQ(exePackage::text(read.m_szDimension), QStringLiteral("30 x 20 cm"));
    EXPECT_EQ(read.m_nDPI, 300);
}

TEST_F(PackageFormatFiles, AnotherEleventhSignatureByteLeavesField19Unread)
{
    Package package;
    package.field19 = 5;
    exePackage matching;
    const QString good = write(package, QStringLiteral("good.exe"));
    ASSERT_TRUE(matching.readPackagePositions(good) && matching.readPackageInfo(good));
    // The field is read here, and its value of 5 is what makes a package with a matching signature
    // unimportable.
    EXPECT_EQ(matching.m_nField19, 5);
    EXPECT_FALSE(matching.isImportable());

    package.lastSignatureByte = '!';
    const QString other = write(package, QStringLiteral("other.exe"));
    exePackage read;
    ASSERT_TRUE(read.readPackagePositions(other));
    ASSERT_TRUE(read.readPackageInfo(other));
    EXPECT_FALSE(read.signatureMatches());
    // The file still holds 5 in this field, so 0 shows that it was skipped and not that it was
    // empty. Both reads succeed all the same; only the import is refused, now because of the
    // signature.
    EXPECT_EQ(read.m_nField19, 0);
    EXPECT_FALSE(read.isImportable());
}

TEST_F(PackageFormatFiles, AKeyLengthOfOneGivesNoKeyAndRecordsRightAfter)
{
    Package package;
    package.key = u"";
    package.keyLength = 1;
    const QString path = write(package);
    exePackage read;
    ASSERT_TRUE(read.readPackagePositions(path));
    EXPECT_TRUE(read.key().empty());
    EXPECT_EQ(read.m_nRecordPos, package.prefix.size() + 4 + previewJpeg().size() + 5 + 1);
}

TEST_F(PackageFormatFiles, ThePreviewIsCopiedOut)
{
    const QString path = write(Package());
    exePackage read;
    ASSERT_TRUE(read.readPackagePositions(path));
    const QString preview = m_dir.filePath(QStringLiteral("QUGPackage.jpg"));
    // A file already in place must be replaced: appending to it would make the comparison below
    // fail.
    jorv::test::writeAll(preview, "an older preview that is longer than nothing");
    ASSERT_TRUE(read.extractImageFile(path, preview));
    EXPECT_EQ(jorv::test::readAll(preview), previewJpeg());
}

TEST_F(PackageFormatFiles, APreviewThatCannotBeWrittenIsAnnounced)
{
    const QString path = write(Package());
    exePackage read;
    ASSERT_TRUE(read.readPackagePositions(path));
    // Set up before the failing call, so that the alert is recorded by the hook.
    platform::AlertTestHook hook;
    EXPECT_FALSE(read.extractImageFile(path, m_dir.filePath(QStringLiteral("no/such/folder.jpg"))));
    // Fatal, because the next lines take the first record and there must be one.
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.records().front().request.textKey, QStringLiteral("2004 :Unable to open File!"));
    EXPECT_EQ(hook.records().front().request.titleKey, QStringLiteral("Error"));
    // A package that cannot be read gives no message.
    EXPECT_FALSE(read.extractImageFile(m_dir.filePath(QStringLiteral("gone.exe")),
                                       m_dir.filePath(QStringLiteral("p.jpg"))));
    // The count is still 1 from the first call, and the check after it shows that no empty target
    // file was created either.
    EXPECT_EQ(hook.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("p.jpg"))));
}

TEST_F(PackageFormatFiles, FilesThatDoNotFitLeaveTheReadingZeroed)
{
    struct Case {
        const char* what;
        std::function<void(Package&)> damage;
    };
    // Each entry damages one field. 1 << 30 lies far beyond a package of this size, while the
    // negative values would pass a check of the upper bound alone. 1 << 40 needs the 64-bit cast
    // and has 32 zero low bits, so a reader that cut positions to 32 bits would take it for 0.
    const std::vector<Case> cases = {
        {"P outside the file", [](Package& p) { p.p = 1 << 30; }},
        {"P negative", [](Package& p) { p.p = -5; }},
        {"A outside the file", [](Package& p) { p.a = std::int64_t(1) << 40; }},
        {"B outside the file", [](Package& p) { p.b = std::int64_t(1) << 40; }},
        {"K = 255", [](Package& p) { p.keyLength = 255; }},
        {"K = 74", [](Package& p) { p.keyLength = 74; }},
        {"preview longer than the file", [](Package& p) { p.previewLength = 1 << 30; }},
        {"negative preview", [](Package& p) { p.previewLength = -1; }},
        {"a 300-byte text slot", [](Package& p) { p.volumeSlot = 300; }},
    };
    for (const Case& c : cases) {
        // A new package each time, so that damage does not add up from case to case.
        Package package;
        c.damage(package);
        const QString path = write(package);
        exePackage read;
        // Either step may be the one that refuses; the case only asks that the two do not both
        // succeed.
        const bool ok = read.readPackagePositions(path) && read.readPackageInfo(path);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_FALSE(read.isImportable()) << c.what;
        // With the 300-byte slot the damage lies in the information block, behind sound positions,
        // so this also checks that a failure in the second step clears what the first had found.
        EXPECT_EQ(read.m_nRecordPos, 0) << c.what;
    }
    // Files too short for a trailer, and missing files.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("DVN_PRJ_70"), QByteArray(19, '\0')}) {
        // The longest of these, 19 bytes, is just the size of the trailer the builder writes: 8
        // for P, 10 for the signature text and 1 for its last byte.
        const QString path = m_dir.filePath(QStringLiteral("short.exe"));
        jorv::test::writeAll(path, bytes);
        exePackage read;
        EXPECT_FALSE(read.readPackagePositions(path));
        EXPECT_FALSE(read.isImportable());
    }
    exePackage missing;
    EXPECT_FALSE(missing.readPackagePositions(m_dir.filePath(QStringLiteral("none.exe"))));
}

// The builder's packages as seeds of the package fuzz target: written to the folder named by
// JORV_PACKAGE_SEEDS (fuzz/make-seeds), and in any case read back as the packages they are.
TEST_F(PackageFormatFiles, APipeOrALinkToDevZeroIsRefusedAtOnce)
{
    // An open of a pipe without a writer would wait for good; /dev/zero never ends.
    const QString pipe = m_dir.filePath(QStringLiteral("evil.exe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = m_dir.filePath(QStringLiteral("zero.exe"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // A link to the pipe has to be judged by what it points to, not by being a link.
    const QString toPipe = m_dir.filePath(QStringLiteral("to pipe.exe"));
    ASSERT_TRUE(QFile::link(pipe, toPipe));
    for (const QString& path : {pipe, zero, toPipe}) {
        // The time limit turns a reader that blocks or reads without end into a failed test
        // instead of a hung run. The function gives 0 only when both the file class and the
        // package reader refuse the path.
        EXPECT_TRUE(jorv::test::endsWithin(std::chrono::seconds(10), [&path] {
            const gallery::package::PackageFile file(path);
            exePackage package;
            return !file.ok() && !package.readPackagePositions(path) ? 0 : 1;
        })) << path.toStdString();
    }
}

TEST(PackageSeeds, TheBuildersPackagesReadBack)
{
    std::vector<std::pair<QString, Package>> seeds;
    Package cliparts;
    cliparts.records = {{17, u"cliparts\\flowers\\rose.png", QByteArray("rose petals")},
                        {42, u"follows.png", QByteArray("the kind before")}};
    seeds.emplace_back(QStringLiteral("cliparts.exe"), cliparts);
    Package kinds;
    kinds.key = u"k3y";
    // The folder record has no content, yet its zlib data is not empty, so the builder does not
    // take it for a failed compression.
    kinds.records = {{16, u"frame.png", QByteArray("f")}, {18, u"bg.png", QByteArray("b")},
                     {19, u"mask.png", QByteArray("m")},  {20, u"tex.png", QByteArray("t")},
                     {21, u"folder", QByteArray()},       {80, u"page.xtp", QByteArray("<xtp/>")}};
    seeds.emplace_back(QStringLiteral("kinds.exe"), kinds);
    Package noKey;
    noKey.key = u"";
    // Without this the length byte would be 0, twice the empty key's units; 1 is the other way to
    // state that there is no key.
    noKey.keyLength = 1;
    noKey.records = {{17, u"a.png", QByteArray("a")}};
    seeds.emplace_back(QStringLiteral("no-key.exe"), noKey);
    // No records at all: the information block follows the key block directly, and the package
    // must still be importable.
    Package empty;
    seeds.emplace_back(QStringLiteral("empty.exe"), empty);

    // When the variable is set the packages stay in that folder, replacing files of the same
    // names; otherwise they go to the temporary folder and vanish with it. The folder has to exist
    // already, as nothing here creates it.
    const QByteArray folder = qgetenv("JORV_PACKAGE_SEEDS");
    QTemporaryDir dir;
    for (const auto& [name, package] : seeds) {
        const QString path = (folder.isEmpty() ? dir.path() : QString::fromLocal8Bit(folder))
            + QLatin1Char('/') + name;
        ASSERT_TRUE(writePackage(path, package));
        exePackage read;
        ASSERT_TRUE(read.readPackagePositions(path) && read.readPackageInfo(path))
            << name.toStdString();
        EXPECT_TRUE(read.isImportable());
        EXPECT_EQ(read.m_nRecords, std::uint32_t(package.records.size()));
        // For the package without a key this compares two empty texts, so the length byte of 1
        // must not yield a unit.
        EXPECT_EQ(read.key(), std::u16string_view(package.key));
    }
}
