// The property codes of region photos: which field each code sets, the ready tones, and codes
// that set nothing.
#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/panels/PhotoProperties.h"

#include <gtest/gtest.h>

#include <array>

using namespace enhancement;

namespace {

using Fields = std::array<int, 10>;

// Grayscale, sharp, feather, opacity, brightness, contrast, gamma, red, green, blue.
Fields fieldsOf(const CDrawPhoto& photo)
{
    // The order here is the order of the numbers in each row's `after`; std::array compares by
    // position, so swapping two fields here makes rows fail, or match the wrong field.
    return {photo.m_nGrayscale,  photo.m_nSharp,    photo.m_nFeather, photo.m_nOpacity,
            photo.m_nBrightness, photo.m_nContrast, photo.m_nGamma,   photo.m_nRed,
            photo.m_nGreen,      photo.m_nBlue};
}

// One call of setField on a fresh photo. `after` holds the whole state and not just the changed
// field, so the 100 in its fourth place is the opacity a new photo starts with.
struct CodeCase {
    int code;
    int value;
    // The answer expected from setField: true for a code it handles, false for one it does not.
    bool known;
    Fields after;
};

class PhotoPropertyCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(PhotoPropertyCodeTest, SetsItsOwnFieldOnly)
{
    const CodeCase& row = GetParam();
    CDrawPhoto photo;
    EXPECT_EQ(photoproperty::setField(photo, row.code, row.value), row.known) << row.code;
    EXPECT_EQ(fieldsOf(photo), row.after) << row.code;
}

// Codes 1 to 10 put the value into one field. Codes 11 to 16 ignore it: code 14 is given 99, yet
// blue becomes -36 and grayscale 1. Codes 0 and 17 lie just outside the range on either side and
// must leave the defaults alone.
INSTANTIATE_TEST_SUITE_P(
    Codes, PhotoPropertyCodeTest,
    ::testing::Values(CodeCase{1, 1, true, {1, 0, 0, 100, 0, 0, 0, 0, 0, 0}},
                      CodeCase{2, -30, true, {0, -30, 0, 100, 0, 0, 0, 0, 0, 0}},
                      CodeCase{3, 50, true, {0, 0, 50, 100, 0, 0, 0, 0, 0, 0}},
                      CodeCase{4, 40, true, {0, 0, 0, 40, 0, 0, 0, 0, 0, 0}},
                      CodeCase{5, 100, true, {0, 0, 0, 100, 100, 0, 0, 0, 0, 0}},
                      CodeCase{6, -100, true, {0, 0, 0, 100, 0, -100, 0, 0, 0, 0}},
                      CodeCase{7, -10, true, {0, 0, 0, 100, 0, 0, -10, 0, 0, 0}},
                      CodeCase{8, 12, true, {0, 0, 0, 100, 0, 0, 0, 12, 0, 0}},
                      CodeCase{9, -13, true, {0, 0, 0, 100, 0, 0, 0, 0, -13, 0}},
                      CodeCase{10, 14, true, {0, 0, 0, 100, 0, 0, 0, 0, 0, 14}},
                      CodeCase{11, 0, true, {1, 0, 0, 100, 0, 0, 0, 36, 0, 0}},
                      CodeCase{12, 0, true, {1, 0, 0, 100, 0, 0, 0, 0, 36, 0}},
                      CodeCase{13, 0, true, {1, 0, 0, 100, 0, 0, 0, 0, 0, 36}},
                      CodeCase{14, 99, true, {1, 0, 0, 100, 0, 0, 0, 0, 0, -36}},
                      CodeCase{15, 0, true, {1, 0, 0, 100, 0, 0, 0, 0, -36, 0}},
                      CodeCase{16, 0, true, {1, 0, 0, 100, 0, 0, 0, -36, 0, 0}},
                      CodeCase{0, 5, false, {0, 0, 0, 100, 0, 0, 0, 0, 0, 0}},
                      CodeCase{17, 5, false, {0, 0, 0, 100, 0, 0, 0, 0, 0, 0}}));

TEST(PhotoPropertyTest, AReadyToneReplacesEarlierColourValues)
{
    // Red and blue start away from zero because a tone that only wrote its own channel would pass
    // on a fresh photo. Tone 2 gives what code 12 gives: green 36, grayscale on, the other two
    // back at 0.
    CDrawPhoto photo;
    photo.m_nRed = 70;
    photo.m_nBlue = -20;
    photoproperty::applyReadyTones(photo, 2);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{photo.m_nRed, photo.m_nGreen, photo.m_nBlue}), (std::array{0, 36, 0}));
    EXPECT_EQ(photo.m_nGrayscale, 1);
    // A tone outside 1 to 6 changes nothing.
    photoproperty::applyReadyTones(photo, 7);
    EXPECT_EQ(photo.m_nGreen, 36);
}

} // namespace
