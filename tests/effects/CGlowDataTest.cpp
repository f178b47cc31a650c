// The glow record: settings and their defaults, archive layout, the choice of what renders, the
// outer glow's canvas and rectangle, and the glow block of the page side file.
#include "EffectBitmaps.h"
#include "effects/records/CGlowData.h"
#include "effects/records/CGlowDataBlock.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/Pixel.h"

#include "fakes/EffectsFakes.h"

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

using jorv::test::FakePaintObjectHost;
using platform::Color;
using namespace EffectProperty;

// A closed stdio stream in a temporary file, removed by the C library when closed.
struct TempStream {
    // tmpfile returns null when no file can be made, which is why the destructor checks before
    // closing.
    std::FILE* file = std::tmpfile();
    ~TempStream()
    {
        if (file)
            std::fclose(file);
    }
    // Flushes, measures at the end and then goes back to where the stream was, so a test can ask
    // for the size between two reads or writes.
    long size() const
    {
        std::fflush(file);
        const long here = std::ftell(file);
        std::fseek(file, 0, SEEK_END);
        const long end = std::ftell(file);
        std::fseek(file, here, SEEK_SET);
        return end;
    }
    void rewind() const { std::rewind(file); }
    // Returns the whole content from the start and leaves the position at the end, so rewind() is
    // needed before reading the stream again. The flush and seek in between also satisfy the C
    // rule for switching a stream from writing to reading.
    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> all(static_cast<std::size_t>(size()));
        std::fseek(file, 0, SEEK_SET);
        EXPECT_EQ(std::fread(all.data(), 1, all.size(), file), all.size());
        return all;
    }
    void write(const std::vector<std::uint8_t>& data) const
    {
        // An empty vector may have a null data pointer, and the truncation test does write zero
        // bytes.
        if (!data.empty())
            std::fwrite(data.data(), 1, data.size(), file);
        std::fflush(file);
    }
};

// A shape object whose picture is an opaque 200 x 100 rectangle with its outline.
struct Owner {
    FakePaintObjectHost host;
    std::unique_ptr<QUBMacCMBitmap> bitmap;

    Owner(long w = 200, long h = 100)
    {
        // White at full alpha is the same in straight and premultiplied form, so the owner's
        // bitmap needs no conversion.
        bitmap = jorv::test::effectfakes::uniformBitmap(w, h, 4, {255, 255, 255, 255});
        host.kind = PaintObjectKind::Shape;
        host.ints[Opacity] = 100;
        host.path = platform::BezierPath::withRect(platform::Rect(0, 0, double(w), double(h)));
        host.baseRect = platform::Rect(0, 0, double(w), double(h));
        // The sizes before rotation are separate from the bitmap's size because the outer glow
        // takes its margin from them; a test can change them alone.
        host.heightB4Rotation = int(h);
        host.widthB4Rotation = int(w);
    }
    void render(CGlowData& glow) const
    {
        // The height comes before the width in this call. Swapping them would go unnoticed
        // wherever only the smaller side counts.
        glow.applyGlow(bitmap.get(), host, host.heightB4Rotation, host.widthB4Rotation, 0);
    }
};

// The sizes and layout are compared first, so memcmp runs only when both buffers have the same
// shape. It compares whole rows, including any padding.
bool sameBitmap(const QUBMacCMBitmap& a, const QUBMacCMBitmap& b)
{
    return a.pixelsWide() == b.pixelsWide() && a.pixelsHigh() == b.pixelsHigh()
        && a.bytesPerRow() == b.bytesPerRow() && a.samplesPerPixel() == b.samplesPerPixel()
        && std::memcmp(a.bitmapData(), b.bitmapData(), a.byteCount()) == 0;
}

TEST(CGlowData, NewRecordHasNeutralSettingsAndDefaultColours)
{
    const CGlowData glow;
    EXPECT_EQ(glow.effectKey(), 9926);
    // Both sizes start at 0, which means no glow is drawn, although the record is marked as
    // changed and its opacity and spread are already at 100.
    EXPECT_EQ(glow.getIntPropertyValue(InnerGlowSize), 0);
    EXPECT_EQ(glow.getIntPropertyValue(InnerGlowSpread), 100);
    EXPECT_EQ(glow.getIntPropertyValue(InnerGlowOpacity), 100);
    EXPECT_EQ(glow.getIntPropertyValue(OuterGlowSize), 0);
    EXPECT_EQ(glow.getIntPropertyValue(OuterGlowSpread), 100);
    EXPECT_EQ(glow.getIntPropertyValue(OuterGlowOpacity), 100);
    EXPECT_EQ(glow.getColorPropertyValue(InnerGlowColor), Color(0, 0, 1, 1));
    EXPECT_EQ(glow.getColorPropertyValue(OuterGlowColor), Color(1, 0, 0, 1));
    EXPECT_TRUE(glow.m_bGlowValueChanged);
    EXPECT_FALSE(glow.checkForNullity());
    EXPECT_EQ(glow.getInnerGlowOutputBitmap(), nullptr);
}

