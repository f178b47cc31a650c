// The frame renderer: the window band of the frame's alpha, frames without alpha, turning and
// mirroring the frame, the ".frm" mask rule, and frames that cannot be loaded.
#include "EffectBitmaps.h"
#include "effects/records/CPaintFrameData.h"

#include "TestEnvironment.h"

#include "platform/BitmapContext.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using jorv::test::effectfakes::makeBitmap;
using jorv::test::effectfakes::Pixel;
using jorv::test::effectfakes::pixelAt;
using jorv::test::effectfakes::uniformBitmap;
using namespace EffectProperty;

class CPaintFrameDataTest : public testing::Test {
protected:
    // Saves the picture as the frame (and, when given, its mask beside it) and names it.
    QString setFrame(const QUBMacCMBitmap& frame, const QUBMacCMBitmap* mask = nullptr)
    {
        const QString path = dir.filePath(QStringLiteral("frame.png"));
        // The test frames hold straight samples, as picture files do, and are saved as they are.
        QUBMacCMBitmap straight(frame);
        straight.setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
        EXPECT_TRUE(jorv::test::effectfakes::savePNG(straight, path));
        if (mask) {
            // The mask is a PNG picture under the ".frm" name: the loader looks inside.
            const QString maskPng = dir.filePath(QStringLiteral("mask.png"));
            EXPECT_TRUE(jorv::test::effectfakes::savePNG(*mask, maskPng));
            EXPECT_TRUE(QFile::rename(maskPng, dir.filePath(QStringLiteral("frame.frm"))));
        }
        record.setProperty(FrameFile, path);
        return path;
    }

    // The frame as the renderer loads it (the same memory rows as saved).
    std::unique_ptr<QUBMacCMBitmap> loaded(const QString& path)
    {
        return QUBMacCMBitmap::fromFile(path, "");
    }

    jorv::test::TempDir dir;
    CPaintFrameData record;
};

TEST_F(CPaintFrameDataTest, WindowBandShowsThePhotoOtherAlphasCopyTheFrame)
{
    const std::uint8_t alphas[] = {124, 125, 145, 146};
    setFrame(*makeBitmap(4, 1, 4, [&](long x, long) { return Pixel{10, 20, 30, alphas[x]}; }));
    std::unique_ptr<QUBMacCMBitmap> photo = uniformBitmap(4, 1, 3, {255, 128, 0, 0});
    ASSERT_TRUE(record.applyFrame(photo, true));
    ASSERT_EQ(photo->bitsPerPixel(), 32);
    EXPECT_EQ(pixelAt(*photo, 0, 0), (Pixel{10, 20, 30, 124}));
    EXPECT_EQ(pixelAt(*photo, 1, 0), (Pixel{254, 127, 0, 255}));
    EXPECT_EQ(pixelAt(*photo, 2, 0), (Pixel{254, 127, 0, 255}));
    EXPECT_EQ(pixelAt(*photo, 3, 0), (Pixel{10, 20, 30, 146}));
}

TEST_F(CPaintFrameDataTest, TransparentPhotoInTheWindowShowsTheFrameOpaque)
{
    setFrame(*uniformBitmap(2, 1, 4, {200, 100, 51, 130}));
    std::unique_ptr<QUBMacCMBitmap> photo = uniformBitmap(2, 1, 4, {9, 9, 9, 0});
    const QUBMacCMBitmap* before = photo.get();
    ASSERT_TRUE(record.applyFrame(photo, true));
    EXPECT_EQ(photo.get(), before); // a 32-bit photo is framed in place
    EXPECT_EQ(pixelAt(*photo, 1, 0), (Pixel{199, 99, 50, 255}));
}

TEST_F(CPaintFrameDataTest, FrameWithoutAlphaAndMaskIsFullyTransparent)
{
    const auto frame = makeBitmap(3, 2, 3, [](long x, long y) {
        return Pixel{std::uint8_t(40 * x), std::uint8_t(50 + y), 7, 0};
    });
    setFrame(*frame);
    std::unique_ptr<QUBMacCMBitmap> photo = uniformBitmap(3, 2, 3, {1, 2, 3, 0});
    ASSERT_TRUE(record.applyFrame(photo, true));
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 3; ++x)
            EXPECT_EQ(pixelAt(*photo, x, y),
                      (Pixel{std::uint8_t(40 * x), std::uint8_t(50 + y), 7, 0}));
}

