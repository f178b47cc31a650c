// The correction passes' edge cases: the levels pass against its integer formula, pictures whose
// white level does not lie above the black point, black pixels through the hand-over, what the
// passes refuse, and caller layouts (planes, channel order, shared samples).
#include "EngineFixtures.h"

#include "editor/engine/EngineMath.h"
#include "editor/engine/EngineThreads.h"
#include "editor/engine/ImageAnalysis.h"
#include "editor/engine/ImageBlob.h"
#include "editor/engine/PassSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using enginetest::castPicture;
using enginetest::correct;
using enginetest::filled;
using enginetest::Picture;
using enginetest::Preset;
using enginetest::Rgb;

using BlobPtr = std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB, void (*)(void*)>;

// The passes alone, with the record given; `strength` is read (automatic strength off).
int applyPasses(ZovezarirIvoduImageTransfer& image, void* blob, PCIMAGEPARAM& param,
                int tintRemoval, int blackPoint, int percentile, int strength, int selector = 2)
{
    return ApplyImageBlobParamOrig(&image, blob, &param, 0, 0, 1.0f, 1.0f, tintRemoval, 1, 0.5f,
                                   blackPoint, percentile, 0, 0, 0, 100, &strength, 0, 1.0f, 0,
                                   0.0f, 0, SKINTONEVERSION_0, 0.0f, 0, DCFMODE_STANDARD, 0,
                                   selector, BIASCURVE_NONE, 0.0f, nullptr, nullptr);
}

TEST(PassSequence, CastRemovedPixelIsPulledTogetherAroundItsMiddle)
{
    std::int64_t v[3] = {300, 200, 100};
    correctionengine::detail::pullTogether(v);
    EXPECT_EQ(v[0], 255);
    EXPECT_EQ(v[1], 200);
    EXPECT_EQ(v[2], 145);
    std::int64_t spread1[3] = {256, 255, 255}; // spread below 1: all to the middle
    correctionengine::detail::pullTogether(spread1);
    EXPECT_EQ(spread1[0], 255);
    EXPECT_EQ(spread1[2], 255);
    std::int64_t inRange[3] = {255, 0, 17};
    correctionengine::detail::pullTogether(inRange);
    EXPECT_EQ(inRange[1], 0);
    EXPECT_EQ(inRange[2], 17);
}

// Strength 0 (curve A 1.0) and no sharpening: the hand-over gives back the levels output, which
// is the integer formula (G x (b - S - N)) / 1000 clamped to 0 to 255.
TEST(PassSequence, LevelsOutputFollowsItsIntegerFormula)
{
    for (const int blackPoint : {0, 1}) {
        SCOPED_TRACE(blackPoint);
        Picture picture = castPicture(50, 40, 4);
        const Picture before = picture;
        ZovezarirIvoduImageTransfer image = picture.transfer();
        BlobPtr blob(AllocImageBlob(&image), FreeImageBlob);
        PCIMAGEPARAM param{};
        ASSERT_EQ(CalcImageBlobParamOrigCombine(blob.get(), &param, 1), 1);
        ASSERT_EQ(applyPasses(image, blob.get(), param, 0, blackPoint, 30, 0), 1);
        const int S = param.blackLevel;
        const int N = blackPoint ? param.clipLevel[0][30] : 0;
        const int V = param.whiteLevel[0];
        ASSERT_GT(V, N);
        const long long G = static_cast<long long>(255.0f / float(V - N) * 1000.0f);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x)
                for (int c = 0; c < 3; ++c) {
                    const long long b = const_cast<Picture&>(before).at(x, y)[c];
                    const long long o = std::clamp<long long>(G * (b - S - N) / 1000, 0, 255);
                    ASSERT_EQ(picture.at(x, y)[c], o) << x << "," << y << " channel " << c;
                }
    }
}

// A uniform picture: every sample is the black level and the white level equals the black point
// (0), so the gain is the identity and every sample comes out 0.
TEST(PassSequence, UniformPictureComesOutBlack)
{
    for (const int v : {0, 100, 255}) {
        for (const int blackPoint : {0, 1}) {
            SCOPED_TRACE(testing::Message() << v << " black point " << blackPoint);
            Picture picture = filled(6, 5, {v, v, v});
            Preset preset;
            preset.blackPoint = blackPoint;
            preset.autoStrength = 1;
            preset.contrastMode = 1;
            ASSERT_EQ(correct(picture, preset), 0);
            for (unsigned char s : enginetest::samplesOf(picture))
                ASSERT_EQ(s, 0);
        }
    }
}

