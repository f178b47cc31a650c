// Plain records shared by the image object, its codecs and the bitmap bridge: the colour
// record, the device-independent bitmap header, rectangles, points and the format codes.
#pragma once

#include <cstdint>
#include <vector>

// One palette entry or colour: blue, green, red, reserved (the reserved byte carries alpha where
// an operation says so). Also handled as one u32 whose lowest byte is blue.
struct tagRGBQUAD {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
};
static_assert(sizeof(tagRGBQUAD) == 4);

// Three bytes red, green, blue.
struct rgb_color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};
static_assert(sizeof(rgb_color) == 3);

// The standard 40-byte device-independent bitmap header, as it lies in memory at the start of
// every pixel block (rows bottom row first, each padded to 4 bytes).
struct tagBITMAPINFOHEADER {
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(tagBITMAPINFOHEADER) == 40);

// A rectangle in stored-order pixel coordinates; for selections `top` is the larger row value.
struct tagRECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct tagPOINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Format codes of the picture formats (the value of `dwType`).
constexpr std::uint32_t PICTURE_FORMAT_UNKNOWN = 0;
constexpr std::uint32_t PICTURE_FORMAT_BMP = 1;
constexpr std::uint32_t PICTURE_FORMAT_GIF = 2;
constexpr std::uint32_t PICTURE_FORMAT_JPG = 3;
constexpr std::uint32_t PICTURE_FORMAT_PNG = 4;
constexpr std::uint32_t PICTURE_FORMAT_TIF = 5;
constexpr std::uint32_t PICTURE_FORMAT_TGA = 6;
constexpr std::uint32_t PICTURE_FORMAT_DVF = 7;
constexpr std::uint32_t PICTURE_FORMAT_XOL = 8;
constexpr std::uint32_t PICTURE_FORMAT_QUC = 9;
constexpr std::uint32_t PICTURE_FORMAT_JRV = 10;

// A toolkit-neutral bitmap representation handed out by CPicture::GetImageRep: 8 bits per
// sample, 3 samples (red, green, blue), no alpha, rows in the picture's stored order (the first
// row is the picture's bottom row). The bitmap bridge turns it into the toolkit's image.
struct PictureImageRep {
    std::int32_t pixelsWide = 0;
    std::int32_t pixelsHigh = 0;
    std::int32_t bitsPerSample = 8;
    std::int32_t samplesPerPixel = 3;
    std::int32_t bytesPerRow = 0;
    std::int32_t bitsPerPixel = 0;
    std::vector<std::uint8_t> bitmapData;
};
