// The crop arithmetic of a photo inside its frame: the picture's extent, coverage, the covering
// crop and the zoom steps.
#include "pageview/geometry/PhotoCropGeometry.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::Size;

namespace {

const Size kPicture{3000, 2000};

} // namespace

TEST(PhotoCropGeometry, ExtentScalesTheWholePictureLikeTheCrop)
{
    // Crop (750, 500, 1500, 1000) shown in a 300 x 200 frame: 0.2 page units per pixel.
    const Rect R = PhotoCropGeometry::imageExtent(Rect(0, 0, 300, 200), Rect(750, 500, 1500, 1000),
                                                  kPicture);
    EXPECT_EQ(R, Rect(-150, -100, 600, 400));
    EXPECT_TRUE(PhotoCropGeometry::coversFrame(R, Rect(0, 0, 300, 200)));
    // An empty crop has no scale: the extent is the frame grown by nothing.
    EXPECT_EQ(PhotoCropGeometry::imageExtent(Rect(10, 20, 300, 200), Rect(), kPicture),
              Rect(10, 20, 300, 200));
}

TEST(PhotoCropGeometry, CoverageAllowsFiveUnitsOnEverySide)
{
    const Rect P(0, 0, 100, 100);
    EXPECT_TRUE(PhotoCropGeometry::coversFrame(Rect(5, 5, 90, 90), P));
    EXPECT_FALSE(PhotoCropGeometry::coversFrame(Rect(5.5, 5, 90, 90), P));
    EXPECT_FALSE(PhotoCropGeometry::coversFrame(Rect(0, 0, 94, 100), P));
}

TEST(PhotoCropGeometry, ZoomInOfAWholeLandscapePicture)
{
    const Rect S(0, 0, 3000, 2000);
    const std::optional<Size> step = PhotoCropGeometry::zoomSteps(S, kPicture);
    ASSERT_TRUE(step);
    EXPECT_EQ(*step, Size(37.5, 25));
    EXPECT_EQ(PhotoCropGeometry::zoomIn(S, *step), Rect(37.5, 25, 2925, 1950));
    // A portrait picture steps 25 pixels across its width.
    EXPECT_EQ(PhotoCropGeometry::zoomSteps(Rect(0, 0, 2000, 3000), Size(2000, 3000)),
              Size(25, 37.5));
    EXPECT_FALSE(PhotoCropGeometry::zoomSteps(Rect(0, 0, 0, 3000), Size(2000, 3000)));
}

TEST(PhotoCropGeometry, ZoomInStopsBeforeANegativeCrop)
{
    const Rect S(0, 0, 40, 30);
    const std::optional<Size> step = PhotoCropGeometry::zoomSteps(S, kPicture);
    ASSERT_TRUE(step);
    EXPECT_FALSE(PhotoCropGeometry::zoomIn(S, *step));
}

namespace {

struct ZoomOutCase {
    const char* name;
    Rect frame;
    Rect crop;
    std::optional<Rect> result;
};

} // namespace

class ZoomOut : public ::testing::TestWithParam<ZoomOutCase> {};

TEST_P(ZoomOut, GrowsAwayFromSidesWithoutRoom)
{
    const ZoomOutCase& c = GetParam();
    const std::optional<Size> step = PhotoCropGeometry::zoomSteps(c.crop, kPicture);
    ASSERT_TRUE(step);
    EXPECT_EQ(PhotoCropGeometry::zoomOut(c.frame, c.crop, kPicture, *step), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomOut,
    ::testing::Values(
        // Room on every side: the crop grows by one step on each.
        ZoomOutCase{"centred", Rect(0, 0, 300, 200), Rect(750, 500, 1500, 1000),
                    Rect(712.5, 475, 1575, 1050)},
        // Touching the left edge: it grows to the right only.
        ZoomOutCase{"left edge", Rect(0, 0, 300, 200), Rect(0, 500, 1500, 1000),
                    Rect(0, 475, 1575, 1050)},
        // Touching the right edge: it grows to the left only.
        ZoomOutCase{"right edge", Rect(0, 0, 300, 200), Rect(1500, 500, 1500, 1000),
                    Rect(1425, 475, 1575, 1050)},
        // The whole picture is already shown.
        ZoomOutCase{"whole picture", Rect(0, 0, 300, 200), Rect(0, 0, 3000, 2000), std::nullopt},
        // Shown fully across, not down: still no room on one axis.
        ZoomOutCase{"full width", Rect(0, 0, 300, 100), Rect(0, 500, 3000, 1000), std::nullopt}),
    [](const ::testing::TestParamInfo<ZoomOutCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

namespace {

struct CoverCase {
    const char* name;
    Rect frame;
    Rect crop;
    std::optional<Rect> result;
};

} // namespace

class CoverCrop : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverCrop, FindsACropThatCoversTheFrame)
{
    const CoverCase& c = GetParam();
    EXPECT_EQ(PhotoCropGeometry::coverCropRect(c.frame, c.crop, kPicture), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoverCrop,
                         ::testing::Values(
                             // A crop running past the right edge moves back inside (the extent
                             // stays larger than the frame on both axes).
                             CoverCase{"right gap", Rect(0, 0, 200, 200), Rect(2000, 0, 2000, 2000),
                                       Rect(1000, 0, 2000, 2000)},
                             // A crop running past the bottom, the extent nowhere larger than the
                             // frame: the whole height, cut across by the extent's shape.
                             CoverCase{"bottom gap", Rect(0, 0, 400, 200), Rect(0, 0, 3000, 3000),
                                       Rect(985, 0, 1030, 2000)},
                             // A frame larger than the picture on both axes: the whole picture.
                             CoverCase{"frame larger", Rect(0, 0, 300, 200), Rect(0, 0, 6000, 4000),
                                       Rect(0, 0, 3000, 2000)},
                             // A covering crop is its own answer.
                             CoverCase{"covered", Rect(0, 0, 300, 200), Rect(750, 500, 1500, 1000),
                                       Rect(750, 500, 1500, 1000)},
                             // Nothing to cover in an empty frame.
                             CoverCase{"empty frame", Rect(0, 0, 0, 200), Rect(0, 0, 3000, 2000),
                                       std::nullopt}),
                         [](const ::testing::TestParamInfo<CoverCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

TEST(PhotoCropGeometry, ResolutionGuardNeedsPixelsToSpare)
{
    // 16 * 400 * 266 / (400 * 266) * 300 = 4800.
    EXPECT_TRUE(
        PhotoCropGeometry::resolutionAllowsZoomIn(Size(400, 266), Rect(0, 0, 400, 266), 300));
    // 16 * 10 * 10 / (400 * 400) * 300 = 3.
    EXPECT_FALSE(
        PhotoCropGeometry::resolutionAllowsZoomIn(Size(10, 10), Rect(0, 0, 400, 400), 300));
    // 16 * 20 * 20 / (100 * 100) * 50 = 32 is not above 32.
    EXPECT_FALSE(PhotoCropGeometry::resolutionAllowsZoomIn(Size(20, 20), Rect(0, 0, 100, 100), 50));
    EXPECT_FALSE(
        PhotoCropGeometry::resolutionAllowsZoomIn(Size(400, 266), Rect(0, 0, 0, 266), 300));
}
