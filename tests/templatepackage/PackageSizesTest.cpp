// The sizes the import dialog shows and the free-space rule.
#include "gallery/package/PackageSizes.h"

#include <gtest/gtest.h>

using namespace gallery::package;

// Holds the size functions to exact texts and numbers, so that a change in rounding, parsing or
// comparing shows here.
TEST(PackageSizes, FileSizesInKilobytesOrMegabytes)
{
    EXPECT_EQ(formatFileSize(1500 * 1024), QStringLiteral("1.46 MB"));
    EXPECT_EQ(formatFileSize(1000 * 1024), QStringLiteral("1000.00 KB"));
    // 1048575 bytes are 1023.999 KB, which two decimals round up to 1024.00; the unit is chosen
    // from the bytes, before rounding.
    EXPECT_EQ(formatFileSize(1024 * 1024 - 1), QStringLiteral("1024.00 KB"));
    EXPECT_EQ(formatFileSize(1024 * 1024), QStringLiteral("1.00 MB"));
    EXPECT_EQ(formatFileSize(0), QStringLiteral("0.00 KB"));
}

TEST(PackageSizes, NeededSpaceCutsSpacesAndTheUnit)
{
    struct Case {
        const char* field;
        double megabytes;
    };
    // A decimal comma, a minus sign or another unit makes the field count as 0, not as the part
    // that could be read.
    const Case cases[] = {{" 12.5 MB ", 12.5}, {"600 MB", 600}, {"MB 7", 7},
                          {"12.5MB", 12.5},    {"", 0},         {"lots", 0},
                          {"12,5 MB", 0},      {"-3 MB", 0},    {"1.5 GB", 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(neededMegabytes(QString::fromLatin1(c.field)), c.megabytes) << c.field;
}

TEST(PackageSizes, TotalsInMegabytesOrGigabytes)
{
    EXPECT_EQ(formatNeededSpace(2048, true), QStringLiteral("2.00 GB"));
    EXPECT_EQ(formatNeededSpace(2048, false), QStringLiteral("2048.00 MB"));
    EXPECT_EQ(formatNeededSpace(1023.5, true), QStringLiteral("1023.50 MB"));
    EXPECT_EQ(formatNeededSpace(1024, true), QStringLiteral("1.00 GB"));
}

TEST(PackageSizes, TheNeedMustBeBelowTheFreeSpace)
{
    const std::uint64_t megabyte = 1048576;
    // 600 + 500 equals the 1100 MB free, and equal is not enough; by the same rule 0 needed with 0
    // free is refused.
    EXPECT_FALSE(isSpaceAvailable(600 + 500, 1100 * megabyte));
    EXPECT_TRUE(isSpaceAvailable(600 + 500, 1101 * megabyte));
    EXPECT_FALSE(isSpaceAvailable(0, 0));
}
