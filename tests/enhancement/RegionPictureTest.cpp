// The region pictures of colour-correction shapes: the crop around the shape, the picture's
// colours and alpha probed on a photo whose top and bottom differ, the numbered files, and a
// failed write answered as a failure.
#include "EnhancementFixtures.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/RegionPicture.h"
#include "enhancement/handover/WorkingFolder.h"

#include "TestEnvironment.h"
#include "platform/Alert.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace enhancement;

namespace {

// A shape, the crop expected around it in a photo of 1000 x 800, and the offset. For a shape that
// starts inside the crop, the offset is its origin minus the crop's.
struct CropCase {
    const char* what;
    platform::Rect shape;
    platform::Rect crop;
    platform::Point offset;
};

class RegionCropTest : public ::testing::TestWithParam<CropCase> {};

TEST_P(RegionCropTest, TheMarginIsCutToThePhoto)
{
    const CropCase& row = GetParam();
    const region::Crop crop = region::cropFor(row.shape, 1000, 800);
    EXPECT_EQ(crop.rect, row.crop) << row.what;
    EXPECT_EQ(crop.offset, row.offset) << row.what;
}

// The margin is 150 on each side. The origin moves back by it and stops at 0; the size is the
// shape's plus 300, cut at the photo's far edge. A shape at x 900, 80 wide, starts at 750 and
// wants 380, but only 250 remain. The first row keeps its full 400 although its origin was stopped
// at 0. A shape wholly beyond the edge gets width 0.
INSTANTIATE_TEST_SUITE_P(
    Crops, RegionCropTest,
    ::testing::Values(
        CropCase{"near the top-left corner", {40, 60, 100, 80}, {0, 0, 400, 380}, {40, 60}},
        CropCase{"in the middle", {300, 300, 100, 100}, {150, 150, 400, 400}, {150, 150}},
        CropCase{"near the right edge", {900, 500, 80, 50}, {750, 350, 250, 350}, {150, 150}},
        CropCase{"past the bottom", {10, 900, 20, 20}, {0, 750, 320, 50}, {10, 150}},
        CropCase{"beyond the right edge", {1200, 10, 20, 20}, {1000, 0, 0, 320}, {0, 10}}));

// The program's parts with a working folder and a document of an asymmetric photo.
class RegionPictureTest : public ::testing::Test {
protected:
    // Region pictures are written into this folder, so without it the tests below would fail at
    // their first picture.
    void SetUp() override { ASSERT_TRUE(folder.createTemp1Folder()); }

    // The colour and alpha of a picture's pixel (x, y from the top), whatever its samples.
    static std::array<int, 4> pixel(const QUBMacCMBitmap& bitmap, long x, long y)
    {
        const long row = bitmap.pixelsHigh() - 1 - y;
        const std::uint8_t* p = bitmap.bitmapData() + row * bitmap.bytesPerRow()
            + x * bitmap.samplesPerPixel();
        // Photos without alpha answer 255, so an opaque picture pixel can be compared whole with
        // the document's.
        return {p[0], p[1], p[2], bitmap.samplesPerPixel() == 4 ? p[3] : 255};
    }

    // The shape's picture read back; its colours where it is opaque are the photo's under it.
    std::unique_ptr<QUBMacCMBitmap> readPicture(const CDrawPhoto& photo)
    {
        EXPECT_TRUE(QFileInfo(photo.m_szPhotoFileName).isFile());
        // The result may be null when the file cannot be read; callers check it before use.
        return QUBMacCMBitmap::fromFile(photo.m_szPhotoFileName, nullptr);
    }

