// Byte-order helpers, checked output and pixel expansion shared by the BMP, DVF, TGA and GIF
// codecs.
#include "PictureLib/codecs/PictureCodecIO.h"

#include <algorithm>
#include <cstdio>

namespace picturelib::codec {

// A position beyond the end also gives 0, so a result of 0 does not tell an exhausted stream from
// a failed Tell or Size.
std::int64_t bytesLeft(CPicFile* file)
{
    const std::int64_t position = file->Tell();
    const std::int64_t size = file->Size();
    if (position < 0 || size < 0 || size < position)
        return 0;
    return size - position;
}

void packBGRARow(CPicture& image, std::int32_t y, std::uint8_t* row)
{
    for (std::int32_t x = 0; x < image.head.biWidth; ++x, row += 4) {
        const tagRGBQUAD c = image.GetPixelColor(x, y);
        row[0] = c.rgbBlue;
        row[1] = c.rgbGreen;
        row[2] = c.rgbRed;
        // The integer division truncates: alpha 128 with nAlphaMax 128 gives 16384 / 255 = 64. An
        // nAlphaMax of 255 leaves alpha unchanged, and a larger one could overflow the byte.
        row[3] = static_cast<std::uint8_t>(image.AlphaGet(x, y) * image.info.nAlphaMax / 255);
    }
}

// Failure is sticky: after one short write m_ok stays false and later calls write nothing, so
// callers may go on and ask only finish().
void CheckedWriter::bytes(const void* data, std::size_t n)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    // Write takes a 32-bit count; pieces keep any size safe.
    constexpr std::size_t kPiece = std::size_t(1) << 30;
    while (n > 0 && m_ok) {
        const auto piece = static_cast<std::uint32_t>(std::min(n, kPiece));
        // With an element size of 1 the return value counts bytes, so a partly written piece is a
        // failure too.
        if (m_file->Write(p, 1, piece) != piece)
            m_ok = false;
        p += piece;
        n -= piece;
    }
}

void CheckedWriter::u16(std::uint16_t v)
{
    std::uint8_t b[2];
    putLE16(b, v);
    bytes(b, 2);
}

void CheckedWriter::u32(std::uint32_t v)
{
    std::uint8_t b[4];
    putLE32(b, v);
    bytes(b, 4);
}

// Sends the zeros in blocks of up to 256 bytes: 600 go out as 256, 256 and 88.
void CheckedWriter::zeros(std::size_t n)
{
    static const std::uint8_t kZeros[256] = {};
    while (n > 0 && m_ok) {
        const std::size_t piece = std::min(n, sizeof(kZeros));
        bytes(kZeros, piece);
        n -= piece;
    }
}

bool CheckedWriter::finish()
{
    // The flush comes before the error check because buffered data may fail only when it is pushed
    // out.
    if (m_ok && !m_file->Flush())
        m_ok = false;
    if (m_ok && m_file->Error() != 0)
        m_ok = false;
    return m_ok;
}

namespace {

// Width and height of the 32-bit copy, from the header that leads it.
bool dib32Size(CPicture& image, std::int64_t& width, std::int64_t& height)
{
    // Success here is the precondition of dib32Row: it means that the copy exists and that both
    // sizes are positive.
    if (!image.pDib32)
        return false;
    tagBITMAPINFOHEADER head32;
    std::memcpy(&head32, image.pDib32, sizeof(head32));
    width = head32.biWidth;
    height = head32.biHeight;
    return width > 0 && height > 0;
}

std::uint8_t* dib32Row(CPicture& image, std::int64_t width, std::int64_t y)
{
    // Rows lie directly after the header without padding, as 4-byte pixels are already aligned: at
    // width 100, row 2 starts 800 bytes past the header. The caller must keep y in range.
    return static_cast<std::uint8_t*>(image.pDib32) + sizeof(tagBITMAPINFOHEADER)
        + std::size_t(y) * std::size_t(width) * 4;
}

} // namespace

void storeDib32(CPicture& image, std::int64_t x, std::int64_t y, const std::uint8_t* bgra)
{
    std::int64_t width = 0;
    std::int64_t height = 0;
    // The bounds come from the copy's own header, not from the image's, since they describe the
    // memory written here.
    if (!dib32Size(image, width, height) || x < 0 || y < 0 || x >= width || y >= height)
        return;
    std::memcpy(dib32Row(image, width, y) + x * 4, bgra, 4);
}

