// BMP codec: run-length decoding, pixels laid out by bit-field masks, the reduced read for
// thumbnails and the page-file trailer reader.
#include "PictureLib/codecs/CPictureBMP.h"

#include "PictureLib/codecs/PictureCodecIO.h"
#include "PictureLib/codecs/bmp_format.h"
#include "PictureLib/io/CPicFile.h"
#include "PictureLib/support/PictureLibLimits.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace picturelib::codec;
namespace bmp = picturelib::bmp;

namespace {

// Write position of the run-length decoders. Every write is checked against the end of the
// pixel buffer; bytes beyond it are dropped, so a run that passes the end of a row continues in
// the next row of the buffer but never leaves the buffer.
class RleCursor {
public:
    RleCursor(std::uint8_t* pixels, std::uint64_t size, std::uint64_t rowBytes)
        : m_pixels(pixels)
        , m_size(size)
        , m_rowBytes(rowBytes)
    {
    }
    std::uint8_t* byteAt(std::uint64_t xByte) const
    {
        const std::uint64_t offset = m_row * m_rowBytes + xByte;
        return offset < m_size ? m_pixels + offset : nullptr;
    }
    void newLine()
    {
        ++m_row;
        x = 0;
    }
    void delta(int dx, int dy)
    {
        x += std::uint64_t(dx);
        m_row += std::uint64_t(dy);
    }
    // Past the buffer nothing more can be written; decoding may stop.
    bool pastEnd() const { return m_row * m_rowBytes >= m_size; }

    std::uint64_t x = 0; // bytes (8-bit data) or pixels (4-bit data) into the row

private:
    std::uint8_t* m_pixels;
    std::uint64_t m_size;
    std::uint64_t m_rowBytes;
    std::uint64_t m_row = 0;
};

// Sets pixel x of a 4-bit row: a high nibble replaces the whole byte, a low nibble is merged.
void putNibble(const RleCursor& cursor, std::uint64_t x, int value)
{
    std::uint8_t* byte = cursor.byteAt(x / 2);
    if (!byte)
        return;
    if ((x & 1) == 0)
        *byte = static_cast<std::uint8_t>((value & 0x0F) << 4);
    else
        *byte = static_cast<std::uint8_t>((*byte & 0xF0) | (value & 0x0F));
}

// Decodes run-length data into the rows at the cursor: 8-bit data (cursor.x counts bytes) or
// 4-bit data (cursor.x counts pixels, two to a byte, high nibble first). Absolute runs are padded
// to 16 bits. The data may end before the end-of-bitmap code: decoding stops there, rows kept.
void decodeRle(CPicFile* file, RleCursor& cursor, bool fourBit)
{
    const auto put = [&](std::uint64_t x, int value) {
        if (fourBit)
            putNibble(cursor, x, value);
        else if (std::uint8_t* p = cursor.byteAt(x))
            *p = static_cast<std::uint8_t>(value);
    };
    for (;;) {
        const int count = file->GetC();
        if (count < 0)
            return;
        if (count > 0) {
            const int value = file->GetC();
            if (value < 0)
                return;
            for (int i = 0; i < count; ++i)
                put(cursor.x + i, (fourBit && (i & 1) == 0) ? value >> 4 : value);
            cursor.x += std::uint64_t(count);
            continue;
        }
        const int escape = file->GetC();
        if (escape < 0 || escape == bmp::kRleEndOfBitmap)
            return;
        if (escape == bmp::kRleEndOfLine) {
            cursor.newLine();
        } else if (escape == bmp::kRleDelta) {
            const int dx = file->GetC();
            const int dy = file->GetC();
            if (dx < 0 || dy < 0)
                return;
            cursor.delta(dx, dy);
        } else {
            const int bytes = fourBit ? (escape + 1) / 2 : escape;
            for (int i = 0; i < bytes; ++i) {
                const int value = file->GetC();
                if (value < 0)
                    return;
                if (!fourBit) {
                    put(cursor.x + i, value);
                    continue;
                }
                put(cursor.x + 2 * i, value >> 4);
                if (2 * i + 1 < escape)
                    put(cursor.x + 2 * i + 1, value);
            }
            if (bytes & 1)
                file->GetC();
            cursor.x += std::uint64_t(escape);
        }
        if (cursor.pastEnd())
            return;
    }
}

// One channel of a bit-field pixel: the bits under its mask, widened to 8 bits. Colours are
// shifted into the high bits, as the 16-bit bit fields of the 40-byte header are (5 bits read
// 0 to 248); alpha is scaled to the full range, so that its largest value is opaque. Without a
// mask a colour is 0 and alpha opaque.
class MaskChannel {
public:
    explicit MaskChannel(std::uint32_t mask)
        : m_mask(mask)
        , m_shift(mask ? std::countr_zero(mask) : 0)
        , m_bits(mask ? std::bit_width(mask >> m_shift) : 0)
    {
    }
    std::uint8_t colour(std::uint32_t pixel) const
    {
        const std::uint32_t v = (pixel & m_mask) >> m_shift;
        return static_cast<std::uint8_t>(m_bits >= 8 ? v >> (m_bits - 8) : v << (8 - m_bits));
    }
    std::uint8_t level(std::uint32_t pixel) const
    {
        if (m_mask == 0)
            return 255;
        const std::uint32_t v = (pixel & m_mask) >> m_shift;
        if (m_bits >= 8)
            return static_cast<std::uint8_t>(v >> (m_bits - 8));
        const std::uint32_t top = (1u << m_bits) - 1;
        return static_cast<std::uint8_t>((v * 255 + top / 2) / top);
    }

private:
    std::uint32_t m_mask;
    int m_shift;
    int m_bits;
};

// Moves forward by a 64-bit distance through the 32-bit Seek.
void skipForward(CPicFile* file, std::int64_t bytes)
{
    while (bytes > 0) {
        const std::int64_t piece = std::min<std::int64_t>(bytes, 0x40000000);
        if (!file->Seek(static_cast<std::int32_t>(piece), 1))
            return;
        bytes -= piece;
    }
}

} // namespace

