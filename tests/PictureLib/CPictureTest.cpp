// Life cycle and accessors of the image object: creation, copy, transfer, ghosting, resolution.
#include "PictureLib/picture/CPicture.h"
#include "PictureLib/support/PictureLibLimits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(CPictureTest, StartupDefaults)
{
    // The one-argument constructor sets the type and allocates no pixels, so the remaining values
    // are the defaults.
    CPicture picture(7);
    EXPECT_EQ(picture.pDibBlock, nullptr);
    EXPECT_EQ(picture.info.dwType, 7u);
    EXPECT_EQ(picture.info.nBkgndIndex, -1);
    EXPECT_EQ(picture.info.nQuality, 75);
    EXPECT_EQ(picture.info.xDPI, 96);
    EXPECT_EQ(picture.info.yDPI, 96);
    EXPECT_EQ(picture.info.nAlphaMax, 255);
    EXPECT_TRUE(picture.info.bEnabled);
    EXPECT_EQ(picture.info.dwKeyColor, 0xFFFFFFFFu);
    EXPECT_STREQ(picture.info.szLastError, "");
    EXPECT_FALSE(picture.bKeepDib32);
    EXPECT_STREQ(CPicture::GetVersion(), "PictureLib 5.80");
}

// The first three values are the request to Create, the others what it must produce.
struct CreateCase {
    std::uint32_t width, height, bpp;
    // Differs from bpp when the request is rounded to a supported depth of 1, 4, 8 or 24.
    std::uint16_t keptDepth;
    // effWidth is the row size in bytes, rounded up to a multiple of 4. blockBytes is the 40-byte
    // header, plus 4 bytes for each palette colour, plus the rows.
    std::uint32_t effWidth, colours, blockBytes;
};

class CPictureCreateTest : public ::testing::TestWithParam<CreateCase> {};

TEST_P(CPictureCreateTest, MapsDepthAndSizes)
{
    const CreateCase c = GetParam();
    CPicture picture;
    ASSERT_NE(picture.Create(c.width, c.height, c.bpp, 0), nullptr);
    EXPECT_EQ(picture.head.biBitCount, c.keptDepth);
    EXPECT_EQ(picture.info.dwEffWidth, c.effWidth);
    EXPECT_EQ(picture.head.biClrUsed, c.colours);
    EXPECT_EQ(picture.GetSize(), c.blockBytes);
    EXPECT_EQ(picture.head.biSizeImage, c.effWidth * c.height);
    // wImageBpp keeps the depth that was asked for: after a request for 32 it says 32 while
    // biBitCount says 24.
    EXPECT_EQ(picture.info.wImageBpp, c.bpp);
    EXPECT_EQ(picture.info.dwImageWidth, c.width);
    EXPECT_EQ(picture.info.dwImageHeight, c.height);
    EXPECT_EQ(picture.info.pImage, picture.GetBits(0));
    // The block starts with a copy of the header.
    EXPECT_EQ(std::memcmp(picture.pDibBlock, &picture.head, 40), 0);
}

// Ten pixels at 24 bits need 30 bytes, padded to 32, and five rows make 160. Depths 0, 3 and 12
// become 1, 4 and 24. Thirty-three 1-bit pixels need 5 bytes and so take 8.
INSTANTIATE_TEST_SUITE_P(Depths, CPictureCreateTest,
                         ::testing::Values(CreateCase{10, 5, 32, 24, 32, 0, 40 + 160},
                                           CreateCase{3, 2, 1, 1, 4, 2, 40 + 8 + 8},
                                           CreateCase{3, 2, 0, 1, 4, 2, 40 + 8 + 8},
                                           CreateCase{5, 1, 3, 4, 4, 16, 40 + 64 + 4},
                                           CreateCase{5, 2, 8, 8, 8, 256, 40 + 1024 + 16},
                                           CreateCase{4, 1, 12, 24, 12, 0, 40 + 12},
                                           CreateCase{33, 1, 1, 1, 8, 2, 40 + 8 + 8}));

