// BMP codec: header parsing, the full and header-only decodes and the encoder.
#include "PictureLib/codecs/CPictureBMP.h"

#include "PictureLib/codecs/PictureCodecIO.h"
#include "PictureLib/codecs/bmp_format.h"
#include "PictureLib/io/CPicFile.h"
#include "PictureLib/support/PictureLibLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace picturelib::codec;
namespace bmp = picturelib::bmp;

namespace {

void parseInfoHeader(const std::uint8_t* b, tagBITMAPINFOHEADER& h)
{
    h.biSize = getLE32(b);
    h.biWidth = static_cast<std::int32_t>(getLE32(b + 4));
    h.biHeight = static_cast<std::int32_t>(getLE32(b + 8));
    h.biPlanes = getLE16(b + 12);
    h.biBitCount = getLE16(b + 14);
    h.biCompression = getLE32(b + 16);
    h.biSizeImage = getLE32(b + 20);
    h.biXPelsPerMeter = static_cast<std::int32_t>(getLE32(b + 24));
    h.biYPelsPerMeter = static_cast<std::int32_t>(getLE32(b + 28));
    h.biClrUsed = getLE32(b + 32);
    h.biClrImportant = getLE32(b + 36);
}

void writeInfoHeader(CheckedWriter& out, const tagBITMAPINFOHEADER& h)
{
    out.u32(h.biSize);
    out.u32(static_cast<std::uint32_t>(h.biWidth));
    out.u32(static_cast<std::uint32_t>(h.biHeight));
    out.u16(h.biPlanes);
    out.u16(h.biBitCount);
    out.u32(h.biCompression);
    out.u32(h.biSizeImage);
    out.u32(static_cast<std::uint32_t>(h.biXPelsPerMeter));
    out.u32(static_cast<std::uint32_t>(h.biYPelsPerMeter));
    out.u32(h.biClrUsed);
    out.u32(h.biClrImportant);
}

void writeFileHeader(CheckedWriter& out, std::uint32_t fileSize, std::uint32_t offBits)
{
    out.u16(bmp::kFileType);
    out.u32(fileSize);
    out.u32(0);
    out.u32(offBits);
}

std::int32_t dpiFromPelsPerMeter(std::int32_t ppm)
{
    return static_cast<std::int32_t>(std::floor(ppm * 254.0 / 10000.0 + 0.5));
}

// The header's resolution, when it gives one: 0 pixels per metre (what most writers put there)
// is none, and the picture keeps its own, as a picture without one does in every format.
void applyPelsPerMeter(CPicture& image, const tagBITMAPINFOHEADER& bi)
{
    if (bi.biXPelsPerMeter > 0 && bi.biYPelsPerMeter > 0) {
        image.SetXDPI(dpiFromPelsPerMeter(bi.biXPelsPerMeter));
        image.SetYDPI(dpiFromPelsPerMeter(bi.biYPelsPerMeter));
    }
}

bool isSupportedDepth(int depth)
{
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

// The refusal of a compression the depth cannot have, or null: checked before the pixel block is
// allocated, so that a header claiming a huge picture in an unknown compression costs nothing.
const char* compressionRefusal(int depth, std::uint32_t compression)
{
    switch (depth) {
    case 1:
    case 4:
    case 8:
        return compression == bmp::kCompressionNone || compression == bmp::kCompressionRle8
                || compression == bmp::kCompressionRle4
            ? nullptr
            : "compression type not supported";
    case 24: return compression == bmp::kCompressionNone ? nullptr : "unknown compression";
    case 32:
        return compression == bmp::kCompressionNone || compression == bmp::kCompressionBitfields
            ? nullptr
            : "unknown compression";
    default: return nullptr; // 16 bits: any other compression reads the 5-5-5 layout
    }
}

} // namespace

CPictureBMP::CPictureBMP()
    : CPicture(PICTURE_FORMAT_BMP)
{
}

CPictureBMP::~CPictureBMP() = default;

bool CPictureBMP::DibReadBitmapInfo(CPicFile* fh, tagBITMAPINFOHEADER* pdib, HeaderMasks* masks)
{
    if (!fh || !pdib)
        return false;
    std::uint8_t b[bmp::kInfoHeaderBytes];
    if (!readBytes(fh, b, sizeof(b)))
        return false;
    parseInfoHeader(b, *pdib);

    switch (pdib->biSize) {
    case bmp::kInfoHeaderBytes: break;
    case bmp::kInfoHeader64Bytes:
        if (!fh->Seek(bmp::kInfoHeader64Bytes - bmp::kInfoHeaderBytes, 1))
            return false;
        break;
    case bmp::kV4HeaderBytes:
    case bmp::kV5HeaderBytes: {
        // Read like the 40-byte header, whatever its fields; the masks follow it.
        std::uint8_t raw[bmp::kHeaderMaskBytes];
        if (!readBytes(fh, raw, sizeof(raw)))
            return false;
        if (masks)
            *masks = {getLE32(raw), getLE32(raw + 4), getLE32(raw + 8), getLE32(raw + 12)};
        const auto rest = pdib->biSize - bmp::kInfoHeaderBytes - bmp::kHeaderMaskBytes;
        if (!fh->Seek(static_cast<std::int32_t>(rest), 1))
            return false;
        break;
    }
    case bmp::kCoreHeaderBytes: {
        const std::uint16_t width = getLE16(b + 4);
        const std::uint16_t height = getLE16(b + 6);
        const std::uint16_t planes = getLE16(b + 8);
        const std::uint16_t bits = getLE16(b + 10);
        *pdib = tagBITMAPINFOHEADER{};
        pdib->biSize = bmp::kCoreHeaderBytes;
        pdib->biWidth = width;
        pdib->biHeight = height;
        pdib->biPlanes = planes;
        pdib->biBitCount = bits;
        // Back to just behind the 12-byte header, where the 3-byte palette starts.
        if (!fh->Seek(-static_cast<std::int32_t>(bmp::kInfoHeaderBytes - bmp::kCoreHeaderBytes), 1))
            return false;
        break;
    }
    default: {
        if (pdib->biSize < bmp::kInfoHeaderBytes || pdib->biSize > 0x7FFFFFFFu)
            return false;
        // Longer headers are only taken in their plain form, where the first 40 bytes say
        // everything: no bit fields, no palette count, the exact padded size.
        // Bound the fields first so that the size check itself cannot overflow.
        const auto side = [](std::int32_t v) {
            return std::uint64_t(v < 0 ? -std::int64_t(v) : v);
        };
        if (pdib->biBitCount > 32 || side(pdib->biWidth) > picturelib::kMaxPictureSide
            || side(pdib->biHeight) > picturelib::kMaxPictureSide)
            return false;
        const std::int64_t rowBytes = ((std::int64_t(pdib->biBitCount) * pdib->biWidth + 31) / 32)
            * 4;
        const std::int64_t expected = rowBytes * pdib->biHeight;
        if (std::int64_t(pdib->biSizeImage) != expected || pdib->biPlanes != 1
            || pdib->biCompression != bmp::kCompressionNone || pdib->biClrUsed != 0)
            return false;
        if (!fh->Seek(static_cast<std::int32_t>(pdib->biSize - bmp::kInfoHeaderBytes), 1))
            return false;
        break;
    }
    }

    if (pdib->biSizeImage == 0) {
        // Depth and sides come straight from the file: the size is worked out only within the
        // picture limits (which the decoder applies too), where the product cannot overflow.
        const std::int64_t width = std::llabs(pdib->biWidth);
        const std::int64_t height = std::llabs(pdib->biHeight);
        if (pdib->biBitCount <= 32 && std::uint64_t(width) <= picturelib::kMaxPictureSide
            && std::uint64_t(height) <= picturelib::kMaxPictureSide) {
            const std::int64_t size = (((std::int64_t(pdib->biBitCount) * width + 31) & ~31LL) / 8)
                * height;
            pdib->biSizeImage = static_cast<std::uint32_t>(
                std::min<std::int64_t>(size, 0xFFFFFFFF));
        }
    }
    if (pdib->biClrUsed == 0 && pdib->biBitCount <= 8)
        pdib->biClrUsed = 1u << pdib->biBitCount;
    return true;
}

bool CPictureBMP::ReadHeaders(CPicFile* hFile, std::int64_t start, std::int64_t& offBits,
                              tagBITMAPINFOHEADER& bi, HeaderMasks* masks)
{
    std::uint8_t fileHeader[bmp::kFileHeaderBytes];
    if (!readBytes(hFile, fileHeader, sizeof(fileHeader)))
        return fail("Not a BMP");
    offBits = getLE32(fileHeader + 10);
    if (getLE16(fileHeader) != bmp::kFileType) {
        // A bare device-independent bitmap: the info header starts right here.
        offBits = 0;
        hFile->Seek(static_cast<std::int32_t>(start), 0);
    }
    if (!DibReadBitmapInfo(hFile, &bi, masks))
        return fail("Error reading BMP info");
    return true;
}

bool CPictureBMP::Decode(CPicFile* hFile, bool bThumbnail)
{
    if (!hFile)
        return false;
    const std::int64_t start = hFile->Tell();
    std::int64_t offBits = 0;
    tagBITMAPINFOHEADER bi;
    HeaderMasks masks;
    if (!ReadHeaders(hFile, start, offBits, bi, &masks))
        return false;

    const bool core = bi.biSize == bmp::kCoreHeaderBytes;
    const std::uint32_t compression = bi.biCompression;
    // 16- and 32-bit pixels laid out by the masks of a V4 or V5 header.
    const bool headerMasks = compression == bmp::kCompressionBitfields
        && (bi.biSize == bmp::kV4HeaderBytes || bi.biSize == bmp::kV5HeaderBytes);
    const int depth = bi.biBitCount;
    const bool topDown = bi.biHeight < 0;
    const std::int64_t W = bi.biWidth;
    const std::int64_t H = topDown ? -std::int64_t(bi.biHeight) : std::int64_t(bi.biHeight);
    if (W <= 0 || H <= 0 || std::uint64_t(W) > picturelib::kMaxPictureSide
        || std::uint64_t(H) > picturelib::kMaxPictureSide)
        return fail("Bad BMP size %lld x %lld", static_cast<long long>(W),
                    static_cast<long long>(H));
    if (!isSupportedDepth(depth))
        return fail("Unsupported BMP bit depth %d", depth);
    if (const char* refusal = compressionRefusal(depth, compression))
        return fail("%s", refusal);

    std::int64_t w = W;
    std::int64_t h = H;
    bool reduced = false;
    if (bThumbnail && compression == bmp::kCompressionNone && depth > 8) {
        const std::int64_t step = H / bmp::kThumbnailRows;
        // A picture far wider than high would reduce to no columns: it is read whole.
        if (step > bmp::kThumbnailMinStep && W * (H / step) / H > 0) {
            h = H / step;
            w = W * h / H;
            reduced = true;
        }
    }

    if (!Create(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), depth,
                PICTURE_FORMAT_BMP))
        return fail("Can't allocate memory");
    SetImageWidth(static_cast<std::uint32_t>(W));
    SetImageHeight(static_cast<std::uint32_t>(H));
    SetImageBpp(static_cast<std::uint16_t>(depth));
    // Decoding on without the channel would drop the file's alpha without a word.
    if ((depth == 32 || (headerMasks && depth == 16 && masks.alpha != 0)) && !AlphaCreate())
        return fail("Can't allocate memory");
    applyPelsPerMeter(*this, bi);

