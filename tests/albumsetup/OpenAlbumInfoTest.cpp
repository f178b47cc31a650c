// The open-album dialog's plain rules: which entries are projects, the page folder's size, the
// album dictionary's page total, the information texts and removing a project from disk.
#include "QStringPrinter.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "QUBArchiving/CAlbumManager.h"
#include "albumsetup/CDlgOpenAlbumInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace oa = albumsetup::openalbum;
using jorv::test::TempDir;
using jorv::test::touch;

namespace {

TEST(OpenAlbumInfo, ListsOnlyPlainFilesWithTheExactAlbumExtension)
{
    TempDir dir;
    touch(dir.filePath("a.xlb"));
    // The extension is compared with its case, so this file is not offered even though the letters
    // match.
    touch(dir.filePath("b.XLB"));
    touch(dir.filePath("c.txt"));
    // A folder with the right ending must be left out, as a project is a file.
    ASSERT_TRUE(QDir(dir.path()).mkpath("d.xlb"));
    // A name that would stand for the category's parent folder is never offered.
    touch(dir.filePath("...xlb"));
    // The names come back without their extension, which is the form that the path helpers and the
    // deletion take.
    EXPECT_EQ(oa::listProjectNames(dir.path(), "xlb"), QStringList{"a"});
}

TEST(OpenAlbumInfo, ListsNothingWithoutFolderOrFilter)
{
    TempDir dir;
    touch(dir.filePath("a.xlb"));
    EXPECT_TRUE(oa::listProjectNames(dir.path(), QString()).isEmpty());
    EXPECT_TRUE(oa::listProjectNames(QString(), "xlb").isEmpty());
    EXPECT_TRUE(oa::listProjectNames(dir.filePath("missing"), "xlb").isEmpty());
    // A path that leads to a file instead of a folder is treated like a missing folder.
    EXPECT_TRUE(oa::listProjectNames(dir.filePath("a.xlb"), "xlb").isEmpty());
}

TEST(OpenAlbumInfo, SumsThePlainFilesOfThePageFolderOnly)
{
    TempDir dir;
    // The page folder carries the project's name and lies beside the album file, so both paths are
    // made from the same folder and name.
    const QString pages = oa::pageFolderPath(dir.path(), "Trip");
    touch(pages + "/Page001.xpg", QByteArray(1000000, 'x'));
    touch(pages + "/Page001.xbi", QByteArray(500000, 'y'));
    // Neither the sub-folder's files nor the album file count.
    touch(pages + "/sub/big.bin", QByteArray(700000, 'z'));
    touch(oa::albumFilePath(dir.path(), "Trip"), QByteArray(300000, 'a'));
    // 1000000 + 500000 bytes; the unit is a million bytes, so this reads as 1.50 and not as 1.43.
    EXPECT_EQ(oa::pageFolderBytes(pages), 1500000u);
    EXPECT_EQ(oa::sizeText(oa::pageFolderBytes(pages)), "1.50Mb");
}

TEST(OpenAlbumInfo, SizeTextKeepsSizesBeyondFourGigabytes)
{
    // The last value does not fit into 32 bits: cut to that width it would be 705032704 and read
    // 705.03Mb. 12345678 shows that the second decimal is rounded, not cut.
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0.00Mb"},
        {1500000, "1.50Mb"},
        {12345678, "12.35Mb"},
        {5000000000ull, "5000.00Mb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oa::sizeText(c.bytes), c.text) << c.bytes;
}

TEST(OpenAlbumInfo, TotalPagesCountsSpreadsAndTheCover)
{
    // Panoramic pages share files: 24 starting on the right give 1 + 11 + 1 = 13 files, starting
    // on the left 24 / 2 = 12, and a cover adds one. For single pages the starting side has no
    // effect: 24 and a cover are 25.
    const struct {
        bool panoramic;
        int pages;
        bool firstRight;
        bool cover;
        int total;
    } cases[] = {
        {true, 24, true, true, 14},   {true, 24, false, true, 13}, {true, 24, true, false, 13},
        {true, 24, false, false, 12}, {false, 24, true, true, 25}, {false, 20, false, false, 20},
        {true, 0, false, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oa::totalPages(c.panoramic, c.pages, c.firstRight, c.cover), c.total)
            << c.panoramic << " " << c.pages << " " << c.firstRight << " " << c.cover;
}

TEST(OpenAlbumInfo, AlbumDictionaryLabelsThePages)
{
    CAlbumManager album;
    album.setIsPanaromic(true);
    album.setHasCoverPage(true);
    album.setAlbumFirstPgPosition(true);
    // 24 pages: the cover, the first page alone, 11 spreads and the last page alone, 14 files.
    album.setNoOfPages(24);
    // The entries carry no document; they only give the album the 14 files that its page plan
    // calls for.
    for (int i = 0; i < 14; ++i)
        album.addActiveDoc(nullptr, i);
    const QVariantMap dict = oa::albumDictionary(album);
    EXPECT_EQ(dict.value("TOTALPAGES").toInt(), 14);
    // The flags are stored as the numbers 1 and 0, not as truth values.
    EXPECT_EQ(dict.value("ISPANAROMIC").toInt(), 1);
    EXPECT_EQ(dict.value("HASCOVERPAGE").toInt(), 1);
    EXPECT_EQ(dict.value("FIRSTPAGEPOSITION").toInt(), 1);
    EXPECT_EQ(dict.value("ISTEMPLATE").toInt(), 0);
}

TEST(OpenAlbumInfo, CoverLengthsTakeThePixelRounding)
{
    // Inches at 10 DPI: a margin of 126 pixels is 12.6 inches.
    const struct {
        // The margins are shown rounded, but the print sizes use the margin in two ways. At 12.6
        // the rounded 13 is taken off twice: 100 - 26 = 74. At 12.4 the fraction stays: 100 - 24.8
        // = 75.2, shown as 75, where the displayed 12 would have given 76.
        int marginPixels;
        const char* margin;
        const char* printHeight;
        const char* printWidth;
    } cases[] = {
        // 12.6 becomes 13: 100 - 26 and 150 - 26 - 2.
        {126, "13", "74", "122"},
        // 12.4 stays, unrounded in the print sizes: 100 - 24.8 and 150 - 24.8 - 2.
        {124, "12", "75", "123"},
        {120, "12", "76", "124"},
    };
    for (const auto& c : cases) {
        CAlbumManager album;
        // Unit 1 is inches, so lengths are pixels divided by the 10 dots per inch set next: the
        // cover is 150 x 100 inches.
        album.setAlbumUnit(1);
        album.setDPI(10);
        album.setCoverPageHeight(1000);
        album.setCoverPageWidth(1500);
        album.setCoverPageLeftMargin(c.marginPixels);
        album.setCoverPageTopMargin(c.marginPixels);
        // 20 pixels are the 2 inches that the print width loses besides its margins. The binding
        // of 1.5 inches is shown but not subtracted, or 122 would become 120.5.
        album.setSpineWidth(20);
        album.setBindWidth(15);
        album.setNoOfPages(24);
        album.setAlbumType("Photo Book");
        album.setDescription("Large");
        const oa::ProjectInformation info = oa::projectInformation(album, "/p", "Trip", "1.50Mb");
        EXPECT_EQ(info.leftRight, c.margin) << c.marginPixels;
        EXPECT_EQ(info.topBottom, c.margin) << c.marginPixels;
        EXPECT_EQ(info.coverPrintHeight, c.printHeight) << c.marginPixels;
        EXPECT_EQ(info.coverPrintWidth, c.printWidth) << c.marginPixels;
        EXPECT_EQ(info.spineWidth, "2.0");
        EXPECT_EQ(info.bindingWidth, "1.5");
        EXPECT_EQ(info.name, "Trip.xlb");
        EXPECT_EQ(info.fileSize, "1.50Mb");
        EXPECT_EQ(info.path, "/p");
        EXPECT_EQ(info.pages, "24");
        EXPECT_EQ(info.dpi, "10");
        EXPECT_EQ(info.pageSize, "Large");
        EXPECT_EQ(info.albumType, "Photo Book");
    }
}

TEST(OpenAlbumInfo, DeletingRemovesTheAlbumFileAndItsOwnPageFolder)
{
    TempDir dir;
    touch(oa::albumFilePath(dir.path(), "Trip"));
    touch(oa::pageFolderPath(dir.path(), "Trip") + "/Page001.xpg");
    // A nested folder makes sure that the page folder is removed with everything below it, not
    // just its direct files.
    touch(oa::pageFolderPath(dir.path(), "Trip") + "/inner/notes.txt");
    // A second project in the same folder shows that the deletion stays within the named one.
    touch(oa::albumFilePath(dir.path(), "Other"));
    touch(oa::pageFolderPath(dir.path(), "Other") + "/Page001.xpg");
    EXPECT_TRUE(oa::deleteProject(dir.path(), "Trip"));
    EXPECT_FALSE(QFileInfo::exists(oa::albumFilePath(dir.path(), "Trip")));
    EXPECT_FALSE(QFileInfo::exists(oa::pageFolderPath(dir.path(), "Trip")));
    EXPECT_TRUE(QFileInfo::exists(oa::albumFilePath(dir.path(), "Other")));
    EXPECT_TRUE(QFileInfo::exists(oa::pageFolderPath(dir.path(), "Other") + "/Page001.xpg"));
}

TEST(OpenAlbumInfo, DeletingNeverFollowsALink)
{
    TempDir dir;
    const QString outside = dir.filePath("outside");
    touch(outside + "/photo.jpg");
    touch(outside + "/keep/deep.jpg");
    const QString category = dir.filePath("Projects");
    // The page folder holds a link to a folder elsewhere and a link to a file elsewhere.
    touch(oa::albumFilePath(category, "Trip"));
    touch(oa::pageFolderPath(category, "Trip") + "/Page001.xpg");
    // The link stands among real files, so a recursive removal meets it and has to delete the link
    // itself without descending into its target.
    ASSERT_TRUE(QFile::link(outside, oa::pageFolderPath(category, "Trip") + "/linked"));
    ASSERT_TRUE(
        QFile::link(outside + "/photo.jpg", oa::pageFolderPath(category, "Trip") + "/photo.jpg"));
    // A project whose page folder itself is a link.
    touch(oa::albumFilePath(category, "Linked"));
    // Here the deletion starts at a link, a separate case from meeting one on the way down.
    ASSERT_TRUE(QFile::link(outside, oa::pageFolderPath(category, "Linked")));

    EXPECT_TRUE(oa::deleteProject(category, "Trip"));
    EXPECT_TRUE(oa::deleteProject(category, "Linked"));
    EXPECT_TRUE(QFileInfo::exists(outside + "/photo.jpg"));
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep/deep.jpg"));
    EXPECT_FALSE(QFileInfo(oa::pageFolderPath(category, "Trip")).exists());
    // Asks about the link itself, since an existence test would follow it and answer for its
    // target.
    EXPECT_FALSE(QFileInfo(oa::pageFolderPath(category, "Linked")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(oa::albumFilePath(category, "Linked")));
}

TEST(OpenAlbumInfo, DeletingRefusesNamesOutsideTheCategory)
{
    TempDir dir;
    const QString category = dir.filePath("Projects");
    touch(category + "/keep.txt");
    touch(dir.filePath("sibling.txt"));
    // Two dots would turn the page folder into the category's parent, one dot or an empty name
    // into the category itself, and a slash would reach into another folder. Each is refused
    // before anything is removed.
    for (const char* name : {"..", ".", "", "a/b"})
        EXPECT_FALSE(oa::deleteProject(category, name)) << name;
    EXPECT_TRUE(QFileInfo::exists(category + "/keep.txt"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("sibling.txt")));
}

TEST(OpenAlbumInfo, AFolderNamedLikeAnAlbumFileIsNotRemoved)
{
    TempDir dir;
    touch(dir.filePath("d.xlb/inside.txt"));
    // The path of the album file leads to a folder here, so nothing is deleted and the result is
    // false.
    EXPECT_FALSE(oa::deleteProject(dir.path(), "d"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("d.xlb/inside.txt")));
}

} // namespace
