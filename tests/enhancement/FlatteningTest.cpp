// Flattening real colour-correction regions into the photo when the mode saves: list order,
// no regions, repeated saves, one composite of a feathered region, and a region whose picture
// went missing.
#include "EnhancementFixtures.h"

#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/handover/WorkingFolder.h"
#include "enhancement/modes/CColorCorrectMode.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "TestEnvironment.h"
#include "platform/Alert.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace enhancement;

namespace {

using Rgb = std::array<int, 3>;

Rgb rgbAt(const QUBMacCMBitmap& bitmap, long x, long y)
{
    // Bitmap rows run opposite to y: in the 120-row photo y = 0 reads row 119 and y = 119 reads
    // row 0.
    const long row = bitmap.pixelsHigh() - 1 - y;
    const std::uint8_t* p = bitmap.bitmapData() + row * bitmap.bytesPerRow()
        + x * bitmap.samplesPerPixel();
    return {p[0], p[1], p[2]};
}

Rgb brightened(Rgb rgb, int by)
{
    // Each channel stops at the ends of its range on its own: {210, 189, 101} raised by 50 gives
    // {255, 239, 151}.
    for (int& c : rgb)
        c = std::clamp(c + by, 0, 255);
    return rgb;
}

// The photo the right way up as a QImage (for drawing references).
QImage upright(const QUBMacCMBitmap& bitmap)
{
    // The vertical flip gives the image the same y as rgbAt, so both can be compared at equal
    // coordinates.
    return bitmap.imageView()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .mirrored(false, true);
}

class FlatteningTest : public ::testing::Test {
protected:
    // The parts do not make this folder themselves; a failure here keeps the test body from
    // running.
    void SetUp() override { ASSERT_TRUE(working.createTemp1Folder()); }

    QUBMacEnhancementDocument& openPhoto()
    {
        auto& document = program.open(enhancementtest::rgbPhoto(160, 120),
                                      folder.filePath("photo.png"));
        // Marked as edited so that a failed save can be shown to leave the mark in place.
        document.updateChangeCount(platform::ChangeDone);
        return document;
    }
    // A colour-correction rectangle with its region photo, brightened by the amount.
    static CDrawRect& addRegion(QUBMacEnhancementDocument& document, const platform::Rect& at,
                                int brightness)
    {
        // The document takes the rectangle over, so the returned reference is good only while the
        // document keeps it. The cast relies on getting back the object just added.
        auto* region = static_cast<CDrawRect*>(
            document.addDrawObject(std::make_unique<CDrawRect>()));
        region->m_position = at;
        region->m_blColorCorrection = 1;
        region->m_blcanColorCorrect = 1;
        region->m_PhotoTone.brightness = brightness;
        // A new rectangle starts greyscale; converted regions are in colour.
        region->m_PhotoTone.IsGrayscale = false;
        // Tests reach into m_pPhoto after this call. It is an EXPECT because gtest's fatal checks
        // need a function returning void.
        EXPECT_TRUE(region->createPhotoObjForCorrection());
        return *region;
    }
    const CColorCorrectMode* mode() const
    {
        return dynamic_cast<const CColorCorrectMode*>(program.app.GetModeManager().currentMode());
    }