    if (info.nEscape)
        return fail("Cancelled");

    if (head.biClrUsed) {
        const std::uint32_t entries = std::min(bi.biClrUsed, head.biClrUsed);
        tagRGBQUAD* palette = GetPalette();
        if (core) {
            std::vector<std::uint8_t> raw(std::size_t(entries) * 3);
            hFile->Read(raw.data(), 1, static_cast<std::uint32_t>(raw.size()));
            for (std::uint32_t i = 0; i < entries; ++i)
                palette[i] = tagRGBQUAD{raw[3 * i], raw[3 * i + 1], raw[3 * i + 2], 0};
        } else {
            hFile->Read(palette, 1, entries * 4);
            for (std::uint32_t i = 0; i < entries; ++i)
                palette[i].rgbReserved = 0;
        }
    }

    if (info.nEscape)
        return fail("Cancelled");

    auto seekToData = [&] {
        if (offBits != 0)
            hFile->Seek(
                static_cast<std::int32_t>(std::min<std::int64_t>(start + offBits, 0x7FFFFFFF)), 0);
    };
    const int pad = static_cast<int>(((W * depth + 31) / 32) * 4 - (depth / 8) * W);
    // Plain 32-bit reads place top-down rows where they belong as they come.
    bool placedTopDown = false;

