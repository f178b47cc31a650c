// Page thumbnails and slide-show frames: the page fitted between black bars, the slide-show flag
// (EmptyFramesTest has what it leaves out), the numbers of each frame, and the page's own objects
// drawn.
#include "ExportFixtures.h"

namespace P = EffectProperty;
using namespace jorv::test::exporttest;

namespace {

constexpr Color kGreen{0.2f, 0.7f, 0.3f, 1.0f};

bool isBlack(const QColor& c)
{
    return c.red() == 0 && c.green() == 0 && c.blue() == 0;
}

// kGreen times 255 is 51, 178.5 and 76.5, so the expected bytes are 51, 179 and 77; the tolerance
// of 2 absorbs rounding and scaling.
bool isGreen(const QColor& c)
{
    return std::abs(c.red() - 51) <= 2 && std::abs(c.green() - 179) <= 2
        && std::abs(c.blue() - 77) <= 2;
}

class Thumbnail : public ::testing::Test {
protected:
    Thumbnail()
    {
        services.controller->profile["Preferences/WorkingBitmapSize"] = 1;
        services.controller->profile["Preferences/ShapeOpacity"] = 100;
    }
    // Each call makes a fresh manager, so numbering starts anew, but the objects are the fixture's
    // own and keep what an earlier call loaded into them. A missing picture is reported by EXPECT,
    // since ASSERT cannot be used in a function that returns a value, and an empty image goes
    // back.
    QImage thumbnail(CCanvasData& canvas, int w, int h, bool slideShow = false,
                     bool waterMark = false)
    {
        CExportManager manager;
        const auto bitmap = manager.createThumbnailImage(
            platform::Size{double(w), double(h)}, pointers(objects), canvas, slideShow, waterMark);
        EXPECT_NE(bitmap, nullptr);
        if (!bitmap)
            return {};
        // A new manager starts with the flag true, so false here shows that making the thumbnail
        // cleared it.
        EXPECT_FALSE(manager.m_bExportFlag);
        EXPECT_EQ(bitmap->samplesPerPixel(), 3);
        return picture(*bitmap);
    }

    jorv::test::Installed services{jorv::test::Installed::Services::ControllerAndPage};
    jorv::test::TempDir dir;
    std::vector<std::unique_ptr<CPaintObj>> objects;
};

} // namespace

// The width decides the scale: 100 / 600 makes the page 66.7 rows high, and (100 - 66.7) / 2 =
// 16.7 puts its first row at 17. The page covers rows 17 to 82, leaving 17 black rows on either
// side.
TEST_F(Thumbnail, LandscapePageLiesBetweenBarsOf17Rows)
{
    const auto canvas = makeCanvas(600, 400, 300, kGreen);
    const QImage frame = thumbnail(*canvas, 100, 100);
    ASSERT_EQ(frame.size(), QSize(100, 100));
    for (int x : {0, 50, 99}) {
        EXPECT_TRUE(isBlack(frame.pixelColor(x, 0))) << x;
        EXPECT_TRUE(isBlack(frame.pixelColor(x, 16))) << x;
        EXPECT_TRUE(isGreen(frame.pixelColor(x, 17))) << x;
        EXPECT_TRUE(isGreen(frame.pixelColor(x, 82))) << x;
        EXPECT_TRUE(isBlack(frame.pixelColor(x, 83))) << x;
        EXPECT_TRUE(isBlack(frame.pixelColor(x, 99))) << x;
    }
}

// Here the height decides and the page is enlarged: 768 / 400 = 1.92 gives 768 columns, and (1024
// - 768) / 2 = 128. Column 128 + 768 = 896 is the first black one again.
TEST_F(Thumbnail, SquarePageInASlideFrameStartsAt128And768Wide)
{
    const auto canvas = makeCanvas(400, 400, 300, kGreen);
    const QImage frame = thumbnail(*canvas, 1024, 768, true);
    ASSERT_EQ(frame.size(), QSize(1024, 768));
    for (int y : {0, 384, 767}) {
        EXPECT_TRUE(isBlack(frame.pixelColor(127, y))) << y;
        EXPECT_TRUE(isGreen(frame.pixelColor(128, y))) << y;
        EXPECT_TRUE(isGreen(frame.pixelColor(895, y))) << y;
        EXPECT_TRUE(isBlack(frame.pixelColor(896, y))) << y;
    }
}