    jorv::test::TempDir folder;
    jorv::test::TempDir cache;
    // Declared after the two folders whose paths it takes, so it is destroyed first and closes its
    // document while they still exist. The references below bind to its members and must follow
    // it.
    enhancementtest::ProgramParts program{folder.path(), cache.path()};
    jorv::test::FakeModeHost& host = program.host;
    handover::WorkingFolder& working = program.workingFolder;
};

TEST_F(FlatteningTest, TheLaterOfTwoOverlappingRegionsLiesOnTop)
{
    auto& document = openPhoto();
    // Copied before flattening, as the probes and the final byte comparison both need the
    // untouched pixels.
    const auto original = std::make_unique<QUBMacCMBitmap>(*document.mCMBitmap());
    addRegion(document, platform::Rect(20, 20, 60, 50), 50);
    addRegion(document, platform::Rect(50, 40, 60, 50), -50);
    QUBMacCMBitmap flattened(*document.mCMBitmap());
    ASSERT_TRUE(CColorCorrectMode::FlattenLayers(flattened, document));
    struct Probe {
        long x, y;
        int by;
    };
    // The regions share x 50 to 80 and y 40 to 70. Probes (60, 50) and (70, 60) lie there and
    // expect -50 alone; adding both changes would cancel to about 0. The last three lie outside
    // both.
    for (const Probe probe :
         {Probe{30, 30, 50}, Probe{60, 50, -50}, Probe{70, 60, -50}, Probe{100, 80, -50},
          Probe{25, 65, 50}, Probe{10, 10, 0}, Probe{140, 110, 0}, Probe{100, 25, 0}})
        EXPECT_EQ(rgbAt(flattened, probe.x, probe.y),
                  brightened(rgbAt(*original, probe.x, probe.y), probe.by))
            << probe.x << "," << probe.y;
    EXPECT_EQ(std::memcmp(document.mCMBitmap()->bitmapData(), original->bitmapData(),
                          original->byteCount()),
              0)
        << "the photo itself stays unflattened";
}

TEST_F(FlatteningTest, WithoutRegionsThePhotoStaysAsItIs)
{
    auto& document = openPhoto();
    QUBMacCMBitmap flattened(*document.mCMBitmap());
    EXPECT_TRUE(CColorCorrectMode::FlattenLayers(flattened, document));
    EXPECT_EQ(std::memcmp(flattened.bitmapData(), document.mCMBitmap()->bitmapData(),
                          flattened.byteCount()),
              0);
}

TEST_F(FlatteningTest, AFeatheredRegionIsCompositedOnceAndSavesRepeatExactly)
{
    auto& document = openPhoto();
    CDrawRect& region = addRegion(document, platform::Rect(40, 30, 50, 40), 40);
    region.m_pPhoto->m_nFeather = 20;
    region.m_pPhoto->m_nOpacity = 70;
    host.saveAs = folder.filePath("out.jrv");
    ASSERT_TRUE(program.modes().OnSave());
    const QByteArray first = jorv::test::readAll(folder.filePath("out.jrv"));
    ASSERT_FALSE(first.isEmpty());
    // mode() is null when another mode is current, so it is tested before lastSaved() is called.
    ASSERT_TRUE(mode() && mode()->lastSaved());

    // One composite of the working bitmap over the photo, drawn independently.
    const CDrawPhoto& photo = *region.m_pPhoto;
    ASSERT_NE(photo.workingBitmap(), nullptr);
    QImage reference = upright(*document.mCMBitmap());
    {
        // The inner scope ends the painter before the reference's pixels are read.
        QPainter painter(&reference);
        const QImage layer = photo.workingBitmap()->imageView().mirrored(false, true);
        painter.drawImage(QPointF(photo.m_position.x(), photo.m_position.y()), layer);
    }
    const QUBMacCMBitmap& saved = *mode()->lastSaved();
    int softened = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const QRgb want = reference.pixel(x, y);
            const Rgb got = rgbAt(saved, x, y);
            // One level of difference per channel is allowed for rounding between the two ways of
            // blending.
            ASSERT_NEAR(got[0], qRed(want), 1) << x << "," << y;
            ASSERT_NEAR(got[1], qGreen(want), 1) << x << "," << y;
            ASSERT_NEAR(got[2], qBlue(want), 1) << x << "," << y;
            const Rgb was = rgbAt(*document.mCMBitmap(), x, y);
            // Counts pixels that are neither untouched nor brightened by the full 40, which only a
            // partial blend produces.
            softened += got != was && got != brightened(was, 40);
        }
    EXPECT_GT(softened, 100) << "the feather and opacity show partly";

    // A region baked into the document's photo by the first save would be composited again here
    // and change the bytes.
    ASSERT_TRUE(program.modes().OnSave());
    EXPECT_EQ(jorv::test::readAll(folder.filePath("out.jrv")), first);
}

TEST_F(FlatteningTest, ARegionWhosePictureWentMissingStopsTheSaveWithTheAlert)
{
    auto& document = openPhoto();
    CDrawRect& region = addRegion(document, platform::Rect(40, 30, 50, 40), 40);
    // Removed only after addRegion has built the region's photo, so the failure falls in the save
    // and not in the setup.
    ASSERT_TRUE(QFile::remove(region.m_pPhoto->m_szPhotoFileName));
    region.m_pPhoto->m_blValueChanged = true;
    host.saveAs = folder.filePath("lost.jrv");
    platform::AlertTestHook alerts;
    EXPECT_FALSE(program.modes().OnSave());
    // Fatal, because front() below needs at least one record.
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.records().front().request.textKey,
              QStringLiteral("IDS_ENH_REGION_PICTURE_FAILED"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("lost.jrv")));
    EXPECT_TRUE(document.isDocumentEdited());
}

} // namespace
