// The glows' input alpha read from the picture is the alpha of the canvas the picture drawn with
// a transparent margin would be.
#include "EffectBitmaps.h"
#include "effects/records/CEffectRecord.h"
#include "effects/records/CGlowDataHelpers.h"
#include "effects/records/GlowObjectAlpha.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using jorv::test::effectfakes::makeBitmap;
using jorv::test::effectfakes::Pixel;

// One pixel layout to read. The inPlace field is the answer expected from readInPlace, false only
// for the grey picture, and straight asks for the nonpremultiplied format flag.
struct Layout {
    const char* name;
    long samples, rowGap;
    bool straight;
    bool inPlace;
};

TEST(GlowObjectAlpha, RowsAreTheAlphaOfTheDrawnCanvas)
{
    const Layout layouts[] = {
        {"premultiplied RGBA", 4, 0, false, true}, {"straight RGBA", 4, 0, true, true},
        {"padded RGBA", 4, 8, false, true},        {"RGB", 3, 0, false, true},
        {"padded RGB", 3, 3, false, true},         {"grey", 1, 0, false, false},
    };
    for (const Layout& l : layouts) {
        // No margin, the smallest one, and one wide enough to show a shift by several pixels.
        for (const int offset : {0, 1, 9}) {
            SCOPED_TRACE(testing::Message() << l.name << ", offset " << offset);
            const long w = 23;
            const long h = 17;
            auto picture = makeBitmap(
                w, h, l.samples,
                [](long x, long y) {
                    const std::uint8_t a = std::uint8_t((x * 37 + y * 11) % 256);
                    return Pixel{std::uint8_t(x * a / 255), std::uint8_t(y * a / 255), 7, a};
                },
                l.rowGap);
            ASSERT_TRUE(picture);
            // Only the format flag changes, after the pixels are written, so the same bytes are
            // read under the other format.
            if (l.straight)
                picture->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
            // The margin lies on both sides: offset 9 makes 23 by 17 into 41 by 35.
            const int cw = int(w) + 2 * offset;
            const int ch = int(h) + 2 * offset;
            auto canvas = CEffectRecord::newRGBABitmap(cw, ch);
            effects::glow::drawBitmapAt(*canvas, *picture, offset, offset);

            GlowObjectAlpha alpha;
            ASSERT_TRUE(alpha.init(*picture, offset, cw, ch));
            EXPECT_EQ(alpha.readInPlace(), l.inPlace);
            // The filler makes margin bytes that row() fails to write differ from the canvas's
            // transparent 0. The buffer is reused, so later rows start with the previous row's
            // values.
            std::vector<std::uint8_t> row(std::size_t(cw), 0xAB);
            for (int y = 0; y < ch; ++y) {
                alpha.row(y, row.data());
                for (int x = 0; x < cw; ++x)
                    ASSERT_EQ(row[std::size_t(x)],
                              canvas->bitmapData()[y * canvas->bytesPerRow() + 4 * x + 3])
                        << "at " << x << ", " << y;
            }
        }
    }
}

TEST(GlowObjectAlpha, RefusesACanvasThatDoesNotMatchThePicture)
{
    const auto picture = jorv::test::effectfakes::uniformBitmap(10, 6, 4, Pixel{1, 2, 3, 4});
    GlowObjectAlpha alpha;
    // A margin of 2 around 10 by 6 needs 14 by 10, so a height of 11 is refused.
    EXPECT_FALSE(alpha.init(*picture, 2, 14, 11));
    // The size 8 by 4 fits the sum for -1, so this checks that a negative margin itself is
    // refused.
    EXPECT_FALSE(alpha.init(*picture, -1, 8, 4));
    EXPECT_FALSE(alpha.valid());
    // The earlier refusals must not keep the same object from being set up later.
    EXPECT_TRUE(alpha.init(*picture, 2, 14, 10));
    alpha.reset();
    EXPECT_FALSE(alpha.valid());
}

} // namespace