TEST_F(Thumbnail, SlideShowFlagLeavesOrdinaryPhotosAloneAndNumbersRestartPerFrame)
{
    const auto canvas = makeCanvas(600, 400, 300, kGreen);
    const QString path = writePhoto(dir, "slide.png", 150, 100);
    objects.push_back(makePhoto({-250, -150, 200, 130}, path));
    objects.push_back(makePhoto({50, -150, 200, 130}, path, 1));
    objects.push_back(makePhoto({-100, 20, 200, 130}, path));
    auto text = makeText({-280, 120, 10, 10}, QStringLiteral("Page"), 12.0f, Color(1, 1, 1, 1));
    text->setProperty(P::OuterGlowSize, 4);
    objects.push_back(std::move(text));
    const QImage first = thumbnail(*canvas, 300, 200, true, true);
    EXPECT_EQ(thumbnail(*canvas, 300, 200, false, true), first);
    // A fresh manager per frame: the second frame is numbered from 1 again.
    EXPECT_EQ(thumbnail(*canvas, 300, 200, true, true), first);
    // Without the last flag the frame differs, which proves that numbers are drawn at all;
    // otherwise the equalities above would hold for unnumbered frames too.
    EXPECT_NE(thumbnail(*canvas, 300, 200, true, false), first);

    // One manager for two frames would go on counting, and the frames would differ.
    CExportManager shared;
    const auto a = shared.createThumbnailImage(platform::Size{300, 200}, pointers(objects), *canvas,
                                               true, true);
    // The count stays in the manager after the frame, and the next createThumbnailImage goes on
    // from it instead of resetting it.
    EXPECT_EQ(shared.nObjIndexEmail, 2);
    const auto b = shared.createThumbnailImage(platform::Size{300, 200}, pointers(objects), *canvas,
                                               true, true);
    ASSERT_TRUE(a && b);
    EXPECT_NE(picture(*a), picture(*b));
}

TEST_F(Thumbnail, DrawsThePagesOwnObjectsAndEdgeOnlyWithAnOutline)
{
    const auto canvas = makeCanvas(600, 400, 300, kGreen);
    objects.push_back(makePhoto({-100, -50, 200, 100}, writePhoto(dir, "own.png")));
    EXPECT_EQ(objects[0]->getBmpImage(), nullptr);
    // 150 x 100 has the page's own proportions at a quarter of its size, so there are no bars and
    // column 0 is the page's edge. The photo covers columns 50 to 100, so (75, 50) lies inside it.
    const QImage plain = thumbnail(*canvas, 150, 100);
    // The page's own object now holds the picture the thumbnail made.
    EXPECT_NE(objects[0]->getBmpImage(), nullptr);
    EXPECT_TRUE(isGreen(plain.pixelColor(0, 50)));

    canvas->setCanvasOutlineColor(Color(0, 0, 0.8f, 1));
    canvas->setCanvasOutlineWidth(12);
    const QImage edged = thumbnail(*canvas, 150, 100);
    EXPECT_FALSE(isGreen(edged.pixelColor(0, 50)));
    // The outline changes the edge only; the photo in the middle keeps its pixel.
    EXPECT_EQ(edged.pixelColor(75, 50), plain.pixelColor(75, 50));
    expectGolden(edged, "thumbnail_edge.png");
}

TEST_F(Thumbnail, EmptyRequestOrPageGivesNoPicture)
{
    const auto canvas = makeCanvas(600, 400, 300, kGreen);
    CExportManager manager;
    EXPECT_EQ(manager.createThumbnailImage(platform::Size{0, 100}, {}, *canvas, false, false),
              nullptr);
    // A height of 0.9 holds no whole pixel and counts as empty, just like 0.
    EXPECT_EQ(manager.createThumbnailImage(platform::Size{100, 0.9}, {}, *canvas, false, false),
              nullptr);
    // A page without width has no proportions to fit, so a valid frame size does not help.
    const auto empty = makeCanvas(0, 400, 300, kGreen);
    EXPECT_EQ(manager.createThumbnailImage(platform::Size{100, 100}, {}, *empty, false, false),
              nullptr);
}
