// The alpha keeper, the editor's formatters and the number field's steps.
#include "editor/document/CAlphaProcessing.h"
#include "panels/widgets/QUBMac_Edtr_DecFormatter.h"
#include "panels/widgets/QUBMac_Edtr_IntFormatter.h"
#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "platform/Pixel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using editor::CAlphaProcessing;

namespace {

TEST(CAlphaProcessing, TakesTheAlphaOutAndPutsItBack)
{
    // Two rows of two pixels, each row padded by 3 bytes.
    std::vector<std::uint8_t> pixels = {1, 2, 3, 0,   4,  5,  6,  64,  9, 9, 9,
                                        7, 8, 9, 128, 10, 11, 12, 255, 9, 9, 9};
    const std::vector<std::uint8_t> original = pixels;
    CAlphaProcessing keeper;
    // Rows come before columns here. The size is stored in the keeper, so BYTEToARGB needs just
    // the pixels and the row step, and this call has to come first.
    keeper.ARGB_Split(2, 2, CAlphaProcessing::kModeHeld);
    keeper.BYTEToARGB(pixels.data(), 11, CAlphaProcessing::kTakeOut);
    // The second row starts at byte 11, so its alpha bytes are 11 + 3 = 14 and 11 + 7 = 18. A
    // keeper that ignored the padding would hit 11 and 15 instead.
    for (std::size_t at : {3u, 7u, 14u, 18u})
        EXPECT_EQ(pixels[at], 255) << at;
    // Colours and padding are untouched.
    for (std::size_t at : {0u, 1u, 2u, 8u, 9u, 10u, 11u, 19u})
        EXPECT_EQ(pixels[at], original[at]) << at;
    keeper.BYTEToARGB(pixels.data(), 11, CAlphaProcessing::kPutBack);
    EXPECT_EQ(pixels, original);
}

// Three keepers share one buffer, which works because each of them must leave it as it was: one
// was never given a size, one has another mode, and one gets a row step that is too short.
TEST(CAlphaProcessing, HoldsNothingOutsideModeTwoOrForOverlappingRows)
{
    std::vector<std::uint8_t> pixels = {1, 2, 3, 40, 4, 5, 6, 50};
    const std::vector<std::uint8_t> original = pixels;
    CAlphaProcessing fresh;
    fresh.BYTEToARGB(pixels.data(), 8, CAlphaProcessing::kTakeOut);
    EXPECT_EQ(pixels, original);
    CAlphaProcessing other;
    // The size is valid and the mode alone differs from kModeHeld, so the refusal can be put down
    // to the mode.
    other.ARGB_Split(1, 2, 1);
    other.BYTEToARGB(pixels.data(), 8, CAlphaProcessing::kTakeOut);
    EXPECT_EQ(pixels, original);
    EXPECT_FALSE(other.holdsAlpha());
    CAlphaProcessing shortRows;
    shortRows.ARGB_Split(1, 2, CAlphaProcessing::kModeHeld);
    // Two pixels of 4 bytes need 8 bytes a row. With a step of 7 the next row would begin inside
    // the last pixel of this one, so the call must do nothing even though the mode is right.
    shortRows.BYTEToARGB(pixels.data(), 7, CAlphaProcessing::kTakeOut);
    EXPECT_EQ(pixels, original);
}

TEST(CAlphaProcessing, KeepsOpaqueAndMixedPicturesExactly)
{
    // Three rows of two pixels (8 bytes a row): each case puts back exactly what it took out,
    // and only a picture with a byte below 255 is reported as more than opaque.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> alphas;
        bool onlyOpaque;
    };
    // The single non-opaque byte moves from the first pixel to the last row and the very last
    // pixel, so a scan that stops a row or a pixel early would wrongly report the picture as
    // opaque. The value 254 shows that even the smallest departure from 255 counts.
    const Case cases[] = {
        {"opaque", {255, 255, 255, 255, 255, 255}, true},
        {"first pixel", {0, 255, 255, 255, 255, 255}, false},
        {"last row only", {255, 255, 255, 255, 17, 255}, false},
        {"last pixel", {255, 255, 255, 255, 255, 254}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> pixels;
        for (std::size_t i = 0; i < c.alphas.size(); ++i)
            pixels.insert(pixels.end(), {std::uint8_t(i), std::uint8_t(i + 1), 9, c.alphas[i]});
        const std::vector<std::uint8_t> original = pixels;
        CAlphaProcessing keeper;
        keeper.ARGB_Split(3, 2, CAlphaProcessing::kModeHeld);
        keeper.BYTEToARGB(pixels.data(), 8, CAlphaProcessing::kTakeOut);
        for (std::size_t i = 0; i < c.alphas.size(); ++i)
            EXPECT_EQ(pixels[i * 4 + 3], 255) << c.name << " pixel " << i;
        // The answer describes the alphas the keeper holds, not the pixels, which are all 255 by
        // now. It therefore has to be asked after the alpha has been taken out.
        EXPECT_EQ(keeper.keptOnlyOpaque(), c.onlyOpaque) << c.name;
        keeper.BYTEToARGB(pixels.data(), 8, CAlphaProcessing::kPutBack);
        EXPECT_EQ(pixels, original) << c.name;
    }
    // Before anything is taken out, what is kept are zeros.
    std::vector<std::uint8_t> pixels(8, 200);
    CAlphaProcessing fresh;
    fresh.ARGB_Split(1, 2, CAlphaProcessing::kModeHeld);
    EXPECT_FALSE(fresh.keptOnlyOpaque());
    // Putting back without taking out first writes the zeros the keeper starts with, so the alpha
    // of 200 becomes 0 while the colours stay. Callers have to keep the order of the two steps.
    fresh.BYTEToARGB(pixels.data(), 8, CAlphaProcessing::kPutBack);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{200, 200, 200, 0, 200, 200, 200, 0}));
}