    // The order of these members matters: the program is given the cache's path, and the folder
    // and document refer to the program, so each must come after what it uses.
    jorv::test::TempDir cache;
    enhancementtest::ProgramParts program{QString(), cache.path()};
    handover::WorkingFolder& folder = program.workingFolder;
    QUBMacEnhancementDocument document{program.app, enhancementtest::rgbPhoto(400, 300)};
};

TEST_F(RegionPictureTest, ARectanglesPictureIsThePhotoAroundItWithTheShapeAsAlpha)
{
    // The document takes the shape over and answers a plain pointer to it, which the test must not
    // delete.
    auto* shape = static_cast<CDrawRect*>(document.addDrawObject(std::make_unique<CDrawRect>()));
    shape->m_position = platform::Rect(40, 60, 100, 80);
    shape->m_PhotoFilter.Blur = 4;
    shape->m_PhotoTone.brightness = 12;
    ASSERT_TRUE(shape->createPhotoObjForCorrection());
    ASSERT_NE(shape->m_pPhoto, nullptr);
    const CDrawPhoto& photo = *shape->m_pPhoto;
    // The crop starts at 0, 0 and wants 400 x 380, of which the photo has 400 x 300. It is
    // therefore the whole photo, and the probes below use the same coordinates in picture and
    // photo.
    EXPECT_EQ(photo.m_position, platform::Rect(0, 0, 400, 300));
    EXPECT_EQ(QFileInfo(photo.m_szPhotoFileName).fileName(), QStringLiteral("1.tga"));
    // The filter's Blur becomes the photo's sharp value with its sign unchanged.
    EXPECT_EQ(photo.m_nSharp, 4);
    EXPECT_EQ(photo.m_nBrightness, 12);
    EXPECT_TRUE(photo.m_blLock);
    EXPECT_EQ(program.modes().tempFileCount(), 1);
    const auto picture = readPicture(photo);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->pixelsWide(), 400);
    ASSERT_EQ(picture->pixelsHigh(), 300);
    const QUBMacCMBitmap& source = *document.mCMBitmap();
    struct Probe {
        long x, y;
        int alpha;
    };
    // Inside near the shape's top and bottom rows, the 0.99 column, and outside.
    for (const Probe probe :
         {Probe{40, 60, 255}, Probe{138, 139, 255}, Probe{70, 100, 255}, Probe{139, 100, 252},
          Probe{39, 100, 0}, Probe{70, 59, 0}, Probe{70, 140, 0}, Probe{300, 250, 0}}) {
        const auto got = pixel(*picture, probe.x, probe.y);
        EXPECT_EQ(got[3], probe.alpha) << probe.x << "," << probe.y;
        // Colours are compared only where the shape is fully opaque.
        if (probe.alpha == 255) {
            const auto want = pixel(source, probe.x, probe.y);
            EXPECT_EQ(got[0], want[0]) << probe.x << "," << probe.y;
            EXPECT_EQ(got[1], want[1]) << probe.x << "," << probe.y;
            EXPECT_EQ(got[2], want[2]) << probe.x << "," << probe.y;
        }
    }
}

TEST_F(RegionPictureTest, AnEllipseAndAClosedPathCutTheirOwnOutline)
{
    auto* ellipse = static_cast<CDrawRect*>(document.addDrawObject(std::make_unique<CDrawRect>()));
    ellipse->m_position = platform::Rect(200, 20, 100, 60);
    ellipse->m_nShape = CDrawRect::ellipse;
    ASSERT_TRUE(ellipse->createPhotoObjForCorrection());
    const auto oval = readPicture(*ellipse->m_pPhoto);
    ASSERT_NE(oval, nullptr);
    const platform::Point origin = ellipse->m_pPhoto->m_position.origin;
    // The crop starts at 200 - 150 = 50 across and at 0 down, so the probes subtract 50 from x and
    // nothing from y.
    EXPECT_EQ(origin, (platform::Point{50, 0}));
    EXPECT_EQ(pixel(*oval, 250 - 50, 50)[3], 255) << "the centre";
    EXPECT_EQ(pixel(*oval, 201 - 50, 21)[3], 0) << "the bounding box's corner";
    EXPECT_EQ(pixel(*oval, 250 - 50, 50), pixel(*document.mCMBitmap(), 250, 50));

    // A triangle with its point at the bottom: wide at the top, empty low on the left.
    auto* path = static_cast<CDrawBezier*>(document.addDrawObject(std::make_unique<CDrawBezier>()));
    for (const platform::Point p : {platform::Point{20, 150}, {120, 150}, {70, 250}})
        path->AddPoint(p);
    // The path is closed by setting the flag and adding its first point once more; before that it
    // counts as open and gets no picture.
    path->IsFinished = 1;
    path->AddPoint(path->m_nArrPts.front());
    path->m_PhotoFilter.Opacity = 60;
    ASSERT_TRUE(path->createPhotoObjForCorrection());
    ASSERT_NE(path->m_pPhoto, nullptr);
    EXPECT_EQ(path->m_pPhoto->m_nOpacity, 60);
    // The ellipse took number 1, so the numbering runs on across shapes of one document.
    EXPECT_EQ(QFileInfo(path->m_pPhoto->m_szPhotoFileName).fileName(), QStringLiteral("2.tga"));
    const auto triangle = readPicture(*path->m_pPhoto);
    ASSERT_NE(triangle, nullptr);
    const platform::Rect crop = path->m_pPhoto->m_position;
    EXPECT_EQ(crop, platform::Rect(0, 0, 400, 300));
    // At row 160 the triangle spans about columns 25 to 115, which holds 70. At row 240 it has
    // narrowed to about 65 to 75, which leaves 30 outside.
    EXPECT_EQ(pixel(*triangle, 70, 160)[3], 255) << "near the top edge";
    EXPECT_EQ(pixel(*triangle, 30, 240)[3], 0) << "low on the left";
    EXPECT_EQ(pixel(*triangle, 70, 160), pixel(*document.mCMBitmap(), 70, 160));
}

