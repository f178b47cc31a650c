// The export run's names and numbers: page numbers, file counts, the space estimate and the page
// file names.
#include "app/controller/QUBController.h"
#include "export/order/ExportNaming.h"

#include <QSet>

#include <gtest/gtest.h>

// Pins the rules by which an export run numbers its pages, counts its files, estimates their size
// and finds free file names. The functions are called directly with fixed input, with no fixture
// behind them. Where a name depends on which files exist already, a set of paths plays the folder
// and is passed in as a predicate.
TEST(ExportNaming, PageIndexPadsToThreeDigits)
{
    // Three digits is a minimum width: 5 becomes 005, while 1234 stays whole.
    const std::pair<int, const char*> cases[] = {{5, "005"},   {7, "007"},     {12, "012"},
                                                 {120, "120"}, {1234, "1234"}, {0, "000"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(QUBController::getPageIndex(number), QString::fromLatin1(text)) << number;
}

TEST(ExportNaming, FileCountFollowsPanoramaAndCover)
{
    EXPECT_EQ(exportnaming::fileCount({10, false, false, false}), 10);
    EXPECT_EQ(exportnaming::fileCount({10, false, false, true}), 11);
    // Here pages pair up: 10 / 2 = 5 files, and the last two flags add one file each, giving 7, 6
    // and 5.
    EXPECT_EQ(exportnaming::fileCount({10, true, true, true}), 7);
    EXPECT_EQ(exportnaming::fileCount({10, true, false, true}), 6);
    EXPECT_EQ(exportnaming::fileCount({10, true, false, false}), 5);
}

TEST(ExportNaming, SpaceEstimateDividesOnlyForLowerCaseJpg)
{
    const platform::Size canvas{1000, 500};
    // 1,500,000 + 102,400 = 1,602,400 bytes; a fifth of that is 320,480.
    const std::uint32_t full = 1000u * 500u * 3u + 102400u;
    EXPECT_EQ(exportnaming::spaceEstimate(canvas, "jpg"), full / 5);
    EXPECT_EQ(exportnaming::spaceEstimate(canvas, "JPG"), full);
    EXPECT_EQ(exportnaming::spaceEstimate(canvas, "jrv"), full);
    EXPECT_EQ(exportnaming::spaceEstimate({-1000, 500}, "png"), 0u);
    // 30,000,000,000 bytes do not fit 32 bits, so the estimate stops at the largest value instead
    // of wrapping.
    EXPECT_EQ(exportnaming::spaceEstimate({100000, 100000}, "png"), 4294967295u);
}

TEST(ExportNaming, ExistingNamesAreNumberedAndNeverOverwritten)
{
    QSet<QString> files;
    auto exists = [&](const QString& path) { return files.contains(path); };
    EXPECT_EQ(exportnaming::uniquePagePath("/out", "Page001", "jpg", false, exists),
              "/out/Page001.jpg");
    files.insert("/out/Page001.jpg");
    EXPECT_EQ(exportnaming::uniquePagePath("/out", "Page001", "jpg", false, exists),
              "/out/Page001_0.jpg");
    files.insert("/out/Page001_0.jpg");
    EXPECT_EQ(exportnaming::uniquePagePath("/out", "Page001", "jpg", false, exists),
              "/out/Page001_1.jpg");
    // Takes _0 to _99, so the next free number has three digits.
    for (int j = 0; j < 100; ++j)
        files.insert(QStringLiteral("/out/Page001_%1.jpg").arg(j));
    EXPECT_EQ(exportnaming::uniquePagePath("/out", "Page001", "jpg", false, exists),
              "/out/Page001_100.jpg");
}

TEST(ExportNaming, SplitPagesCountTheirHalves)
{
    // One existing half is enough to make the name taken, though Page002.jpg itself is free.
    QSet<QString> files{"/out/Page002_A.jpg"};
    auto exists = [&](const QString& path) { return files.contains(path); };
    EXPECT_EQ(exportnaming::uniquePagePath("/out", "Page002", "jpg", true, exists),
              "/out/Page002_0.jpg");
    EXPECT_EQ(exportnaming::writtenFiles("/out/Page002_0.jpg", true),
              QStringList({"/out/Page002_0_A.jpg", "/out/Page002_0_B.jpg"}));
    EXPECT_EQ(exportnaming::exportedFilesEntry("/out/Page002.jpg", true),
              "Page002_A.jpg|Page002_B.jpg|");
    EXPECT_EQ(exportnaming::exportedFilesEntry("/out/Page002.jpg", false), "Page002.jpg|");
}

TEST(ExportNaming, SplitHalvesKeepTheExtensionOfTheLastComponentOnly)
{
    // Without an extension the dot is still added, and a dot in a folder name does not count as
    // one.
    const struct {
        const char* path;
        const char* left;
    } cases[] = {
        {"/out/Page001.jrv", "/out/Page001_A.jrv"},
        {"/out/x", "/out/x_A."},
        {"/out/x.", "/out/x_A."},
        {"/out.d/x", "/out.d/x_A."},
        {"/out/a.b.tif", "/out/a.b_A.tif"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportnaming::splitHalfPath(c.path, "_A"), c.left) << c.path;
    EXPECT_EQ(exportnaming::writtenFiles("/out/x", true), QStringList({"/out/x_A.", "/out/x_B."}));
}
