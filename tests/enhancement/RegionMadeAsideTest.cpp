// Region photos whose picture and working bitmap are made on a thread of their own: the call
// returns before they are made; drawn, flattened and written they are those of the same region
// made at once, for every kind of region; a setting changed meanwhile is the one shown; the
// document's photo is replaced only after the pictures being made of it.
#include "EnhancementFixtures.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/ColourBalance.h"
#include "enhancement/document/RegionPicture.h"
#include "enhancement/handover/WorkingFolder.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace enhancement;

namespace {

// A region of the document of the kind a table row names, its settings set, its photo not made.
using RegionMaker = std::function<CDrawObj*(QUBMacEnhancementDocument&)>;

CDrawRect* addRectRegion(QUBMacEnhancementDocument& document, const platform::Rect& at)
{
    auto* shape = static_cast<CDrawRect*>(document.addDrawObject(std::make_unique<CDrawRect>()));
    shape->m_position = at;
    shape->m_blColorCorrection = 1;
    shape->m_blcanColorCorrect = 1;
    shape->m_PhotoTone.IsGrayscale = false;
    return shape;
}

struct AsideCase {
    const char* what;
    RegionMaker make;
};

const AsideCase kAsideCases[] = {
    {"a rectangle feathered, blurred and brightened",
     [](QUBMacEnhancementDocument& document) -> CDrawObj* {
         CDrawRect* shape = addRectRegion(document, {40, 60, 120, 80});
         shape->m_PhotoFilter.Feather = 6;
         shape->m_PhotoFilter.Blur = -3;
         shape->m_PhotoTone.brightness = 25;
         return shape;
     }},
    {"an ellipse sharpened, with contrast and gamma",
     [](QUBMacEnhancementDocument& document) -> CDrawObj* {
         CDrawRect* shape = addRectRegion(document, {200, 20, 100, 60});
         shape->m_nShape = CDrawRect::ellipse;
         shape->m_PhotoFilter.Blur = 30;
         shape->m_PhotoTone.contrast = 20;
         shape->m_PhotoTone.gama = -4;
         return shape;
     }},
    {"a closed path at opacity 60",
     [](QUBMacEnhancementDocument& document) -> CDrawObj* {
         auto* path = static_cast<CDrawBezier*>(
             document.addDrawObject(std::make_unique<CDrawBezier>()));
         for (const platform::Point p : {platform::Point{20, 150}, {120, 150}, {70, 250}})
             path->AddPoint(p);
         path->IsFinished = 1;
         path->AddPoint(path->m_nArrPts.front());
         path->m_blColorCorrection = 1;
         path->m_blcanColorCorrect = 1;
         path->m_PhotoFilter.Opacity = 60;
         return path;
     }},
    {"the whole photo in grey, as the background region",
     [](QUBMacEnhancementDocument& document) -> CDrawObj* {
         CDrawRect* shape = addRectRegion(document, {0, 0, 400, 300});
         shape->m_PhotoTone.IsGrayscale = true;
         shape->m_bIsBg = 1;
         return shape;
     }},
    {"a colour balance, whose working bitmap the GUI thread makes",
     [](QUBMacEnhancementDocument& document) -> CDrawObj* {
         CDrawRect* shape = addRectRegion(document, {100, 100, 150, 90});
         shape->m_PhotoTone.red = 30;
         shape->m_PhotoTone.blue = -20;
         return shape;
     }},
};

bool makeRegionPhoto(CDrawObj& region, region::Making making)
{
    if (auto* path = dynamic_cast<CDrawBezier*>(&region))
        return path->createPhotoObjForCorrection(making);
    return static_cast<CDrawRect&>(region).createPhotoObjForCorrection(making);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The photo drawn on white as a view at zoom 1 draws it.
QImage drawnOnWhite(CDrawPhoto& photo)
{
    jorv::test::FakeDocumentView view;
    QImage screen(400, 300, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    photo.draw(painter, &view);
    return screen;
}

// Handles the events the builds post until the photo took what was made aside; false when that
// did not come within the bound.
bool waitUntilTaken(const CDrawPhoto& photo)
{
    QElapsedTimer bound;
    bound.start();
    while (photo.building() && bound.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return !photo.building();
}

bool sameBitmaps(const QUBMacCMBitmap& a, const QUBMacCMBitmap& b)
{
    return a.pixelsWide() == b.pixelsWide() && a.pixelsHigh() == b.pixelsHigh()
        && a.bytesPerRow() == b.bytesPerRow()
        && std::memcmp(a.bitmapData(), b.bitmapData(), std::size_t(a.byteCount())) == 0;
}

// The program's parts with a working folder and a document of a 400 x 300 photo.
class RegionAsideFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitSMH(); }
    void SetUp() override { ASSERT_TRUE(program.workingFolder.createTemp1Folder()); }

    jorv::test::TempDir cache;
    enhancementtest::ProgramParts program{QString(), cache.path()};
    QUBMacEnhancementDocument document{program.app, enhancementtest::rgbPhoto(400, 300)};
};

class RegionMadeAsideTest : public RegionAsideFixture,
                            public ::testing::WithParamInterface<AsideCase> {};

TEST_P(RegionMadeAsideTest, FlattenedDrawnAndWrittenAsTheSameRegionMadeAtOnce)
{
    const AsideCase& row = GetParam();
    CDrawObj* now = row.make(document);
    ASSERT_TRUE(makeRegionPhoto(*now, region::Making::Now)) << row.what;
    CDrawObj* aside = row.make(document);
    ASSERT_TRUE(makeRegionPhoto(*aside, region::Making::Aside)) << row.what;
    CDrawPhoto& made = *regionPhotoOf(now);
    CDrawPhoto& building = *regionPhotoOf(aside);
    EXPECT_TRUE(building.building()) << row.what << ": the call waited for the picture";
    EXPECT_EQ(building.workingBitmap(), nullptr) << row.what;

    // A flattening waits for the picture made aside.
    auto flatNow = std::make_unique<QUBMacCMBitmap>(*document.mCMBitmap());
    auto flatAside = std::make_unique<QUBMacCMBitmap>(*document.mCMBitmap());
    ASSERT_TRUE(made.burn(*flatNow)) << row.what;
    ASSERT_TRUE(building.burn(*flatAside)) << row.what;
    EXPECT_TRUE(sameBitmaps(*flatNow, *flatAside)) << row.what;
    ASSERT_NE(building.workingBitmap(), nullptr) << row.what;
    EXPECT_TRUE(sameBitmaps(*made.workingBitmap(), *building.workingBitmap())) << row.what;
    EXPECT_EQ(drawnOnWhite(made), drawnOnWhite(building)) << row.what;
    const QByteArray written = fileBytes(made.m_szPhotoFileName);
    EXPECT_FALSE(written.isEmpty()) << row.what;
    EXPECT_EQ(fileBytes(building.m_szPhotoFileName), written) << row.what;
    EXPECT_EQ(program.modes().tempFileCount(), 2) << row.what;
}

TEST_P(RegionMadeAsideTest, DrawnOnceMadeAsTheSameRegionMadeAtOnce)
{
    const AsideCase& row = GetParam();
    CDrawObj* aside = row.make(document);
    ASSERT_TRUE(makeRegionPhoto(*aside, region::Making::Aside)) << row.what;
    CDrawPhoto& building = *regionPhotoOf(aside);
    ASSERT_TRUE(waitUntilTaken(building)) << row.what;

    CDrawObj* now = row.make(document);
    ASSERT_TRUE(makeRegionPhoto(*now, region::Making::Now)) << row.what;
    const QImage expected = drawnOnWhite(*regionPhotoOf(now));
    QImage white(400, 300, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_NE(expected, white) << row.what;
    EXPECT_EQ(drawnOnWhite(building), expected) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Regions, RegionMadeAsideTest, ::testing::ValuesIn(kAsideCases));

class RegionMadeAsideChangesTest : public RegionAsideFixture {};

TEST_F(RegionMadeAsideChangesTest, ASettingChangedWhileThePictureIsMadeIsTheOneShown)
{
    CDrawRect* aside = addRectRegion(document, {40, 60, 120, 80});
    ASSERT_TRUE(aside->createPhotoObjForCorrection(region::Making::Aside));
    // As the settings panel changes a region photo.
    aside->m_pPhoto->m_nBrightness = 40;
    aside->m_pPhoto->m_blValueChanged = true;
    ASSERT_TRUE(waitUntilTaken(*aside->m_pPhoto));

    CDrawRect* now = addRectRegion(document, {40, 60, 120, 80});
    now->m_PhotoTone.brightness = 40;
    ASSERT_TRUE(now->createPhotoObjForCorrection());
    EXPECT_EQ(drawnOnWhite(*aside->m_pPhoto), drawnOnWhite(*now->m_pPhoto));
}

TEST_F(RegionMadeAsideChangesTest, ThePhotoIsReplacedOnlyAfterThePicturesMadeOfIt)
{
    CDrawRect* now = addRectRegion(document, {0, 0, 400, 300});
    ASSERT_TRUE(now->createPhotoObjForCorrection());
    CDrawRect* aside = addRectRegion(document, {0, 0, 400, 300});
    ASSERT_TRUE(aside->createPhotoObjForCorrection(region::Making::Aside));
    // The old photo is released here: the picture being made of it must be done by then.
    document.setmBitamp(enhancementtest::rgbPhoto(400, 300, 9));
    EXPECT_EQ(fileBytes(aside->m_pPhoto->m_szPhotoFileName),
              fileBytes(now->m_pPhoto->m_szPhotoFileName));
}

TEST_F(RegionMadeAsideChangesTest, APictureThatCannotBeWrittenLeavesTheRegionEmptyAndTheSaveFails)
{
    CDrawRect* aside = addRectRegion(document, {40, 60, 120, 80});
    // The working folder's place is there, the folder itself is gone: only the write can tell.
    program.workingFolder.remove();
    ASSERT_TRUE(aside->createPhotoObjForCorrection(region::Making::Aside));
    ASSERT_TRUE(waitUntilTaken(*aside->m_pPhoto));
    QImage white(400, 300, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(drawnOnWhite(*aside->m_pPhoto), white);
    auto flattened = std::make_unique<QUBMacCMBitmap>(*document.mCMBitmap());
    EXPECT_FALSE(aside->m_pPhoto->burn(*flattened));
}

} // namespace