TEST(CPictureTest, Create32KeepsCopyWhenAsked)
{
    CPicture picture;
    // Has to be set before Create, which is where the extra 32-bit buffer is made.
    picture.bKeepDib32 = true;
    ASSERT_NE(picture.Create(10, 5, 32, 0), nullptr);
    ASSERT_NE(picture.pDib32, nullptr);
    tagBITMAPINFOHEADER head32;
    // The header is copied out because pDib32 is an untyped buffer: a BITMAPINFOHEADER followed
    // directly by the pixels.
    std::memcpy(&head32, picture.pDib32, sizeof(head32));
    EXPECT_EQ(head32.biBitCount, 32);
    // 10 x 5 pixels of 4 bytes; rows of 32-bit pixels need no padding.
    EXPECT_EQ(head32.biSizeImage, 200u);
    EXPECT_EQ(head32.biWidth, 10);
    // 40 + 200 bytes, zeroed.
    const auto* pixels = static_cast<const std::uint8_t*>(picture.pDib32) + 40;
    EXPECT_EQ(std::vector<std::uint8_t>(pixels, pixels + 200), std::vector<std::uint8_t>(200, 0));

    // The copy needs both conditions: the 32-bit request without the flag gives none, and neither
    // does the flag with 24 bits.
    CPicture plain;
    plain.Create(10, 5, 32, 0);
    EXPECT_EQ(plain.pDib32, nullptr);
    CPicture keep24;
    keep24.bKeepDib32 = true;
    keep24.Create(10, 5, 24, 0);
    EXPECT_EQ(keep24.pDib32, nullptr);
}

TEST(CPictureTest, CreateRefusesSizesBeyondTheCap)
{
    // 2^31 x 2^31 x 3 wraps to a small number in 32-bit arithmetic; it must fail instead.
    struct Size {
        std::uint32_t w, h, bpp;
    };
    // The last size needs just 262,144 bytes, so it is refused for its width and not for its
    // memory. 70000 x 70000 has sides that look harmless but needs more than 14 GB.
    for (const Size s : {Size{0x80000000u, 0x80000000u, 24}, Size{0xFFFFFFFFu, 2, 24},
                         Size{70000, 70000, 24}, Size{1u << 21, 1, 1}}) {
        CPicture picture;
        EXPECT_EQ(picture.Create(s.w, s.h, s.bpp, 0), nullptr) << s.w << "x" << s.h;
        EXPECT_STREQ(picture.info.szLastError, "CPicture::Create can't allocate memory");
        // A failed Create leaves an object without pixels. The accessors must answer null and
        // Clear must cope with having nothing to fill.
        EXPECT_EQ(picture.GetBits(), nullptr);
        EXPECT_EQ(picture.info.pImage, nullptr);
        EXPECT_EQ(picture.AlphaCreate(), nullptr);
        picture.Clear(7);
    }
}

TEST(CPictureTest, CreateZeroesPaletteAndPixelsAndDropsMasks)
{
    CPicture picture(4, 4, 8, 0);
    picture.SetGrayPalette();
    picture.Clear(9);
    picture.AlphaCreate();
    picture.SelectionCreate();
    // The size and depth are unchanged, so reusing the old block without clearing it would show:
    // entry 255 would stay white and the pixels would stay 9.
    ASSERT_NE(picture.Create(4, 4, 8, 0), nullptr);
    EXPECT_EQ(picture.pAlphaMask, nullptr);
    EXPECT_EQ(picture.pSelectionMask, nullptr);
    EXPECT_EQ(picture.GetPaletteColor(255).rgbRed, 0);
    EXPECT_EQ(picture.GetPixelIndex(3, 3), 0);
    // The selection box returns to its inverted empty state, with left at the width and bottom at
    // the height.
    EXPECT_EQ(picture.info.rSelectionBox.left, 4);
    EXPECT_EQ(picture.info.rSelectionBox.bottom, 4);
}