TEST_F(CPaintFrameDataTest, PortraitFrameTurnsClockwiseForALandscapePhoto)
{
    // An opaque frame (alpha outside the band) is copied as it lies after turning.
    const QString path = setFrame(*makeBitmap(4, 6, 4, [](long x, long y) {
        return Pixel{std::uint8_t(x), std::uint8_t(y), std::uint8_t(10 * x + y), 255};
    }));
    const auto frame = loaded(path);
    ASSERT_TRUE(frame);
    std::unique_ptr<QUBMacCMBitmap> photo = uniformBitmap(6, 4, 3, {0, 0, 0, 0});
    ASSERT_TRUE(record.applyFrame(photo, true));
    // Clockwise with the first memory row on top: frame (x, row) lands at (5 - row, x).
    for (long row = 0; row < 6; ++row)
        for (long x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(*photo, 5 - row, x), pixelAt(*frame, x, row)) << x << "," << row;
}

TEST_F(CPaintFrameDataTest, SquarePhotoNeverTurnsTheFrameMirroredOnesFlip)
{
    const QString path = setFrame(*makeBitmap(2, 4, 4, [](long x, long y) {
        return Pixel{std::uint8_t(x), std::uint8_t(y), 0, 255};
    }));
    const auto frame = loaded(path);
    std::unique_ptr<QUBMacCMBitmap> photo = uniformBitmap(2, 2, 4, {0, 0, 0, 255});
    ASSERT_TRUE(record.applyFrame(photo, true));
    // Stretched 2 x 4 -> 2 x 2 by nearest neighbour (fx = 1 / 2, fy = 3 / 2, truncated).
    EXPECT_EQ(pixelAt(*photo, 1, 1), pixelAt(*frame, 0, 1));

    record.updateFlipObjectFlag();
    photo = uniformBitmap(2, 4, 4, {0, 0, 0, 255});
    ASSERT_TRUE(record.applyFrame(photo, true));
    EXPECT_EQ(pixelAt(*photo, 0, 3), pixelAt(*frame, 1, 3));
    EXPECT_EQ(pixelAt(*photo, 1, 0), pixelAt(*frame, 0, 0));
}

TEST_F(CPaintFrameDataTest, MaskBesideTheFrameReplacesTheBandRule)
{
    struct Case {
        std::uint8_t mask;
        Pixel expected;
    };
    // Frame alpha 130 would open a window; with a mask the frame's alpha stays.
    for (const Case& c : {Case{0, {199, 99, 50, 130}}, Case{255, {254, 127, 0, 130}}}) {
        const auto mask = uniformBitmap(2, 2, 3, {0, 0, c.mask, 0});
        setFrame(*uniformBitmap(2, 2, 4, {200, 100, 51, 130}), mask.get());
        record.m_bIsForPhoto = true;
        std::unique_ptr<QUBMacCMBitmap> photo = uniformBitmap(2, 2, 3, {255, 128, 0, 0});
        ASSERT_TRUE(record.applyFrame(photo, true));
        EXPECT_EQ(pixelAt(*photo, 1, 1), c.expected) << int(c.mask);
        QFile::remove(dir.filePath(QStringLiteral("frame.frm")));
    }
}

TEST_F(CPaintFrameDataTest, MaskIsTurnedUpsideDownForObjectsOtherThanPhotos)
{
    // White (photo shows) in the first memory row only.
    const auto mask = makeBitmap(1, 2, 3, [](long, long y) {
        const std::uint8_t v = y == 0 ? 255 : 0;
        return Pixel{v, v, v, 0};
    });
    setFrame(*uniformBitmap(1, 2, 4, {0, 0, 0, 255}), mask.get());
    for (bool isPhoto : {true, false}) {
        record.m_bIsForPhoto = isPhoto;
        std::unique_ptr<QUBMacCMBitmap> photo = uniformBitmap(1, 2, 4, {255, 255, 255, 255});
        ASSERT_TRUE(record.applyFrame(photo, true));
        const long shownRow = isPhoto ? 0 : 1;
        EXPECT_EQ(pixelAt(*photo, 0, shownRow)[0], 254) << isPhoto;
        EXPECT_EQ(pixelAt(*photo, 0, 1 - shownRow)[0], 0) << isPhoto;
    }
}

