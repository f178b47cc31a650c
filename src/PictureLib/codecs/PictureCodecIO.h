// Byte-order helpers, checked output and pixel expansion shared by the codecs: the one home of
// each (a codec that needs one of these includes this header rather than writing its own).
#pragma once

#include "PictureLib/io/CPicFile.h"
#include "PictureLib/picture/CPicture.h"
#include "PictureLib/support/ByteOrder.h"
#include "PictureLib/support/PictureLoadBudget.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace picturelib::codec {

using picturelib::getLE16;
using picturelib::getLE32;
using picturelib::putLE16;
using picturelib::putLE32;

// Reads exactly n bytes; false on a short read (the bytes that did arrive stay in the buffer).
inline bool readBytes(CPicFile* file, void* buffer, std::uint32_t n)
{
    return n == 0 || file->Read(buffer, 1, n) == n;
}

// Bytes from the current position to the end of the stream; 0 when the stream cannot say.
std::int64_t bytesLeft(CPicFile* file);

// Writes through a stream and remembers whether any write failed, so that an encoder reports
// one failure at the end rather than checking every call site.
class CheckedWriter {
public:
    explicit CheckedWriter(CPicFile* file)
        : m_file(file)
    {
    }
    void bytes(const void* data, std::size_t n);
    void u8(std::uint8_t v) { bytes(&v, 1); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void zeros(std::size_t n);
    bool ok() const { return m_ok; }
    // Flushes the stream; true only when every write and the flush succeeded.
    bool finish();

private:
    CPicFile* m_file;
    bool m_ok = true;
};

// Stores one blue-green-red-alpha pixel in the image's 32-bit copy (when it has one), at
// column x of copy row y; positions outside the copy are ignored.
void storeDib32(CPicture& image, std::int64_t x, std::int64_t y, const std::uint8_t* bgra);

// Stored bytes of one pixel of the uncompressed depths 8, 15, 16, 24 and 32 (0 otherwise).
inline int storedPixelBytes(int depth)
{
    switch (depth) {
    case 8: return 1;
    case 15:
    case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
    }
}

// Converts n stored pixels into the image's row form: 8 bits are copied, 15/16-bit 5-5-5 words
// and 24/32-bit pixels become blue, green, red. At 32 bits the fourth bytes go to `alpha` (n
// bytes) when it is not null.
void expandPixels(const std::uint8_t* stored, int depth, std::int64_t n, std::uint8_t* destination,
                  std::uint8_t* alpha);

// Writes row y of the image as blue, green, red, alpha bytes (4 x width), the alpha scaled by the
// image's nAlphaMax: the row form of every encoder that stores 32-bit rows (BMP, TGA, DVF and the
// own formats).
void packBGRARow(CPicture& image, std::int32_t y, std::uint8_t* row);

// Reverses the rows of the image's 32-bit copy (kept apart from the transforms, which drop it).
void flipDib32(CPicture& image);
// Turns a decoded picture upside down in place: its rows, alpha rows and 32-bit copy, with no
// second copy of the picture (a decoder's Flip, which keeps everything else as it was).
void flipInPlace(CPicture& image);
// Reverses the pixels within each row of the image's 32-bit copy.
void mirrorDib32(CPicture& image);

// Runs a whole-image transform that rebuilds the image (Flip, Mirror) while keeping what a
// decoder recorded: the picture's recorded size, depth and format code and the 32-bit copy,
// which the transform itself would reset or drop.
template <typename Transform>
bool transformKeepingRecord(CPicture& image, Transform transform)
{
    const std::uint32_t width = image.info.dwImageWidth;
    const std::uint32_t height = image.info.dwImageHeight;
    const std::uint16_t bpp = image.info.wImageBpp;
    const std::uint32_t type = image.info.dwType;
    void* dib32 = image.pDib32;
    image.pDib32 = nullptr;
    const bool ok = transform();
    PictureLoadBudget::release(image.pDib32);
    image.pDib32 = dib32;
    image.info.dwImageWidth = width;
    image.info.dwImageHeight = height;
    image.info.wImageBpp = bpp;
    image.info.dwType = type;
    return ok;
}

} // namespace picturelib::codec
