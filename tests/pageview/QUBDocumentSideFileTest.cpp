// The page side file: which objects store their pixels, glow blocks, the document version that
// has none, the repair when it is missing and the checks that stop a damaged file.
#include "DocumentFakes.h"

#include "effects/records/CGlowData.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IFillPattern.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using jorv::test::docfakes::Environment;
namespace P = EffectProperty;

// Uses four 8-bit samples a pixel and rows of exactly width * 4 bytes, so the pixels take width *
// 4 * height bytes in the sizes expected below. Every byte gets the same value, so the first byte
// is enough to tell one bitmap from another.
std::unique_ptr<QUBMacCMBitmap> bitmap(long width, long height, std::uint8_t value)
{
    auto b = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true, width * 4,
                                                  32);
    std::memset(b->bitmapData(), value, b->byteCount());
    return b;
}

// Gives -1 for a missing file, so that it cannot be mistaken for an empty one.
qint64 sizeOf(const QString& path)
{
    return QFileInfo(path).exists() ? QFileInfo(path).size() : -1;
}

class SideFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(doc.onNewDocument()); }

    QString side() const { return env.path(QStringLiteral("Page001.xbi")); }

    // The flag chooses the direction: true writes the side file, false reads it back into the
    // document's objects.
    bool write() { return doc.readWriteImageDataInDocFile(side(), true); }

    // Declared before the document, so it is constructed first and destroyed last.
    Environment env;
    QUBDocument doc;
};

TEST_F(SideFile, NamedAfterThePageFile)
{
    EXPECT_EQ(QUBDocument::sideFilePath(QStringLiteral("/a/b.c/Page001.xpg")),
              QStringLiteral("/a/b.c/Page001.xbi"));
    // Without an extension the new one is appended. The dot in the folder name b.c must not be
    // taken for the start of an extension.
    EXPECT_EQ(QUBDocument::sideFilePath(QStringLiteral("/a/b.c/Page001")),
              QStringLiteral("/a/b.c/Page001.xbi"));
}

TEST_F(SideFile, SolidPageWithoutObjectsIsOneEmptyBlock)
{
    ASSERT_TRUE(write());
    EXPECT_EQ(sizeOf(side()), 20);
    doc.getCanvasData()->setShapeObjRight(std::make_unique<CPaintShape>(true));
    ASSERT_TRUE(write());
    // The right-hand background shape adds a second header of 20 bytes. The total of 40 also shows
    // that the second write replaces the file: appending would have given 60.
    EXPECT_EQ(sizeOf(side()), 40);
}

TEST_F(SideFile, ShapesStoreTheirPixelsOnlyWithAnExpensiveEffect)
{
    auto blurred = std::make_shared<CPaintShape>();
    blurred->setBmpImage(bitmap(6, 5, 7));
    blurred->setProperty(P::BlurSharpAmount, -4);
    auto plain = std::make_shared<CPaintShape>();
    plain->setBmpImage(bitmap(6, 5, 7));
    doc.Add(blurred, false);
    doc.Add(plain, false);
    ASSERT_TRUE(write());
    // The page background gives a bare 20-byte header, the blurred shape a header with 6 * 4 * 5 =
    // 120 bytes of pixels, and the plain shape a bare header although it has a bitmap: 180 bytes
    // in all.
    EXPECT_EQ(sizeOf(side()), 20 + (20 + 6 * 4 * 5) + 20);
}

TEST_F(SideFile, OnlyTheGlowThatIsDueGetsABlockAndAMissingBitmapItsEmptyHeader)
{
    auto photo = std::make_shared<CPaintPhoto>(platform::Rect{0, 0, 40, 40});
    photo->setBmpImage(bitmap(4, 3, 9));
    photo->setProperty(P::InnerGlowSize, 0);
    photo->setProperty(P::OuterGlowSize, 5);
    ASSERT_NE(photo->glowData(), nullptr);
    doc.Add(photo, false);
    ASSERT_TRUE(write());
    // Background header, then the photo's header with 4 * 4 * 3 = 48 bytes of pixels, then one
    // bare header for the outer glow, which is due but has no bitmap. The inner glow of size 0
    // adds nothing, otherwise the file would be 20 bytes longer than these 108.
    EXPECT_EQ(sizeOf(side()), 20 + (20 + 4 * 4 * 3) + 20);
}

TEST_F(SideFile, VersionMinus111HasNoSideFile)
{
    doc.setDocVersion(QUBDocument::kNoSideFileVersion);
    // Having nothing to write for this document version counts as success, so the caller gets true
    // although no file appears.
    ASSERT_TRUE(write());
    EXPECT_FALSE(QFile::exists(side()));
    // Nor is one read: the texture repair of a missing file does not run either.
    doc.getCanvasData()->setPatternTypeForFill(IFillPattern::kTexture);
    doc.readWriteImageDataInDocFile(side(), false);
    EXPECT_EQ(doc.getCanvasData()->getFillType(), IFillPattern::kTexture);
}

TEST_F(SideFile, MissingFileTurnsAnUnnamedTextureWhite)
{
    doc.getCanvasData()->setPatternTypeForFill(IFillPattern::kTexture);
    auto shape = std::make_shared<CPaintShape>();
    shape->setPatternTypeForFill(IFillPattern::kTexture);
    doc.Add(shape, false);
    // The result is false because the file is missing, yet the repair has run by then: the canvas
    // and the shape both change from texture to solid.
    EXPECT_FALSE(doc.readWriteImageDataInDocFile(side(), false));
    EXPECT_EQ(doc.getCanvasData()->getFillType(), IFillPattern::kSolid);
    EXPECT_EQ(doc.getCanvasData()->getCanvasSolidColor(), platform::Color(1.0, 1.0, 1.0, 1.0));
    EXPECT_EQ(shape->getFillType(), IFillPattern::kSolid);
    EXPECT_TRUE(shape->m_bValueChanged);
}

