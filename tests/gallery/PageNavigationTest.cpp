// The page-number texts, the dual-page pairs and the page wrapping of the gallery's page
// commands.
#include "gallery/PageNavigation.h"

#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include "platform/Strings.h"

#include <gtest/gtest.h>

using namespace gallery::pages;

namespace {

// Checks the page arithmetic behind the gallery's page commands with tables of inputs and expected
// results. Page texts take a page-file number counted from 1, which in a panoramic album can stand
// for a spread of two pages; the pair, wrapping and step functions work on indices from 0. An
// empty optional means there is no result: a field that keeps its text, no pair to show, or an
// album without pages.
struct TextCase {
    const char* name;
    AlbumLayout album;
    bool isTemplate;
    int pageNumber;
    const char* expected; // null: the field keeps its text
};

class PageNumberText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PageNumberText, FollowsTheAlbumsSpreads)
{
    const TextCase& c = GetParam();
    const std::optional<QString> text = pageNumberText(c.pageNumber, c.album, c.isTemplate);
    if (c.expected == nullptr) {
        EXPECT_FALSE(text.has_value());
        return;
    }
    ASSERT_TRUE(text.has_value());
    const QString expected = QString::fromUtf8(c.expected) == QLatin1String("Cover")
        ? platform::Strings::localized(QStringLiteral("Cover"))
        : QString::fromUtf8(c.expected);
    EXPECT_EQ(*text, expected);
}

