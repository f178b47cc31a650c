// The units of an order export: their count, file names and progress labels, and the test for a
// complete export on disk.
#include "export/order/ExportUnits.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using exportnaming::AlbumLayout;

// Numbers are padded with zeros to three digits but never cut: 1 becomes 001, while 1234 keeps its
// four digits.
TEST(ExportUnits, FileNamesHaveAtLeastThreeDigits)
{
    const std::pair<int, const char*> cases[] = {{1, "Page001.jrv"},   {9, "Page009.jrv"},
                                                 {10, "Page010.jrv"},  {99, "Page099.jrv"},
                                                 {100, "Page100.jrv"}, {1234, "Page1234.jrv"}};
    for (const auto& [n, name] : cases)
        EXPECT_EQ(ExportUnits::unitFileName(QStringLiteral("Page"), n).toStdString(), name);
}

// Twenty panoramic pages starting on the right make 11 units, pages 1 and 20 alone and nine
// spreads between them. Starting on the left they make ten spreads. A cover adds one unit in each
// layout.
TEST(ExportUnits, CountIsPagesOrSpreadsPlusCover)
{
    struct Case {
        AlbumLayout album;
        int count;
    };
    const Case cases[] = {{{12, false, false, true}, 13}, {{12, false, false, false}, 12},
                          {{20, true, true, true}, 12},   {{20, true, false, true}, 11},
                          {{20, true, true, false}, 11},  {{20, true, false, false}, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(ExportUnits::getActualNoOfPages(c.album), c.count) << c.album.pages;
}

QStringList labels(const AlbumLayout& album)
{
    QStringList out;
    // Units are numbered from 1 up to and including the count, so a loop from 0 would ask for a
    // unit that does not exist.
    for (int n = 1; n <= ExportUnits::getActualNoOfPages(album); ++n)
        out << ExportUnits::unitLabel(album, n, true, false, QStringLiteral("Cover"));
    return out;
}

TEST(ExportUnits, PanoramicWithCoverFirstRightLabels)
{
    const QStringList got = labels({20, true, true, true});
    QStringList expected{QStringLiteral("Cover"), QStringLiteral("1/20")};
    // The spreads begin at the even pages 2 to 18, which gives nine. With the cover and the single
    // pages 1 and 20 that makes the 12 units counted above.
    for (int left = 2; left <= 18; left += 2)
        expected << QStringLiteral("%1-%2/20").arg(left).arg(left + 1);
    expected << QStringLiteral("20/20");
    EXPECT_EQ(got, expected);
}

TEST(ExportUnits, PanoramicWithoutCoverFollowsThePageLabels)
{
    EXPECT_EQ(labels({6, true, true, false}), (QStringList{"1/6", "2-3/6", "4-5/6", "6/6"}));
}

// With a cover, unit 1 is the cover and each spread moves up one unit, yet its page numbers stay
// the same.
TEST(ExportUnits, ABookWhoseFirstPageLiesOnTheLeftIsLabelledBySpreadsFromOne)
{
    EXPECT_EQ(labels({6, true, false, false}), (QStringList{"1-2/6", "3-4/6", "5-6/6"}));
    EXPECT_EQ(labels({6, true, false, true}), (QStringList{"Cover", "1-2/6", "3-4/6", "5-6/6"}));
}

// In a plain album the cover does not shift the numbers, so unit 5 is page 5. A template gets no
// cover label, so unit 1 is page 1, and without a valid document the label is a fixed text.
TEST(ExportUnits, PlainAlbumsTemplatesAndMissingDocuments)
{
    const AlbumLayout plain{12, false, false, true};
    EXPECT_EQ(ExportUnits::unitLabel(plain, 5, true, false, "Cover"), QStringLiteral("5/12"));
    const AlbumLayout panoramic{20, true, true, true};
    EXPECT_EQ(ExportUnits::unitLabel(panoramic, 1, true, true, "Cover"), QStringLiteral("1/20"));
    EXPECT_EQ(ExportUnits::unitLabel(panoramic, 1, false, false, "Cover"),
              QStringLiteral("NO Valid Doc"));
}

TEST(ExportUnits, CompleteExportNeedsEveryUnitFileWhateverElseIsThere)
{
    jorv::test::TempDir folder;
    // Opening for writing creates an empty file, so the check under test can go by presence alone.
    // A failed ASSERT leaves only this lambda, not the test.
    auto touch = [&](const QString& name) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    touch(QStringLiteral("Page001.jrv"));
    touch(QStringLiteral("order.txt"));
    // Two files are in the folder, but order.txt does not stand in for the second unit.
    EXPECT_FALSE(ExportUnits::allUnitFilesPresent(folder.path(), QStringLiteral("Page"), 2));
    touch(QStringLiteral("Page002.jrv"));
    EXPECT_TRUE(ExportUnits::allUnitFilesPresent(folder.path(), QStringLiteral("Page"), 2));
    // A missing folder is not a complete export, even when no units are asked for.
    EXPECT_FALSE(ExportUnits::allUnitFilesPresent(folder.filePath(QStringLiteral("none")),
                                                  QStringLiteral("Page"), 0));
}

} // namespace