TEST(CGlowData, ColoursComeFromTheStoredPreferences)
{
    jorv::test::Installed services;
    jorv::test::FakeAppInfo settings;
    services.controller->info = &settings;
    // A stored colour may be a QColor or a list of four numbers, and both forms have to be
    // understood. The first is compared with isClose because QColor keeps its components as 16-bit
    // integers, so 0.5 does not come back exactly.
    settings.values["PreviousColorInnerGlow"] = QColor::fromRgbF(0.0f, 1.0f, 0.0f, 0.5f);
    settings.values["PreviousColorOuterGlow"] = QVariantList{1.0, 1.0, 0.0, 1.0};
    const CGlowData glow;
    EXPECT_TRUE(glow.getColorPropertyValue(InnerGlowColor)->isClose(Color(0, 1, 0, 0.5f)));
    EXPECT_EQ(glow.getColorPropertyValue(OuterGlowColor), Color(1, 1, 0, 1));
}

TEST(CGlowData, SettersKeepLowBytesAndAlwaysMarkTheRecordChanged)
{
    CGlowData glow;
    // A new record is already marked, so the flag is cleared first to show that the setter itself
    // sets it.
    glow.m_bGlowValueChanged = false;
    glow.setProperty(InnerGlowOpacity, 300);
    // Opacity is kept in one byte: 300 becomes 300 - 256 = 44. Sizes are not cut this way, as the
    // 1000 below shows.
    EXPECT_EQ(glow.getIntPropertyValue(InnerGlowOpacity), 300 & 0xFF);
    EXPECT_TRUE(glow.m_bGlowValueChanged);

    glow.setProperty(OuterGlowSize, 1000);
    EXPECT_EQ(glow.getIntPropertyValue(OuterGlowSize), 1000);
    glow.setProperty(GlowKind, 1);
    EXPECT_EQ(glow.getIntPropertyValue(GlowKind), 0); // set only

    glow.m_bGlowValueChanged = false;
    glow.setProperty(9999u, 5); // not a glow ID: nothing stored, still marked
    EXPECT_TRUE(glow.m_bGlowValueChanged);
    glow.m_bGlowValueChanged = false;
    glow.setProperty(OuterGlowColor, Color(0, 1, 1, 1));
    EXPECT_EQ(glow.getColorPropertyValue(OuterGlowColor), Color(0, 1, 1, 1));
    EXPECT_TRUE(glow.m_bGlowValueChanged);
}

