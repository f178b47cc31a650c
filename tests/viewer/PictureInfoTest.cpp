// The viewer's information texts, zoom steps, folder totals and preview pixel order.
#include "TestEnvironment.h"

#include "viewer/PictureInfo.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

using namespace viewer;

TEST(PictureInfo, FormatCodesComeFromTheExtensionIgnoringCase)
{
    // The match is on the exact extension apart from case: "jpg" and "tif" have codes, but the
    // longer "jpeg" and "tiff" give 0, just like an unknown or empty one.
    const std::pair<const char*, int> cases[] = {
        {"bmp", 1}, {"GIF", 2},  {"jpg", 3},  {"png", 4},  {"Tif", 5}, {"tga", 6}, {"dvf", 7},
        {"quc", 9}, {"JRV", 10}, {"jpeg", 0}, {"tiff", 0}, {"xol", 0}, {"", 0}};
    for (const auto& [extension, code] : cases)
        EXPECT_EQ(getImageType(QString::fromLatin1(extension)), code) << extension;
}

TEST(PictureInfo, FileSizesSwitchToMegabytesOnlyAbove1024Kilobytes)
{
    // 1572864 bytes are 1536 KB, above the limit, and become 1.50 MB. 1048576 bytes are exactly
    // 1024 KB and stay in kilobytes, because the limit itself doesn't switch.
    const std::pair<double, const char*> cases[] = {
        {1572864, ": 1.50 MB"}, {1024, ": 1.00 KB"}, {1048576, ": 1024.00 KB"}, {0, ": 0.00 KB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(fileSizeText(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(PictureInfo, FolderTotalsReachGigabytes)
{
    EXPECT_EQ(totalSizeText(1048576), ": 1024.00 KB");
    EXPECT_EQ(totalSizeText(1572864), ": 1.50 MB");
    EXPECT_EQ(totalSizeText(1024.0 * 1024 * 1024), ": 1024.00 MB");
    // The products start with a double on purpose: 2 * 1024 * 1024 * 1024 in int would overflow.
    // As with megabytes, exactly 1024 MB stays in the smaller unit.
    EXPECT_EQ(totalSizeText(2.0 * 1024 * 1024 * 1024), ": 2.00 GB");
    EXPECT_EQ(totalSizeText(3.0 * 1024 * 1024 * 1024), ": 3.00 GB");
}

TEST(PictureInfo, ResolutionAndDimensions)
{
    // Resolutions below 72, a missing 0 among them, are shown as 72.
    for (const auto& [stored, shown] : {std::pair{0, 72}, {50, 72}, {72, 72}, {300, 300}})
        EXPECT_EQ(shownResolution(stored), shown);
    // At 300 dots per inch, 3000 pixels are 10 inches, 25.4 cm or 254 mm. An unknown unit gives an
    // empty text.
    const std::tuple<int, const char*> cases[] = {{0, ": 3000 x 1500"},
                                                  {1, ": 10.00 x 5.00"},
                                                  {2, ": 25.40 x 12.70"},
                                                  {3, ": 254.00 x 127.00"},
                                                  {4, ""}};
    for (const auto& [unit, text] : cases)
        EXPECT_EQ(dimensionText(unit, 3000, 1500, 300), QString::fromLatin1(text)) << unit;
    // A negative width counts as zero; divided as it is, -5 / 300 would show as -0.02.
    EXPECT_EQ(dimensionText(1, -5, 0, 300), ": 0.00 x 0.00");
}

TEST(PictureInfo, ColourModeSaysWhatTheFileHolds)
{
    EXPECT_EQ(colourModeText(24, 3), ": RGB");
    // At 32 bits the second argument decides between CMYK and RGBA. A pair that isn't known leaves
    // just the separator.
    EXPECT_EQ(colourModeText(32, 3), ": CMYK");
    EXPECT_EQ(colourModeText(32, 4), ": RGBA");
    EXPECT_EQ(colourModeText(8, 4), ": ");
}

TEST(PictureInfo, ZoomStepsStayWithinTheirLimits)
{
    // Larger by 1.25 below 16, smaller by 1.25 above 0.1; outside, the scale stays.
    const std::tuple<float, bool, float> cases[] = {{0.5f, true, 0.625f},   {0.5f, false, 0.4f},
                                                    {16.5f, true, 16.5f},   {0.09f, false, 0.09f},
                                                    {0.11f, false, 0.088f}, {15.9f, true, 19.875f}};
    for (const auto& [from, larger, to] : cases)
        EXPECT_NEAR(larger ? zoomLarger(from) : zoomSmaller(from), to, 1e-5) << from;
    // The five steps go 0.4, 0.32, 0.256, 0.2048 and 0.16384. All start above 0.1, so the limit
    // stops none of them.
    float scale = 0.5f;
    for (int i = 0; i < 5; ++i)
        scale = zoomSmaller(scale);
    EXPECT_NEAR(scale, 0.5 / std::pow(1.25, 5), 1e-4);
}

TEST(PictureInfo, FitUsesTheWholeWidthOrTheHeightLessTen)
{
    // The width decides here: 500 of view for 1000 of picture gives 0.5, with nothing taken off.
    EXPECT_FLOAT_EQ(fitScale(1000, 500, 500, 500), 0.5f);
    // Relatively taller: floor(400 * 500 / 1000) - 10 = 190 of 500.
    EXPECT_FLOAT_EQ(fitScale(500, 1000, 800, 400), 190.0f / 500.0f);
}

TEST(PictureInfo, SwapsRedAndBlueAndPremultipliesWithAlpha)
{
    // Two pixels fill 6 of the 8 bytes in the row. The two 99s are padding and must come through
    // unchanged.
    std::uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 99, 99};
    swapRAndBComponentsWithPreMultiplication(rgb, 2, 1, 8, false);
    EXPECT_EQ(std::vector<int>(rgb, rgb + 8), (std::vector<int>{3, 2, 1, 6, 5, 4, 99, 99}));
    // Each colour is scaled by 128 / 255 and then swapped: 200 becomes 100, 100 becomes 50 and 50
    // becomes 25. The alpha byte stays as it is.
    std::uint8_t rgba[] = {200, 100, 50, 128};
    swapRAndBComponentsWithPreMultiplication(rgba, 1, 1, 4, true);
    EXPECT_EQ(std::vector<int>(rgba, rgba + 4), (std::vector<int>{25, 50, 100, 128}));
    // A null buffer must be ignored; the check is that the call returns.
    swapRAndBComponentsWithPreMultiplication(nullptr, 1, 1, 4, true);
}

TEST(PictureInfo, FolderSizeCountsSubFolders)
{
    jorv::test::TempDir folder;
    QDir(folder.path()).mkpath("a/b");
    // Sparse files: 2 GB of size without 2 GB of disk.
    for (const char* name : {"a/one.bin", "a/b/two.bin"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(1) << 30));
    }
    const double total = sizeOfFolder(folder.path());
    // At least and not exactly, which leaves room for the folders' own sizes to be counted.
    EXPECT_GE(total, 2.0 * 1024 * 1024 * 1024);
    EXPECT_TRUE(totalSizeText(total).endsWith("GB"));
    EXPECT_EQ(sizeOfFolder(folder.filePath("missing")), 0);
}