TEST(CPictureTest, GetBitsRows)
{
    CPicture picture(3, 4, 24, 0);
    std::uint8_t* first = picture.GetBits(0);
    ASSERT_NE(first, nullptr);
    // A 24-bit picture has no palette, so its pixels follow the 40-byte header at once.
    EXPECT_EQ(first, static_cast<std::uint8_t*>(picture.pDibBlock) + 40);
    // Three pixels take 9 bytes, padded to 12 for each row.
    EXPECT_EQ(picture.GetBits(3), first + 3 * 12);
    // Row 4 is one past the last and gives null, not an address behind the block.
    EXPECT_EQ(picture.GetBits(4), nullptr);
    CPicture empty;
    EXPECT_EQ(empty.GetBits(0), nullptr);
}

TEST(CPictureTest, IsInside)
{
    CPicture picture(3, 2, 24, 0);
    // Coordinates run from 0 to width - 1 and height - 1; (2, 1) is the last pixel of a 3 x 2
    // picture.
    EXPECT_TRUE(picture.IsInside(0, 0));
    EXPECT_TRUE(picture.IsInside(2, 1));
    EXPECT_FALSE(picture.IsInside(3, 0));
    EXPECT_FALSE(picture.IsInside(0, 2));
    EXPECT_FALSE(picture.IsInside(-1, 0));
}

TEST(CPictureTest, DpiSetsPelsPerMeter)
{
    struct Case {
        std::int32_t dpi, pels;
    };
    // An inch is 0.0254 m, and the result is rounded to the nearest whole number: 96 / 0.0254 is
    // 3779.5 and becomes 3780, 72 gives 2834.6 and becomes 2835. Zero stays zero.
    for (const Case c : {Case{96, 3780}, Case{72, 2835}, Case{300, 11811}, Case{0, 0}}) {
        CPicture picture;
        picture.SetXDPI(c.dpi);
        picture.SetYDPI(c.dpi);
        EXPECT_EQ(picture.head.biXPelsPerMeter, c.pels) << c.dpi;
        EXPECT_EQ(picture.head.biYPelsPerMeter, c.pels) << c.dpi;
        EXPECT_EQ(picture.info.xDPI, c.dpi);
        EXPECT_EQ(picture.info.yDPI, c.dpi);
    }
}

TEST(CPictureTest, SmallSetters)
{
    CPicture picture;
    picture.SetImageWidth(11);
    picture.SetImageHeight(12);
    picture.SetImageBpp(16);
    picture.SetImageType(5);
    picture.SetKeyColor(0x123456);
    EXPECT_EQ(picture.info.dwImageWidth, 11u);
    EXPECT_EQ(picture.info.dwImageHeight, 12u);
    EXPECT_EQ(picture.info.wImageBpp, 16);
    EXPECT_EQ(picture.info.dwType, 5u);
    EXPECT_EQ(picture.info.dwKeyColor, 0x123456u);
    // With true the upper 16 bits are protected: they were 0 and stay 0, so just 0x1234 arrives.
    // With false the whole value is written.
    picture.SetFlags(0xABCD1234u, true);
    EXPECT_EQ(picture.info.dwFlags, 0x1234u);
    picture.SetFlags(0xABCD1234u, false);
    EXPECT_EQ(picture.info.dwFlags, 0xABCD1234u);
}

