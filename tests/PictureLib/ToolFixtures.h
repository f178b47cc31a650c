// Fixtures made at test time by outside tools (run without a shell), plus small writers of
// PPM/PGM files and a decode helper for the JPEG, PNG and TIFF codec tests.
#pragma once

#include "CodecTestSupport.h"
#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/picture/CPicture.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace jorv::test::toolfix {

using Bytes = jorv::test::codectest::Bytes;

using jorv::test::haveTool;
using jorv::test::requireTool;
using jorv::test::runTool;

inline QString q(const std::string& path)
{
    return QString::fromStdString(path);
}

// Binary PPM (3 bytes red, green, blue a pixel) or PGM (1 byte) with rows top first.
inline void writePnm(const std::string& path, int width, int height, int channels,
                     const Bytes& topDownSamples)
{
    const std::string head = std::string(channels == 1 ? "P5" : "P6") + "\n" + std::to_string(width)
        + " " + std::to_string(height) + "\n255\n";
    Bytes bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), topDownSamples.begin(), topDownSamples.end());
    jorv::test::codectest::writeFile(path, bytes);
}

// A photo-like picture, rows top first: smooth waves with a little noise.
inline Bytes photoSamples(int width, int height, int channels)
{
    Bytes samples;
    std::uint32_t state = 99;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int ch = 0; ch < channels; ++ch) {
                state = state * 1103515245u + 12345u;
                samples.push_back(std::uint8_t(
                    128 + 90 * std::sin(x * 0.07 + ch) * std::cos(y * 0.05) + (state >> 28)));
            }
    return samples;
}

// "<name>.jpg" in `dir`, made by cjpeg with the given options from photoSamples; its path.
inline std::string cjpegFixture(jorv::test::TempDir& dir, const std::string& name, int width,
                                int height, int channels, QStringList options)
{
    const std::string pnm = dir.file(QString::fromStdString(name + ".pnm"));
    const std::string jpg = dir.file(QString::fromStdString(name + ".jpg"));
    writePnm(pnm, width, height, channels, photoSamples(width, height, channels));
    options << "-outfile" << q(jpg) << q(pnm);
    EXPECT_TRUE(runTool("cjpeg", options)) << "cjpeg is needed for these fixtures";
    return jpg;
}

// "cmyk.jpg" in `dir`: an Adobe-style CMYK JPEG made by ImageMagick from photoSamples; its path.
inline std::string cmykJpegFixture(jorv::test::TempDir& dir, int width, int height)
{
    const std::string ppm = dir.file("cmyk.ppm");
    const std::string jpg = dir.file("cmyk.jpg");
    writePnm(ppm, width, height, 3, photoSamples(width, height, 3));
    EXPECT_TRUE(runTool("convert", {q(ppm), "-colorspace", "CMYK", "-quality", "90", q(jpg)}))
        << "ImageMagick is needed for this fixture";
    return jpg;
}

// JPEG layouts for cjpegFixture: subsamplings, progressive, restart markers, grey, odd sizes.
struct JpegLayout {
    const char* name;
    int width, height, channels;
    QStringList options;
};
inline std::vector<JpegLayout> jpegLayouts()
{
    return {
        {"h2v2", 301, 203, 3, {"-quality", "90"}},
        {"h1v1", 67, 45, 3, {"-sample", "1x1"}},
        {"h2v1", 130, 61, 3, {"-sample", "2x1"}},
        {"h1v2", 99, 70, 3, {"-sample", "1x2"}},
        {"progressive", 211, 97, 3, {"-progressive", "-quality", "75"}},
        {"restarts", 150, 80, 3, {"-restart", "1", "-quality", "60"}},
        {"grey", 123, 77, 1, {"-quality", "85"}},
        {"greyProgressive", 64, 33, 1, {"-progressive"}},
        {"onePixel", 1, 1, 3, {}},
        {"tall", 5, 400, 3, {"-sample", "2x2"}},
    };
}

// Decodes a block with one codec class directly (no dispatch, no try-all fallback).
template <class Codec>
bool decodeWith(Codec& codec, Bytes bytes)
{
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    if constexpr (requires { codec.Decode(&file); })
        return codec.Decode(&file);
    else
        return codec.Decode(&file, false);
}

// Reads only the header of a block with one codec class, as the header-only read does.
template <class Codec>
bool headerWith(tagPictureHeader& header, Bytes bytes)
{
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    Codec codec;
    return codec.Decode(&file, header);
}

// Encodes with one codec class through a ghost, as the dispatch does; empty on failure with the
// codec's message in `error`.
template <class Codec>
Bytes encodeWith(CPicture& image, std::string* error = nullptr)
{
    Codec codec;
    codec.Ghost(&image);
    CPicMemFile file;
    file.Open();
    bool ok;
    if constexpr (requires { codec.Encode(&file); })
        ok = codec.Encode(&file);
    else
        ok = codec.Encode(&file, false);
    if (error)
        *error = codec.info.szLastError;
    if (!ok)
        return {};
    return Bytes(file.pBuffer, file.pBuffer + file.Size());
}

// Colour of the pixel at (x, y) counted from the top-left corner, as red, green, blue.
struct Rgb {
    int r, g, b;
};
inline Rgb pixelFromTop(CPicture& image, int x, int yFromTop)
{
    const tagRGBQUAD c = image.GetPixelColor(x, image.head.biHeight - 1 - yFromTop);
    return {c.rgbRed, c.rgbGreen, c.rgbBlue};
}

inline bool near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance
        && std::abs(a.b - b.b) <= tolerance;
}

} // namespace jorv::test::toolfix