TEST(PassSequence, WhiteLevelBelowTheBlackPointKeepsTheIdentityGain)
{
    Picture picture(4, 1);
    const Rgb input[4] = {{10, 10, 10}, {30, 40, 50}, {35, 35, 35}, {255, 200, 100}};
    for (int x = 0; x < 4; ++x)
        picture.set(x, 0, input[x]);
    ZovezarirIvoduImageTransfer image = picture.transfer();
    BlobPtr blob(AllocImageBlob(&image), FreeImageBlob);
    PCIMAGEPARAM param{};
    param.blackLevel = 10;
    param.clipLevel[0][0] = 25; // black point N = 25
    param.whiteLevel[0] = 20;   // V - N = -5
    ASSERT_EQ(applyPasses(image, blob.get(), param, 0, 1, 0, 0), 1);
    const Rgb expected[4] = {{0, 0, 0}, {0, 5, 15}, {0, 0, 0}, {220, 165, 65}};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(picture.get(x, 0), expected[x]) << x;
}

TEST(PassSequence, BlackPixelsStayBlackThroughTheHandOver)
{
    for (const int selector : {2, 18}) {
        Picture picture = castPicture(20, 10);
        picture.set(3, 4, {0, 0, 0});
        picture.set(7, 2, {0, 0, 0});
        ZovezarirIvoduImageTransfer image = picture.transfer();
        BlobPtr blob(AllocImageBlob(&image), FreeImageBlob);
        PCIMAGEPARAM param{};
        ASSERT_EQ(CalcImageBlobParamOrigCombine(blob.get(), &param, 1), 1);
        ASSERT_EQ(applyPasses(image, blob.get(), param, 0, 0, 0, 250, selector), 1);
        EXPECT_EQ(picture.get(3, 4), (Rgb{0, 0, 0}));
        EXPECT_EQ(picture.get(7, 2), (Rgb{0, 0, 0}));
    }
}

TEST(PassSequence, RefusesWithoutTouchingTheImage)
{
    Picture picture = castPicture(12, 8);
    ZovezarirIvoduImageTransfer image = picture.transfer();
    BlobPtr blob(AllocImageBlob(&image), FreeImageBlob);
    PCIMAGEPARAM param{};
    ASSERT_EQ(CalcImageBlobParamOrigCombine(blob.get(), &param, 1), 1);
    const std::vector<unsigned char> before = picture.bytes;
    int strength = 40;
    const auto apply = [&](int tintType, int percentile, int aggressiveness, int localContrast,
                           int sharpen, int skin, int dcf, int light, int bias) {
        return ApplyImageBlobParamOrig(&image, blob.get(), &param, 0, 0, 1.0f, 1.0f, 1, tintType,
                                       0.5f, 1, percentile, 0, 1, aggressiveness, 100, &strength,
                                       localContrast, 1.0f, sharpen, 1.0f, skin, SKINTONEVERSION_0,
                                       1.0f, dcf, DCFMODE_STANDARD, light, 2, BIASCURVE(bias), 1.0f,
                                       nullptr, nullptr);
    };
    EXPECT_EQ(apply(4, 0, 0, 0, 0, 0, 0, 0, 0), 0) << "tint type";
    EXPECT_EQ(apply(-1, 0, 0, 0, 0, 0, 0, 0, 0), 0) << "tint type";
    EXPECT_EQ(apply(1, 50, 0, 0, 0, 0, 0, 0, 0), 0) << "percentile";
    EXPECT_EQ(apply(1, -1, 0, 0, 0, 0, 0, 0, 0), 0) << "percentile";
    EXPECT_EQ(apply(1, 0, 3, 0, 0, 0, 0, 0, 0), 0) << "aggressiveness";
    EXPECT_EQ(apply(4, 0, 0, 1, 1, 1, 0, 0, 0), 0) << "tint type with the optional passes";
    EXPECT_EQ(picture.bytes, before);
    EXPECT_EQ(strength, 40);
    // A blob of another size than the image.
    Picture other = castPicture(12, 9);
    ZovezarirIvoduImageTransfer otherImage = other.transfer();
    EXPECT_EQ(ApplyImageBlobParamOrig(&otherImage, blob.get(), &param, 0, 0, 1.0f, 1.0f, 0, 1, 0.0f,
                                      0, 0, 0, 0, 0, 100, &strength, 0, 1.0f, 0, 0.0f, 0,
                                      SKINTONEVERSION_0, 0.0f, 0, DCFMODE_STANDARD, 0, 2,
                                      BIASCURVE_NONE, 0.0f, nullptr, nullptr),
              0);
}