TEST(CGlowData, ArchiveWritesThePackedIntegersAndRestoresThem)
{
    CGlowData glow;
    glow.setProperty(InnerGlowOpacity, 40);
    glow.setProperty(InnerGlowSpread, 70);
    glow.setProperty(InnerGlowSize, 35);
    glow.setProperty(OuterGlowSize, 300); // the low byte travels in the third integer
    glow.setProperty(OuterGlowColor, Color(0, 1, 0, 1));

    platform::ArchiveWriter writer;
    glow.encodeWithCoder(writer);
    platform::ArchiveReader body(writer.data());
    EXPECT_EQ(body.decodeColor(), Color(0, 0, 1, 1));
    // Opacity sits in the low byte and spread in the next: 40 + 70 * 256 = 17960.
    EXPECT_EQ(body.decodeInt32(), 40 + 70 * 256);
    EXPECT_EQ(body.decodeInt32(), 35);
    // The third integer repeats the spread in its low byte and carries the low byte of the size at
    // the top.
    EXPECT_EQ(body.decodeInt32(), 70 + 35 * (1 << 24));
    EXPECT_EQ(body.decodeColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(body.decodeInt32(), 100 + 100 * 256);
    // The full size 300 has its own integer. The packed one after it holds only 300 & 0xFF = 44,
    // so restoring the size from there would lose the upper part.
    EXPECT_EQ(body.decodeInt32(), 300);
    EXPECT_EQ(std::uint32_t(body.decodeInt32()), 100u + (44u << 24));
    EXPECT_TRUE(body.ok());
    // Reaching the end proves that the layout is exactly two colours and six integers; an added
    // field would fail here.
    EXPECT_TRUE(body.atEnd());

    platform::ArchiveWriter objectWriter;
    // encodeObject wraps the same body in a named object, which is the form decodeEffectRecord
    // expects; encodeWithCoder above writes the bare body.
    glow.encodeObject(objectWriter);
    platform::ArchiveReader reader(objectWriter.data());
    const auto restored = decodeEffectRecord<CGlowData>(reader);
    ASSERT_NE(restored, nullptr);
    for (unsigned id : {InnerGlowSize, InnerGlowSpread, InnerGlowOpacity, OuterGlowSize,
                        OuterGlowSpread, OuterGlowOpacity})
        EXPECT_EQ(restored->getIntPropertyValue(id), glow.getIntPropertyValue(id)) << id;
    EXPECT_EQ(restored->getColorPropertyValue(OuterGlowColor), Color(0, 1, 0, 1));
}

TEST(CGlowData, ArchiveOfTheWrongShapeIsRefused)
{
    platform::ArchiveWriter writer;
    // The object name is correct, so the refusal has to come from the body. The result is null,
    // not a record with some default fields.
    writer.encodeObject(QStringLiteral("CGlowData"), [](platform::ArchiveWriter& body) {
        body.encodeInt32(1); // a number where the colour belongs
        body.encodeInt32(2);
    });
    platform::ArchiveReader reader(writer.data());
    EXPECT_EQ(decodeEffectRecord<CGlowData>(reader), nullptr);
}

TEST(CGlowData, DecodedRecordRendersBothGlowsOnItsFirstCall)
{
    CGlowData glow;
    glow.setProperty(InnerGlowSize, 20);
    glow.setProperty(OuterGlowSize, 20);
    platform::ArchiveWriter writer;
    glow.encodeObject(writer);
    platform::ArchiveReader reader(writer.data());
    auto restored = decodeEffectRecord<CGlowData>(reader);
    ASSERT_NE(restored, nullptr);
    // Its previous parameters equal the decoded ones: "nothing changed" renders both.
    Owner owner;
    // One call must be enough after loading: if an unchanged record skipped rendering, a decoded
    // glow would have no bitmap to draw.
    owner.render(*restored);
    EXPECT_NE(restored->getInnerGlowOutputBitmap(), nullptr);
    EXPECT_NE(restored->outerGlow().getOutputBitmap(), nullptr);
}

TEST(CGlowData, CloneCopiesTheSettingsButNoBitmaps)
{
    CGlowData glow;
    glow.setProperty(InnerGlowSize, 25);
    glow.setProperty(OuterGlowSpread, 30);
    glow.setProperty(InnerGlowColor, Color(1, 1, 1, 1));
    Owner owner;
    // The original is rendered first so that it owns a bitmap and its change flag is cleared. Only
    // then do the missing bitmap and the set flag in the copy mean anything.
    owner.render(glow);
    ASSERT_NE(glow.getInnerGlowOutputBitmap(), nullptr);

    const auto copy = cloneRecord(glow);
    EXPECT_EQ(copy->getIntPropertyValue(InnerGlowSize), 25);
    EXPECT_EQ(copy->getIntPropertyValue(OuterGlowSpread), 30);
    EXPECT_EQ(copy->getColorPropertyValue(InnerGlowColor), Color(1, 1, 1, 1));
    EXPECT_EQ(copy->getInnerGlowOutputBitmap(), nullptr);
    EXPECT_TRUE(copy->m_bGlowValueChanged);
    // Changing the copy must not reach the original, so the two may not share their settings.
    copy->setProperty(InnerGlowSize, 1);
    EXPECT_EQ(glow.getIntPropertyValue(InnerGlowSize), 25);
}

// Fills an output with a pattern no rendering leaves (a rendering writes every pixel), so that a
// pattern still found afterwards means the glow was not rendered again.
void markOutput(const QUBMacCMBitmap* output)
{
    ASSERT_NE(output, nullptr);
    // The getters return a const bitmap, hence the cast. The fill covers whole rows including
    // padding, and stillMarked checks the same range.
    std::memset(const_cast<std::uint8_t*>(output->bitmapData()), 0xA5,
                std::size_t(output->bytesPerRow() * output->pixelsHigh()));
}

// A single changed byte counts as rendered. The pointer must not be null; markOutput checks that,
// but this function does not.
bool stillMarked(const QUBMacCMBitmap* output)
{
    const std::uint8_t* data = output->bitmapData();
    const std::size_t bytes = std::size_t(output->bytesPerRow() * output->pixelsHigh());
    return std::all_of(data, data + bytes, [](std::uint8_t b) { return b == 0xA5; });
}

TEST(CGlowData, RendersTheChangedGlowOnlyThenBothThenNothingAtSizeZero)
{
    Owner owner;
    CGlowData glow;
    glow.setProperty(InnerGlowSize, 20);
    glow.setProperty(OuterGlowSize, 20);
    owner.render(glow);
    const QUBMacCMBitmap* inner = glow.getInnerGlowOutputBitmap();
    const QUBMacCMBitmap* outer = glow.outerGlow().getOutputBitmap();
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(outer, nullptr);
    EXPECT_FALSE(glow.m_bGlowValueChanged);

    // A new inner spread: only the inner glow renders.
    markOutput(glow.getInnerGlowOutputBitmap());
    markOutput(glow.outerGlow().getOutputBitmap());
    // One changed inner setting is enough to leave the outer glow alone, so its pattern survives
    // the call.
    glow.setProperty(InnerGlowSpread, 50);
    owner.render(glow);
    EXPECT_FALSE(stillMarked(glow.getInnerGlowOutputBitmap()));
    EXPECT_TRUE(stillMarked(glow.outerGlow().getOutputBitmap()));

    // No change: both render.
    markOutput(glow.getInnerGlowOutputBitmap());
    markOutput(glow.outerGlow().getOutputBitmap());
    // An unchanged record renders both glows instead of skipping the work. Callers can thus force
    // a full rendering by calling again, for example after the owner's picture has changed.
    owner.render(glow);
    EXPECT_FALSE(stillMarked(glow.getInnerGlowOutputBitmap()));
    EXPECT_FALSE(stillMarked(glow.outerGlow().getOutputBitmap()));
    // The pointers are taken again because a rendering may have replaced the bitmaps; the checks
    // below need the current ones.
    inner = glow.getInnerGlowOutputBitmap();
    outer = glow.outerGlow().getOutputBitmap();

    // Both sizes 0: nothing renders, the flag is cleared.
    markOutput(glow.getInnerGlowOutputBitmap());
    markOutput(glow.outerGlow().getOutputBitmap());
    glow.setProperty(InnerGlowSize, 0);
    glow.setProperty(OuterGlowSize, 0);
    owner.render(glow);
    EXPECT_FALSE(glow.m_bGlowValueChanged);
    // The old outputs are neither freed nor cleared at size 0. A glow that is switched off can
    // therefore still have a bitmap, and the size has to be asked to know whether it applies.
    EXPECT_EQ(glow.getInnerGlowOutputBitmap(), inner);
    EXPECT_EQ(glow.outerGlow().getOutputBitmap(), outer);
    owner.render(glow);
    EXPECT_EQ(glow.getInnerGlowOutputBitmap(), inner);
    EXPECT_TRUE(stillMarked(inner));
    EXPECT_TRUE(stillMarked(outer));
}

TEST(CGlowData, HugeSizesRenderWithinBounds)
{
    Owner owner(40, 20);
    CGlowData glow;
    // The largest int would overflow in any sum or product, so the size used inside is limited to
    // 1 << 20 while the setter accepts the value as given.
    glow.setProperty(InnerGlowSize, std::numeric_limits<int>::max());
    glow.setProperty(OuterGlowSize, std::numeric_limits<int>::max());
    glow.setProperty(OuterGlowSpread, 255);
    owner.render(glow);
    EXPECT_EQ(glow.innerGlow().getSizeInternal(), 1 << 20);
    ASSERT_NE(glow.getInnerGlowOutputBitmap(), nullptr);
    ASSERT_NE(glow.outerGlow().getOutputBitmap(), nullptr);
    // The blur cannot reach further than the canvas margin, here half of the smaller side: 20 / 2
    // = 10.
    EXPECT_EQ(glow.outerGlow().getBlurRadius(), 10); // the margin
}

TEST(CGlowData, NoOutlinePathRendersNothing)
{
    Owner owner;
    // The sizes are set, so the missing outline is the only reason for not rendering. The flag is
    // cleared even so, and the null outputs are the sign that nothing was made.
    owner.host.path.reset();
    CGlowData glow;
    glow.setProperty(InnerGlowSize, 20);
    glow.setProperty(OuterGlowSize, 20);
    owner.render(glow);
    EXPECT_EQ(glow.getInnerGlowOutputBitmap(), nullptr);
    EXPECT_EQ(glow.getOuterGlowOutputBitmap(), nullptr);
    EXPECT_FALSE(glow.m_bGlowValueChanged);
}

TEST(CGlowData, OuterCanvasGrowsByHalfTheSmallerSideBeforeRotation)
{
    // w and h are the bitmap's size, hB4 and wB4 the sizes before rotation that decide the margin,
    // and the last two the expected canvas.
    struct Case {
        long w, h;
        int hB4, wB4;
        long canvasW, canvasH;
    };
    // The margin is added on both sides. A smaller side of 120 gives 60, so 200 x 120 becomes 320
    // x 240; a side of 121 is halved to 60.5 and rounded up to 61, which gives 322 x 242.
    for (const Case c : {Case{200, 100, 100, 200, 300, 200}, Case{200, 120, 120, 200, 320, 240},
                         Case{200, 120, 121, 200, 322, 242}}) {
        Owner owner(c.w, c.h);
        owner.host.heightB4Rotation = c.hB4;
        owner.host.widthB4Rotation = c.wB4;
        CGlowData glow;
        glow.setProperty(OuterGlowSize, 10);
        owner.render(glow);
        const auto outer = glow.getOuterGlowOutputBitmap();
        ASSERT_NE(outer, nullptr);
        EXPECT_EQ(outer->pixelsWide(), c.canvasW);
        EXPECT_EQ(outer->pixelsHigh(), c.canvasH);
    }
    EXPECT_EQ(CGlowData::outerGlowMargin(121, 200), 61);
    EXPECT_EQ(CGlowData::outerGlowMargin(0, 200), 0);
}

TEST(CGlowData, OuterGlowRectScalesAboutTheCentre)
{
    CGlowData glow;
    const auto owner = jorv::test::effectfakes::uniformBitmap(200, 100, 4, {0, 0, 0, 255});
    const platform::Rect rect(10, 20, 100, 50);
    // Before any outer bitmap was handed out, the rectangle stays.
    EXPECT_EQ(glow.getOuterGlowRect(rect, owner.get()), rect);

    const auto glowBitmap = jorv::test::effectfakes::uniformBitmap(300, 150, 4, {0, 0, 0, 0});
    // Installing the bitmap directly avoids a rendering, so the size ratio of 300 x 150 to 200 x
    // 100 is known exactly.
    glow.outerGlow().setOuterGlowBitmap(glowBitmap.get());
    // This call has to come before the next getOuterGlowRect, which depends on an outer bitmap
    // having been handed out.
    const auto handedOut = glow.getOuterGlowOutputBitmap();
    ASSERT_NE(handedOut, nullptr);
    EXPECT_NE(handedOut.get(), glow.outerGlow().getOutputBitmap()); // a copy
    // The glow is 1.5 times the owner, so 100 x 50 grows to 150 x 75. The centre (60, 45) stays,
    // giving 60 - 75 = -15 and 45 - 37.5 = 7.5.
    EXPECT_EQ(glow.getOuterGlowRect(rect, owner.get()), platform::Rect(-15, 7.5, 150, 75));
    // Without an owner bitmap there is no ratio to scale by, so the rectangle comes back
    // unchanged.
    EXPECT_EQ(glow.getOuterGlowRect(rect, nullptr), rect);
}

TEST(CGlowData, ReconstructGlowAlwaysAnswersNo)
{
    const CGlowData glow;
    EXPECT_FALSE(glow.ReconstructGlow(nullptr, nullptr, 10, 10));
}

TEST(CGlowData, SideFileBlockHoldsOnePartPerGlowAndReadsBackWithoutRendering)
{
    Owner owner;
    CGlowData glow;
    glow.setProperty(InnerGlowSize, 5);
    owner.render(glow);
    const QUBMacCMBitmap* inner = glow.getInnerGlowOutputBitmap();
    ASSERT_NE(inner, nullptr);

    TempStream stream;
    ASSERT_TRUE(glow.readWriteImageData(stream.file, true));
    // The block is a 20-byte header and the pixel rows of the inner glow. The outer size is 0, so
    // that glow writes no part at all, not even an empty header.
    EXPECT_EQ(stream.size(), 20 + inner->bytesPerRow() * inner->pixelsHigh());
    const auto bytes = stream.bytes();
    // Five 4-byte fields, low byte first: width 200, height 100, row length 0x0320 = 800 = 200 *
    // 4, then 32 bits per pixel and the alpha flag 1.
    const std::uint8_t expectedHeader[20] = {200, 0, 0,  0, 100, 0, 0, 0, 0x20, 3,
                                             0,   0, 32, 0, 0,   0, 1, 0, 0,    0};
    EXPECT_EQ(std::memcmp(bytes.data(), expectedHeader, 20), 0);

    CGlowData read;
    // The block does not say which glows it holds. The reader decides from its own sizes, so the
    // settings must be restored before the image data is read.
    read.setProperty(InnerGlowSize, 5);
    stream.rewind();
    QString error;
    ASSERT_TRUE(read.readWriteImageData(stream.file, false, &error)) << error.toStdString();
    // Reading clears the flag because the loaded bitmap already matches the settings and needs no
    // rendering.
    EXPECT_FALSE(read.m_bGlowValueChanged);
    ASSERT_NE(read.getInnerGlowOutputBitmap(), nullptr);
    EXPECT_TRUE(sameBitmap(*read.getInnerGlowOutputBitmap(), *inner));
    EXPECT_EQ(read.outerGlow().getOutputBitmap(), nullptr);
}

TEST(CGlowData, MissingGlowBitmapKeepsTheFileAligned)
{
    // Two objects' glow blocks in a row; the first glow never rendered.
    Owner owner;
    CGlowData unrendered;
    unrendered.setProperty(InnerGlowSize, 5);
    unrendered.setProperty(OuterGlowSize, 5);
    CGlowData rendered;
    rendered.setProperty(OuterGlowSize, 5);
    owner.render(rendered);

    TempStream stream;
    ASSERT_TRUE(unrendered.readWriteImageData(stream.file, true));
    // A glow with a size but no bitmap writes a header of width 0, 20 bytes for each of the two.
    // Leaving it out would make the reader take the next object's header for this one.
    EXPECT_EQ(stream.size(), 40); // two empty part headers
    ASSERT_TRUE(rendered.readWriteImageData(stream.file, true));

    stream.rewind();
    CGlowData first;
    first.setProperty(InnerGlowSize, 5);
    first.setProperty(OuterGlowSize, 5);
    ASSERT_TRUE(first.readWriteImageData(stream.file, false));
    EXPECT_EQ(first.getInnerGlowOutputBitmap(), nullptr);
    EXPECT_TRUE(first.m_bGlowValueChanged); // still to be rendered
    CGlowData second;
    second.setProperty(OuterGlowSize, 5);
    // This read starts where the first one stopped, so it succeeds only if the first consumed
    // exactly its 40 bytes.
    ASSERT_TRUE(second.readWriteImageData(stream.file, false));
    ASSERT_NE(second.outerGlow().getOutputBitmap(), nullptr);
    EXPECT_TRUE(
        sameBitmap(*second.outerGlow().getOutputBitmap(), *rendered.outerGlow().getOutputBitmap()));
    // Nothing may be left over after the last block. size() restores the position, so the order in
    // which the two sides are evaluated does not matter.
    EXPECT_EQ(std::ftell(stream.file), stream.size());
}

TEST(CGlowData, TruncatedBlockFailsAndInstallsNothing)
{
    Owner owner;
    CGlowData glow;
    glow.setProperty(InnerGlowSize, 5);
    owner.render(glow);
    TempStream full;
    ASSERT_TRUE(glow.readWriteImageData(full.file, true));
    auto bytes = full.bytes();

    // The lengths cut the block before the header, inside the 20-byte header and one byte before
    // the end of the pixel data.
    for (std::size_t keep : {std::size_t(0), std::size_t(12), bytes.size() - 1}) {
        TempStream cut;
        cut.write(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + long(keep)));
        cut.rewind();
        CGlowData read;
        read.setProperty(InnerGlowSize, 5);
        // The flag is cleared so that the check below shows the failed read setting it, which
        // makes the glow render later instead of staying empty.
        read.m_bGlowValueChanged = false;
        QString error;
        EXPECT_FALSE(read.readWriteImageData(cut.file, false, &error)) << keep;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(read.getInnerGlowOutputBitmap(), nullptr);
        EXPECT_TRUE(read.m_bGlowValueChanged);
    }
}

