// Negative and grey conversion of the image object.
#include "PictureLib/picture/CPicture.h"

#include "PictureLib/picture/PictureOps.h"
#include "PictureLib/picture/PictureTone.h"

#include <algorithm>

using namespace picturelib::ops;

// The weights add up to 1024, so the shift by 10 divides by their sum and white stays 255. Pure
// red gives 255 * 306 = 78030, and 78030 >> 10 = 76. The result is truncated, not rounded.
std::uint8_t picturelib::tone::grayLevel(std::uint8_t blue, std::uint8_t green, std::uint8_t red)
{
    return static_cast<std::uint8_t>((blue * 117 + green * 601 + red * 306) >> 10);
}

// Gives temp the source's info, size and masks, but neither pixels nor palette; the caller must
// fill both before handing it over with Transfer.
bool picturelib::tone::makeAtDepth(CPicture& temp, CPicture& source, std::uint32_t bpp)
{
    temp.CopyInfo(source);
    if (!temp.Create(std::uint32_t(source.head.biWidth), std::uint32_t(source.head.biHeight), bpp,
                     source.info.dwType))
        return false;
    return takeMasks(temp, source);
}

// A mask the source lacks counts as success. It must run after Create, because SelectionCopy
// refuses an image without a pixel block or with other dimensions.
bool picturelib::tone::takeMasks(CPicture& temp, CPicture& source)
{
    if (source.pSelectionMask && !temp.SelectionCopy(source))
        return false;
    return !source.pAlphaMask || temp.AlphaCopy(source);
}

namespace {

// Calls visit(x, y) for every pixel that a tone operation limited to the selection touches:
// the pixels of the selection box inside the selection, or every pixel without a selection.
template <class Visit>
void forSelectedPixels(CPicture& image, Visit visit)
{
    // These ranges are half-open: right and top are one past the last pixel visited. Clamping
    // keeps the walk inside the picture, and an empty, inside-out box makes both loops run zero
    // times.
    std::int32_t left = 0, right = image.head.biWidth, bottom = 0, top = image.head.biHeight;
    if (image.pSelectionMask) {
        const tagRECT& box = image.info.rSelectionBox;
        left = std::max(box.left, 0);
        right = std::min(box.right, image.head.biWidth);
        bottom = std::max(box.bottom, 0);
        top = std::min(box.top, image.head.biHeight);
    }
    for (std::int32_t y = bottom; y < top; ++y) {
        for (std::int32_t x = left; x < right; ++x) {
            // The box only bounds the selection, so each pixel still needs the mask test.
            if (image.SelectionIsInside(x, y))
                visit(x, y);
        }
    }
}

} // namespace

// Picks one of three ways by pixel format: above 8 bits the colour bytes are inverted, in a grey
// palette image the indices are mirrored, and in any other palette image the palette entries
// themselves are inverted. The last way changes every pixel that uses an entry, whatever the
// selection.
bool CPicture::Negative()
{
    if (!hasPixels(*this))
        return false;
    if (head.biBitCount > 8) {
        if (pSelectionMask) {
            forSelectedPixels(*this, [this](std::int32_t x, std::int32_t y) {
                tagRGBQUAD c = GetPixelColor(x, y);
                c.rgbBlue = static_cast<std::uint8_t>(~c.rgbBlue);
                c.rgbGreen = static_cast<std::uint8_t>(~c.rgbGreen);
                c.rgbRed = static_cast<std::uint8_t>(~c.rgbRed);
                SetPixelColor(x, y, c);
            });
        } else {
            // Without a selection, pixel boundaries don't matter, so the whole buffer is inverted
            // byte by byte.
            for (std::uint32_t i = 0; i < head.biSizeImage; ++i)
                info.pImage[i] = static_cast<std::uint8_t>(~info.pImage[i]);
        }
        info.nBkgndColor.rgbBlue = static_cast<std::uint8_t>(~info.nBkgndColor.rgbBlue);
        info.nBkgndColor.rgbGreen = static_cast<std::uint8_t>(~info.nBkgndColor.rgbGreen);
        info.nBkgndColor.rgbRed = static_cast<std::uint8_t>(~info.nBkgndColor.rgbRed);
        return true;
    }
    if (IsGrayScale()) {
        // The highest index at this depth: 15 for 4 bits, so index 3 becomes 12. The palette stays
        // as it is, which lets the change be limited to selected pixels.
        const auto top = static_cast<std::uint8_t>((1u << head.biBitCount) - 1);
        forSelectedPixels(*this, [this, top](std::int32_t x, std::int32_t y) {
            SetPixelIndex(x, y, static_cast<std::uint8_t>(top - GetPixelIndex(x, y)));
        });
        return true;
    }
    tagRGBQUAD* palette = GetPalette();
    for (std::uint32_t i = 0; palette && i < head.biClrUsed; ++i) {
        palette[i].rgbBlue = static_cast<std::uint8_t>(~palette[i].rgbBlue);
        palette[i].rgbGreen = static_cast<std::uint8_t>(~palette[i].rgbGreen);
        palette[i].rgbRed = static_cast<std::uint8_t>(~palette[i].rgbRed);
    }
    info.last_c_isvalid = false;
    return true;
}