    switch (depth) {
    case 1:
    case 4:
    case 8:
        seekToData();
        if (compression == bmp::kCompressionNone)
            hFile->Read(GetBits(0), 1, head.biSizeImage);
        else if (compression == bmp::kCompressionRle8)
            DecodeRle8(hFile);
        else
            DecodeRle4(hFile);
        break;
    case 16:
        if (reduced) {
            seekToData();
            ReadImageForThumbnail(hFile, static_cast<long>(H), static_cast<long>(W), depth, pad);
        } else if (headerMasks) {
            seekToData();
            ReadMasked(hFile, masks, depth);
        } else {
            Read16(hFile, compression, offBits ? start + offBits : -1);
        }
        break;
    case 24:
        seekToData();
        if (reduced)
            ReadImageForThumbnail(hFile, static_cast<long>(H), static_cast<long>(W), depth, pad);
        else
            hFile->Read(GetBits(0), 1, head.biSizeImage);
        break;
    case 32:
        seekToData();
        if (reduced)
            ReadImageForThumbnail(hFile, static_cast<long>(H), static_cast<long>(W), depth, pad);
        else if (headerMasks)
            ReadMasked(hFile, masks, depth);
        else {
            Read32(hFile, topDown);
            placedTopDown = true;
        }
        break;
    default: break;
    }