TEST(CPictureTest, TransferLeavesSourceEmpty)
{
    CPicture source;
    source.bKeepDib32 = true;
    source.Create(6, 3, 32, 3);
    source.AlphaCreate();
    source.SelectionCreate();
    source.SetXDPI(300);
    CSection leaf;
    // SetData takes a non-const pointer, hence the cast; the literal itself must not be written
    // to.
    leaf.SetData(5, reinterpret_cast<std::uint8_t*>(const_cast<char*>("abc")), 3);
    source.m_stCFS.Add(&leaf);
    // The addresses are noted first because Transfer must hand over these same buffers and not
    // copies of them.
    void* block = source.pDibBlock;
    void* alpha = source.pAlphaMask;
    void* dib32 = source.pDib32;

    // The target starts with a block of its own, so Transfer also has to replace existing pixels.
    CPicture target(1, 1, 8, 0);
    target.Transfer(source);
    EXPECT_EQ(target.pDibBlock, block);
    EXPECT_EQ(target.pAlphaMask, alpha);
    EXPECT_EQ(target.pDib32, dib32);
    EXPECT_NE(target.pSelectionMask, nullptr);
    EXPECT_TRUE(target.bKeepDib32);
    EXPECT_EQ(target.info.xDPI, 300);
    EXPECT_EQ(target.info.dwType, 3u);
    EXPECT_EQ(target.head.biWidth, 6);
    EXPECT_NE(target.m_stCFS.Extract(5), nullptr);

    // The source must let go of each pointer it handed over, or both destructors would free the
    // same memory.
    EXPECT_EQ(source.pDibBlock, nullptr);
    EXPECT_EQ(source.pAlphaMask, nullptr);
    EXPECT_EQ(source.pSelectionMask, nullptr);
    EXPECT_EQ(source.pDib32, nullptr);
    EXPECT_EQ(source.ppLayers, nullptr);
    EXPECT_EQ(source.head.biWidth, 0);
    // The source's info is zeroed, not reset to defaults: the resolution is 0 and not the 96 of a
    // new picture.
    EXPECT_EQ(source.info.xDPI, 0);
    EXPECT_EQ(source.info.pImage, nullptr);
    EXPECT_EQ(source.GetBits(), nullptr);
    // Both are destroyed at the end of the test: the sanitizer build checks single frees.
}

TEST(CPictureTest, GhostBorrowsAndFreesNothing)
{
    CPicture owner(4, 4, 24, 1);
    owner.AlphaCreate();
    owner.SelectionCreate();
    owner.AlphaSet(1, 1, 200);
    {
        // The inner scope destroys the ghost while the owner lives on, so the checks after it show
        // whether the destructor left the borrowed buffers alone. The owner has to outlive its
        // ghosts.
        CPicture ghost;
        ghost.Ghost(&owner);
        EXPECT_EQ(ghost.info.pGhost, &owner);
        EXPECT_EQ(ghost.pDibBlock, owner.pDibBlock);
        EXPECT_EQ(ghost.pAlphaMask, owner.pAlphaMask);
        EXPECT_EQ(ghost.pSelectionMask, owner.pSelectionMask);
        EXPECT_EQ(ghost.pDib32, nullptr);
        EXPECT_EQ(ghost.AlphaGet(1, 1), 200);
        // The packed colour has red in its lowest byte, so 0x0000FF is pure red. Writing through
        // the ghost changes the owner's pixels.
        ghost.SetPixelColor(0, 0, CPicture::RGBtoRGBQUAD(0x0000FF));
    }
    // The owner's buffers survived the ghost and carry what the ghost wrote.
    EXPECT_EQ(owner.GetPixelColor(0, 0).rgbRed, 255);
    EXPECT_EQ(owner.AlphaGet(1, 1), 200);

    CPicture nothing;
    // A null owner is accepted and leaves the picture an ordinary one.
    nothing.Ghost(nullptr);
    EXPECT_EQ(nothing.info.pGhost, nullptr);
}

TEST(CPictureTest, CopyDuplicatesEverything)
{
    CPicture source(5, 3, 8, 4);
    source.SetGrayPalette();
    source.SetPixelIndex(2, 1, 77);
    source.AlphaCreate();
    source.AlphaSet(4, 2, 9);
    source.SelectionAddPixel(1, 1);
    source.info.nQuality = 50;

    CPicture copy(source);
    // Different addresses with equal contents prove a deep copy, for the pixels here and for the
    // alpha mask below.
    EXPECT_NE(copy.pDibBlock, source.pDibBlock);
    EXPECT_EQ(copy.GetPixelIndex(2, 1), 77);
    EXPECT_EQ(copy.AlphaGet(4, 2), 9);
    EXPECT_TRUE(copy.SelectionIsInside(1, 1));
    EXPECT_FALSE(copy.SelectionIsInside(2, 1));
    EXPECT_EQ(copy.info.nQuality, 50);
    EXPECT_EQ(copy.info.dwType, 4u);
    EXPECT_EQ(copy.info.pGhost, nullptr);
    EXPECT_NE(copy.pAlphaMask, source.pAlphaMask);

    // The three flags leave out pixels, selection and alpha. Size and palette still come across,
    // and the pixels are zeroed: index 77 reads 0 while palette entry 200 keeps its grey.
    CPicture noPixels(source, false, false, false);
    EXPECT_EQ(noPixels.GetPixelIndex(2, 1), 0);
    EXPECT_EQ(noPixels.GetPaletteColor(200).rgbGreen, 200);
    EXPECT_EQ(noPixels.pAlphaMask, nullptr);
    EXPECT_EQ(noPixels.pSelectionMask, nullptr);

    CPicture assigned(2, 2, 24, 0);
    // The target changes from 2 x 2 at 24 bits to 5 x 3 at 8 bits, so assignment has to rebuild
    // the block.
    assigned = source;
    EXPECT_EQ(assigned.GetPixelIndex(2, 1), 77);
    CPicture& alias = assigned; // self-assignment, as an aliasing call makes it
    // Freeing the target's buffers before reading the source would lose the pixels here, since
    // both are one object.
    assigned = alias;
    EXPECT_EQ(assigned.GetPixelIndex(2, 1), 77);
}