void CPictureBMP::DecodeRle8(CPicFile* hFile)
{
    RleCursor cursor(GetBits(0), head.biSizeImage, info.dwEffWidth);
    decodeRle(hFile, cursor, false);
}

void CPictureBMP::DecodeRle4(CPicFile* hFile)
{
    RleCursor cursor(GetBits(0), head.biSizeImage, info.dwEffWidth);
    decodeRle(hFile, cursor, true);
}

void CPictureBMP::ReadMasked(CPicFile* hFile, const HeaderMasks& masks, int depth)
{
    const MaskChannel red(masks.red);
    const MaskChannel green(masks.green);
    const MaskChannel blue(masks.blue);
    const MaskChannel alpha(masks.alpha);
    const std::size_t width = std::size_t(head.biWidth);
    const std::size_t pixelBytes = std::size_t(depth / 8);
    std::vector<std::uint8_t> row(((width * std::size_t(depth) + 31) / 32) * 4);
    // Row by row, bottom row first as stored; rows the data lacks read as zero.
    for (std::int32_t y = 0; y < head.biHeight; ++y) {
        std::fill(row.begin(), row.end(), 0);
        hFile->Read(row.data(), 1, static_cast<std::uint32_t>(row.size()));
        std::uint8_t* out = GetBits(static_cast<std::uint32_t>(y));
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* stored = row.data() + x * pixelBytes;
            const std::uint32_t pixel = pixelBytes == 2 ? getLE16(stored) : getLE32(stored);
            const std::uint8_t bgra[4] = {blue.colour(pixel), green.colour(pixel),
                                          red.colour(pixel), alpha.level(pixel)};
            std::memcpy(out + 3 * x, bgra, 3);
            AlphaSet(static_cast<std::int32_t>(x), y, bgra[3]);
            storeDib32(*this, static_cast<std::int64_t>(x), y, bgra);
        }
    }
}

void CPictureBMP::ReadImageForThumbnail(CPicFile* hFile, long height, long width, int bpp, int pad)
{
    const std::int64_t w = head.biWidth;
    const std::int64_t h = head.biHeight;
    if (!hFile || !pDibBlock || w <= 0 || h <= 0 || width < w || height < h)
        return;
    if (bpp != 16 && bpp != 24 && bpp != 32)
        return;
    const std::int64_t sx = width / w;
    const std::int64_t sy = height / h;
    const std::int64_t storedRow = std::int64_t(width) * bpp / 8; // without padding
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(storedRow));

    for (std::int64_t y = 0; y < h; ++y) {
        std::fill(raw.begin(), raw.end(), 0);
        hFile->Read(raw.data(), 1, static_cast<std::uint32_t>(raw.size()));
        std::uint8_t* out = GetBits(static_cast<std::uint32_t>(y));
        for (std::int64_t x = 0; x < w; ++x) {
            const std::int64_t source = x * sx;
            std::uint8_t* pixel = out + 3 * x;
            if (bpp == 24) {
                std::memcpy(pixel, raw.data() + 3 * source, 3);
            } else if (bpp == 32) {
                const std::uint8_t* stored = raw.data() + 4 * source;
                std::memcpy(pixel, stored, 3);
                AlphaSet(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), stored[3]);
                storeDib32(*this, x, y, stored);
            } else {
                expandPixels(raw.data() + 2 * source, 16, 1, pixel, nullptr);
            }
        }
        skipForward(hFile, (sy - 1) * (storedRow + pad) + pad);
    }
}

