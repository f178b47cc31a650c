// What the correction engine's tests share: an interleaved picture the engine is pointed at (red
// as red, optionally with a fourth byte and padded rows), the 23 arguments of the entry with the
// editor's defaults, and a checksum of bytes.
#pragma once

#include "editor/engine/Comprehensive.h"
#include "editor/engine/EngineRecords.h"

#include <cstdint>
#include <vector>

namespace enginetest {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// width x height pixels of `bytesPerPixel` bytes (red, green, blue, then an alpha byte the engine
// must not touch), rows of `bytesPerRow` bytes (padding filled with a marker).
struct Picture {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 3;
    int bytesPerRow = 0;
    std::vector<unsigned char> bytes;

    Picture(int w, int h, int pixelBytes = 3, int padding = 0)
        : width(w)
        , height(h)
        , bytesPerPixel(pixelBytes)
        , bytesPerRow(w * pixelBytes + padding)
        , bytes(std::size_t(bytesPerRow) * std::size_t(h), 0xA5)
    {
    }

    unsigned char* at(int x, int y)
    {
        return bytes.data() + std::size_t(y) * std::size_t(bytesPerRow)
            + std::size_t(x) * std::size_t(bytesPerPixel);
    }
    void set(int x, int y, Rgb c)
    {
        unsigned char* p = at(x, y);
        p[0] = static_cast<unsigned char>(c.r);
        p[1] = static_cast<unsigned char>(c.g);
        p[2] = static_cast<unsigned char>(c.b);
    }
    Rgb get(int x, int y)
    {
        const unsigned char* p = at(x, y);
        return {p[0], p[1], p[2]};
    }
    ZovezarirIvoduImageTransfer transfer()
    {
        unsigned char* p = bytes.data();
        return {0, width, height, bytesPerRow, bytesPerPixel, p, p + 1, p + 2};
    }
};

// A picture of one colour.
inline Picture filled(int width, int height, Rgb colour)
{
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.set(x, y, colour);
    return picture;
}

// A small photo-like picture with a warm cast (green about 0.8 and blue about 0.6 of red, with
// some noise): gradients over 40 to 219, every sample above the survey's floor of 30.
inline Picture castPicture(int width, int height, int pixelBytes = 3, int padding = 0)
{
    Picture picture(width, height, pixelBytes, padding);
    std::uint32_t seed = 12345;
    const auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return int(seed >> 29) - 4; // -4 to 3
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int base = 40 + (x * 7 + y * 5) % 180;
            picture.set(x, y, {base, base * 8 / 10 + noise(), base * 6 / 10 + 8 + noise()});
        }
    return picture;
}

// A photo-like picture of any size: gradients in each channel with a warm cast and grain, made
// with integers only (so that large ones are quick to make in an unoptimised test build).
inline Picture photoLike(int width, int height, int pixelBytes = 3)
{
    Picture picture(width, height, pixelBytes);
    std::uint32_t state = 2463534242u;
    for (int y = 0; y < height; ++y) {
        unsigned char* p = picture.at(0, y);
        for (int x = 0; x < width; ++x, p += pixelBytes) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int grain = int(state & 15) - 8;
            const int wave = ((x / 97 + y / 61) % 7) * 9;
            const int r = 45 + int(std::int64_t(x) * 170 / width) + wave + grain;
            const int g = 30 + int(std::int64_t(y) * 150 / height) + wave / 2 + grain;
            const int b = 25 + int(std::int64_t(x + y) * 120 / (width + height)) + grain;
            p[0] = static_cast<unsigned char>(r < 0 ? 0 : r > 255 ? 255 : r);
            p[1] = static_cast<unsigned char>(g < 0 ? 0 : g > 255 ? 255 : g);
            p[2] = static_cast<unsigned char>(b < 0 ? 0 : b > 255 ? 255 : b);
        }
    }
    return picture;
}

// 4096 x 4096 pixels, pixel i holding the colour i (red the high byte): every 24-bit colour once.
inline const Picture& allColours()
{
    static const Picture picture = [] {
        Picture p(4096, 4096);
        for (int i = 0; i < 4096 * 4096; ++i) {
            unsigned char* px = p.bytes.data() + std::size_t(i) * 3;
            px[0] = static_cast<unsigned char>(i >> 16);
            px[1] = static_cast<unsigned char>(i >> 8);
            px[2] = static_cast<unsigned char>(i);
        }
        return p;
    }();
    return picture;
}

// The entry's arguments, named; the defaults switch every pass off.
struct Preset {
    int tintRemoval = 0;
    int tintType = 1;
    float tintStrength = 0.0f;
    int knee = 0;
    int blackPoint = 0;
    int percentile = 0;
    int strength = 0;
    int localContrast = 0;
    int contrastMode = 0;
    int contrastLevel = 0;
    int biasCurve = 0;
    float biasStrength = 0.0f;
    int sharpen = 0;
    float sharpenAmount = 0.0f;
    int autoStrength = 0;
    int aggressiveness = 0;
    int strengthLimit = 100;
    int skinTone = 0;
    float skinToneStrength = 0.0f;
    int lightDiffusion = 0;
    int dcf = 0;
    int dcfMode = 0;
};

// Calls the entry; `preset.strength` holds what the engine left behind the strength pointer.
inline int correct(ZovezarirIvoduImageTransfer& image, Preset& preset)
{
    return ZovezarirIvoduComprehensive(
        &image, preset.tintRemoval, preset.tintType, preset.tintStrength, preset.knee,
        preset.blackPoint, preset.percentile, &preset.strength, preset.localContrast,
        CONTRASTMODE(preset.contrastMode), preset.contrastLevel, BIASCURVE(preset.biasCurve),
        preset.biasStrength, preset.sharpen, preset.sharpenAmount, preset.autoStrength,
        preset.aggressiveness, preset.strengthLimit, preset.skinTone, preset.skinToneStrength,
        preset.lightDiffusion, preset.dcf, DCFMODE(preset.dcfMode));
}

inline int correct(Picture& picture, Preset& preset)
{
    ZovezarirIvoduImageTransfer image = picture.transfer();
    return correct(image, preset);
}

// FNV-1a over bytes, 32 bits (the golden scripts print the same) and 64 bits.
inline std::uint32_t fnv1a32(const unsigned char* data, std::size_t size)
{
    std::uint32_t h = 0x811C9DC5u;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 0x01000193u;
    return h;
}

inline std::uint64_t fnv1a64(const unsigned char* data, std::size_t size)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 0x100000001B3ull;
    return h;
}

// The red, green and blue samples of every pixel, row by row, without padding or alpha.
inline std::vector<unsigned char> samplesOf(Picture& picture)
{
    std::vector<unsigned char> out;
    out.reserve(std::size_t(picture.width) * std::size_t(picture.height) * 3);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < 3; ++c)
                out.push_back(picture.at(x, y)[c]);
    return out;
}

// A 16-bit picture: red, green, blue samples per pixel, rows without padding.
struct Picture16 {
    int width, height;
    std::vector<unsigned short> samples;
    Picture16(int w, int h, unsigned short fill = 0)
        : width(w)
        , height(h)
        , samples(std::size_t(w) * std::size_t(h) * 3, fill)
    {
    }
    ZovezarirIvoduImageTransfer transfer()
    {
        auto* p = reinterpret_cast<unsigned char*>(samples.data());
        return {1, width, height, width * 6, 6, p, p + 2, p + 4};
    }
};

} // namespace enginetest