TEST(CPictureTest, CopyInfoOnlyIntoEmptyImage)
{
    CPicture source;
    source.info.nQuality = 10;
    std::strcpy(source.info.key, "secret");
    CPicture empty;
    empty.CopyInfo(source);
    EXPECT_EQ(empty.info.nQuality, 10);
    EXPECT_STREQ(empty.info.key, "secret");

    // A picture that already has pixels ignores CopyInfo and keeps its default quality of 75 and
    // its empty key.
    CPicture full(2, 2, 24, 0);
    full.CopyInfo(source);
    EXPECT_EQ(full.info.nQuality, 75);
    EXPECT_STREQ(full.info.key, "");
}

TEST(CPictureTest, CreateFromArray24And32)
{
    // Two rows of two pixels; with flip the first source row becomes the top row.
    std::uint8_t rgb[2 * 8] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    CPicture picture;
    // Each source row is 8 bytes long: two pixels of 3 bytes and 2 bytes of padding. The flipped
    // first row lands at y = 1, the top.
    ASSERT_TRUE(picture.CreateFromArray(rgb, 2, 2, 24, 8, true));
    EXPECT_EQ(picture.GetBits(1)[0], 1);
    EXPECT_EQ(picture.GetBits(0)[0], 7);

    std::uint8_t rgba[2 * 2 * 4] = {1, 2, 3, 40, 4, 5, 6, 50, 7, 8, 9, 60, 10, 11, 12, 70};
    CPicture withAlpha;
    // The fourth byte of each pixel goes to the alpha mask and the other three to a 24-bit
    // picture. Without the flip the first source row is y = 0.
    ASSERT_TRUE(withAlpha.CreateFromArray(rgba, 2, 2, 32, 8, false));
    EXPECT_EQ(withAlpha.head.biBitCount, 24);
    ASSERT_NE(withAlpha.pAlphaMask, nullptr);
    EXPECT_EQ(withAlpha.AlphaGet(0, 0), 40);
    EXPECT_EQ(withAlpha.AlphaGet(1, 1), 70);
    // Byte 3 is the blue of the second pixel; had alpha stayed between the colours it would read
    // 60.
    EXPECT_EQ(withAlpha.GetBits(1)[3], 10);
    CPicture flipped;
    ASSERT_TRUE(flipped.CreateFromArray(rgba, 2, 2, 32, 8, true));
    // Alpha has to be flipped along with its colours: 40 belongs to the first source pixel, now at
    // the top left.
    EXPECT_EQ(flipped.AlphaGet(0, 1), 40);
    EXPECT_EQ(flipped.GetBits(1)[0], 1);
}

TEST(CPictureTest, CreateFromArrayRefusals)
{
    std::uint8_t data[64] = {};
    CPicture picture;
    // A depth of 16 and a null array are refused, and the same object can still be filled
    // afterwards.
    EXPECT_FALSE(picture.CreateFromArray(data, 2, 2, 16, 8, false));
    EXPECT_FALSE(picture.CreateFromArray(nullptr, 2, 2, 24, 8, false));
    ASSERT_TRUE(picture.CreateFromArray(data, 4, 2, 8, 4, false));
    // The array brings no palette, so an 8-bit picture is given a grey one.
    EXPECT_TRUE(picture.IsGrayScale());
}

