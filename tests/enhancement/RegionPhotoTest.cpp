// The region photo: its working bitmap rebuilt from a small temporary picture (neutral settings,
// opacity, feather, blur, sharpening, a missing picture), where it lands on screen and in the
// photo, its copies, and the flattening of real regions when the mode saves.
#include "EnhancementFixtures.h"

#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/ColourBalance.h"
#include "enhancement/document/ImageSettings.h"
#include "enhancement/handover/WorkingFolder.h"
#include "enhancement/modes/CColorCorrectMode.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "TestEnvironment.h"
#include "effects/kernels/GBlur.h"
#include "platform/Alert.h"
#include "platform/Pixel.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace enhancement;

namespace {

using Pixel = std::array<int, 4>;

// The samples of a bitmap's pixel, x and y counted from the top-left (rows lie bottom-up).
Pixel pixelAt(const QUBMacCMBitmap& bitmap, long x, long y)
{
    // In a bitmap 6 rows high, y = 0 reads stored row 5 and y = 5 reads stored row 0.
    const long row = bitmap.pixelsHigh() - 1 - y;
    const std::uint8_t* p = bitmap.bitmapData() + row * bitmap.bytesPerRow()
        + x * bitmap.samplesPerPixel();
    // A bitmap of three samples answers alpha 255, so a pixel of an RGB photo can be compared
    // whole with one of opaque().
    return {p[0], p[1], p[2], bitmap.samplesPerPixel() == 4 ? p[3] : 255};
}

// Uses the platform's own premultiplying, so the expected values carry the same rounding and the
// tests can ask for exact equality. The alpha itself passes through.
Pixel premultiplied(const Pixel& p)
{
    return {platform::premultiplyValue(unsigned(p[0]), unsigned(p[3])),
            platform::premultiplyValue(unsigned(p[1]), unsigned(p[3])),
            platform::premultiplyValue(unsigned(p[2]), unsigned(p[3])), p[3]};
}

// A straight RGBA picture whose pixel (x, y from the top) is given by the function.
std::unique_ptr<QUBMacCMBitmap> straightPicture(int width, int height,
                                                const std::function<Pixel(int, int)>& at)
{
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true,
                                                       width * 4, 32);
    // The function gives colours not yet multiplied by alpha, and the bitmap has to say so, or its
    // samples would be taken for premultiplied ones.
    bitmap->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Pixel p = at(x, y);
            // The same flip as in pixelAt: y counts from the top, while the top row is stored
            // last.
            std::uint8_t* d = bitmap->bitmapData() + (height - 1 - y) * bitmap->bytesPerRow()
                + x * 4;
            for (int c = 0; c < 4; ++c)
                d[c] = std::uint8_t(p[std::size_t(c)]);
        }
    return bitmap;
}

// Colours that differ along both axes; the alpha cycles through 0, 64, 128, 255 by column.
Pixel patterned(int x, int y)
{
    // The samples stay within a byte up to x = 61 (254) and y = 31 (253). A larger picture would
    // wrap in the cast to uint8_t, and the expected values would no longer match the stored ones.
    static constexpr int kAlpha[] = {0, 64, 128, 255};
    return {x * 4 + 10, y * 8 + 5, 200 - x, kAlpha[x % 4]};
}

Pixel opaque(int x, int y)
{
    Pixel p = patterned(x, y);
    p[3] = 255;
    return p;
}

class RegionPhotoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitSMH(); }

    // Writes the picture as the region's temporary TGA and gives a photo of it at (10, 5).
    std::unique_ptr<CDrawPhoto> photoOf(const QUBMacCMBitmap& picture)
    {
        // The counter gives each picture a file of its own, so one test can hold several photos,
        // as the feather test does with its hard and soft ones.
        const QString path = dir.filePath(QStringLiteral("%1.tga").arg(++count));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(picture.saveImageToFile(path, QStringLiteral("image/targa"), 100, false));
        auto photo = std::make_unique<CDrawPhoto>();
        photo->m_szPhotoFileName = path;
        // The position has the picture's own size, so one picture pixel covers one photo pixel and
        // the tests can probe by adding (10, 5).
        photo->m_position = platform::Rect(10, 5, double(picture.pixelsWide()),
                                           double(picture.pixelsHigh()));
        // A photo in this state has no working bitmap yet; clone() and retrieveData() leave theirs
        // marked the same way.
        photo->m_blValueChanged = true;
        return photo;
    }
    // Rebuilds and answers the working bitmap.
    static const QUBMacCMBitmap& rebuilt(CDrawPhoto& photo)
    {
        // The returned reference is to a bitmap the photo holds, so the photo must outlive its
        // use.
        photo.createPhotoObject();
        EXPECT_NE(photo.workingBitmap(), nullptr);
        return *photo.workingBitmap();
    }

    jorv::test::TempDir dir;
    int count = 0;
};

