// The template collections on disk: typed names, category titles and their folders, and copies
// of template files between categories.
#include "TestFiles.h"
#include "gallery/TemplateFiles.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

using namespace gallery::templates;
using jorv::test::TempDir;

namespace {

using jorv::test::readAll;
using jorv::test::writeAll;

// Missing parents are created too, so "cat/taken.xtp" works in one step. The assertion ends only
// this helper, not the test that called it.
void makeFolders(const QString& root, const QStringList& names)
{
    for (const QString& name : names)
        ASSERT_TRUE(QDir(root).mkpath(name)) << name.toStdString();
}

// The label becomes part of the test's name; plain is the expected answer for the name.
struct NameCase {
    const char* label;
    QString name;
    bool plain;
};

class TypedName : public ::testing::TestWithParam<NameCase> {};

// The rule keeps a typed name from leading out of the collection's folder: separators, the dot
// names, hidden names and a NUL character are all refused, as is a name too long for one path
// component.
TEST_P(TypedName, IsOnePlainPathComponent)
{
    EXPECT_EQ(isPlainName(GetParam().name), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TypedName,
    ::testing::Values(NameCase{"word", QStringLiteral("Holidays"), true},
                      NameCase{"spaces and at", QStringLiteral("@My Pages 2"), true},
                      NameCase{"empty", QString(), false},
                      NameCase{"slash", QStringLiteral("a/b"), false},
                      NameCase{"parent", QStringLiteral("../x"), false},
                      NameCase{"dot", QStringLiteral("."), false},
                      NameCase{"dotdot", QStringLiteral(".."), false},
                      NameCase{"hidden", QStringLiteral(".hidden"), false},
                      NameCase{"nul", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
                      NameCase{"255 bytes", QString(255, QLatin1Char('x')), true},
                      NameCase{"256 bytes", QString(256, QLatin1Char('x')), false},
                      NameCase{"128 two-byte letters", QString(128, QChar(0x00E9)), false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "128 two-byte letters" becomes "128_two_byte_letters". The length limit itself
        // counts bytes: 128 letters é take 256 bytes in UTF-8 and are refused, although they are
        // far fewer than 255 characters.
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The comparison ignores letter case and keeps the ending as typed. A different extension is not
// replaced; the template's is added after it, giving "Summer.jpg.xtp".
TEST(TemplateFileName, GetsTheExtensionOnce)
{
    const QString ext = QStringLiteral(".xtp");
    EXPECT_EQ(chkFile(QStringLiteral("Summer"), ext), QStringLiteral("Summer.xtp"));
    EXPECT_EQ(chkFile(QStringLiteral("Summer.XTP"), ext), QStringLiteral("Summer.XTP"));
    EXPECT_EQ(chkFile(QStringLiteral("Summer.jpg"), ext), QStringLiteral("Summer.jpg.xtp"));
}

// A leading @ is dropped from the title, so the folders Holidays and @Holidays give the same title
// twice. Sorting ignores letter case, which puts apple in front of Holidays.
TEST(CategoryListing, ListsFoldersOnlyByTitleInAStableOrder)
{
    TempDir dir;
    makeFolders(dir.path(),
                {QStringLiteral("Zebra"), QStringLiteral("Holidays"), QStringLiteral("@Holidays"),
                 QStringLiteral("apple")});
    // A file lying among the category folders, which must not turn up in the titles.
    writeAll(dir.filePath(QStringLiteral("plain.xtp")), "x");
    const QStringList expected{QStringLiteral("apple"), QStringLiteral("Holidays"),
                               QStringLiteral("Holidays"), QStringLiteral("Zebra")};
    EXPECT_EQ(listCategoryTitles({dir.path()}), expected);
    EXPECT_EQ(listCategoryTitles({dir.path()}), listCategoryTitles({dir.path()}));
}

// A collection folder that does not exist is treated like an empty one, so a user without own
// templates needs no special case.
TEST(CategoryListing, FilesOnlyOrNoFolderGiveNothing)
{
    TempDir dir;
    writeAll(dir.filePath(QStringLiteral("a.xtp")), "x");
    EXPECT_TRUE(listCategoryTitles({dir.path()}).isEmpty());
    EXPECT_TRUE(listCategoryTitles({dir.filePath(QStringLiteral("missing"))}).isEmpty());
}

// The same folder name in two collections is one category and is listed once. That differs from a
// plain and a marked folder inside one collection, which stay two entries.
TEST(CategoryListing, ListsAFolderOfBothTwinsOnce)
{
    TempDir shipped;
    TempDir user;
    makeFolders(shipped.path(), {QStringLiteral("Wedding")});
    makeFolders(user.path(), {QStringLiteral("Wedding"), QStringLiteral("Birthday")});
    EXPECT_EQ(listCategoryTitles({shipped.path(), user.path()}),
              (QStringList{QStringLiteral("Birthday"), QStringLiteral("Wedding")}));
}

// Since both folders can exist for one title, the order of the attempts decides: Holidays finds
// the plain folder, and Summer falls through to @Summer.
TEST(CategoryFolder, TriesThePlainNameFirstThenTheMarkedOne)
{
    TempDir dir;
    makeFolders(
        dir.path(),
        {QStringLiteral("Holidays"), QStringLiteral("@Holidays"), QStringLiteral("@Summer")});
    EXPECT_EQ(categoryFolder({dir.path()}, QStringLiteral("Holidays")),
              dir.filePath(QStringLiteral("Holidays")));
    EXPECT_EQ(categoryFolder({dir.path()}, QStringLiteral("Summer")),
              dir.filePath(QStringLiteral("@Summer")));
    // The two path-like titles give nothing even though the parent of the temporary folder exists.
    // Looking only for an existing folder would have accepted "..".
    EXPECT_TRUE(categoryFolder({dir.path()}, QStringLiteral("Winter")).isEmpty());
    EXPECT_TRUE(categoryFolder({dir.path()}, QStringLiteral("..")).isEmpty());
    EXPECT_TRUE(categoryFolder({dir.path()}, QStringLiteral("../x")).isEmpty());
}

// The later folder in the list wins when both hold the category, and the earlier one is used for
// what only it has. Callers must therefore pass the user's collection last.
TEST(CategoryFolder, PrefersTheUsersTwin)
{
    TempDir shipped;
    TempDir user;
    makeFolders(shipped.path(), {QStringLiteral("Wedding"), QStringLiteral("Baby")});
    makeFolders(user.path(), {QStringLiteral("Wedding")});
    EXPECT_EQ(categoryFolder({shipped.path(), user.path()}, QStringLiteral("Wedding")),
              user.filePath(QStringLiteral("Wedding")));
    EXPECT_EQ(categoryFolder({shipped.path(), user.path()}, QStringLiteral("Baby")),
              shipped.filePath(QStringLiteral("Baby")));
}

// The file name replaces %@ in the format, and the number goes between the base name and the
// extension, starting at 2. The function only works out a free name, so each step here has to
// create the file before the next number can come up.
TEST(CopyDestination, NumbersASecondCopy)
{
    TempDir dir;
    const QString format = QStringLiteral("Copy of %@");
    const QString name = QStringLiteral("Beach.xtp");
    EXPECT_EQ(copyDestination(dir.path(), name, format), dir.filePath("Copy of Beach.xtp"));
    writeAll(dir.filePath(QStringLiteral("Copy of Beach.xtp")), "1");
    EXPECT_EQ(copyDestination(dir.path(), name, format), dir.filePath("Copy of Beach (2).xtp"));
    writeAll(dir.filePath(QStringLiteral("Copy of Beach (2).xtp")), "2");
    EXPECT_EQ(copyDestination(dir.path(), name, format), dir.filePath("Copy of Beach (3).xtp"));
}

// The second copy goes over an existing target and has to hold the new content alone.
TEST(CopyTemplateFile, CopiesAndReplacesInPlace)
{
    TempDir dir;
    const QString source = dir.filePath(QStringLiteral("a.xtp"));
    const QString target = dir.filePath(QStringLiteral("b.xtp"));
    writeAll(source, "template bytes");
    EXPECT_TRUE(copyTemplateFile(source, target, dir.path()));
    EXPECT_EQ(readAll(target), QByteArray("template bytes"));
    writeAll(source, "new bytes");
    EXPECT_TRUE(copyTemplateFile(source, target, dir.path()));
    EXPECT_EQ(readAll(target), QByteArray("new bytes"));
    // Hidden files are counted as well: exactly the source and the target may remain, with no
    // temporary file from the copying.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Each row breaks one condition on the source or on the destination. The destination has to lie
// directly in the category folder, neither above it nor further down.
TEST(CopyTemplateFile, RefusesWhatIsNoTemplateOrLeavesTheCategory)
{
    TempDir dir;
    // Two folders carry the template extension on purpose, so a check of the name alone would take
    // them for templates.
    makeFolders(
        dir.path(),
        {QStringLiteral("cat"), QStringLiteral("folder.xtp"), QStringLiteral("cat/taken.xtp")});
    const QString category = dir.filePath(QStringLiteral("cat"));
    const QString good = dir.filePath(QStringLiteral("good.xtp"));
    writeAll(good, "bytes");
    writeAll(dir.filePath(QStringLiteral("photo.jpg")), "jpg");
    // Reading /dev/zero never comes to an end. A copy that followed the link without looking at
    // the kind of file would not return.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("dev.xtp"))));
    // Both paths are relative to the temporary folder; the loop makes them absolute.
    struct Case {
        const char* source;
        const char* destination;
    };
    const Case cases[] = {
        {"photo.jpg", "cat/x.xtp"},    // not a template
        {"missing.xtp", "cat/x.xtp"},  // no such file
        {"folder.xtp", "cat/x.xtp"},   // a folder
        {"dev.xtp", "cat/x.xtp"},      // a device behind a link
        {"good.xtp", "cat/../x.xtp"},  // outside the category
        {"good.xtp", "cat/sub/x.xtp"}, // below the category
        {"good.xtp", "cat/x.jpg"},     // no template name
        {"good.xtp", "cat/taken.xtp"}, // a folder in the way
    };
    for (const Case& c : cases) {
        // A new string for each row, so a message from an earlier refusal cannot stand in for a
        // missing one.
        QString error;
        EXPECT_FALSE(copyTemplateFile(dir.filePath(QString::fromLatin1(c.source)),
                                      dir.filePath(QString::fromLatin1(c.destination)), category,
                                      &error))
            << c.source << " -> " << c.destination;
        EXPECT_FALSE(error.isEmpty());
    }
    // The folder that was there before is still the only entry, hidden ones included. No refusal
    // may leave a partial copy behind.
    EXPECT_EQ(QDir(category).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("taken.xtp")});
    // "cat/../x.xtp" begins with the category's path as text but ends up beside it, so this is the
    // place where a comparison of plain prefixes would have let the file through.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.xtp"))));
}

} // namespace