TEST(CPictureTest, CreateFromMatrix)
{
    std::uint8_t top[4] = {0x80, 0, 0, 0};
    // A null row is allowed and leaves its pixels at zero.
    std::uint8_t* rows[2] = {top, nullptr};
    CPicture picture;
    // The two calls differ in depth alone. Eight pixels at 8 bits need 8 bytes but the rows are
    // declared as 4; at 1 bit a single byte is enough.
    EXPECT_FALSE(picture.CreateFromMatrix(rows, 8, 2, 8, 4, true));
    ASSERT_TRUE(picture.CreateFromMatrix(rows, 8, 2, 1, 4, true));
    // The highest bit of a byte is its leftmost pixel, so 0x80 sets x = 0, and the flip moves the
    // first row to y = 1.
    EXPECT_EQ(picture.GetPixelIndex(0, 1), 1);
    EXPECT_EQ(picture.GetPixelIndex(0, 0), 0);
    // A 1-bit picture made this way gets a palette whose entry 1 is white.
    EXPECT_EQ(picture.GetPaletteColor(1).rgbRed, 255);
}

TEST(CPictureTest, Bitfield2RGB565InPlace)
{
    CPicture picture(2, 1, 24, 0);
    // Pure red and pure green 5-6-5 words at the start of the image's own row.
    std::uint8_t* row = picture.GetBits(0);
    row[0] = 0x00;
    row[1] = 0xF8; // red
    row[2] = 0xE0;
    row[3] = 0x07; // green
    // Source and target are the same memory, and the pixels grow from 2 to 3 bytes. Writing pixel
    // 0 first would overwrite byte 2, where the word of pixel 1 begins, before it was read.
    picture.Bitfield2RGB(row, 0xF800, 0x07E0, 0x001F, 16);
    // Five bits are shifted to the top of the byte, so full red is 0xF8. Green has six bits and
    // reaches 0xFC.
    EXPECT_EQ(picture.GetPixelColor(0, 0).rgbRed, 0xF8);
    EXPECT_EQ(picture.GetPixelColor(0, 0).rgbGreen, 0);
    EXPECT_EQ(picture.GetPixelColor(1, 0).rgbGreen, 0xFC);
    EXPECT_EQ(picture.GetPixelColor(1, 0).rgbRed, 0);
}

TEST(CPictureTest, Bitfield2RGB32FillsAlphaAndCopy)
{
    CPicture picture;
    picture.bKeepDib32 = true;
    // The 32-bit request with bKeepDib32 set provides the copy, and AlphaCreate provides the mask.
    // Both must exist before the conversion can fill them.
    picture.Create(2, 1, 32, 0);
    picture.AlphaCreate();
    std::uint8_t source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // At 32 bits the masks may be zero: the bytes are taken in the order blue, green, red, alpha.
    picture.Bitfield2RGB(source, 0, 0, 0, 32);
    // The second pixel is 5, 6, 7 with alpha 8. Its blue follows the first pixel directly, its
    // alpha goes to the mask, and the 32-bit copy holds all four bytes after the 40-byte header.
    EXPECT_EQ(picture.GetBits(0)[3], 5);
    EXPECT_EQ(picture.AlphaGet(1, 0), 8);
    EXPECT_EQ(static_cast<std::uint8_t*>(picture.pDib32)[40 + 7], 8);
}

