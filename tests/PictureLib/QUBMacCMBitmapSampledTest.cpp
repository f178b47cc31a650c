// The sampled load gives exactly the bitmap that the whole-picture load reduced by nearest
// sampling gives (the slow reference, kept plain here), for JPEG files of every layout made at
// test time; other files are left to the whole-picture way.
#include "PictureLib/QUBMacCMBitmap.h"
#include "ToolFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using namespace jorv::test::toolfix;

namespace {

// The copy as the working-copy maker made it before: the whole bitmap, then row and column
// trunc(i x (size - 1) / reduced) in single precision, pixels copied as they are.
std::unique_ptr<QUBMacCMBitmap> referenceCopy(const QString& path, long wide, long high)
{
    const auto full = QUBMacCMBitmap::fromFile(path, nullptr);
    if (!full)
        return nullptr;
    auto copy = QUBMacCMBitmap::createBitmapImageRep(nullptr, wide, high, 8, 4, true, wide * 4, 32);
    const long w = full->pixelsWide();
    const long h = full->pixelsHigh();
    const float fx = float(w - 1) / float(wide);
    const float fy = float(h - 1) / float(high);
    for (long y = 0; y < high; ++y) {
        const long sy = std::clamp(long(float(y) * fy), 0L, h - 1);
        for (long x = 0; x < wide; ++x) {
            const long sx = std::clamp(long(float(x) * fx), 0L, w - 1);
            std::memcpy(copy->bitmapData() + y * copy->bytesPerRow() + 4 * x,
                        full->bitmapData() + sy * full->bytesPerRow() + 4 * sx, 4);
        }
    }
    copy->setBitmapFormat(full->bitmapFormat());
    return copy;
}

void expectSameBitmap(const QUBMacCMBitmap& a, const QUBMacCMBitmap& b)
{
    ASSERT_EQ(a.pixelsWide(), b.pixelsWide());
    ASSERT_EQ(a.pixelsHigh(), b.pixelsHigh());
    ASSERT_EQ(a.bytesPerRow(), b.bytesPerRow());
    EXPECT_EQ(a.samplesPerPixel(), b.samplesPerPixel());
    EXPECT_EQ(a.hasAlpha(), b.hasAlpha());
    EXPECT_EQ(a.bitmapFormat(), b.bitmapFormat());
    EXPECT_EQ(std::memcmp(a.bitmapData(), b.bitmapData(),
                          std::size_t(a.bytesPerRow()) * std::size_t(a.pixelsHigh())),
              0);
}

class QUBMacCMBitmapSampledTest : public ::testing::Test {
protected:
    jorv::test::TempDir dir;

    QString cjpeg(const std::string& name, int width, int height, int channels, QStringList options)
    {
        return q(cjpegFixture(dir, name, width, height, channels, options));
    }
};

} // namespace

TEST_F(QUBMacCMBitmapSampledTest, JpegLayoutsAndSizesGiveTheReferenceCopy)
{
    // A third as the working copies take it, a tenth, a larger copy and a single pixel.
    const auto reductions = {std::pair{1.0f / 3.0f, 0}, std::pair{0.1f, 0}, std::pair{1.7f, 0},
                             std::pair{0.0f, 1}};
    for (const JpegLayout& c : jpegLayouts()) {
        const QString path = cjpeg(c.name, c.width, c.height, c.channels, c.options);
        for (const auto& [scale, single] : reductions) {
            SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(scale));
            const auto size = [scale = scale, single = single](long w, long h) {
                return single ? std::pair{1L, 1L}
                              : std::pair{std::max(1L, long(std::trunc(float(w) * scale))),
                                          std::max(1L, long(std::trunc(float(h) * scale)))};
            };
            const auto sampled = QUBMacCMBitmap::sampledFromFile(path, size);
            ASSERT_TRUE(sampled);
            const auto [wide, high] = size(c.width, c.height);
            const auto reference = referenceCopy(path, wide, high);
            ASSERT_TRUE(reference);
            expectSameBitmap(*sampled, *reference);
        }
    }
}

TEST_F(QUBMacCMBitmapSampledTest, CmykAndCutFilesGiveTheReferenceCopy)
{
    const std::string cmyk = cmykJpegFixture(dir, 95, 61);
    const Bytes whole = jorv::test::codectest::readFile(
        cjpeg("whole", 320, 240, 3, {}).toStdString());
    const std::string cut = dir.file("cut.jpg");
    jorv::test::codectest::writeFile(
        cut, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2)));
    for (const std::string& file : {cmyk, cut}) {
        SCOPED_TRACE(file);
        const auto third = [](long w, long h) { return std::pair{w / 3, h / 3}; };
        const auto sampled = QUBMacCMBitmap::sampledFromFile(q(file), third);
        ASSERT_TRUE(sampled);
        const auto full = QUBMacCMBitmap::fromFile(q(file), nullptr);
        ASSERT_TRUE(full);
        const auto reference = referenceCopy(q(file), full->pixelsWide() / 3,
                                             full->pixelsHigh() / 3);
        expectSameBitmap(*sampled, *reference);
    }
}

// Files the row-by-row decode does not take are left to the whole-picture load.
TEST_F(QUBMacCMBitmapSampledTest, OtherFilesGiveNull)
{
    const auto third = [](long w, long h) { return std::pair{w / 3 + 1, h / 3 + 1}; };
    const std::string ppm = dir.file("photo.ppm");
    writePnm(ppm, 30, 20, 3, photoSamples(30, 20, 3));
    const std::string png = dir.file("photo.png");
    ASSERT_TRUE(runTool("convert", {q(ppm), q(png)})) << "ImageMagick is needed for this fixture";
    const std::string pngNamedJpeg = dir.file("png.jpg");
    jorv::test::codectest::writeFile(pngNamedJpeg, jorv::test::codectest::readFile(png));
    const std::string garbage = dir.file("garbage.jpg");
    jorv::test::codectest::writeFile(garbage, Bytes{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3});
    for (const std::string& file : {png, pngNamedJpeg, garbage, dir.file("missing.jpg")})
        EXPECT_FALSE(QUBMacCMBitmap::sampledFromFile(q(file), third)) << file;
    // A size the copy cannot have refuses the picture.
    const QString jpeg = cjpeg("refused", 40, 30, 3, {});
    EXPECT_FALSE(QUBMacCMBitmap::sampledFromFile(jpeg, [](long, long) {
        return std::pair{0L, 5L};
    }));
}
