// The page mapping of the compositions, the path mirrors and the places of the photo numbers.
#include "export/CExportManager.h"
#include "export/PageMapping.h"

#include <gtest/gtest.h>

using exportlib::PageMapping;
using platform::Point;
using platform::Rect;
using platform::Size;

TEST(PageMapping, TranslatedRectMovesByHalfThePageLessAndPlusTwoPercent)
{
    EXPECT_EQ(exportlib::getTranslatedRect({-300, -200, 600, 400}, {600, 400}),
              Rect(-12, 8, 600, 400));
    // Offsets are single precision: 0.5 * 333 - 6.66 = 159.84 as a float.
    const Rect r = exportlib::getTranslatedRect({0, 0, 1, 1}, {333, 333});
    EXPECT_EQ(r.x(), double(float(0.5 * 333 - 2.0 * 333 / 100.0)));
    EXPECT_EQ(r.y(), double(float(0.5 * 333 + 2.0 * 333 / 100.0)));
}

TEST(PageMapping, ThumbObjectDestRectTruncatesBeforeAndAfterScaling)
{
    EXPECT_EQ(exportlib::getThumbObjectDestRect({600, 400}, {-7.9, 3.9, 10.5, 20.2}, {300, 200}),
              Rect(-3, 1, 5, 10));
    EXPECT_EQ(exportlib::getThumbObjectDestRect({600, 400}, {599.9, 399.9, 1, 1}, {600, 400}),
              Rect(599, 399, 1, 1));
}

namespace {

struct MappingCase {
    const char* name;
    PageMapping mapping;
    Rect page;
    Rect mapped;
    Rect normalized;
};

} // namespace

class Mapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(Mapping, MapsPageRectanglesOntoThePicture)
{
    const MappingCase& c = GetParam();
    EXPECT_EQ(c.mapping.map(c.page), c.mapped);
    EXPECT_EQ(c.mapping.mapNormalized(c.page), c.normalized);
}

INSTANTIATE_TEST_SUITE_P(
    CExportManager, Mapping,
    ::testing::Values(
        // The whole page lands on the whole picture: the margin shift undoes the two percent.
        MappingCase{"wholePage",
                    PageMapping::forPage({600, 400}, 600, 400, 600, 400),
                    {-300, -200, 600, 400},
                    {0, 0, 600, 400},
                    {0, 0, 600, 400}},
        MappingCase{"fractionsTruncate",
                    PageMapping::forPage({600, 400}, 600, 400, 600, 400),
                    {-100.5, 50.25, 80, 40},
                    {199, 250, 80, 40},
                    {199, 250, 80, 40}},
        MappingCase{"negativeExtentsNormalise",
                    PageMapping::forPage({600, 400}, 600, 400, 600, 400),
                    {0, 0, -50, -30},
                    {300, 200, -50, -30},
                    {250, 170, 50, 30}},
        // A 3:2 page fitted into 100 x 66 of a 100 x 100 thumbnail; the shift comes from 100.
        MappingCase{"thumbnail",
                    PageMapping::forThumbnail({600, 400}, 100, 66, 100, 100),
                    {-300, -200, 600, 400},
                    {0, -1, 100, 66},
                    {0, -1, 100, 66}},
        MappingCase{"thumbnailCentre",
                    PageMapping::forThumbnail({600, 400}, 100, 66, 100, 100),
                    {-30, -20, 60, 40},
                    {45, 29, 10, 6},
                    {45, 29, 10, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageMapping, MarginShiftOfPageAndThumbnail)
{
    const PageMapping page = PageMapping::forPage({1000, 700}, 1000, 700, 1000, 700);
    EXPECT_EQ(page.mx, 20.0f);
    EXPECT_EQ(page.my, 14.0f);
    const PageMapping thumb = PageMapping::forThumbnail({1000, 700}, 100, 70, 100, 100);
    EXPECT_EQ(thumb.mx, 2.0f);
    EXPECT_EQ(thumb.my, 2.0f);
    // An empty source gives no shift instead of a division by zero.
    const PageMapping empty = PageMapping::forThumbnail({0, 0}, 10, 10, 10, 10);
    EXPECT_EQ(empty.mx, 0.0f);
}

TEST(PageMapping, MirroredPathOfWidth100MapsXTenToNinety)
{
    platform::BezierPath path;
    path.moveTo({10, 5});
    path.lineTo({40, 25});
    exportlib::flipGraphicsHorizontalPath(path, 100);
    EXPECT_EQ(path.bounds(), Rect(60, 5, 30, 20));
    platform::BezierPath point;
    point.moveTo({10, 5});
    point.lineTo({10, 5});
    exportlib::flipGraphicsHorizontalPath(point, 100);
    EXPECT_EQ(point.bounds().origin, (Point{90, 5}));
    exportlib::flipGraphicsPath(point, 50);
    EXPECT_EQ(point.bounds().origin, (Point{90, 45}));
}

TEST(PageMapping, NumberTenStartsHalfASizeLeftOfTheCentre)
{
    const Point c{200, 100};
    const float f = 16.0f;
    EXPECT_EQ(exportlib::photoNumberOrigin(9, c, f), (Point{198, -98}));
    EXPECT_EQ(exportlib::photoNumberOrigin(10, c, f), (Point{192, -98}));
    EXPECT_EQ(exportlib::thumbNumberOrigin(9, c), (Point{204, -90}));
    EXPECT_EQ(exportlib::thumbNumberOrigin(10, c), (Point{202, -90}));
}

TEST(CExportManager, CounterStartsAtOneAfterSetCount)
{
    CExportManager manager;
    EXPECT_TRUE(manager.m_bExportFlag);
    EXPECT_EQ(manager.tempBMP, nullptr);
    EXPECT_EQ(manager.getIncrementedCount(), 1);
    EXPECT_EQ(manager.getIncrementedCount(), 2);
    manager.setCount();
    EXPECT_EQ(manager.getIncrementedCount(), 1);
}