TEST(CPictureTest, ColourTypeSpaceAndTransColour)
{
    CPicture grey(2, 2, 8, 0);
    grey.SetGrayPalette();
    // The type is 1 for this palette picture, 2 for 24 bits and 4 once 24 bits have an alpha mask.
    EXPECT_EQ(grey.GetColorType(), 1);
    EXPECT_EQ(grey.GetColorSpace(), 1);
    EXPECT_EQ(grey.info.nColorSpace, 1);

    CPicture bw(2, 2, 1, 0);
    bw.SetGrayPalette();
    // A grey palette at 1 bit reports colour space 2, while the same palette at 8 bits reports 1.
    EXPECT_EQ(bw.GetColorSpace(), 2);

    CPicture colour(2, 2, 24, 0);
    EXPECT_EQ(colour.GetColorType(), 2);
    colour.AlphaCreate();
    EXPECT_EQ(colour.GetColorType(), 4);
    // The quad is ordered blue, green, red, so the 3 is red.
    colour.info.nBkgndColor = tagRGBQUAD{1, 2, 3, 0};
    EXPECT_EQ(colour.GetTransColor().rgbRed, 3);

    // With a background index set on a palette picture the colour comes from the palette: entry 9
    // of the grey ramp.
    grey.info.nBkgndIndex = 9;
    EXPECT_EQ(grey.GetTransColor().rgbRed, 9);
}

TEST(CPictureTest, CompareColorsByBrightness)
{
    const tagRGBQUAD dark{0, 0, 10, 0};
    const tagRGBQUAD light{0, 200, 0, 0};
    // The sign of the result follows the order of brightness, as a qsort comparison needs; equal
    // colours give 0.
    EXPECT_LT(CPicture::CompareColors(&dark, &light), 0);
    EXPECT_GT(CPicture::CompareColors(&light, &dark), 0);
    EXPECT_EQ(CPicture::CompareColors(&dark, &dark), 0);
}

TEST(CPictureTest, ImageDataWithAlpha)
{
    CPicture picture;
    EXPECT_EQ(picture.GetImageDataWithAlpha(), nullptr);
    picture.bKeepDib32 = true;
    picture.Create(2, 2, 32, 0);
    // Without an alpha mask the ordinary block is returned even though a 32-bit copy exists.
    // Creating the mask switches the answer to that copy.
    EXPECT_EQ(picture.GetImageDataWithAlpha(), picture.pDibBlock);
    picture.AlphaCreate();
    EXPECT_EQ(picture.GetImageDataWithAlpha(), picture.pDib32);
}

TEST(CPictureTest, ImageRepSwapsRedAndBlue)
{
    CPicture picture(2, 2, 24, 0);
    picture.SetPixelColor(0, 0, tagRGBQUAD{10, 20, 30, 0});
    auto rep = picture.GetImageRep();
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->pixelsWide, 2);
    EXPECT_EQ(rep->pixelsHigh, 2);
    // Two pixels take 6 bytes, padded to 8, so two rows give the 16 bytes checked below.
    EXPECT_EQ(rep->bytesPerRow, 8);
    EXPECT_EQ(rep->bitsPerPixel, 24);
    ASSERT_EQ(rep->bitmapData.size(), 16u);
    // The stored pixel is blue 10, green 20, red 30; the representation has red first.
    EXPECT_EQ(rep->bitmapData[0], 30);
    EXPECT_EQ(rep->bitmapData[2], 10);
    // The swap happens in the copy: the image keeps its blue-first order.
    EXPECT_EQ(picture.GetBits(0)[0], 10);
    EXPECT_EQ(picture.GetBits(0)[2], 30);

    CPicture empty;
    EXPECT_EQ(empty.GetImageRep(), nullptr);
}

TEST(CPictureTest, CustomFileStructureIsCopied)
{
    CCustomFileStructure cfs(999);
    CSection leaf;
    std::uint8_t value[5] = {42, 0, 0, 0, 0};
    leaf.SetData(1, value, 5);
    cfs.Add(&leaf);
    CPicture picture;
    EXPECT_TRUE(picture.SetCustomFileStructure(cfs));
    // Removing the section from the original afterwards shows that the picture holds its own copy.
    cfs.Remove(1);
    CCustomFileStructure copy = picture.GetCustomFileStructure();
    int out = 0;
    ASSERT_NE(copy.Extract(1), nullptr);
    EXPECT_EQ(copy.Extract(1)->Extract(1, out), 42);
    // The identifier given to the constructor is carried along with the sections.
    EXPECT_EQ(copy.m_stSDInfo.m_iID, 999);
}

} // namespace
