// Colour balance on fixed pixels.
#include "pageobjects/CColorData.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace P = EffectProperty;

namespace {

// Builds a one-row RGBA bitmap; four bytes make a pixel, so 8 bytes give a width of 2 and a row
// length of 8. The vector is gone when this returns, and the tests read the pixels later, so they
// depend on the bitmap holding its own bytes.
std::unique_ptr<QUBMacCMBitmap> rgba(std::vector<std::uint8_t> pixels)
{
    const long n = long(pixels.size() / 4);
    return QUBMacCMBitmap::createBitmapImageRep(pixels.data(), n, 1, 8, 4, true, n * 4, 32);
}

// Applies one setting to one RGBA pixel and answers it.
std::array<int, 4> apply(unsigned id, int value, std::array<std::uint8_t, 4> pixel)
{
    CColorData record;
    record.SetProperty(id, value);
    auto bitmap = rgba({pixel[0], pixel[1], pixel[2], pixel[3]});
    // Runs after SetProperty, so it sees the new value. The neutral and padding tests go straight
    // to ApplyColordata without this call.
    record.InitSMH();
    record.ApplyColordata(*bitmap);
    const std::uint8_t* p = bitmap->bitmapData();
    // The bytes are copied out before the bitmap is released, and widened to int so that a failed
    // comparison prints numbers instead of characters.
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(CColorData, NeutralRecordChangesNothing)
{
    CColorData record;
    EXPECT_TRUE(record.CheckForNullity());
    // A new record counts as changed even though it is neutral; the flag drops once ApplyColordata
    // has run.
    EXPECT_TRUE(record.m_bColorDataChanged);
    auto bitmap = rgba({1, 2, 3, 4, 250, 128, 0, 255});
    record.ApplyColordata(*bitmap);
    const std::uint8_t expected[] = {1, 2, 3, 4, 250, 128, 0, 255};
    EXPECT_EQ(std::memcmp(bitmap->bitmapData(), expected, 8), 0);
    EXPECT_FALSE(record.m_bColorDataChanged);
}

TEST(CColorData, FixedPixelExamples)
{
    // The results can be checked by hand. Gamma 10 fits a square root: 255 * sqrt(64 / 255) is
    // 127.75, which rounds to 128. Greyscale fits the plain mean: (30 + 60 + 91) / 3 is 60.33,
    // giving 60. Brightness clamps at 0 and 255 instead of wrapping. Cyan-red 36 lifts a middle
    // 127 by 24 but leaves black at 0.
    const struct {
        unsigned id;
        int value;
        std::array<std::uint8_t, 4> in;
        std::array<int, 4> out;
    } cases[] = {
        {P::ColorGamma, 10, {64, 64, 64, 9}, {128, 128, 128, 9}},
        {P::ColorContrast, -100, {0, 200, 255, 255}, {127, 127, 127, 255}},
        {P::ColorBrightness, 300, {0, 10, 255, 255}, {255, 255, 255, 255}},
        {P::ColorBrightness, -300, {0, 10, 255, 255}, {0, 0, 0, 255}},
        {P::ColorGreyscale, 1, {30, 60, 91, 255}, {60, 60, 60, 255}},
        {P::ColorCyanRed, 36, {127, 127, 127, 255}, {151, 127, 127, 255}},
        {P::ColorCyanRed, 36, {255, 0, 255, 255}, {254, 0, 255, 255}},
        {P::ColorCyanRed, 36, {0, 0, 0, 255}, {0, 0, 0, 255}},
    };
    // The id and value are printed because the rows have no names; EXPECT_EQ lets the remaining
    // rows run after a failure.
    for (const auto& c : cases)
        EXPECT_EQ(apply(c.id, c.value, c.in), c.out) << c.id << " " << c.value;
}

TEST(CColorData, GammaMinusTenIsAThreshold)
{
    EXPECT_EQ(apply(P::ColorGamma, -10, {254, 255, 0, 255}), (std::array<int, 4>{0, 255, 0, 255}));
    // Below -10 the curve saturates; nothing divides by zero or overflows.
    const auto beyond = apply(P::ColorGamma, -20, {0, 128, 255, 255});
    // Only alpha is pinned here, so the colours beyond -10 are left open.
    EXPECT_EQ(beyond[3], 255);
}

TEST(CColorData, PaddingAndAlphaStayUntouched)
{
    // 24 bits, 2 pixels a row, rows padded to 8 bytes.
    std::vector<std::uint8_t> data = {10, 20, 30, 40,  50,  60,  0xAB, 0xCD,
                                      70, 80, 90, 100, 110, 120, 0xEF, 0x12};
    // Two 3-byte pixels fill 6 of the 8 bytes in a row. Code that stepped by 6 would brighten the
    // padding at byte 6 and misplace the second row, which starts at byte 8.
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(data.data(), 2, 2, 8, 3, false, 8, 24);
    CColorData record;
    record.SetProperty(P::ColorBrightness, 5);
    record.ApplyColordata(*bitmap);
    const std::uint8_t* p = bitmap->bitmapData();
    EXPECT_EQ(p[0], 15);
    EXPECT_EQ(p[5], 65);
    EXPECT_EQ(p[6], 0xAB);
    EXPECT_EQ(p[7], 0xCD);
    EXPECT_EQ(p[8], 75);
    EXPECT_EQ(p[14], 0xEF);
    EXPECT_EQ(p[15], 0x12);
    EXPECT_EQ(apply(P::ColorBrightness, 50, {10, 10, 10, 77})[3], 77);
}

TEST(CColorData, RecordsApplyIndependentlyOnThreads)
{
    // Each record keeps its own tables: two threads with different balances never mix them.
    std::vector<std::array<int, 4>> results(2);
    // The threads write to different elements of a vector that is already sized, so no lock is
    // needed. The results may be read only after both joins.
    std::thread a([&] {
        for (int i = 0; i < 200; ++i)
            results[0] = apply(P::ColorCyanRed, 36, {127, 127, 127, 255});
    });
    std::thread b([&] {
        for (int i = 0; i < 200; ++i)
            results[1] = apply(P::ColorYellowBlue, -36, {127, 127, 127, 255});
    });
    a.join();
    b.join();
    EXPECT_EQ(results[0], (std::array<int, 4>{151, 127, 127, 255}));
    // Blue falls by 25 here, from 127 to 102, while red rises by 24 for the opposite sign, so the
    // two directions are not exact mirrors.
    EXPECT_EQ(results[1], (std::array<int, 4>{127, 127, 102, 255}));
}

TEST(CColorData, CloneAndArchive)
{
    CColorData record;
    const unsigned ids[] = {P::ColorCyanRed,    P::ColorMagentaGreen, P::ColorYellowBlue,
                            P::ColorBrightness, P::ColorContrast,     P::ColorGamma,
                            P::ColorGreyscale};
    // The ids get the distinct values 1 to 7, so two properties swapped in the copy or the archive
    // would show up.
    int v = 1;
    for (unsigned id : ids)
        record.SetProperty(id, v++);
    record.SetProperty(9999, 5);
    const auto copy = record.Clone();
    platform::ArchiveWriter writer;
    record.encodeWithCoder(writer);
    platform::ArchiveReader reader(writer.data());
    const auto decoded = CColorData::initWithCoder(reader);
    ASSERT_NE(decoded, nullptr);
    for (unsigned id : ids) {
        EXPECT_EQ(copy->GetIntPropertyValue(id), record.GetIntPropertyValue(id));
        EXPECT_EQ(decoded->GetIntPropertyValue(id), record.GetIntPropertyValue(id));
    }
    EXPECT_FALSE(record.CheckForNullity());
    // Twelve bytes cut the archive short; decoding must then give null, not a partly filled
    // record.
    platform::ArchiveReader shortReader(writer.data().left(12));
    EXPECT_EQ(CColorData::initWithCoder(shortReader), nullptr);
}