// Three separate planes, or the channels named in another byte order, are corrected as the same
// picture interleaved.
TEST(PassSequence, CallerLayoutsGiveTheSameCorrection)
{
    const int width = 45, height = 31;
    Picture interleaved = castPicture(width, height, 4, 3);
    const Picture source = interleaved;
    Preset preset;
    preset.tintRemoval = 1;
    preset.tintStrength = 0.7f;
    preset.blackPoint = 1;
    preset.percentile = 10;
    preset.autoStrength = 1;
    preset.aggressiveness = 1;
    Preset p1 = preset;
    ASSERT_EQ(correct(interleaved, p1), 0);

    std::vector<unsigned char> planes(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                planes[std::size_t(c) * width * height + std::size_t(y) * width + std::size_t(x)]
                    = const_cast<Picture&>(source).at(x, y)[c];
    unsigned char* p = planes.data();
    ZovezarirIvoduImageTransfer planar{
        0, width, height, width, 1, p, p + width * height, p + 2 * width * height};
    Preset p2 = preset;
    ASSERT_EQ(correct(planar, p2), 0);
    EXPECT_EQ(p2.strength, p1.strength);

    // Blue, green, red in memory, the channel pointers set accordingly.
    Picture reversed(width, height, 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = const_cast<Picture&>(source).get(x, y);
            reversed.set(x, y, {c.b, c.g, c.r});
        }
    ZovezarirIvoduImageTransfer bgr = reversed.transfer();
    std::swap(bgr.red, bgr.blue);
    Preset p3 = preset;
    ASSERT_EQ(correct(bgr, p3), 0);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb want = interleaved.get(x, y);
            const std::size_t i = std::size_t(y) * width + std::size_t(x);
            ASSERT_EQ((Rgb{planes[i], planes[i + width * height], planes[i + 2 * width * height]}),
                      want)
                << x << "," << y;
            const Rgb r = reversed.get(x, y);
            ASSERT_EQ((Rgb{r.b, r.g, r.r}), want) << x << "," << y;
        }
}

// Channels that share their samples (one plane named three times) or rows that overlap cannot
// be corrected in bands at once: they run on the calling thread, with the same result for every
// thread count.
TEST(PassSequence, SharedSamplesRunInPassOrder)
{
    const int width = 40, height = 30;
    const auto run = [&](int threads, int rowStep) {
        correctionengine::setEngineThreads(threads);
        std::vector<unsigned char> plane(std::size_t(rowStep) * height + width + 8);
        for (std::size_t i = 0; i < plane.size(); ++i)
            plane[i] = static_cast<unsigned char>(40 + (i * 37) % 180);
        unsigned char* p = plane.data();
        ZovezarirIvoduImageTransfer image{0, width, height, rowStep, 1, p, p + 1, p};
        Preset preset;
        preset.autoStrength = 1;
        EXPECT_EQ(correct(image, preset), 0);
        correctionengine::setEngineThreads(0);
        return plane;
    };
    for (const int rowStep : {width, width / 2}) {
        SCOPED_TRACE(rowStep);
        const std::vector<unsigned char> one = run(1, rowStep);
        EXPECT_EQ(run(8, rowStep), one);
        EXPECT_EQ(run(3, rowStep), one);
    }
}

// Rows that overlap in the caller's numbers (a row distance shorter than width x pixel distance)
// but whose samples never meet run in pass order and give what the plain layout gives.
TEST(PassSequence, PassOrderGivesThePixelByPixelResult)
{
    const int width = 30, height = 20;
    Picture plain = castPicture(width, height);
    const Picture source = plain;
    Preset preset;
    preset.tintRemoval = 1;
    preset.tintStrength = 0.8f;
    preset.autoStrength = 1;
    preset.contrastMode = 1;
    Preset first = preset;
    ASSERT_EQ(correct(plain, first), 0);

    // Pixels 6 bytes apart, rows 6 x width - 3 apart: each row starts in the last pixel's gap.
    const int rowStep = 6 * width - 3;
    std::vector<unsigned char> sparse(std::size_t(rowStep) * height + 6, 0x5A);
    const auto at = [&](int x, int y) { return sparse.data() + y * rowStep + 6 * x; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::copy_n(const_cast<Picture&>(source).at(x, y), 3, at(x, y));
    ZovezarirIvoduImageTransfer image{0, width,    height,       rowStep,
                                      6, at(0, 0), at(0, 0) + 1, at(0, 0) + 2};
    Preset second = preset;
    ASSERT_EQ(correct(image, second), 0);
    EXPECT_EQ(second.strength, first.strength);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = at(x, y);
            ASSERT_EQ((Rgb{p[0], p[1], p[2]}), plain.get(x, y)) << x << "," << y;
        }
}

} // namespace