bool CPictureBMP::DecodeUnknownFormat(CPicFile* hFile)
{
    if (!hFile || !hFile->Seek(0, 2))
        return false;
    char tag[bmp::kTrailerTagBytes];
    if (!hFile->Seek(-bmp::kTrailerTagBytes, 2) || !readBytes(hFile, tag, sizeof(tag)))
        return false;
    // Ten characters other than NUL, then a NUL: "DVN_PRJ_" and a two-digit number.
    if (tag[10] != '\0' || std::memchr(tag, '\0', 10) != nullptr
        || std::memcmp(tag, bmp::kTrailerTagPrefix, 8) != 0)
        return false;
    const int number = std::atoi(tag + 8);
    if (number < bmp::kTrailerMinNumber)
        return false;

    std::uint8_t offsetBytes[bmp::kTrailerOffsetBytes];
    if (!hFile->Seek(-(bmp::kTrailerTagBytes + bmp::kTrailerOffsetBytes), 2)
        || !readBytes(hFile, offsetBytes, sizeof(offsetBytes)))
        return false;
    const auto offset = static_cast<std::int32_t>(getLE32(offsetBytes));
    if (offset < 0 || !hFile->Seek(offset, 0))
        return false;

    std::uint8_t raw[bmp::kInfoHeaderBytes];
    if (!readBytes(hFile, raw, sizeof(raw)))
        return false;
    // The thumbnail header has the layout of the 40-byte info header.
    tagBITMAPINFOHEADER thumb;
    thumb.biWidth = static_cast<std::int32_t>(getLE32(raw + 4));
    thumb.biHeight = static_cast<std::int32_t>(getLE32(raw + 8));
    thumb.biBitCount = getLE16(raw + 14);
    thumb.biSizeImage = getLE32(raw + 20);
    // Sides within the picture limit keep the size product below 2^43 (no overflow).
    if (thumb.biWidth <= 0 || thumb.biHeight <= 0 || thumb.biBitCount == 0
        || thumb.biBitCount > bmp::kTrailerMaxDepth
        || std::uint64_t(thumb.biWidth) > picturelib::kMaxPictureSide
        || std::uint64_t(thumb.biHeight) > picturelib::kMaxPictureSide)
        return false;
    const std::int64_t expected = std::int64_t(thumb.biWidth) * thumb.biHeight * thumb.biBitCount
        / 8;
    if (expected != std::int64_t(thumb.biSizeImage) || expected > bmp::kTrailerMaxBytes)
        return false;

    if (!Create(static_cast<std::uint32_t>(thumb.biWidth),
                static_cast<std::uint32_t>(thumb.biHeight), thumb.biBitCount, PICTURE_FORMAT_BMP)
        || !GetBits(0))
        return false;
    const std::uint64_t storedRow = std::uint64_t(thumb.biWidth) * thumb.biBitCount / 8;
    if ((std::uint64_t(thumb.biWidth) * thumb.biBitCount) % 8 == 0
        && storedRow <= info.dwEffWidth) {
        // The writer stores the page's rows from the top down and without padding: each goes
        // into its padded image row counted from the top, so the thumbnail stands upright.
        std::vector<std::uint8_t> row(storedRow);
        for (std::int32_t y = 0; y < thumb.biHeight; ++y) {
            std::fill(row.begin(), row.end(), 0);
            hFile->Read(row.data(), 1, static_cast<std::uint32_t>(storedRow));
            std::memcpy(GetBits(static_cast<std::uint32_t>(thumb.biHeight - 1 - y)), row.data(),
                        storedRow);
        }
    } else {
        const std::uint32_t bytes = std::min<std::uint32_t>(thumb.biSizeImage, head.biSizeImage);
        hFile->Read(GetBits(0), 1, bytes);
        flipInPlace(*this);
    }

    tagBITMAPINFOHEADER recorded = thumb;
    if (number >= bmp::kTrailerPageHeaderNumber) {
        if (!readBytes(hFile, raw, sizeof(raw)))
            return false;
        recorded.biWidth = static_cast<std::int32_t>(getLE32(raw + 4));
        recorded.biHeight = static_cast<std::int32_t>(getLE32(raw + 8));
        recorded.biBitCount = getLE16(raw + 14);
    }
    SetImageHeight(static_cast<std::uint32_t>(recorded.biHeight));
    SetImageWidth(static_cast<std::uint32_t>(recorded.biWidth));
    SetImageBpp(recorded.biBitCount);
    SetImageType(PICTURE_FORMAT_UNKNOWN);
    return true;
}