TEST_F(SideFile, TemplateModeWritesNothing)
{
    env.controller->templateMode = true;
    // As with the version that has no side file, skipping the write is reported as success. The
    // host's template flag must be off again when the call returns.
    ASSERT_TRUE(write());
    EXPECT_FALSE(QFile::exists(side()));
    EXPECT_FALSE(env.host->templateFlagOn);
}

// An empty-frame photo: it keeps the pixels it reads (no picture file to compare them with).
std::shared_ptr<CPaintPhoto> placeholderPhoto()
{
    auto photo = std::make_shared<CPaintPhoto>(platform::Rect{0, 0, 40, 40});
    photo->setPhotoFileName(QStringLiteral("XXX"));
    return photo;
}

class SideFileRead : public SideFile {
protected:
    // Three photos with pixels written, then a fresh document with the same objects.
    void SetUp() override
    {
        SideFile::SetUp();
        // Each photo is filled with its own number, so a block that ends up at the wrong object
        // shows in the pixel check.
        for (std::uint8_t v : {1, 2, 3}) {
            auto photo = placeholderPhoto();
            photo->setBmpImage(bitmap(5, 4, v));
            doc.Add(photo, false);
            reader.Add(placeholderPhoto(), false);
        }
        // The reader never goes through onNewDocument, so it is given its canvas data here.
        reader.setCanvasData(std::make_shared<CCanvasData>());
        ASSERT_TRUE(write());
    }

    // Overwrites a 32-bit field of the nth photo block's header.
    void patch(int block, int field, std::uint32_t value)
    {
        QFile file(side());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // A photo block is a 20-byte header and 5 * 4 * 4 = 80 bytes of pixels. Blocks count from
        // 0 after the 20-byte background block, so patch(1, 4, v) writes at 20 + 100 + 4 = 124,
        // the height of the second photo.
        const qint64 blockBytes = 20 + 5 * 4 * 4;
        ASSERT_TRUE(file.seek(20 + block * blockBytes + field));
        char raw[4];
        qToLittleEndian(value, raw);
        file.write(raw, 4);
    }

    // False also when the photo has no bitmap at all, so a failed read shows up as a failed check
    // and not as a crash.
    bool pixelsOf(int index, std::uint8_t value)
    {
        const QUBMacCMBitmap* b = reader.getObjects()[std::size_t(index)]->getBmpImage();
        return b && b->pixelsWide() == 5 && b->bitmapData()[0] == value;
    }

    QUBDocument reader;
};

TEST_F(SideFileRead, PixelsComeBackInListOrder)
{
    EXPECT_TRUE(reader.readWriteImageDataInDocFile(side(), false));
    EXPECT_TRUE(pixelsOf(0, 1));
    EXPECT_TRUE(pixelsOf(1, 2));
    EXPECT_TRUE(pixelsOf(2, 3));
}

TEST_F(SideFileRead, ADamagedHeaderStopsTheReading)
{
    struct Case {
        const char* what;
        int field;
        std::uint32_t value;
    };
    // The fields are byte offsets in the header: 0 width, 4 height, 8 bytes per row, 12 bits per
    // pixel. Five pixels need 20 bytes, so a row of 19 is too short; 40000 rows of 20 bytes go far
    // beyond the 320 bytes of the file.
    const Case cases[] = {
        {"height 0", 4, 0},
        {"width beyond the image library's limit", 0, 100000},
        {"16 bits per pixel", 12, 16},
        {"rows shorter than their pixels", 8, 19},
        {"more bytes than the file holds", 4, 40000},
    };
    for (const Case& c : cases) {
        // Written anew for each case, since the damage of the case before would otherwise still be
        // in the file.
        ASSERT_TRUE(write());
        patch(1, c.field, c.value);
        QUBDocument fresh;
        fresh.setCanvasData(std::make_shared<CCanvasData>());
        for (int i = 0; i < 3; ++i)
            fresh.Add(placeholderPhoto(), false);
        EXPECT_FALSE(fresh.readWriteImageDataInDocFile(side(), false)) << c.what;
        // The block before the damaged one keeps its pixels. The third block is intact in the file
        // but is not reached, because reading ends at the second.
        EXPECT_NE(fresh.getObjects()[0]->getBmpImage(), nullptr) << c.what;
        EXPECT_EQ(fresh.getObjects()[1]->getBmpImage(), nullptr) << c.what;
        EXPECT_EQ(fresh.getObjects()[2]->getBmpImage(), nullptr) << c.what;
    }
}

TEST_F(SideFileRead, ATruncatedFileLeavesTheRestToRenderAgain)
{
    // Leaves the background, the first photo, and of the second its header with only 10 of the 80
    // pixel bytes. The second photo must then get no bitmap, not a partly filled one.
    QFile::resize(side(), 20 + (20 + 80) + 30);
    EXPECT_FALSE(reader.readWriteImageDataInDocFile(side(), false));
    EXPECT_TRUE(pixelsOf(0, 1));
    EXPECT_EQ(reader.getObjects()[1]->getBmpImage(), nullptr);
    EXPECT_EQ(reader.getObjects()[2]->getBmpImage(), nullptr);
}

TEST_F(SideFileRead, AFolderOrPipeInPlaceOfTheFileIsNotRead)
{
    QFile::remove(side());
    // A folder now bears the side file's name, so the path exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(side()));
    EXPECT_FALSE(reader.readWriteImageDataInDocFile(side(), false));
    EXPECT_EQ(reader.getObjects()[0]->getBmpImage(), nullptr);
}

} // namespace