TEST_F(RegionPictureTest, SmallPathsGetNoPictureAndFailedWritesAnswerFalse)
{
    auto* path = static_cast<CDrawBezier*>(document.addDrawObject(std::make_unique<CDrawBezier>()));
    // The path is 8 pixels wide and high, below the size that gets a region photo.
    for (const platform::Point p : {platform::Point{20, 20}, {28, 20}, {24, 28}})
        path->AddPoint(p);
    EXPECT_TRUE(path->createPhotoObjForCorrection()) << "open: nothing to do";
    path->IsFinished = 1;
    path->AddPoint(path->m_nArrPts.front());
    // True here means only that nothing failed. A caller that needs the photo has to look at
    // m_pPhoto as well.
    EXPECT_TRUE(path->createPhotoObjForCorrection());
    EXPECT_EQ(path->m_pPhoto, nullptr) << "10 pixels or less: no region photo";

    // The working folder is gone: the picture cannot be written.
    auto* shape = static_cast<CDrawRect*>(document.addDrawObject(std::make_unique<CDrawRect>()));
    shape->m_position = platform::Rect(40, 60, 100, 80);
    folder.remove();
    EXPECT_FALSE(shape->createPhotoObjForCorrection());
    // A failed write leaves neither a half-made photo on the shape nor a counted file.
    EXPECT_EQ(shape->m_pPhoto, nullptr);
    EXPECT_EQ(program.modes().tempFileCount(), 0);
    // A shape beyond the photo crops to nothing.
    ASSERT_TRUE(folder.createTemp1Folder());
    shape->m_position = platform::Rect(900, 10, 20, 20);
    EXPECT_FALSE(shape->createPhotoObjForCorrection());
}

TEST_F(RegionPictureTest, ASaveThatCannotMakeARegionsPictureStopsWithTheAlert)
{
    jorv::test::FakeModeHost& host = program.host;
    QUBMacEnhancementDocument& current = program.open(enhancementtest::rgbPhoto(60, 40),
                                                      cache.filePath("photo.png"));
    auto* shape = static_cast<CDrawRect*>(current.addDrawObject(std::make_unique<CDrawRect>()));
    shape->m_position = platform::Rect(5, 5, 20, 20);
    // With both flags set, the shape is a region the save has to flatten, and it has no photo yet.
    shape->m_blColorCorrection = 1;
    shape->m_blcanColorCorrect = 1;
    host.saveAs = cache.filePath("saved");
    folder.remove();
    // Installed before the save so that the alert is recorded where the test can read it.
    platform::AlertTestHook alerts;
    EXPECT_FALSE(program.modes().OnSave());
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records().front().request.textKey,
              QStringLiteral("IDS_ENH_REGION_PICTURE_FAILED"));
    EXPECT_FALSE(QFileInfo::exists(cache.filePath("saved.jrv"))) << "nothing flattened without it";

    // With the folder back the region's picture is made and the photo saved.
    ASSERT_TRUE(folder.createTemp1Folder());
    // The failed save left the region in the document, so saving again is enough: the picture is
    // made during the save.
    EXPECT_TRUE(program.modes().OnSave());
    EXPECT_NE(shape->m_pPhoto, nullptr);
    EXPECT_TRUE(QFileInfo::exists(cache.filePath("saved.jrv")));
}

} // namespace