// The expected result comes from two separate steps, unpremultiplying and then taking out the
// alpha, and the combined call is compared with it byte for byte.
TEST(CAlphaProcessing, TakesOutAndStraightensInOnePassAsInTwo)
{
    // Premultiplied colours with rows of every kind: the one pass leaves the pixels and puts
    // back the alpha that unpremultiplying and then taking the alpha out do.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {255, 255, 255, 255, 255, 255}, {0, 255, 255, 255, 255, 255},
        {128, 64, 255, 255, 255, 255},  {255, 255, 255, 255, 17, 1},
        {255, 255, 90, 255, 255, 255},
    };
    for (const std::vector<std::uint8_t>& alphas : cases) {
        std::vector<std::uint8_t> pixels;
        for (std::size_t i = 0; i < alphas.size(); ++i) {
            // Adding 127 before dividing rounds to the nearest value: 200 at alpha 128 gives
            // (25600 + 127) / 255 = 100. At alpha 0 each colour becomes 127 / 255 = 0.
            const auto premultiplied = [&](unsigned c) {
                return std::uint8_t((c * alphas[i] + 127) / 255);
            };
            pixels.insert(pixels.end(),
                          {premultiplied(40 * unsigned(i) + 7),
                           premultiplied(200 - 9 * unsigned(i)), premultiplied(250), alphas[i]});
        }
        std::vector<std::uint8_t> twoPasses = pixels;
        // The buffer is described as width 2, height 3 and 8 bytes a row, the opposite order to
        // ARGB_Split, which takes 3 rows and then 2 columns.
        platform::unpremultiplyRGBA8888(platform::PixelBuffer{twoPasses.data(), 2, 3, 8});
        // This copy is made between the two steps, while the colours are already straight and the
        // alpha is still in place. It is what putting the alpha back must restore.
        const std::vector<std::uint8_t> straight = twoPasses;
        CAlphaProcessing first;
        first.ARGB_Split(3, 2, CAlphaProcessing::kModeHeld);
        first.BYTEToARGB(twoPasses.data(), 8, CAlphaProcessing::kTakeOut);

        CAlphaProcessing once;
        once.ARGB_Split(3, 2, CAlphaProcessing::kModeHeld);
        once.takeOutStraightening(pixels.data(), 8, true);
        EXPECT_EQ(pixels, twoPasses);
        EXPECT_EQ(once.keptOnlyOpaque(), first.keptOnlyOpaque());
        // The colours stay straight here: putting back restores the alpha and does not premultiply
        // again, so the result equals the unpremultiplied copy and not the input.
        once.BYTEToARGB(pixels.data(), 8, CAlphaProcessing::kPutBack);
        EXPECT_EQ(pixels, straight);
    }
}