TEST_F(RegionPhotoTest, NeutralSettingsGiveThePicturePremultiplied)
{
    // Sixteen columns take the alpha cycle round four times, so clear, partly clear and opaque
    // pixels are all compared. Where alpha is 0 the expected colour is 0 as well.
    const auto picture = straightPicture(16, 6, patterned);
    auto photo = photoOf(*picture);
    const QUBMacCMBitmap& working = rebuilt(*photo);
    ASSERT_EQ(working.pixelsWide(), 16);
    ASSERT_EQ(working.pixelsHigh(), 6);
    EXPECT_TRUE(working.holdsPremultipliedColour());
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(pixelAt(working, x, y), premultiplied(patterned(x, y))) << x << "," << y;
}

TEST_F(RegionPhotoTest, OpacityScalesTheShapesAlpha)
{
    const auto picture = straightPicture(8, 4, opaque);
    // The expected alphas are 255 * opacity / 100 cut down, not rounded: 50 gives 127.5 and so
    // 127, 99 gives 252.45 and so 252. The colours are then premultiplied with that alpha.
    for (const auto& [opacity, alpha] : {std::pair{0, 0}, {50, 127}, {99, 252}, {100, 255}}) {
        auto photo = photoOf(*picture);
        photo->m_nOpacity = opacity;
        const QUBMacCMBitmap& working = rebuilt(*photo);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                Pixel want = opaque(x, y);
                want[3] = alpha;
                EXPECT_EQ(pixelAt(working, x, y), premultiplied(want))
                    << "opacity " << opacity << " at " << x << "," << y;
            }
    }
}

TEST_F(RegionPhotoTest, TheFeatherSoftensTheEdgeAndNoFeatherKeepsItHard)
{
    // Opaque on the left half, clear on the right.
    const auto picture = straightPicture(80, 9, [](int x, int) {
        return Pixel{100, 150, 200, x < 40 ? 255 : 0};
    });
    // Reads row 4, the middle of the nine, so the top and bottom borders are as far away as they
    // can be.
    const auto alphaRow = [](const QUBMacCMBitmap& working) {
        std::vector<int> row;
        for (int x = 0; x < 80; ++x)
            row.push_back(pixelAt(working, x, 4)[3]);
        return row;
    };
    // The feather is left at its default here: column 39 must stay 255 and column 40 must stay 0.
    auto hard = photoOf(*picture);
    const std::vector<int> edge = alphaRow(rebuilt(*hard));
    for (int x = 0; x < 80; ++x)
        EXPECT_EQ(edge[std::size_t(x)], x < 40 ? 255 : 0) << x;

    auto soft = photoOf(*picture);
    soft->m_nFeather = 50;
    const std::vector<int> profile = alphaRow(rebuilt(*soft));
    // The alpha may only fall or stay level from left to right; a rise would show as a ring beside
    // the edge.
    for (int x = 1; x < 80; ++x)
        EXPECT_LE(profile[std::size_t(x)], profile[std::size_t(x - 1)]) << "monotone at " << x;
    // The softening must reach both sides of the edge: column 39 loses some alpha and column 40
    // gains some.
    EXPECT_LT(profile[39], 255);
    EXPECT_GT(profile[40], 0);
    // A row of one middling alpha would pass the checks above; this one demands a real fall across
    // the picture.
    EXPECT_GT(profile[0], profile[79]);
}

TEST_F(RegionPhotoTest, ANegativeSharpBlursTheColoursLikeGBlur)
{
    const auto picture = straightPicture(40, 30, opaque);
    auto photo = photoOf(*picture);
    // The minus sign selects blurring, and its size is the amount: -30 must equal GBlur called
    // with 30.
    photo->m_nSharp = -30;
    const QUBMacCMBitmap& working = rebuilt(*photo);
    // The same blur on the picture's own bytes.
    auto expected = std::make_unique<QUBMacCMBitmap>(*picture);
    // The picture is opaque, so premultiplied and straight colours are the same bytes and the
    // blurred picture can be compared directly with the working bitmap.
    GBlur(expected->bitmapData(), 40, 30, 30, 30, int(expected->bytesPerRow()), 4);
    int blurred = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const Pixel got = pixelAt(working, x, y);
            Pixel want = pixelAt(*expected, x, y);
            // Only the colours are taken from the blurred bytes; the region's alpha is expected to
            // stay opaque.
            want[3] = 255;
            EXPECT_EQ(got, want) << x << "," << y;
            blurred += got != opaque(x, y);
        }
    // Guards against both sides being equal because neither was blurred: more than half of the
    // 1200 pixels must differ from the source.
    EXPECT_GT(blurred, 600) << "the picture did change";
}