// The rules mix straight colours: a premultiplied photo is divided by its alpha first, and the
// framed photo is straight, so the frame's transparent parts add nothing when it is drawn.
TEST_F(CPaintFrameDataTest, FramedPhotoIsStraight)
{
    const std::uint8_t alphas[] = {130, 0};
    setFrame(*makeBitmap(2, 1, 4, [&](long x, long) { return Pixel{200, 100, 51, alphas[x]}; }));
    std::unique_ptr<QUBMacCMBitmap> photo = uniformBitmap(2, 1, 4, {64, 32, 0, 128});
    ASSERT_TRUE(photo->isAlphaPremultiplied());
    ASSERT_TRUE(record.applyFrame(photo, true));
    EXPECT_FALSE(photo->isAlphaPremultiplied());
    // The window mixes the frame with the photo's straight colours (128, 64, 0) at alpha 128.
    const auto mix = [](unsigned f, unsigned p) { return std::uint8_t((f * 127 + p * 128) >> 8); };
    EXPECT_EQ(pixelAt(*photo, 0, 0), (Pixel{mix(200, 128), mix(100, 64), mix(51, 0), 255}));
    EXPECT_EQ(pixelAt(*photo, 1, 0), (Pixel{200, 100, 51, 0}));

    QImage canvas(2, 1, QImage::Format_RGBA8888_Premultiplied);
    canvas.fill(Qt::black);
    {
        platform::BitmapContext context(canvas);
        context.drawImage(photo->imageView(), platform::Rect(0, 0, 2, 1));
    }
    EXPECT_EQ(canvas.pixelColor(1, 0), QColor(Qt::black));
}

// A frame turned and stretched for the photo keeps its straight samples exactly; through
// premultiplied form a colour of 200 at alpha 10 would come back as 204.
TEST_F(CPaintFrameDataTest, TurnedAndStretchedFramesKeepTheirSamples)
{
    setFrame(*uniformBitmap(2, 4, 4, {200, 150, 100, 10}));
    std::unique_ptr<QUBMacCMBitmap> photo = uniformBitmap(8, 4, 3, {0, 0, 0, 0});
    ASSERT_TRUE(record.applyFrame(photo, true));
    EXPECT_FALSE(photo->isAlphaPremultiplied());
    for (long y = 0; y < 4; ++y)
        for (long x = 0; x < 8; ++x)
            EXPECT_EQ(pixelAt(*photo, x, y), (Pixel{200, 150, 100, 10})) << x << "," << y;
}

TEST_F(CPaintFrameDataTest, MissingFrameLeavesThePhoto)
{
    record.setProperty(FrameFile, dir.filePath(QStringLiteral("gone.png")));
    std::unique_ptr<QUBMacCMBitmap> photo = uniformBitmap(2, 2, 3, {1, 2, 3, 0});
    const QUBMacCMBitmap* before = photo.get();
    EXPECT_FALSE(record.applyFrame(photo, true));
    EXPECT_EQ(photo.get(), before);
    EXPECT_EQ(photo->bitsPerPixel(), 24);

    std::unique_ptr<QUBMacCMBitmap> none;
    EXPECT_FALSE(record.applyFrame(none, true));
}

TEST(CPaintFrameDataPaths, MaskPathReplacesTheLastExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/frames/gold.png", "/frames/gold.frm"},
        {"/frames.d/wood", "/frames.d/wood.frm"},
        {"/f/x.tar.jrv", "/f/x.tar.frm"},
        {"relative.PNG", "relative.frm"},
    };
    for (const auto& [frame, mask] : cases)
        EXPECT_EQ(CPaintFrameData::maskPathForFrame(QString::fromLatin1(frame)),
                  QString::fromLatin1(mask));
}

TEST(CPaintFrameDataRecord, CloneKeepsTheFlipFlagArchiveDoesNot)
{
    CPaintFrameData record;
    record.setProperty(FrameFile, QStringLiteral("/frames/a.png"));
    record.updateFlipObjectFlag();
    record.m_bIsForPhoto = true;
    const auto copy = cloneRecord(record);
    EXPECT_TRUE(copy->getFlipObjectFlag());
    EXPECT_FALSE(copy->m_bIsForPhoto);
    platform::ArchiveWriter writer;
    record.encodeObject(writer);
    platform::ArchiveReader reader(writer.data());
    const auto decoded = decodeEffectRecord<CPaintFrameData>(reader);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->getFlipObjectFlag());
    EXPECT_EQ(decoded->getStringPropertyValue(FrameFile), QStringLiteral("/frames/a.png"));
}

} // namespace
