// Corrections worked out from the engine's formulas: one by hand, the others by the short
// single-precision scripts in golden/ (run them with /usr/bin/python3 to see the numbers below).
#include "EngineFixtures.h"

#include "editor/engine/ImageBlob.h"
#include "editor/engine/PassSequence.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using enginetest::correct;
using enginetest::Picture;
using enginetest::Preset;
using enginetest::Rgb;

// By hand: black level 20 is subtracted, the brightest value (200) is the white level, the gain
// is trunc(255.0f / 200.0f * 1000.0f) = 1275 (in double precision 1274, which would make the 255
// a 254), and strength 0 leaves the curve at 1.0 so the hand-over changes nothing.
TEST(CorrectionGolden, TwoByTwoWorkedByHand)
{
    Picture picture(2, 2);
    picture.set(0, 0, {20, 30, 40});
    picture.set(1, 0, {220, 120, 60});
    picture.set(0, 1, {120, 120, 120});
    picture.set(1, 1, {70, 180, 90});
    Preset preset; // tint removal and black point off, automatic strength off, strength 0
    preset.contrastMode = 0;
    ASSERT_EQ(correct(picture, preset), 0);
    EXPECT_EQ(picture.get(0, 0), (Rgb{0, 12, 25}));
    EXPECT_EQ(picture.get(1, 0), (Rgb{255, 127, 51}));
    EXPECT_EQ(picture.get(0, 1), (Rgb{127, 127, 127}));
    EXPECT_EQ(picture.get(1, 1), (Rgb{63, 204, 89}));
}

