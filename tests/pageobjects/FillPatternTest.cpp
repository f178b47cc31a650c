// Fill patterns and their brushes.
#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CPatternManager.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The two colours differ in the red channel, and every gradient made by the helper below starts
// with red, so blue as the first colour means the order was reversed.
const platform::Color kPatternRed(1, 0, 0, 1);
const platform::Color kPatternBlue(0, 0, 1, 1);

std::unique_ptr<CGradientFillPattern> gradient(int mode)
{
    auto pattern = std::make_unique<CGradientFillPattern>();
    pattern->setFillMode(mode);
    const platform::Color colours[2] = {kPatternRed, kPatternBlue};
    pattern->setGradientColors(colours);
    return pattern;
}

// The cast is unchecked. Call this only with a non-null brush whose kind is a linear or path
// gradient.
const GradientBrush& asGradient(const std::unique_ptr<Brush>& brush)
{
    return static_cast<const GradientBrush&>(*brush);
}

} // namespace

// The gradient's second colour starts as fully transparent black, unlike the solid colour, which
// starts as opaque white. Asking make for type 3 gives null, so its result needs a check.
TEST(FillPattern, NewPatternsStartWithTheirDefaults)
{
    CSolidFillPattern solid;
    EXPECT_EQ(solid.getSolidColor(), platform::Color(1, 1, 1, 1));
    EXPECT_EQ(solid.getBrushMode(), pageobjects::brushmode::Stretched);
    CGradientFillPattern grad;
    EXPECT_EQ(grad.getFillMode(), pageobjects::gradientfillmode::FromCorners);
    EXPECT_EQ(grad.color2(), platform::Color(0, 0, 0, 0));
    EXPECT_EQ(CFillPattern::make(3), nullptr);
}

TEST(FillPattern, TiledGradientRecordsTheTileRectangle)
{
    auto pattern = gradient(pageobjects::gradientfillmode::Vertical);
    pattern->setBrushMode(pageobjects::brushmode::Tiled);
    pattern->setTiledSize(50, 30);
    const auto brush = CPatternManager::GetPatternBrush({5, 5, 400, 300}, pattern.get(), 1, false,
                                                        8);
    ASSERT_NE(brush, nullptr);
    // The tile sits at the origin with the tiled size. Neither the corner (5, 5) nor the size 400
    // by 300 of the rectangle passed in survives.
    EXPECT_EQ(brush->drawRect(), platform::Rect(0, 0, 50, 30));
    EXPECT_EQ(brush->kind(), Brush::Kind::LinearGradient);
    EXPECT_EQ(brush->modeOfDrawing(), 1);
    // A solid pattern ignores the tile.
    CSolidFillPattern solid;
    // The same tile settings as on the gradient, so the different outcome comes from the kind of
    // pattern alone.
    solid.setBrushMode(pageobjects::brushmode::Tiled);
    solid.setTiledSize(50, 30);
    const auto solidBrush = CPatternManager::GetPatternBrush({5, 5, 400, 300}, &solid, 0, false, 8);
    ASSERT_NE(solidBrush, nullptr);
    EXPECT_EQ(solidBrush->kind(), Brush::Kind::Solid);
    // Each of these two calls spoils one argument: first an unknown type with a valid pattern,
    // then a valid type with no pattern. Either is enough to get null.
    EXPECT_EQ(CPatternManager::GetPatternBrush({0, 0, 1, 1}, &solid, 7, false, 8), nullptr);
    EXPECT_EQ(CPatternManager::GetPatternBrush({0, 0, 1, 1}, nullptr, 0, false, 8), nullptr);
}

// A flip changes the pattern itself: preparing the brush rewrites the stored fill mode from
// forward to backward diagonal. Preparing is therefore not repeatable here, as the same call gives
// drawing mode 3 and then 2.
TEST(FillPattern, FlippedDiagonalSwapsAndKeepsTheMode)
{
    auto pattern = gradient(pageobjects::gradientfillmode::ForwardDiagonal);
    pattern->UpdateFlipShapeFillingFlag();
    auto brush = pattern->PrepareBrush({0, 0, 10, 10}, false, 8);
    EXPECT_EQ(brush->modeOfDrawing(), 3);
    EXPECT_EQ(pattern->getFillMode(), pageobjects::gradientfillmode::BackwardDiagonal);
    // Nothing touches the flag between the two calls, so the change from 3 to 2 comes from
    // preparing the brush again.
    brush = pattern->PrepareBrush({0, 0, 10, 10}, false, 8);
    EXPECT_EQ(brush->modeOfDrawing(), 2);
}

// A horizontal gradient is flipped by exchanging its colours, not its mode: the brush starts with
// blue while the drawing mode stays 0. A vertical gradient looks the same when mirrored sideways,
// so it still starts with red.
TEST(FillPattern, FlippedHorizontalStartsWithColourTwo)
{
    auto horizontal = gradient(pageobjects::gradientfillmode::Horizontal);
    horizontal->UpdateFlipShapeFillingFlag();
    auto brush = horizontal->PrepareBrush({0, 0, 10, 10}, false, 8);
    EXPECT_EQ(asGradient(brush).gradientColor1(), kPatternBlue);
    EXPECT_EQ(brush->modeOfDrawing(), 0);
    auto vertical = gradient(pageobjects::gradientfillmode::Vertical);
    vertical->UpdateFlipShapeFillingFlag();
    brush = vertical->PrepareBrush({0, 0, 10, 10}, false, 8);
    EXPECT_EQ(asGradient(brush).gradientColor1(), kPatternRed);
}