    if (topDown && !placedTopDown)
        flipInPlace(*this);
    return true;
}

void CPictureBMP::Read16(CPicFile* hFile, std::uint32_t compression, std::int64_t dataOffset)
{
    std::uint32_t masks[3] = {bmp::kMask555Red, bmp::kMask555Green, bmp::kMask555Blue};
    if (compression == bmp::kCompressionBitfields) {
        // The three masks lie just behind the info header.
        std::uint8_t raw[12] = {};
        if (readBytes(hFile, raw, sizeof(raw)))
            for (int i = 0; i < 3; ++i)
                masks[i] = getLE32(raw + 4 * i);
    }
    if (dataOffset >= 0)
        hFile->Seek(static_cast<std::int32_t>(std::min<std::int64_t>(dataOffset, 0x7FFFFFFF)), 0);
    // 16-bit rows are never longer than the 24-bit rows they expand into, so the conversion
    // works in place on the pixel buffer.
    const std::uint64_t bytes = std::uint64_t((head.biWidth + 1) / 2) * 4
        * std::uint64_t(head.biHeight);
    hFile->Read(GetBits(0), 1, static_cast<std::uint32_t>(bytes));
    Bitfield2RGB(GetBits(0), static_cast<std::uint16_t>(masks[0]),
                 static_cast<std::uint16_t>(masks[1]), static_cast<std::uint16_t>(masks[2]), 16);
}