void expandPixels(const std::uint8_t* stored, int depth, std::int64_t n, std::uint8_t* destination,
                  std::uint8_t* alpha)
{
    // Depths not listed leave the destination untouched, and alpha is written at 32 bits only.
    switch (depth) {
    case 8: std::memcpy(destination, stored, std::size_t(n)); break;
    case 15:
    case 16:
        for (std::int64_t i = 0; i < n; ++i) {
            const std::uint16_t word = getLE16(stored + 2 * i);
            // Each 5-bit value is multiplied by 8, so full intensity 31 becomes 248, not 255. The
            // top bit of the word is ignored: 0x7C00 gives blue 0, green 0, red 248.
            destination[3 * i] = static_cast<std::uint8_t>((word & 31) * 8);
            destination[3 * i + 1] = static_cast<std::uint8_t>(((word >> 5) & 31) * 8);
            destination[3 * i + 2] = static_cast<std::uint8_t>(((word >> 10) & 31) * 8);
        }
        break;
    case 24: std::memcpy(destination, stored, std::size_t(n) * 3); break;
    case 32:
        for (std::int64_t i = 0; i < n; ++i) {
            std::memcpy(destination + 3 * i, stored + 4 * i, 3);
            if (alpha)
                alpha[i] = stored[4 * i + 3];
        }
        break;
    default: break;
    }
}

namespace {

// Reverses the order of `height` rows of rowBytes bytes each, in place. Two rows that are both
// zero stay unwritten: the rows a short file never reached keep their untouched (unmapped)
// pages, so a header that claims a huge picture costs no pass of writes over its memory.
void reverseRows(std::uint8_t* rows, std::size_t rowBytes, std::int64_t height)
{
    // A null pointer is a normal case: flipInPlace passes pAlphaMask without checking it.
    if (!rows || rowBytes == 0)
        return;
    std::vector<std::uint8_t> swap(rowBytes);
    const std::vector<std::uint8_t> zero(rowBytes, 0);
    // Stopping at half the height keeps pairs from being swapped back; with 5 rows, 0 and 4 then 1
    // and 3 change places and row 2 stays.
    for (std::int64_t y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rows + std::size_t(y) * rowBytes;
        std::uint8_t* b = rows + std::size_t(height - 1 - y) * rowBytes;
        if (std::memcmp(a, zero.data(), rowBytes) == 0
            && std::memcmp(b, zero.data(), rowBytes) == 0)
            continue;
        std::memcpy(swap.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, swap.data(), rowBytes);
    }
}

} // namespace

void flipDib32(CPicture& image)
{
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (!dib32Size(image, width, height))
        return;
    reverseRows(dib32Row(image, width, 0), std::size_t(width) * 4, height);
}

void flipInPlace(CPicture& image)
{
    if (!image.pDibBlock || !image.info.pImage || image.head.biWidth <= 0
        || image.head.biHeight <= 0)
        return;
    // Pixel rows are dwEffWidth bytes apart, while alpha rows hold one byte per pixel, so each
    // call needs its own row size.
    reverseRows(image.info.pImage, image.info.dwEffWidth, image.head.biHeight);
    reverseRows(image.pAlphaMask, std::size_t(image.head.biWidth), image.head.biHeight);
    flipDib32(image);
}

void mirrorDib32(CPicture& image)
{
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (!dib32Size(image, width, height))
        return;
    for (std::int64_t y = 0; y < height; ++y) {
        std::uint8_t* row = dib32Row(image, width, y);
        // Whole 4-byte pixels trade places, which keeps each one's channel order and alpha; in an
        // odd width the middle pixel stays.
        for (std::int64_t x = 0; x < width / 2; ++x) {
            std::uint8_t t[4];
            std::memcpy(t, row + 4 * x, 4);
            std::memcpy(row + 4 * x, row + 4 * (width - 1 - x), 4);
            std::memcpy(row + 4 * (width - 1 - x), t, 4);
        }
    }
}

} // namespace picturelib::codec