constexpr AlbumLayout kSingle{12, false, false, false};
constexpr AlbumLayout kPanoramic{12, true, false, false};
// With the first page on the right it stands alone, and so does the last of an even count: page
// file 4 shows 6-7 and file 7 shows 12, since 13 is past the end.
constexpr AlbumLayout kPanoramicRight{12, true, false, true};
// The cover takes page file 1, so the spreads move on by one: file 2 shows 1-2, file 7 shows
// 11-12, and file 8 would start at 13, past the 12 pages, which gives no text.
constexpr AlbumLayout kPanoramicCover{12, true, true, false};
constexpr AlbumLayout kPanoramicCoverRight{12, true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Table, PageNumberText,
    ::testing::Values(TextCase{"single first", kSingle, false, 1, "1/12"},
                      TextCase{"single last", kSingle, false, 12, "12/12"},
                      // The first page on the left: every page file is a spread, as the
                      // order declares it.
                      TextCase{"panoramic spread 0", kPanoramic, false, 1, "1-2/12"},
                      TextCase{"panoramic spread 3", kPanoramic, false, 4, "7-8/12"},
                      TextCase{"panoramic last spread", kPanoramic, false, 6, "11-12/12"},
                      TextCase{"right first page", kPanoramicRight, false, 1, "1/12"},
                      TextCase{"right spread 3", kPanoramicRight, false, 4, "6-7/12"},
                      TextCase{"right last page", kPanoramicRight, false, 7, "12/12"},
                      TextCase{"cover spread 0", kPanoramicCover, false, 1, "Cover"},
                      TextCase{"cover spread 1", kPanoramicCover, false, 2, "1-2/12"},
                      TextCase{"cover spread 6", kPanoramicCover, false, 7, "11-12/12"},
                      TextCase{"cover past the spreads", kPanoramicCover, false, 8, nullptr},
                      TextCase{"cover right spread 1", kPanoramicCoverRight, false, 2, "1/12"},
                      TextCase{"cover right spread 2", kPanoramicCoverRight, false, 3, "2-3/12"},
                      TextCase{"cover right last spread", kPanoramicCoverRight, false, 8, "12/12"},
                      TextCase{"template in a panoramic album", kPanoramicCover, true, 5, "5/12"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "single
        // first" becomes single_first. std::isalnum needs a value in the range of unsigned char,
        // hence the cast.
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(PageNumberField, StartsWithSpacesWhileComputedTextsHaveNone)
{
    EXPECT_EQ(initialPageText(), QStringLiteral("0 / 0"));
    EXPECT_FALSE(pageNumberText(3, kSingle, false)->contains(QLatin1Char(' ')));
}

// last is an index from 0 and count the number of pages. In an expected pair -1 is a side without
// a page: with 11 pages, index 10 stands alone on the left.
struct PairCase {
    int direction;
    bool firstRight;
    int last;
    int count;
    std::optional<std::pair<int, int>> expected;
};

class DualPagePair : public ::testing::TestWithParam<PairCase> {};

TEST_P(DualPagePair, FollowsTheTableOfPairs)
{
    const PairCase& c = GetParam();
    EXPECT_EQ(dualPagePair(c.direction, c.last, c.count, c.firstRight), c.expected)
        << "direction " << c.direction << " right " << c.firstRight << " last " << c.last
        << " pages " << c.count;
}

using P = std::pair<int, int>;
constexpr auto none = std::nullopt;

// Pairs start at even indices when the first page is on the left, at odd ones when it is on the
// right. With the first page left, previous from 5 gives 2 and 3, the pair before 4 and 5; from 4,
// inside that pair, there is none. Next from 11 of 12 wraps to 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Table, DualPagePair,
    ::testing::Values(
        // Previous, first page on the left.
        PairCase{kPreviousPair, false, 1, 12, P{10, 11}},
        PairCase{kPreviousPair, false, 0, 11, P{10, -1}},
        PairCase{kPreviousPair, false, 11, 12, P{8, 9}},
        PairCase{kPreviousPair, false, 10, 11, P{8, 9}},
        PairCase{kPreviousPair, false, 5, 12, P{2, 3}}, PairCase{kPreviousPair, false, 4, 12, none},
        // Previous, first page on the right.
        PairCase{kPreviousPair, true, 12, 13, P{9, 10}},
        PairCase{kPreviousPair, true, 11, 12, P{9, 10}},
        PairCase{kPreviousPair, true, 0, 12, P{11, -1}},
        PairCase{kPreviousPair, true, 1, 13, P{11, 12}},
        PairCase{kPreviousPair, true, 6, 12, P{3, 4}}, PairCase{kPreviousPair, true, 5, 12, none},
        // Next, first page on the right.
        PairCase{kNextPair, true, 11, 12, P{-1, 0}}, PairCase{kNextPair, true, 0, 12, P{1, 2}},
        PairCase{kNextPair, true, 4, 12, P{5, 6}}, PairCase{kNextPair, true, 5, 12, none},
        // Next, first page on the left.
        PairCase{kNextPair, false, 11, 12, P{0, 1}}, PairCase{kNextPair, false, 3, 12, P{4, 5}},
        PairCase{kNextPair, false, 4, 12, none},
        // Other codes do nothing.
        PairCase{10003, false, 3, 12, none}));

// Both -1 and -13 land on 11, where % alone would give -1 for each. A count of 0 has no valid
// index, so the result is empty.
TEST(PageWrapping, JumpsIntoTheAlbumAndGuardsAnEmptyOne)
{
    EXPECT_EQ(wrapPageIndex(3, 12), 3);
    EXPECT_EQ(wrapPageIndex(12, 12), 0);
    EXPECT_EQ(wrapPageIndex(-1, 12), 11);
    EXPECT_EQ(wrapPageIndex(-13, 12), 11);
    EXPECT_EQ(wrapPageIndex(0, 0), std::nullopt);
    EXPECT_EQ(wrapPageIndex(-5, 0), std::nullopt);
}

TEST(PageSteps, WrapAroundTheAlbum)
{
    EXPECT_EQ(previousPage(0, 12), 11);
    EXPECT_EQ(previousPage(5, 12), 4);
    EXPECT_EQ(nextPage(11, 12), 0);
    EXPECT_EQ(nextPage(5, 12), 6);
}

} // namespace
