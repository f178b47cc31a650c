// Helpers of the bitmap bridge tests: bitmaps with known bytes, big plain PNG files written
// directly with zlib, and reading a pixel at a memory position.
#pragma once

#include "PictureLib/QUBMacCMBitmap.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace jorv::test::bridgetest {

// A byte that differs for every (x, y, sample) of a small bitmap.
inline std::uint8_t sampleAt(long x, long y, long s)
{
    return std::uint8_t(x * 13 + y * 29 + s * 71 + 5);
}

// A bitmap of that layout whose pixel bytes are sampleAt and whose row padding is 0xEE.
inline std::unique_ptr<QUBMacCMBitmap> patterned(long wide, long high, long samples,
                                                 long padding = 0)
{
    const long rowBytes = wide * samples + padding;
    std::vector<std::uint8_t> bytes(std::size_t(rowBytes * high), 0xEE);
    for (long y = 0; y < high; ++y)
        for (long x = 0; x < wide; ++x)
            for (long s = 0; s < samples; ++s)
                bytes[std::size_t(y * rowBytes + x * samples + s)] = sampleAt(x, y, s);
    if (samples == 1)
        return QUBMacCMBitmap::initWithBitmapDataPlanes(bytes.data(), wide, high, 8, 1, false,
                                                        QUBMacCMBitmap::ColorSpace::CalibratedWhite,
                                                        rowBytes, 8);
    return QUBMacCMBitmap::initWithBitmapDataPlanes(
        bytes.data(), wide, high, 8, samples, samples == 4, QUBMacCMBitmap::ColorSpace::DeviceRGB,
        rowBytes, samples * 8);
}

// Pointer to pixel (x, memory row y).
inline const std::uint8_t* at(const QUBMacCMBitmap& bitmap, long x, long y)
{
    return bitmap.bitmapData() + std::size_t(y) * std::size_t(bitmap.bytesPerRow())
        + std::size_t(x) * std::size_t(bitmap.samplesPerPixel());
}

inline std::vector<std::uint8_t> bytesOf(const QUBMacCMBitmap& bitmap)
{
    return std::vector<std::uint8_t>(bitmap.bitmapData(), bitmap.bitmapData() + bitmap.byteCount());
}

inline void putBigEndian32(QByteArray& out, std::uint32_t v)
{
    out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

inline void appendChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    putBigEndian32(out, std::uint32_t(data.size()));
    QByteArray body(type, 4);
    body.append(data);
    out.append(body);
    putBigEndian32(out,
                   std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.constData()),
                                       uInt(body.size()))));
}

// A white 8-bit RGB PNG of any size, deflated row by row so that big ones stay quick to make.
inline bool writePlainPng(const QString& path, std::uint32_t width, std::uint32_t height)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    putBigEndian32(ihdr, width);
    putBigEndian32(ihdr, height);
    ihdr.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    appendChunk(png, "IHDR", ihdr);

    z_stream z{};
    if (deflateInit(&z, 1) != Z_OK)
        return false;
    std::vector<std::uint8_t> row(std::size_t(width) * 3 + 1, 0xFF);
    row[0] = 0; // filter "none"
    QByteArray compressed;
    std::vector<std::uint8_t> chunk(1 << 16);
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = last ? nullptr : row.data();
        z.avail_in = last ? 0 : uInt(row.size());
        do {
            z.next_out = chunk.data();
            z.avail_out = uInt(chunk.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(reinterpret_cast<const char*>(chunk.data()),
                              qsizetype(chunk.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", QByteArray());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

} // namespace jorv::test::bridgetest
