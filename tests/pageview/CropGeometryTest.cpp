// The arithmetic of crop mode and of the photo refit after a page resize.
#include "pageview/geometry/CropGeometry.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::Size;

TEST(CropGeometry, FullImageSizeIsThePictureOrItsTurnedBounds)
{
    EXPECT_EQ(pageview::crop::fullImageSize({300.7, 200.2}, 0), Size(300, 200));
    EXPECT_EQ(pageview::crop::fullImageSize({300, 200}, 90), Size(200, 300));
    EXPECT_EQ(pageview::crop::fullImageSize({300, 200}, -90), Size(200, 300));
    // 45 degrees: (300 + 200) / sqrt(2) on both sides, truncated.
    EXPECT_EQ(pageview::crop::fullImageSize({300, 200}, 45), Size(353, 353));
}

TEST(CropGeometry, WidenedPhotoShowsTheWholePictureAtTheFramesScale)
{
    // Half scale: a 100 x 50 frame shows 200 x 100 pixels starting at (40, 20).
    EXPECT_EQ(pageview::crop::widenedPosition({0, 0, 100, 50}, {40, 20, 200, 100}, {400, 300}),
              Rect(-20, -10, 200, 150));
    // A crop without width gives scale 0 in x: the frame keeps its own width.
    EXPECT_EQ(pageview::crop::widenedPosition({0, 0, 100, 50}, {0, 20, 0, 100}, {400, 300}),
              Rect(0, -10, 100, 150));
}

TEST(CropGeometry, AppliedCropIsTheFramesAreaInPicturePixels)
{
    const Rect P{-150, -100, 300, 200};
    EXPECT_EQ(pageview::crop::appliedCrop(P, {-120, -70, 150, 100}, {600, 400}),
              Rect(60, 60, 300, 200));
    EXPECT_EQ(pageview::crop::appliedCrop({0, 0, 0, 10}, {0, 0, 5, 5}, {600, 400}),
              Rect(0, 0, 600, 400));
}

TEST(CropGeometry, CropsUnderFivePicturePixelsAreTooSmall)
{
    const Rect P{0, 0, 300, 200};
    const Size W{300, 200};
    struct Case {
        Rect crop;
        bool tooSmall;
    };
    for (const Case& c : {Case{{0, 0, 5, 5}, false}, Case{{0, 0, 4.9, 100}, true},
                          Case{{0, 0, 100, 4}, true}, Case{{10, 10, 280, 180}, false}}) {
        EXPECT_EQ(pageview::crop::isCropTooSmall(P, c.crop, W), c.tooSmall)
            << c.crop.width() << " x " << c.crop.height();
    }
    // At a tenth of the picture's scale, 1 page unit is 10 pixels.
    EXPECT_FALSE(pageview::crop::isCropTooSmall({0, 0, 30, 20}, {0, 0, 1, 1}, W));
}

TEST(CropGeometry, CentredCropHasTheFramesProportions)
{
    EXPECT_EQ(pageview::crop::centredCrop({200, 100}, {300, 200}), Rect(0, 25, 300, 150));
    EXPECT_EQ(pageview::crop::centredCrop({100, 200}, {300, 200}), Rect(100, 0, 100, 200));
    EXPECT_EQ(pageview::crop::centredCrop({150, 100}, {300, 200}), Rect(0, 0, 300, 200));
    EXPECT_EQ(pageview::crop::centredCrop({0, 100}, {300, 200}), Rect(0, 0, 300, 200));
    EXPECT_EQ(pageview::crop::centredCrop({200, 100}, {0, 0}), Rect(0, 0, 0, 0));
}