TEST_F(RegionPhotoTest, APositiveSharpRaisesLocalContrastOnLuminanceOnly)
{
    // A step from a dark to a light colour down the middle.
    const auto step = [](int x, int) {
        // Red rises by 90 and green by 80 across the step while blue falls by 10, so sharpening
        // the channels one by one would pull their differences apart near the edge.
        return x < 20 ? Pixel{60, 90, 120, 255} : Pixel{150, 170, 110, 255};
    };
    const auto picture = straightPicture(40, 10, step);
    auto photo = photoOf(*picture);
    photo->m_nSharp = 50;
    const QUBMacCMBitmap& working = rebuilt(*photo);
    const auto luma = [](const Pixel& p) { return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]; };
    // Columns 19 and 20 touch the step from either side, where sharpening shows most.
    EXPECT_LT(luma(pixelAt(working, 19, 5)), luma(step(19, 5))) << "the dark side darker";
    EXPECT_GT(luma(pixelAt(working, 20, 5)), luma(step(20, 5))) << "the light side lighter";
    EXPECT_EQ(pixelAt(working, 2, 5), step(2, 5)) << "far from the edge nothing changes";
    for (int x = 0; x < 40; ++x) {
        const Pixel got = pixelAt(working, x, 5);
        const Pixel was = step(x, 5);
        // Adding one luminance change to the three channels keeps red minus green and blue minus
        // green as they were; the 1 allows for rounding.
        EXPECT_NEAR(got[0] - got[1], was[0] - was[1], 1) << x;
        EXPECT_NEAR(got[2] - got[1], was[2] - was[1], 1) << x;
        EXPECT_EQ(got[3], 255);
    }
}

TEST_F(RegionPhotoTest, TheToneSettingsReachTheWorkingBitmap)
{
    const auto picture = straightPicture(4, 2, opaque);
    auto photo = photoOf(*picture);
    photo->m_nBrightness = 30;
    photo->m_nGrayscale = 1;
    const QUBMacCMBitmap& working = rebuilt(*photo);
    const Pixel p = opaque(3, 1);
    // The pixel is (22, 13, 197): the sum 232 divided by 3 gives 77, and brightness 30 makes it
    // 107 in each channel.
    const int grey = std::min(255, (p[0] + p[1] + p[2]) / 3 + 30);
    EXPECT_EQ(pixelAt(working, 3, 1), (Pixel{grey, grey, grey, 255}));
}

TEST_F(RegionPhotoTest, OnScreenAndInThePhotoTheRegionLiesTheRightWayUp)
{
    const auto picture = straightPicture(12, 8, opaque);
    auto photo = photoOf(*picture);
    jorv::test::FakeDocumentView view;
    QImage screen(40, 30, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        // The painter lives in its own block so that painting has ended before the screen's pixels
        // are read.
        QPainter painter(&screen);
        photo->draw(painter, &view);
    }
    // The four corners and one inner pixel tell a flip in either direction from the right placing,
    // since the colours differ along both axes. No build is asked for first: draw() makes the
    // working bitmap itself.
    for (const auto& [x, y] : {std::pair{0, 0}, {11, 0}, {0, 7}, {11, 7}, {5, 3}}) {
        const Pixel want = opaque(x, y);
        const QRgb got = screen.pixel(10 + x, 5 + y);
        EXPECT_EQ((Pixel{qRed(got), qGreen(got), qBlue(got), 255}), want) << x << "," << y;
    }
    // Column 9 is just left of the region and row 13 just below it (5 + 8), so a region one pixel
    // too large is noticed.
    EXPECT_EQ(screen.pixel(9, 5), qRgb(255, 255, 255));
    EXPECT_EQ(screen.pixel(10, 13), qRgb(255, 255, 255));

    auto canvas = enhancementtest::rgbPhoto(40, 30);
    // A copy taken before burning, to show that the pixels next to the region keep their values.
    const auto before = std::make_unique<QUBMacCMBitmap>(*canvas);
    ASSERT_TRUE(photo->burn(*canvas));
    EXPECT_EQ(pixelAt(*canvas, 10, 5), opaque(0, 0));
    // The last pixel of the region: 10 + 11 across and 5 + 7 down.
    EXPECT_EQ(pixelAt(*canvas, 21, 12), opaque(11, 7));
    EXPECT_EQ(pixelAt(*canvas, 9, 5), pixelAt(*before, 9, 5));
    EXPECT_EQ(pixelAt(*canvas, 10, 13), pixelAt(*before, 10, 13));
}

