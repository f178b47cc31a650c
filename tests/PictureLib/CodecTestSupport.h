// Helpers of the codec tests: byte builders, memory and failing streams, outside tools that make
// fixtures and decode them for comparison, and pixel dumps of images.
#pragma once

#include "OutsideTools.h"
#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/picture/CPicture.h"
#include "TestEnvironment.h"

#include <QProcess>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace jorv::test::codectest {

using Bytes = std::vector<std::uint8_t>;

// Little-endian byte builder for handcrafted files.
struct Builder {
    Bytes b;
    Builder& u8(int v)
    {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Builder& u16(int v)
    {
        u8(v & 0xFF);
        return u8((v >> 8) & 0xFF);
    }
    Builder& u32(std::uint32_t v)
    {
        u16(int(v & 0xFFFF));
        return u16(int(v >> 16));
    }
    Builder& str(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Builder& raw(const Bytes& bytes)
    {
        b.insert(b.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Builder& fill(std::size_t n, int v)
    {
        b.insert(b.end(), n, static_cast<std::uint8_t>(v));
        return *this;
    }
};

// Little-endian reads; a read past the end throws, which fails the test that made it.
inline std::uint32_t le32(const Bytes& b, std::size_t at)
{
    return std::uint32_t(b.at(at)) | (std::uint32_t(b.at(at + 1)) << 8)
        | (std::uint32_t(b.at(at + 2)) << 16) | (std::uint32_t(b.at(at + 3)) << 24);
}
inline std::uint16_t le16(const Bytes& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}
inline void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    if (at + 4 > b.size())
        return;
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Decodes a block through the dispatch.
inline bool decode(CPicture& image, Bytes bytes, std::uint32_t code, bool thumbnail = false)
{
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return image.Decode(&file, code, thumbnail);
}

// Encodes through the dispatch; empty on failure.
inline Bytes encode(CPicture& image, std::uint32_t code)
{
    std::uint8_t* buffer = nullptr;
    std::int32_t size = 0;
    if (!image.Encode(buffer, size, code))
        return {};
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A stream that accepts `limit` bytes and then refuses every write, like a full disk.
class FailingFile : public CPicMemFile {
public:
    explicit FailingFile(std::uint32_t limit)
        : m_limit(limit)
    {
        Open();
    }
    std::uint32_t Write(const void* buffer, std::uint32_t size, std::uint32_t count) override
    {
        if (std::uint64_t(nPosition) + std::uint64_t(size) * count > m_limit)
            return 0;
        return CPicMemFile::Write(buffer, size, count);
    }
    bool PutC(std::uint8_t c) override { return Write(&c, 1, 1) == 1; }

private:
    std::uint32_t m_limit;
};

// Runs ImageMagick's convert with the arguments of one line (split at spaces, no shell).
inline bool convert(const std::string& arguments)
{
    return jorv::test::runTool("convert",
                               QProcess::splitCommand(QString::fromStdString(arguments)));
}

// Runs a python script with its arguments under the interpreter that has Pillow.
inline bool runPython(const std::string& script, const QStringList& arguments)
{
    const QByteArray python = jorv::test::pillowPython().toLocal8Bit();
    return !python.isEmpty()
        && jorv::test::runTool(python.constData(),
                               QStringList{QString::fromStdString(script)} + arguments);
}

// Top-down RGBA bytes of an image as it shows on screen (alpha 255 without an alpha channel).
inline Bytes toRGBA(CPicture& image)
{
    Bytes out;
    const int w = image.head.biWidth;
    const int h = image.head.biHeight;
    out.reserve(std::size_t(w) * h * 4);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const tagRGBQUAD c = image.GetPixelColor(x, y);
            out.push_back(c.rgbRed);
            out.push_back(c.rgbGreen);
            out.push_back(c.rgbBlue);
            out.push_back(image.pAlphaMask ? image.AlphaGet(x, y) : 255);
        }
    return out;
}

// Largest difference between two byte dumps of the same length (256 when lengths differ).
inline int maxDifference(const Bytes& a, const Bytes& b, bool ignoreAlpha = false)
{
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ignoreAlpha && i % 4 == 3)
            continue;
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    }
    return worst;
}

// A 24-bit test picture with a different colour in every pixel.
inline void makeGradient(CPicture& image, int w, int h)
{
    image.Create(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), 24, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixelColor(x, y,
                                tagRGBQUAD{static_cast<std::uint8_t>(x * 7 + y),
                                           static_cast<std::uint8_t>(y * 5),
                                           static_cast<std::uint8_t>(x * 3 + y * 11), 0});
}

// A palette picture (1, 4 or 8 bits) of runs of every length and some noise, so that every
// coder path of a palette format is used.
inline void makeIndexed(CPicture& image, int w, int h, int bpp = 8)
{
    image.Create(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h),
                 static_cast<std::uint32_t>(bpp), 0);
    const int colours = 1 << bpp;
    for (int i = 0; i < colours; ++i)
        image.SetPaletteColor(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 37),
                              static_cast<std::uint8_t>(255 - i),
                              static_cast<std::uint8_t>(i * 11));
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            int index = (y % 7 < 3) ? (x / (1 + y % 13)) : int((seed >> 16) % 5);
            if (y > h / 2 && x < w / 3)
                index = 3; // a long run
            image.SetPixelIndex(x, y, static_cast<std::uint8_t>(index % colours));
        }
}

} // namespace jorv::test::codectest