// Builds the edit for text inserted at the end: the replaced range starts at the old length, and
// the caret ends up behind the new text.
panels::ProposedEdit typing(const QString& before, const QString& typed)
{
    panels::ProposedEdit edit;
    edit.original = before;
    edit.originalLocation = int(before.size());
    edit.proposed = before + typed;
    edit.caret = int(edit.proposed.size());
    return edit;
}

// Builds the edit for removing the last character, so the replaced range is one character long and
// starts at size - 1. The text must not be empty, or that position would be -1.
panels::ProposedEdit deleting(const QString& before)
{
    panels::ProposedEdit edit;
    edit.original = before;
    edit.originalLocation = int(before.size()) - 1;
    edit.originalLength = 1;
    edit.proposed = before.left(before.size() - 1);
    edit.caret = int(edit.proposed.size());
    return edit;
}

TEST(EditorFormatters, IntegerEdits)
{
    struct Case {
        bool negative;
        panels::ProposedEdit edit;
        bool accepted;
    };
    const Case cases[] = {
        {false, typing("", "-"), false},      {false, typing("12", "a"), false},
        {false, typing("123", "4"), true},    {false, typing("1234567890", "1"), true},
        {true, typing("", "-"), true},        {true, typing("1", "-"), false},
        {false, deleting("12a"), true},       {false, typing("1", "2.5"), false},
        {false, typing("", "\u0663"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit.proposed.toStdString());
        const auto verdict = QUBMac_Edtr_IntFormatter::isPartialStringValid(c.negative, c.edit);
        EXPECT_EQ(verdict.accepted, c.accepted);
        EXPECT_EQ(verdict.error,
                  c.accepted ? QString() : QStringLiteral("Input is not an integer."));
    }
}

TEST(EditorFormatters, DecimalEdits)
{
    struct Case {
        bool negative;
        panels::ProposedEdit edit;
        bool accepted;
    };
    // Deleting is accepted even when the remainder is no number: "1.2.5" becomes "1.2.", which
    // still has two points. This lets the user work back out of bad text. Without negatives a
    // third decimal is refused, as in "1.255", while "-1.255" passes with them allowed.
    const Case cases[] = {
        {false, typing("1.2", "5"), true},   {false, typing("1.25", "5"), false},
        {false, typing("1.2", ".5"), false}, {false, typing("1", "."), true},
        {false, typing("", ""), true},       {false, typing("1", "x"), false},
        {true, typing("-1.2", "55"), true},  {false, typing("", "-"), false},
        {false, deleting("1.2.5"), true},    {false, deleting("1.2x"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit.proposed.toStdString());
        const auto verdict = QUBMac_Edtr_DecFormatter::isPartialStringValid(c.negative, 4, c.edit);
        EXPECT_EQ(verdict.accepted, c.accepted);
        // Unlike the integer formatter, this one gives no message when it refuses an edit.
        EXPECT_TRUE(verdict.error.isEmpty());
    }
}

TEST(EditorTextField, ArrowAndWheelSteps)
{
    using Field = QUBMac_Edtr_TextField;
    // The arguments are the value, the two limits, the step and whether to go up. Results are held
    // within the limits: 254.5 + 1 would be 255.5 and gives 255, and 0.5 - 1 gives 0.
    EXPECT_EQ(Field::arrowStep(255, 0, 255, 1, true), 255);
    EXPECT_EQ(Field::arrowStep(255, 0, 255, 1, false), 254);
    EXPECT_EQ(Field::arrowStep(0.5f, 0, 255, 1, false), 0);
    EXPECT_EQ(Field::arrowStep(254.5f, 0, 255, 1, true), 255);
    // A wheel movement of less than one whole step gives no value at all, which a caller must tell
    // apart from a step that lands on 0.
    EXPECT_EQ(Field::wheelStep(254, 0, 255, 0.5f), std::nullopt);
    EXPECT_EQ(Field::wheelStep(254, 0, 255, -0.99f), std::nullopt);
    // Larger movements are added and then limited: 254 + 3 = 257 becomes 255, and 2 - 3 = -1
    // becomes 0.
    EXPECT_EQ(Field::wheelStep(254, 0, 255, 3.0f), 255);
    EXPECT_EQ(Field::wheelStep(2, 0, 255, -3.0f), 0);
    EXPECT_EQ(Field::wheelStep(10, 0, 255, -1.0f), 9);
}

} // namespace
