// Band geometry and drawing plan of the safe area for every page kind.
#include "pageview/geometry/SafeAreaGeometry.h"

#include <gtest/gtest.h>

using platform::Rect;
namespace {

using Kind = pageview::safearea::SafeAreaPageKind;

// A 2000 x 1000 canvas centred on the origin with distinct margins.
pageview::safearea::SafeAreaInputs page(int index, bool cover, bool pano, bool right1,
                                        int noOfPages = 10)
{
    // The right edge lies at x = 1000 and the upper edge at y = 500. Because the margins all
    // differ, a band built from the wrong one gets a wrong size in the tables below.
    pageview::safearea::SafeAreaInputs in;
    in.ox = -1000.0f;
    in.oy = -500.0f;
    in.cw = 2000.0f;
    in.ch = 1000.0f;
    in.index = index;
    in.safeL = 30;
    in.safeT = 40;
    in.coverL = 50;
    in.coverT = 60;
    in.centre = 25;
    in.spine = 15;
    in.bind = 12;
    in.noOfPages = noOfPages;
    in.cover = cover;
    in.pano = pano;
    in.right1 = right1;
    return in;
}

// Holds the inputs that vary between the cases; page() supplies the same canvas and margins for
// all of them.
struct KindCase {
    int index;
    bool cover;
    bool pano;
    bool right1;
    int noOfPages;
    Kind kind;
};

class PageKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(PageKindTest, ChoosesTheKindByPlaceInTheAlbum)
{
    const KindCase c = GetParam();
    EXPECT_EQ(pageview::safearea::pageKind(page(c.index, c.cover, c.pano, c.right1, c.noOfPages)),
              c.kind);
}

// Without a cover, index 0 takes the place that index 1 has after one, so the left and right kinds
// swap. The last spread is at noOfPages / 2 + 1 with a cover and at noOfPages / 2 without: 6 and 5
// for ten pages. With 0 pages and a cover that gives 1, the index of the first spread as well, and
// the first spread wins.
INSTANTIATE_TEST_SUITE_P(Albums, PageKindTest,
                         testing::Values(
                             // Covers, flat and panoramic.
                             KindCase{0, true, false, true, 10, Kind::Cover},
                             KindCase{0, true, true, false, 10, Kind::Cover},
                             // First page on the right: page 1 right-hand, page 2 left-hand.
                             KindCase{1, true, false, true, 10, Kind::RightPage},
                             KindCase{2, true, false, true, 10, Kind::LeftPage},
                             KindCase{0, false, false, true, 10, Kind::RightPage},
                             KindCase{1, false, false, true, 10, Kind::LeftPage},
                             // First page on the left.
                             KindCase{1, true, false, false, 10, Kind::LeftPage},
                             KindCase{2, true, false, false, 10, Kind::RightPage},
                             KindCase{0, false, false, false, 10, Kind::LeftPage},
                             KindCase{1, false, false, false, 10, Kind::RightPage},
                             // Spreads with the first page on the right: 10 pages make spreads 1 to
                             // 6 after a cover, 0 to 5 without.
                             KindCase{1, true, true, true, 10, Kind::FirstSpread},
                             KindCase{3, true, true, true, 10, Kind::OtherSpread},
                             KindCase{6, true, true, true, 10, Kind::LastSpread},
                             KindCase{0, false, true, true, 10, Kind::FirstSpread},
                             KindCase{5, false, true, true, 10, Kind::LastSpread},
                             KindCase{4, false, true, true, 10, Kind::OtherSpread},
                             // Without right1 there is no first or last spread.
                             KindCase{1, true, true, false, 10, Kind::OtherSpread},
                             KindCase{5, true, true, false, 10, Kind::OtherSpread},
                             // One spread that is both first and last: the first spread's geometry.
                             KindCase{1, true, true, true, 0, Kind::FirstSpread}));

struct BandCase {
    const char* name;
    pageview::safearea::SafeAreaInputs in;
    // The cases are filled by position, so the order here is the order of the rectangles in the
    // table: gutter, left, right, top, bottom.
    Rect gutter, left, right, top, bottom;
};

class BandGeometryTest : public testing::TestWithParam<BandCase> {};

TEST_P(BandGeometryTest, PlacesGutterAndBands)
{
    // A reference is enough, as the parameter outlives the test body.
    const BandCase& c = GetParam();
    const pageview::safearea::SafeAreaBands b = pageview::safearea::bands(c.in);
    EXPECT_EQ(b.gutter, c.gutter);
    EXPECT_EQ(b.m_leftRegion, c.left);
    EXPECT_EQ(b.m_rightRegion, c.right);
    EXPECT_EQ(b.m_topRegion, c.top);
    EXPECT_EQ(b.m_bottomRegion, c.bottom);
}

// Y grows upwards here: the upper band starts at 500 - 40 = 460 and the lower one at the canvas
// origin, -500.
const Rect kPageTop{-1000, 460, 2000, 40};
const Rect kPageBottom{-1000, -500, 2000, 40};
const Rect kSafeLeft{-1000, -500, 30, 1000};
// The right band ends on the canvas edge: 1000 - 30 = 970.
const Rect kSafeRight{970, -500, 30, 1000};

// The cover takes its own margins, 50 and 60, in place of 30 and 40. On the first spread the left
// band is only the binding's 12 wide and the gutter follows it at -1000 + 12 = -988. The last
// spread mirrors this: the right band starts at 1000 - 12 = 988 and the gutter at 988 - 25 = 963.
// The other spreads have a gutter of twice the centre margin, from -25 to 25. The lambda at the
// end names each case, so the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BandGeometryTest,
    testing::Values(
        // The spine band centred; an odd spine starts at ox + cw/2 - (spine - 1)/2.
        BandCase{"Cover",
                 page(0, true, false, true),
                 {-7, -500, 15, 1000},
                 {-1000, -500, 50, 1000},
                 {950, -500, 50, 1000},
                 {-1000, 440, 2000, 60},
                 {-1000, -500, 2000, 60}},
        BandCase{"LeftPage",
                 page(2, true, false, true),
                 {975, -500, 25, 1000},
                 kSafeLeft,
                 kSafeRight,
                 kPageTop,
                 kPageBottom},
        BandCase{"RightPage",
                 page(1, true, false, true),
                 {-1000, -500, 25, 1000},
                 kSafeLeft,
                 kSafeRight,
                 kPageTop,
                 kPageBottom},
        BandCase{"FirstSpread",
                 page(1, true, true, true),
                 {-988, -500, 25, 1000},
                 {-1000, -500, 12, 1000},
                 kSafeRight,
                 kPageTop,
                 kPageBottom},
        BandCase{"LastSpread",
                 page(6, true, true, true),
                 {963, -500, 25, 1000},
                 kSafeLeft,
                 {988, -500, 12, 1000},
                 kPageTop,
                 kPageBottom},
        BandCase{"OtherSpread",
                 page(3, true, true, true),
                 {-25, -500, 50, 1000},
                 kSafeLeft,
                 kSafeRight,
                 kPageTop,
                 kPageBottom}),
    [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST(SafeAreaGeometry, EvenSpineIsCentredExactly)
{
    pageview::safearea::SafeAreaInputs in = page(0, true, false, false);
    // Half of 16 is a whole number, so the band reaches from -8 to 8. The odd spine of 15 in the
    // table above covers -7 to 8 instead.
    in.spine = 16;
    EXPECT_EQ(pageview::safearea::bands(in).gutter, Rect(-8, -500, 16, 1000));
}

// Describes what is painted, where BandCase describes where the regions lie: the gradients over
// the gutter, the x positions of the fold lines, and which side bands are filled.
struct PlanCase {
    const char* name;
    pageview::safearea::SafeAreaInputs in;
    // Shades as (x, width, begins with A).
    std::vector<std::tuple<double, double, bool>> shades;
    // Stored as float and compared exactly, which works because the expected positions are whole
    // numbers.
    std::vector<float> folds;
    bool fillLeft, fillRight;
};

class DrawingPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(DrawingPlanTest, ShadesFoldLinesAndSideBands)
{
    const PlanCase& c = GetParam();
    const pageview::safearea::SafeAreaBands b = pageview::safearea::bands(c.in);
    // Has to be an ASSERT: the loop below indexes both lists with one counter, and a shorter
    // result would be read past its end.
    ASSERT_EQ(b.shades.size(), c.shades.size());
    for (size_t i = 0; i < c.shades.size(); ++i) {
        const auto& [x, width, fromA] = c.shades[i];
        // Only x and width vary between shades; each one spans the full height of the canvas.
        EXPECT_EQ(b.shades[i].rect, Rect(x, -500, width, 1000)) << i;
        // The two ends of a gradient always take opposite shades, so one flag describes both: true
        // runs from A to B, false from B to A.
        EXPECT_EQ(b.shades[i].begin,
                  fromA ? pageview::safearea::shadeA() : pageview::safearea::shadeB());
        EXPECT_EQ(b.shades[i].end,
                  fromA ? pageview::safearea::shadeB() : pageview::safearea::shadeA());
    }
    EXPECT_EQ(b.foldLines, c.folds);
    EXPECT_EQ(b.fillLeft, c.fillLeft);
    EXPECT_EQ(b.fillRight, c.fillRight);
}

// With a single shade the fold line lies on the edge of the gutter that has shade B: 975 + 25 =
// 1000 for a left-hand page, -1000 for a right-hand one, -7 + 15 = 8 for a left-hand cover. On the
// other spreads two shades meet with B at the fold at 0. The panoramic cover has no shade but a
// line on both edges of the spine. Flat pages and covers fill only the side band away from the
// fold, while spreads and the panoramic cover fill both. OnlySpread keeps the first spread's
// gutter at -988 but is drawn from A to B, with its fold at -988 + 25 = -963.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DrawingPlanTest,
    testing::Values(
        // A left-hand page: gutter on its right, fold on the canvas's right edge.
        PlanCase{"LeftPage", page(2, true, false, true), {{975, 25, true}}, {1000}, true, false},
        PlanCase{
            "RightPage", page(1, true, false, true), {{-1000, 25, false}}, {-1000}, false, true},
        // A flat album's cover counts as index 0: left-hand with right1, right-hand without.
        PlanCase{"CoverLeftHand", page(0, true, false, true), {{-7, 15, true}}, {8}, true, false},
        PlanCase{
            "CoverRightHand", page(0, true, false, false), {{-7, 15, false}}, {-7}, false, true},
        PlanCase{"PanoramicCover", page(0, true, true, true), {}, {-7, 8}, true, true},
        PlanCase{"FirstSpread", page(1, true, true, true), {{-988, 25, false}}, {-988}, true, true},
        PlanCase{"LastSpread", page(6, true, true, true), {{963, 25, true}}, {988}, true, true},
        PlanCase{"OtherSpread",
                 page(3, true, true, true),
                 {{-25, 25, true}, {0, 25, false}},
                 {0},
                 true,
                 true},
        // First and last at once: the first spread's band, the last spread's drawing.
        PlanCase{
            "OnlySpread", page(1, true, true, true, 0), {{-988, 25, true}}, {-963}, true, true}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(SafeAreaGeometry, BandColoursGreyUntouchedRedTouched)
{
    // The argument tells whether the band is touched. The two colours differ in opacity too, so
    // both alpha values are part of the check.
    EXPECT_EQ(pageview::safearea::bandColor(false), platform::Color(0.5f, 0.5f, 0.5f, 0.78f));
    EXPECT_EQ(pageview::safearea::bandColor(true), platform::Color(1.0f, 0.0f, 0.0f, 0.58f));
}

} // namespace
