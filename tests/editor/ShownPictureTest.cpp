// The reduced copies the photo window draws from: each pixel the rounded mean of its box, for
// the factors painting asks for and others, on four-sample and three-sample pictures.
#include "editor/ShownPicture.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

std::shared_ptr<const QUBMacCMBitmap> noise(long wide, long high, long samples)
{
    std::mt19937 random(unsigned(wide * high * samples));
    std::vector<std::uint8_t> bytes(std::size_t(wide * high * samples));
    for (std::uint8_t& b : bytes)
        b = std::uint8_t(random());
    return QUBMacCMBitmap::initWithBitmapDataPlanes(
        bytes.data(), wide, high, 8, samples, samples == 4, QUBMacCMBitmap::ColorSpace::DeviceRGB,
        wide * samples, samples * 8);
}

} // namespace

TEST(ShownPicture, ReducedCopiesAreTheRoundedMeansOfTheirBoxes)
{
    for (const long samples : {4L, 3L}) {
        const long wide = 70;
        const long high = 37;
        const auto bitmap = noise(wide, high, samples);
        const editor::ShownPicture shown(bitmap, false);
        for (const int factor : {2, 3, 4, 8, 16}) {
            SCOPED_TRACE(testing::Message() << samples << " samples, factor " << factor);
            const QImage& reduced = shown.reducedBy(factor);
            ASSERT_EQ(reduced.width(), wide / factor);
            ASSERT_EQ(reduced.height(), high / factor);
            const unsigned area = unsigned(factor * factor);
            int wrong = 0;
            for (int y = 0; y < reduced.height(); ++y)
                for (int x = 0; x < reduced.width(); ++x)
                    for (long s = 0; s < samples; ++s) {
                        unsigned sum = 0;
                        for (int dy = 0; dy < factor; ++dy)
                            for (int dx = 0; dx < factor; ++dx)
                                sum += bitmap->bitmapData()[(y * factor + dy) * wide * samples
                                                            + (x * factor + dx) * samples + s];
                        const std::uint8_t expected = std::uint8_t((sum + area / 2) / area);
                        wrong += reduced.constScanLine(y)[x * samples + s] != expected;
                    }
            EXPECT_EQ(wrong, 0);
        }
        // Factor 1 is the picture itself.
        EXPECT_EQ(shown.reducedBy(1).width(), wide);
    }
}

TEST(ShownPicture, ReducesAWhitePictureToWhiteAtEveryFactor)
{
    // The largest sums a box can have: no sample's sum spills into its neighbour's, also where
    // the sums of a box's rows no longer fit 16 bits (factor 300).
    const long wide = 600;
    const long high = 320;
    std::vector<std::uint8_t> bytes(std::size_t(wide * high * 4), 255);
    const std::shared_ptr<const QUBMacCMBitmap> bitmap = QUBMacCMBitmap::initWithBitmapDataPlanes(
        bytes.data(), wide, high, 8, 4, true, QUBMacCMBitmap::ColorSpace::DeviceRGB, wide * 4, 32);
    const editor::ShownPicture shown(bitmap, false);
    for (const int factor : {2, 4, 8, 16, 32, 64, 256, 300}) {
        const QImage& reduced = shown.reducedBy(factor);
        ASSERT_EQ(reduced.width(), wide / factor);
        for (int y = 0; y < reduced.height(); ++y)
            for (int i = 0; i < reduced.width() * 4; ++i)
                ASSERT_EQ(reduced.constScanLine(y)[i], 255) << "factor " << factor;
    }
}