// The result is an 8-bit picture with a grey palette. Images without a palette are converted pixel
// by pixel into a temporary; palette images go through a lookup, in place at 8 bits and through a
// temporary at other depths. The whole picture is converted, and the selection is carried over.
bool CPicture::GrayScale()
{
    if (!hasPixels(*this))
        return false;
    const std::int32_t width = head.biWidth;
    const std::int32_t height = head.biHeight;
    if (head.biClrUsed == 0) {
        CPicture temp;
        if (!picturelib::tone::makeAtDepth(temp, *this, 8))
            return false;
        temp.SetGrayPalette();
        for (std::int32_t y = 0; y < height; ++y) {
            const std::uint8_t* pixel = row(*this, y);
            std::uint8_t* target = row(temp, y);
            // Pixels are stored blue, green, red, in the order grayLevel takes them.
            for (std::int32_t x = 0; x < width; ++x, pixel += 3)
                target[x] = picturelib::tone::grayLevel(pixel[0], pixel[1], pixel[2]);
        }
        Transfer(temp);
        return true;
    }

    // The first byte of every entry takes the entry's grey level and serves as the lookup.
    tagRGBQUAD* palette = GetPalette();
    const std::uint32_t entries = head.biClrUsed;
    CPicture temp;
    // The shallow depths need a new 8-bit picture; make it before anything changes.
    if (head.biBitCount != 8 && !picturelib::tone::makeAtDepth(temp, *this, 8))
        return false;
    for (std::uint32_t i = 0; i < entries; ++i)
        palette[i].rgbBlue = picturelib::tone::grayLevel(palette[i].rgbBlue, palette[i].rgbGreen,
                                                         palette[i].rgbRed);
    info.last_c_isvalid = false;
    // Pixel values turn from palette indices into grey levels, so the background index must be
    // translated the same way. The range test keeps a negative or too large index from reading
    // outside the converted entries.
    if (info.nBkgndIndex >= 0 && std::uint32_t(info.nBkgndIndex) < entries)
        info.nBkgndIndex = palette[info.nBkgndIndex].rgbBlue;

    if (head.biBitCount == 8) {
        for (std::int32_t y = 0; y < height; ++y) {
            std::uint8_t* pixel = row(*this, y);
            for (std::int32_t x = 0; x < width; ++x)
                pixel[x] = palette[pixel[x]].rgbBlue;
        }
        // Only now may the palette be replaced: until the loop above ends, it still holds the
        // lookup.
        SetGrayPalette();
        return true;
    }
    // temp copied the info record before the background index was translated, so it needs the new
    // value.
    temp.info.nBkgndIndex = info.nBkgndIndex;
    temp.SetGrayPalette();
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* target = row(temp, y);
        // Reads this image's palette, whose blue bytes already hold the grey levels, while temp
        // has its own grey palette.
        for (std::int32_t x = 0; x < width; ++x)
            target[x] = GetPaletteColor(GetPixelIndex(x, y)).rgbBlue;
    }
    Transfer(temp);
    return true;
}
