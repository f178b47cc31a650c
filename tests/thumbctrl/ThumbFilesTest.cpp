// The path and file helpers, the item record and the size texts of the thumbnail library.
#include "thumbctrl/ThumbCache.h"
#include "thumbctrl/ThumbFiles.h"
#include "thumbctrl/ThumbItem.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace thumbctrl;

TEST(ThumbFiles, PathStrings)
{
    // Starting from "x" shows that a failure empties the output instead of leaving it as it was.
    QString out = "x";
    EXPECT_FALSE(GetFileNameEx("bare.jpg", &out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(GetFileNameEx("/a/b/rose.jpg", &out));
    EXPECT_EQ(out, "rose.jpg");
    // A path that ends in a slash has no file name and fails, as a bare name without a folder
    // does.
    EXPECT_FALSE(GetFileNameEx("/a/b/", &out));
    EXPECT_EQ(ConvertPath("/a/b"), "_a_b");
    EXPECT_EQ(ConvertPath("/Volumes/CD/Pics") + "_thumbs.idx", "_Volumes_CD_Pics_thumbs.idx");
    EXPECT_EQ(GetFilePathEx("/a/b/c.jpg"), "/a/b");
    // The dot belongs to the folder, so the search for an extension must not go back past the last
    // slash.
    EXPECT_EQ(FindExtensionThm("/a.b/c"), "");
    EXPECT_EQ(FindExtensionThm("/a/photo.JPEG", &out), "JPEG");
    EXPECT_EQ(out, "JPEG");
    // The second path gives just its file name; its own folder is dropped.
    EXPECT_EQ(PathCombine("/x/y", "/other/rose.jpg"), "/x/y/rose.jpg");
    // The text is changed in place, so it has to be a writable array. The letter outside ASCII
    // stays as it is.
    char text[] = "rose-ä.jpg";
    ConvertToUpperCase(text);
    EXPECT_STREQ(text, "ROSE-ä.JPG");
}

TEST(ThumbFiles, StdioHelpers)
{
    jorv::test::TempDir dir;
    const std::string path = dir.file("new.bin");
    std::FILE* stream = openfile(path.c_str(), false);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(writefile(stream, "abc", 3));
    // C asks for a repositioning between writing and reading on one stream; this one also goes
    // back to the three bytes.
    std::rewind(stream);
    char buffer[8] = {};
    // An 8-byte read can't give 99, so the 3 below must have been set by readfile.
    std::size_t count = 99;
    EXPECT_EQ(readfile(stream, buffer, 8, &count), 0);
    EXPECT_EQ(count, 3u);
    // At the end of the file the result is 0 as well, so a caller has to look at the count to
    // notice it.
    EXPECT_EQ(readfile(stream, buffer, 8, &count), 0);
    EXPECT_EQ(count, 0u);
    // A read of no bytes leaves the count alone: the 7 is still there afterwards.
    count = 7;
    EXPECT_EQ(readfile(stream, buffer, 0, &count), 0);
    EXPECT_EQ(count, 7u);
    closefile(stream);
    closefile(nullptr);
    EXPECT_FALSE(writefile(nullptr, "a", 1));
    // The size is asked after closefile, when the buffered bytes have reached the file. A missing
    // file and a null path give 0, so the result can't tell them from an empty file.
    EXPECT_EQ(GetFileSize(path.c_str()), 3u);
    EXPECT_EQ(GetFileSize(dir.file("missing").c_str()), 0u);
    EXPECT_EQ(GetFileSize(nullptr), 0u);
}

TEST(ThumbFiles, OpenfileNeverFollowsALinkNorTruncatesItsTarget)
{
    jorv::test::TempDir dir;
    const std::string target = dir.file("target");
    const std::string link = dir.file("link");
    {
        // The file object closes at the end of this block, so "keep" is written out before the
        // link is opened.
        QFile file(QString::fromStdString(target));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(openfile(link.c_str(), true), nullptr);
    EXPECT_EQ(GetFileSize(target.c_str()), 4u);
}

TEST(ThumbFiles, LocalFolderIsNoNetworkVolume)
{
    jorv::test::TempDir dir;
    EXPECT_FALSE(PathIsUNC(dir.path()));
    EXPECT_FALSE(PathIsUNC(dir.path() + "/missing"));
}

TEST(ThumbItem, NewRecordIsEmptyWithABlackFrameOfWidthOne)
{
    const _tag_FILESLIST item;
    EXPECT_TRUE(item.strPath.isEmpty());
    EXPECT_TRUE(item.strDesc.isEmpty());
    EXPECT_EQ(item.clrBorder, platform::Color::black());
    EXPECT_EQ(item.nBorderSize, 1);
    EXPECT_EQ(item.nFormat, 0u);
    EXPECT_EQ(item.nWidth, 0);
    EXPECT_EQ(item.nHeight, 0);
    EXPECT_EQ(item.nBitCount, 0u);
    EXPECT_EQ(item.dwModTime, 0u);
    const SortParam sort;
    EXPECT_EQ(sort.nSortType, kSortByName);
}

TEST(ThumbCacheText, FormatFileSize)
{
    // The unit is chosen before rounding: 1048575 / 1024 is just under 1024 and prints as "1024.00
    // KB", and one byte more switches to MB.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 Bytes"},    {500, "500 Bytes"},      {1023, "1023 Bytes"}, {1024, "1.00 KB"},
        {2048, "2.00 KB"}, {1048575, "1024.00 KB"}, {1048576, "1.00 MB"},
    };
    for (const auto& [size, text] : cases)
        EXPECT_EQ(FormatFileSize(size), text) << size;
}

TEST(ThumbCacheText, KeysSplitAtTheFirstBar)
{
    QString category;
    QString name;
    EXPECT_TRUE(ThumbCache::GetKeyValues("|ROSE.JPG", &category, &name));
    EXPECT_EQ(category, "");
    EXPECT_EQ(name, "ROSE.JPG");
    EXPECT_TRUE(ThumbCache::GetKeyValues("CAT|A|B", &category, &name));
    EXPECT_EQ(category, "CAT");
    EXPECT_EQ(name, "A|B");
    EXPECT_FALSE(ThumbCache::GetKeyValues("NOBAR", &category, &name));
}

TEST(ThumbCacheText, ImageTypes)
{
    // The extension comes without its dot and in either case. "xtp" gives 0 like an unknown one,
    // so the 42 of such items has to be set by the caller.
    EXPECT_EQ(ThumbCache::GetImageType("JPG"), 3u);
    EXPECT_EQ(ThumbCache::GetImageType("png"), 4u);
    EXPECT_EQ(ThumbCache::GetImageType("xtp"), 0u);
    EXPECT_EQ(ThumbCache::GetImageType(""), 0u);
    EXPECT_EQ(ThumbCache::GetImgDescFromType(3), "JPEG File Interchange Format.");
    EXPECT_EQ(ThumbCache::GetImgDescFromType(77), "Unsupported Format");
}

TEST(ThumbCacheText, FillDescForAJpegAndAnXtpFile)
{
    _tag_FILESLIST jpeg;
    jpeg.strPath = "/p/rose.jpg";
    jpeg.nFormat = 3;
    jpeg.dwFileSize = 2048;
    jpeg.nWidth = 70;
    jpeg.nHeight = 46;
    jpeg.nBitCount = 24;
    ThumbCache::FillDesc(jpeg);
    // The separators are part of the expected text: a lone \r stands before "Bits per pixel", \r\n
    // between the other lines, and a space ends it.
    EXPECT_EQ(jpeg.strDesc,
              " Type: JPEG File Interchange Format.\r\n Size: 2.00 KB\r\n Width: 70 "
              "px\r\n Height: 46 px\r Bits per pixel: 24 ");
    _tag_FILESLIST xtp;
    xtp.strPath = "/p/page.xtp";
    xtp.nFormat = 42;
    xtp.dwFileSize = 500;
    xtp.nWidth = 100;
    xtp.nHeight = 75;
    xtp.nBitCount = 24;
    ThumbCache::FillDesc(xtp);
    EXPECT_EQ(xtp.strDesc,
              " Type: XTP File \r\n Size: 500 Bytes\r\n Width: 100 px\r\n Height: "
              "75 px\r Bits per pixel: 24 ");
}