TEST_F(RegionPhotoTest, ADeletedPictureDrawsAndBurnsNothing)
{
    const auto picture = straightPicture(6, 6, opaque);
    auto photo = photoOf(*picture);
    // The file goes before anything was built from it, so the loss is met only when the photo is
    // first drawn.
    ASSERT_TRUE(QFile::remove(photo->m_szPhotoFileName));
    jorv::test::FakeDocumentView view;
    QImage screen(30, 20, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        photo->draw(painter, &view);
    }
    QImage white(30, 20, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(screen, white);
    EXPECT_EQ(photo->workingBitmap(), nullptr);
    auto canvas = enhancementtest::rgbPhoto(30, 20);
    const auto before = std::make_unique<QUBMacCMBitmap>(*canvas);
    // burn() has to report the missing picture, not just skip it, and must leave the canvas bytes
    // untouched.
    EXPECT_FALSE(photo->burn(*canvas));
    EXPECT_EQ(std::memcmp(canvas->bitmapData(), before->bitmapData(), canvas->byteCount()), 0);
}

TEST_F(RegionPhotoTest, CopiesCarryTheSettingsAndRebuildFromThePicture)
{
    const auto picture = straightPicture(6, 4, opaque);
    auto photo = photoOf(*picture);
    // The values differ from one another, so two settings exchanged in a copy would show.
    photo->m_nSharp = -3;
    photo->m_nSoftness = 2;
    photo->m_nFeather = 7;
    photo->m_nOpacity = 80;
    photo->m_nBrightness = 11;
    photo->m_nContrast = -12;
    photo->m_nGamma = 3;
    photo->m_nRed = 4;
    photo->m_nGreen = -5;
    photo->m_nBlue = 6;
    photo->m_nGrayscale = 1;
    // Built before copying, so that the copy's missing working bitmap below proves that clone()
    // does not carry it over.
    rebuilt(*photo);

    image_filter_type filter;
    image_tone_type tone;
    photo->createPhotoObjBackup(&filter, &tone);
    // The photo's sharp value is handed back as the filter's Blur with its sign kept, here -3.
    EXPECT_EQ((std::array{filter.Softness, filter.Blur, filter.Opacity, filter.Feather}),
              (std::array{2, -3, 80, 7}));
    EXPECT_EQ(
        (std::array{tone.brightness, tone.contrast, tone.gama, tone.red, tone.green, tone.blue}),
        (std::array{11, -12, 3, 4, -5, 6}));
    EXPECT_TRUE(tone.IsGrayscale);

    const auto copy = photo->clone();
    auto* twin = dynamic_cast<CDrawPhoto*>(copy.get());
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(twin->m_blValueChanged);
    EXPECT_EQ(twin->workingBitmap(), nullptr);
    // The copy names the same picture file and has none of its own, so both photos depend on that
    // file staying in place.
    EXPECT_EQ(twin->m_szPhotoFileName, photo->m_szPhotoFileName);
    EXPECT_EQ(twin->m_position, photo->m_position);
    EXPECT_EQ(twin->m_nContrast, -12);

    // Taking the copy's values back after a change undoes it; the next drawing rebuilds.
    photo->m_nBrightness = 90;
    // Takes over the settings, drops the working bitmap and marks the photo as changed.
    photo->retrieveData(*twin);
    EXPECT_EQ(photo->m_nBrightness, 11);
    EXPECT_EQ(photo->workingBitmap(), nullptr);
    EXPECT_TRUE(photo->m_blValueChanged);
    const auto fresh = photo->clone();
    auto* again = dynamic_cast<CDrawPhoto*>(fresh.get());
    // A copy that was never built is compared with a photo built for the second time. Were the
    // second build made from the first one's result, opacity 80 would apply twice and leave about
    // 64 percent.
    const QUBMacCMBitmap& first = rebuilt(*again);
    const QUBMacCMBitmap& second = rebuilt(*photo);
    EXPECT_EQ(std::memcmp(first.bitmapData(), second.bitmapData(), first.byteCount()), 0)
        << "settings never accumulate";
    // The point lies inside the region and the rectangle below encloses it, yet neither finds it:
    // a region photo cannot be picked by itself.
    EXPECT_EQ(photo->hitTest({12, 6}, nullptr, true), 0);
    EXPECT_FALSE(photo->intersects(platform::Rect(0, 0, 100, 100)));
}

} // namespace