void CPictureBMP::Read32(CPicFile* hFile, bool topDown)
{
    // Row by row: a whole-picture read buffer would hold as much again as the 32-bit copy.
    const std::size_t width = std::size_t(head.biWidth);
    std::vector<std::uint8_t> stored(width * 4);
    auto* dib32 = static_cast<std::uint8_t*>(pDib32);
    for (std::int32_t storedRow = 0; storedRow < head.biHeight; ++storedRow) {
        const std::int32_t y = topDown ? head.biHeight - 1 - storedRow : storedRow;
        // Rows past the end of a short file stay as Create left them, zero (with the alpha and
        // the 32-bit copy): a header claiming a huge picture costs no pass over its memory.
        std::fill(stored.begin(), stored.end(), 0);
        if (hFile->Read(stored.data(), 1, static_cast<std::uint32_t>(stored.size())) == 0)
            break;
        expandPixels(stored.data(), 32, std::int64_t(width), GetBits(static_cast<std::uint32_t>(y)),
                     pAlphaMask ? pAlphaMask + std::size_t(y) * width : nullptr);
        if (dib32)
            std::memcpy(dib32 + sizeof(tagBITMAPINFOHEADER) + std::size_t(y) * width * 4,
                        stored.data(), stored.size());
    }
}

bool CPictureBMP::Decode(CPicFile* hFile, tagPictureHeader& header)
{
    if (!hFile)
        return false;
    std::int64_t offBits = 0;
    tagBITMAPINFOHEADER bi;
    if (!ReadHeaders(hFile, hFile->Tell(), offBits, bi))
        return false;

    applyPelsPerMeter(*this, bi);
    header.xDPI = info.xDPI;
    header.yDPI = info.yDPI;
    header.biWidth = bi.biWidth;
    header.biHeight = bi.biHeight < 0 ? static_cast<std::int32_t>(-std::int64_t(bi.biHeight))
                                      : bi.biHeight;
    header.biBitCount = bi.biBitCount;
    return true;
}

bool CPictureBMP::Encode(CPicFile* hFile)
{
    if (EncodeSafeCheck(hFile))
        return false;
    if (pAlphaMask)
        return EncodeWithAlpha(hFile);

    CheckedWriter out(hFile);
    const std::uint32_t paletteBytes = GetPaletteSize();
    writeFileHeader(out, bmp::kFileHeaderBytes + GetSize(),
                    bmp::kFileHeaderBytes + bmp::kInfoHeaderBytes + paletteBytes);
    tagBITMAPINFOHEADER bi = head;
    bi.biSize = bmp::kInfoHeaderBytes;
    bi.biCompression = bmp::kCompressionNone;
    writeInfoHeader(out, bi);
    if (paletteBytes)
        out.bytes(GetPalette(), paletteBytes);
    out.bytes(GetBits(0), head.biSizeImage);
    if (!out.finish())
        return fail("Write Error in BMP file");
    return true;
}

bool CPictureBMP::EncodeWithAlpha(CPicFile* hFile)
{
    const std::int32_t W = head.biWidth;
    const std::int32_t H = head.biHeight;
    const std::uint64_t imageBytes = std::uint64_t(W) * std::uint64_t(H) * 4;
    if (imageBytes + bmp::kFileHeaderBytes + bmp::kInfoHeaderBytes > 0xFFFFFFFFu)
        return fail("BMP picture too large");

    CheckedWriter out(hFile);
    const std::uint32_t offBits = bmp::kFileHeaderBytes + bmp::kInfoHeaderBytes;
    writeFileHeader(out, static_cast<std::uint32_t>(offBits + imageBytes), offBits);
    tagBITMAPINFOHEADER bi = head;
    bi.biSize = bmp::kInfoHeaderBytes;
    bi.biCompression = bmp::kCompressionNone;
    bi.biBitCount = 32;
    bi.biClrUsed = 0;
    bi.biSizeImage = static_cast<std::uint32_t>(imageBytes);
    writeInfoHeader(out, bi);

    std::vector<std::uint8_t> row(std::size_t(W) * 4);
    for (std::int32_t y = 0; y < H && out.ok(); ++y) {
        packBGRARow(*this, y, row.data());
        out.bytes(row.data(), row.size());
    }
    if (!out.finish())
        return fail("Write Error in BMP file");
    return true;
}