TEST(CGlowData, LyingPartHeadersFailBeforeAllocating)
{
    using effects::glow_block::PartHeader;
    struct Case {
        const char* name;
        PartHeader header;
    };
    // The fields are width, height, bytes per row, bits per pixel and alpha flag. In the second
    // case 10 pixels of 4 bytes need 40, not 39. In the block case 1 << 15 rows of 1 << 17 bytes
    // make 1 << 32. The last one announces 4,000,000 bytes where only 64 follow.
    const Case cases[] = {
        {"16 bits per pixel", {10, 10, 40, 16, 0}},
        {"rows too short", {10, 10, 39, 32, 1}},
        {"height 0", {10, 0, 40, 32, 1}},
        {"alpha flag for 24 bits", {10, 10, 30, 24, 1}},
        {"no alpha flag for 32 bits", {10, 10, 40, 32, 0}},
        {"side beyond the limit", {(1u << 20) + 1, 1, ((1u << 20) + 1) * 4, 32, 1}},
        {"block beyond the limit", {1u << 15, 1u << 15, 1u << 17, 32, 1}},
        {"more bytes than the file holds", {1000, 1000, 4000, 32, 1}},
    };
    for (const Case& c : cases) {
        const auto header = effects::glow_block::encodeHeader(c.header);
        TempStream stream;
        std::vector<std::uint8_t> bytes(header.begin(), header.end());
        bytes.resize(bytes.size() + 64, 7); // a little pixel data
        stream.write(bytes);
        stream.rewind();
        std::unique_ptr<QUBMacCMBitmap> bitmap;
        QString error;
        // A refused header must leave the bitmap pointer null and give a message; a caller can
        // tell Failed from Empty, which is a valid part without a picture.
        EXPECT_EQ(effects::glow_block::readPart(stream.file, bitmap, &error),
                  effects::glow_block::PartResult::Failed)
            << c.name;
        EXPECT_EQ(bitmap, nullptr) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

TEST(CGlowData, PartHeaderRoundTripsAndWidthZeroMeansNone)
{
    const effects::glow_block::PartHeader header{7, 3, 28, 32, 1};
    const auto decoded = effects::glow_block::decodeHeader(
        effects::glow_block::encodeHeader(header));
    EXPECT_EQ(decoded.width, 7u);
    EXPECT_EQ(decoded.height, 3u);
    EXPECT_EQ(decoded.bytesPerRow, 28u);
    EXPECT_EQ(decoded.bitsPerPixel, 32u);
    EXPECT_EQ(decoded.hasAlpha, 1);
    EXPECT_TRUE(effects::glow_block::validateHeader(header, nullptr));

    TempStream stream;
    // Width 0 alone means that there is no picture. The other fields hold values that would not
    // pass validation, which shows that they are not looked at.
    const auto empty = effects::glow_block::encodeHeader(
        effects::glow_block::PartHeader{0, 99, 99, 99, 9});
    stream.write(std::vector<std::uint8_t>(empty.begin(), empty.end()));
    stream.rewind();
    std::unique_ptr<QUBMacCMBitmap> bitmap;
    EXPECT_EQ(effects::glow_block::readPart(stream.file, bitmap, nullptr),
              effects::glow_block::PartResult::Empty);
}

TEST(CGlowData, TwentyFourBitPartsReadAsThreeSamples)
{
    // The last argument pads each row by one byte, so a row takes 5 * 3 + 1 = 16 bytes. The file
    // keeps the padding, as the size of 20 + 32 shows.
    const auto rgb = jorv::test::effectfakes::makeBitmap(
        5, 2, 3,
        [](long x, long y) {
            return jorv::test::effectfakes::Pixel{std::uint8_t(x), std::uint8_t(y), 9, 0};
        },
        1);
    TempStream stream;
    ASSERT_TRUE(effects::glow_block::writePart(stream.file, rgb.get(), nullptr));
    EXPECT_EQ(stream.size(), 20 + 16 * 2);
    stream.rewind();
    std::unique_ptr<QUBMacCMBitmap> read;
    ASSERT_EQ(effects::glow_block::readPart(stream.file, read, nullptr),
              effects::glow_block::PartResult::Bitmap);
    EXPECT_EQ(read->samplesPerPixel(), 3);
    EXPECT_FALSE(read->hasAlpha());
    EXPECT_TRUE(sameBitmap(*read, *rgb));
}

TEST(CGlowData, StraightPartsArePremultipliedOnWritingSoTheyReadBackTheSame)
{
    // A soft edge: colours brighter than their alpha only in straight form.
    const auto pixel = [](long x, long y) {
        return jorv::test::effectfakes::Pixel{200, 120, 30, std::uint8_t(40 * x + 10 * y)};
    };
    const auto straight = jorv::test::effectfakes::makeBitmap(6, 2, 4, pixel, 3);
    // Both bitmaps start from the same numbers; this mark makes them straight colours here, while
    // the other bitmap is really multiplied by its alpha and serves as the expected result.
    straight->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    const auto premultiplied = jorv::test::effectfakes::makeBitmap(6, 2, 4, pixel, 3);
    platform::premultiplyRGBA8888(premultiplied->pixels());
    // Whichever form is written, the file has to hold premultiplied pixels, since the header has
    // no field for the form. At (1, 0), with alpha 40, red 200 is stored as about 200 * 40 / 255 =
    // 31.
    for (const QUBMacCMBitmap* written : {straight.get(), premultiplied.get()}) {
        TempStream stream;
        ASSERT_TRUE(effects::glow_block::writePart(stream.file, written, nullptr));
        // Each row is 6 * 4 bytes plus 3 of padding, so the two rows take 54 bytes after the
        // header.
        EXPECT_EQ(stream.size(), 20 + 27 * 2);
        stream.rewind();
        std::unique_ptr<QUBMacCMBitmap> read;
        ASSERT_EQ(effects::glow_block::readPart(stream.file, read, nullptr),
                  effects::glow_block::PartResult::Bitmap);
        EXPECT_TRUE(read->isAlphaPremultiplied());
        for (long y = 0; y < 2; ++y)
            for (long x = 0; x < 6; ++x)
                EXPECT_EQ(jorv::test::effectfakes::pixelAt(*read, x, y),
                          jorv::test::effectfakes::pixelAt(*premultiplied, x, y))
                    << x << "," << y;
    }
    // The straight bitmap itself is left as it was.
    EXPECT_EQ(jorv::test::effectfakes::pixelAt(*straight, 1, 0), pixel(1, 0));
}

TEST(CGlowData, GlowBitmapSizesThroughACoder)
{
    CGlowData glow;
    const auto bitmap = jorv::test::effectfakes::uniformBitmap(30, 20, 4, {0, 0, 0, 0});
    glow.outerGlow().setOuterGlowBitmap(bitmap.get());
    platform::ArchiveWriter writer;
    // With a coder only the sizes of the bitmaps travel, not their pixels; the overloads taking a
    // stdio stream handle the pixels. The inner glow was never made and is reported with width 0.
    glow.readWriteImageData(writer);
    platform::ArchiveReader reader(writer.data());
    const auto sizes = glow.readWriteImageData(reader);
    ASSERT_TRUE(sizes.has_value());
    EXPECT_EQ(sizes->innerWidth, 0);
    EXPECT_EQ(sizes->outerWidth, 30);
    EXPECT_EQ(sizes->outerHeight, 20);
}

TEST(CGlowData, RevertOpacityDividesAlphaAndKeepsPremultipliedColour)
{
    // Straight colour (200, 100, 0) at alpha 100, premultiplied.
    const auto bitmap = jorv::test::effectfakes::uniformBitmap(2, 2, 4, {78, 39, 0, 100});
    // Undoing 50 percent doubles the alpha from 100 to 200. The colour has to follow to stay
    // premultiplied: 200 * 200 / 255 is about 157 and 100 * 200 / 255 about 78, with one step
    // allowed for rounding.
    const auto reverted = CGlowData::revertOpacity(*bitmap, 50);
    ASSERT_NE(reverted, nullptr);
    const auto p = jorv::test::effectfakes::pixelAt(*reverted, 0, 0);
    EXPECT_EQ(p[3], 200);
    EXPECT_NEAR(p[0], 157, 1);
    EXPECT_NEAR(p[1], 78, 1);
    // At 10 percent the alpha would be 1000, so it is limited to 255; without the limit it would
    // wrap around in its byte.
    const auto saturated = CGlowData::revertOpacity(*bitmap, 10);
    EXPECT_EQ(jorv::test::effectfakes::pixelAt(*saturated, 1, 1)[3], 255);
    // An opacity of 0 cannot be divided out, so the pixels come back as they were.
    const auto unchanged = CGlowData::revertOpacity(*bitmap, 0);
    EXPECT_TRUE(sameBitmap(*unchanged, *bitmap));
}

TEST(CGlowData, Convert24To32SetsTheAlphaItIsAsked)
{
    // The fourth value has no place in a three-sample bitmap, so the 255 expected below can only
    // come from the conversion.
    auto rgb = jorv::test::effectfakes::uniformBitmap(3, 2, 3, {10, 20, 30, 0});
    const auto opaque = CGlowData::convert24to32(std::move(rgb), true);
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(opaque->samplesPerPixel(), 4);
    EXPECT_EQ(jorv::test::effectfakes::pixelAt(*opaque, 2, 1),
              (jorv::test::effectfakes::Pixel{10, 20, 30, 255}));
    auto rgba = jorv::test::effectfakes::uniformBitmap(3, 2, 4, {1, 2, 3, 4});
    // The address is saved before the move, which leaves rgba empty. A bitmap that already has
    // four samples is passed straight through, so the same object has to come back.
    const QUBMacCMBitmap* same = rgba.get();
    EXPECT_EQ(CGlowData::convert24to32(std::move(rgba), false).get(), same);
}

} // namespace