TEST(FillPattern, ModesToBrushes)
{
    // Several fill modes share a drawing mode: 9006, 9007 and 9008 all give 5, and 9008 differs
    // from the others by starting with the second colour. Mode 9004 is the one linear gradient in
    // the table.
    const struct {
        int mode;
        Brush::Kind kind;
        int drawing;
        bool reversed;
    } cases[] = {
        {9005, Brush::Kind::PathGradient, 4, false},   {9006, Brush::Kind::PathGradient, 5, false},
        {9007, Brush::Kind::PathGradient, 5, false},   {9008, Brush::Kind::PathGradient, 5, true},
        {9004, Brush::Kind::LinearGradient, 3, false},
    };
    for (const auto& c : cases) {
        auto pattern = gradient(c.mode);
        const auto brush = pattern->PrepareBrush({0, 0, 1, 1}, false, 8);
        // Stops the test before the null brush would be dereferenced below, and names the mode
        // that failed.
        ASSERT_NE(brush, nullptr) << c.mode;
        EXPECT_EQ(brush->kind(), c.kind);
        EXPECT_EQ(brush->modeOfDrawing(), c.drawing);
        EXPECT_EQ(asGradient(brush).gradientColor1(), c.reversed ? kPatternBlue : kPatternRed);
    }
    // setFillMode does not report an unsupported mode; it shows only here, as a null brush.
    EXPECT_EQ(gradient(9009)->PrepareBrush({0, 0, 1, 1}, false, 8), nullptr);
}

// The flip flag is passing state: it is set before both the clone and the archive, and neither
// result has it. The brush mode, tile size, fill mode and colours are the lasting part.
TEST(FillPattern, CloneAndArchiveDropTheFlipFlag)
{
    auto pattern = gradient(pageobjects::gradientfillmode::Horizontal);
    pattern->setBrushMode(pageobjects::brushmode::Tiled);
    // Width and height differ so that a mix-up between the two shows in the checks below.
    pattern->setTiledSize(7, 9);
    pattern->UpdateFlipShapeFillingFlag();
    const auto copy = pattern->ClonePattern();
    EXPECT_FALSE(copy->getFlipFillingFlag());
    EXPECT_EQ(copy->getTiledWidth(), 7);

    platform::ArchiveWriter writer;
    pattern->encodeWithCoder(writer);
    platform::ArchiveReader reader(writer.data());
    CGradientFillPattern decoded;
    ASSERT_TRUE(decoded.initWithCoder(reader));
    EXPECT_FALSE(decoded.getFlipFillingFlag());
    EXPECT_EQ(decoded.getFillMode(), pageobjects::gradientfillmode::Horizontal);
    EXPECT_EQ(decoded.color1(), kPatternRed);
    EXPECT_EQ(decoded.color2(), kPatternBlue);
    EXPECT_EQ(decoded.getTiledHeight(), 9);
    // Order: brush mode, tile height, tile width, fill mode, colour 1, colour 2.
    platform::ArchiveReader raw(writer.data());
    EXPECT_EQ(raw.decodeInt32(), pageobjects::brushmode::Tiled);
    // The pattern is 7 wide and 9 high, so reading 9 first proves that the height comes before the
    // width. Reordering the fields would make existing archives decode wrongly.
    EXPECT_EQ(raw.decodeInt32(), 9);
    EXPECT_EQ(raw.decodeInt32(), 7);
    EXPECT_EQ(raw.decodeInt32(), pageobjects::gradientfillmode::Horizontal);
    EXPECT_EQ(raw.decodeColor(), kPatternRed);

    CSolidFillPattern solid;
    // Only the first ten bytes are kept, and initWithCoder must report the short archive by
    // returning false.
    platform::ArchiveReader truncated(writer.data().left(10));
    EXPECT_FALSE(solid.initWithCoder(truncated));
}

// The picture is one row with red on the left and blue on the right, so the first byte of the
// bitmap tells which pixel comes first: 255 for red, 0 for blue after mirroring.
TEST(FillPattern, TextureBrushLoadsAndMirrors)
{
    // The directory is deleted with this object, so it has to outlive both brushes that load the
    // file.
    QTemporaryDir dir;
    const QString path = dir.filePath("t.png");
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    // PNG is lossless, so the exact channel values 255 and 0 can be expected after loading.
    ASSERT_TRUE(image.save(path));
    CTextureFillPattern texture;
    texture.setTextureFileName(path);
    auto brush = texture.PrepareBrush({0, 0, 1, 1}, true, 8);
    const auto* bitmap = static_cast<const TextureBrush&>(*brush).getTextureImageRep();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->bitmapData()[0], 255);
    texture.UpdateFlipShapeFillingFlag();
    brush = texture.PrepareBrush({0, 0, 1, 1}, true, 8);
    EXPECT_EQ(static_cast<const TextureBrush&>(*brush).getTextureImageRep()->bitmapData()[0], 0);
    // Without a file name there is still a brush, but it has no bitmap. Code that uses a texture
    // brush must check the bitmap separately.
    CTextureFillPattern empty;
    brush = empty.PrepareBrush({0, 0, 1, 1}, true, 8);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(static_cast<const TextureBrush&>(*brush).getTextureImageRep(), nullptr);
}

TEST(FillPattern, PatternManagerCreatesByType)
{
    CPatternManager manager;
    std::unique_ptr<CFillPattern> pattern;
    manager.setFillPattern(pattern, 2);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->fillType(), IFillPattern::kTexture);
    // An unknown type does not leave the old pattern in place: the texture pattern made above is
    // dropped and the pointer becomes null.
    manager.setFillPattern(pattern, 5);
    EXPECT_EQ(pattern, nullptr);
    // Sets the type directly and calls the creation step on its own, which must also refuse an
    // unknown type.
    manager.m_enumFillType = 9;
    manager.CreatePattern(pattern);
    EXPECT_EQ(pattern, nullptr);
}