// golden/black_point.py: the same formula builds the picture there.
Picture blackPointPicture()
{
    Picture picture(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.set(x, y,
                        {12 + (x * 13 + y * 7) % 200, 15 + (x * 5 + y * 11) % 180,
                         14 + (x * 3 + y * 17) % 150});
    return picture;
}

struct BlackPointCase {
    int percentile;
    Rgb pixel0, pixel21, pixel399;
    std::uint32_t checksum;
};

TEST(CorrectionGolden, BlackPointFromTheScript)
{
    // Black level 12, white level 199; clip levels 3 (index 9) and 9 (index 49), gains 1301 and
    // 1342.
    const BlackPointCase cases[] = {
        {9, {0, 0, 0}, {22, 20, 24}, {230, 161, 102}, 0x4B6412DBu},
        {49, {0, 0, 0}, {14, 13, 17}, {229, 158, 97}, 0xBC19523Eu},
    };
    for (const BlackPointCase& c : cases) {
        SCOPED_TRACE(c.percentile);
        Picture picture = blackPointPicture();
        Preset preset;
        preset.blackPoint = 1;
        preset.percentile = c.percentile;
        ASSERT_EQ(correct(picture, preset), 0);
        EXPECT_EQ(picture.get(0, 0), c.pixel0);
        EXPECT_EQ(picture.get(1, 1), c.pixel21);
        EXPECT_EQ(picture.get(19, 19), c.pixel399);
        EXPECT_EQ(enginetest::fnv1a32(picture.bytes.data(), picture.bytes.size()), c.checksum);
    }
}

// golden/grey_ramp.py: strength 100 on a grey ramp, the levels pass an identity.
TEST(CorrectionGolden, StrengthHundredOnAGreyRamp)
{
    const int expected[256] = {
        0,   3,   7,   11,  14,  17,  21,  24,  27,  30,  33,  36,  39,  41,  44,  47,  //
        49,  52,  54,  56,  59,  61,  63,  65,  67,  70,  72,  74,  76,  78,  79,  81,  //
        83,  85,  87,  89,  90,  92,  94,  95,  97,  99,  100, 102, 103, 105, 106, 108, //
        109, 111, 112, 114, 115, 116, 118, 119, 120, 122, 123, 124, 125, 127, 128, 129, //
        130, 132, 133, 134, 135, 136, 137, 138, 140, 141, 142, 143, 144, 145, 146, 147, //
        148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 161, 162, //
        163, 164, 165, 166, 167, 168, 169, 169, 170, 171, 172, 173, 173, 174, 175, 176, //
        177, 177, 178, 179, 180, 181, 181, 182, 183, 184, 184, 185, 186, 187, 187, 188, //
        189, 189, 190, 191, 191, 192, 193, 193, 194, 195, 196, 196, 197, 197, 198, 199, //
        199, 200, 201, 201, 202, 203, 203, 204, 204, 205, 206, 206, 207, 207, 208, 209, //
        209, 210, 210, 211, 212, 212, 213, 213, 214, 214, 215, 216, 216, 217, 217, 218, //
        218, 219, 219, 220, 220, 221, 222, 222, 223, 223, 224, 224, 225, 225, 226, 226, //
        227, 227, 228, 228, 229, 229, 230, 230, 231, 231, 232, 232, 233, 233, 233, 234, //
        234, 235, 235, 236, 236, 237, 237, 238, 238, 239, 239, 239, 240, 240, 241, 241, //
        242, 242, 243, 243, 243, 244, 244, 245, 245, 246, 246, 246, 247, 247, 248, 248, //
        248, 249, 249, 250, 250, 251, 251, 251, 252, 252, 253, 253, 253, 254, 254, 254, //
    };
    Picture picture(256, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 256; ++x)
            picture.set(x, y, {x, x, x});
    Preset preset;
    preset.strength = 100;
    preset.contrastLevel = 50;
    ASSERT_EQ(correct(picture, preset), 0);
    EXPECT_EQ(preset.strength, 100);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(picture.get(x, y), (Rgb{expected[x], expected[x], expected[x]}))
                << "grey " << x << " row " << y;
}

// golden/cast_removal.py: the passes with a record filled by hand (tint type 1 found with gains
// 1.2, 1.0, 0.8) at tint strength 0.5: factors 1100, 1000, 900, black point 10, white level 220,
// gain 1214.
TEST(CorrectionGolden, CastRemovalWithAHandFilledRecord)
{
    const Rgb input[6] = {{250, 200, 100}, {40, 60, 80},    {10, 10, 10},
                          {255, 255, 255}, {130, 128, 126}, {255, 90, 20}};
    const Rgb expected[6] = {{255, 216, 95},  {27, 48, 64},    {0, 0, 0},
                             {255, 255, 255}, {148, 131, 114}, {255, 92, 15}};
    Picture picture(2, 3, 4);
    for (int i = 0; i < 6; ++i)
        picture.set(i % 2, i / 2, input[i]);
    ZovezarirIvoduImageTransfer image = picture.transfer();
    std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB, void (*)(void*)> blob(AllocImageBlob(&image),
                                                                   FreeImageBlob);
    ASSERT_TRUE(blob);

    PCIMAGEPARAM param{};
    param.tintFound[1] = 1;
    param.tintGain[1][0] = 1.2f;
    param.tintGain[1][1] = 1.0f;
    param.tintGain[1][2] = 0.8f;
    param.blackLevel = 10;
    param.clipLevel[0][3] = 5;
    param.clipLevel[2][3] = 15;
    param.whiteLevel[0] = 200;
    param.whiteLevel[2] = 240;
    int strength = 0;
    ASSERT_EQ(ApplyImageBlobParamOrig(&image, blob.get(), &param, 0, 0, 1.0f, 1.0f, 1, 1, 0.5f, 1,
                                      3, 0, 0, 0, 100, &strength, 0, 1.0f, 0, 0.0f, 0,
                                      SKINTONEVERSION_0, 0.0f, 0, DCFMODE_STANDARD, 0, 2,
                                      BIASCURVE_NONE, 0.0f, nullptr, nullptr),
              1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(picture.get(i % 2, i / 2), expected[i]) << "pixel " << i;
        EXPECT_EQ(picture.at(i % 2, i / 2)[3], 0xA5) << "alpha of pixel " << i;
    }
}

} // namespace
