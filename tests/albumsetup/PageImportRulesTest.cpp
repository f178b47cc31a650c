// Which pages an import overwrites and which question it asks first.
#include "albumsetup/PageImportRules.h"

#include "QUBArchiving/CAlbumManager.h"

#include <gtest/gtest.h>

namespace {

using albumsetup::importRange;
using albumsetup::importWarning;

struct RangeCase {
    int current, selected, pages, first, last;
};

class ImportRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ImportRangeTest, CoversTheChosenPagesTheAlbumStillHas)
{
    const RangeCase c = GetParam();
    const albumsetup::ImportRange range = importRange(c.current, c.selected, c.pages);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.last, c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRangeTest,
    ::testing::Values(RangeCase{3, 3, 10, 3, 6},  // page 4 of 10: indices 3 to 5
                      RangeCase{8, 3, 10, 8, 10}, // page 9 of 10: only 9 and 10
                      RangeCase{0, 1, 1, 0, 1},   // the only page
                      RangeCase{9, 0, 10, 9, 9},  // nothing chosen
                      RangeCase{-1, 2, 10, 0, 0}, // the current page is none of the album's
                      RangeCase{10, 2, 10, 0, 0}));

std::unique_ptr<CAlbumManager> importTarget(bool panoramic, bool cover)
{
    auto album = std::make_unique<CAlbumManager>();
    album->setIsPanaromic(panoramic);
    album->setHasCoverPage(cover);
    album->setNoOfPages(20);
    for (int i = 0; i < 12; ++i)
        album->addActiveDoc(nullptr, i);
    return album;
}

struct WarningCase {
    const char* name;
    bool panoramic, cover;
    int first, last, selected;
    const char* key;
    // The indices and sides whose names the question shows.
    std::vector<std::pair<int, int>> named;
};

class ImportWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(ImportWarningTest, NamesTheFirstAndTheLastPage)
{
    const WarningCase c = GetParam();
    const std::unique_ptr<CAlbumManager> album = importTarget(c.panoramic, c.cover);
    const albumsetup::ImportWarning warning = importWarning(*album, {c.first, c.last}, c.selected);
    EXPECT_EQ(warning.textKey, QString::fromLatin1(c.key));
    QStringList expected;
    for (const auto& [index, side] : c.named)
        expected << album->getPageNameFromDocNo(index, side);
    EXPECT_EQ(warning.names, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportWarningTest,
    ::testing::Values(
        WarningCase{"OnePage", false, false, 3, 4, 1, "IDS_IMPORT_PAGE_WARNING", {{4, 1}}},
        WarningCase{
            "TwoPages", false, false, 3, 5, 2, "IDS_IMPORT_PAGES_WARNING", {{4, 1}, {5, 0}}},
        WarningCase{"CoverCountsFromIndex",
                    false,
                    true,
                    3,
                    5,
                    2,
                    "IDS_IMPORT_PAGES_WARNING",
                    {{3, 1}, {4, 0}}},
        WarningCase{
            "CutShortToOnePage", false, false, 9, 10, 3, "IDS_IMPORT_PAGE_WARNING", {{10, 1}}},
        // A spread is named by the pages of its own index.
        WarningCase{"OneSpread", true, false, 2, 3, 1, "IDS_IMPORT_PAGE_WARNING", {{2, 1}}},
        WarningCase{
            "TwoSpreads", true, false, 2, 4, 2, "IDS_IMPORT_PAGES_WARNING", {{2, 1}, {3, 0}}}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

TEST(ImportWarningTest, ASpreadsTwoSidesStillAskForOnePage)
{
    // One spread has two page numbers; with one thumbnail the single-page text is asked.
    const std::unique_ptr<CAlbumManager> album = importTarget(true, false);
    const albumsetup::ImportWarning warning = importWarning(*album, {2, 3}, 1);
    EXPECT_NE(album->getPageNameFromDocNo(3, 1), album->getPageNameFromDocNo(3, 0));
    EXPECT_EQ(warning.textKey, QStringLiteral("IDS_IMPORT_PAGE_WARNING"));
}

TEST(ImportWarningTest, SpreadsAreNamedByThePagesTheStoryboardShowsThere)
{
    // Twenty pages without a cover, the first on the left: index 2 is the spread of pages 5 and
    // 6, index 3 that of pages 7 and 8.
    const std::unique_ptr<CAlbumManager> album = importTarget(true, false);
    EXPECT_EQ(importWarning(*album, {2, 4}, 2).names,
              (QStringList{QStringLiteral("Page 005"), QStringLiteral("Page 008")}));
}

} // namespace
