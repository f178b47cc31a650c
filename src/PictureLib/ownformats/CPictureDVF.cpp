// DVF codec: writing the picture with its thumbnail, reading the picture or the thumbnail.
#include "PictureLib/ownformats/CPictureDVF.h"

#include "PictureLib/codecs/PictureCodecIO.h"
#include "PictureLib/io/CPicFile.h"
#include "PictureLib/ownformats/dvf_format.h"
#include "PictureLib/picture/PictureResampleKernels.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

using namespace picturelib::codec;
namespace dvf = picturelib::dvf;

namespace {

// Writes a picture as head, raw rows, a 24-bit thumbnail and an end pointer, and reads back either
// the picture or that thumbnail. Both encoders share writeHead and writeThumbnail, and feed a
// RowThumbnail as the rows go out; Encode falls back to resampling a copy when that is not
// possible. Both decoders start with ReadLeadingFields, which must come first because the later
// fields are read from where it leaves the stream. The pixel decoder then settles size, depth and
// row size, and passes each row to ExpandUncompressedLine.
bool isReadableDepth(int depth)
{
    return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

// Fields are picked out byte by byte because the file packs them: height sits at odd offset 3,
// where the compiler would place the struct's member at offset 4. A plain memory copy into the
// struct would therefore misread them.
tagDvfHeader parseHeader(const std::uint8_t* b)
{
    tagDvfHeader h;
    h.kind = b[0];
    h.zero = b[1];
    h.skipLength = b[2];
    h.height = getLE16(b + 3);
    h.width = getLE16(b + 5);
    h.descriptor = b[7];
    h.depth = b[8];
    return h;
}

// Thumbnail size: 100 on the longer side, the other in proportion and never below one pixel,
// so that a very narrow picture still gets a readable thumbnail.
void thumbnailSize(std::int64_t width, std::int64_t height, std::int32_t& tw, std::int32_t& th)
{
    // The product is taken in 64 bits before dividing, and the result rounds down: 1000 x 333
    // gives 100 x 33. A square picture takes the second branch and becomes 100 x 100.
    if (width > height) {
        tw = dvf::kThumbnailSide;
        th = static_cast<std::int32_t>(height * dvf::kThumbnailSide / width);
    } else {
        th = dvf::kThumbnailSide;
        tw = static_cast<std::int32_t>(width * dvf::kThumbnailSide / height);
    }
    tw = std::max(tw, 1);
    th = std::max(th, 1);
}

// Everything before the first pixel row: magic, version, banner, the 9-byte header, the key
// colour words, the marker and the row size.
void writeHead(CheckedWriter& out, std::int64_t width, std::int64_t height, std::uint8_t descriptor,
               int depth, std::uint32_t keyColor, std::size_t rowBytes)
{
    out.bytes(dvf::kMagic, sizeof(dvf::kMagic));
    out.u16(dvf::kVersion);
    out.bytes(dvf::kBanner, sizeof(dvf::kBanner));
    // Pads the banner to the fixed field width that ReadLeadingFields reads in one go; the 9-byte
    // header must start right after it.
    out.zeros(dvf::kTextFieldBytes - sizeof(dvf::kBanner));
    out.u8(dvf::kKind);
    out.u8(0);
    // This is the skip length. Zero means Decode finds the row-size field without skipping
    // anything.
    out.u8(0);
    // Height goes before width, the order parseHeader expects.
    out.u16(static_cast<std::uint16_t>(height));
    out.u16(static_cast<std::uint16_t>(width));
    out.u8(descriptor);
    out.u8(static_cast<std::uint8_t>(depth));
    // One 16-bit word per colour byte, lowest byte first: key 0x00112233 is written as 0x33, 0x22,
    // 0x11. Without a key colour all three words get the same special value.
    for (int i = 0; i < 3; ++i)
        out.u16(keyColor == 0xFFFFFFFFu ? dvf::kNoKeyWord
                                        : static_cast<std::uint16_t>((keyColor >> (8 * i)) & 0xFF));
    out.bytes(dvf::kMarker, sizeof(dvf::kMarker));
    out.u16(0);
    // The row-size field holds 16 bits; readers only use it to skip bytes past the pixels.
    out.u16(static_cast<std::uint16_t>(rowBytes));
}

// The thumbnail's bitmap header and 24-bit rows, then the pointer to it that ends the file.
template <class Rows>
void writeThumbnail(CheckedWriter& out, CPicFile* hFile, std::int32_t tw, std::int32_t th,
                    const Rows& rowOf)
{
    const std::int64_t thumbOffset = hFile->Tell();
    // Thumbnail rows are packed, without the four-byte alignment usual in bitmaps: 33 pixels take
    // 99 bytes. Decode gets the row length back from the image size below, so the two must agree.
    const std::uint32_t thumbRow = std::uint32_t(tw) * 3;
    // The header follows the 40-byte BITMAPINFOHEADER layout. Decode takes the width at offset 4,
    // the height at 8, the bit count at 14 and the image size at 20, so the order of these writes
    // is fixed.
    out.u32(dvf::kThumbHeaderBytes);
    out.u32(static_cast<std::uint32_t>(tw));
    out.u32(static_cast<std::uint32_t>(th));
    out.u16(1);
    out.u16(24);
    out.u32(0);
    out.u32(thumbRow * static_cast<std::uint32_t>(th));
    out.zeros(16);
    for (std::int32_t y = 0; y < th && out.ok(); ++y)
        out.bytes(rowOf(y), thumbRow);
    // The offset is stored as a 64-bit value, low half first, with the high half carrying only the
    // sign. Nothing may be written after it, since Decode finds it by seeking back from the end.
    out.u32(static_cast<std::uint32_t>(thumbOffset));
    out.u32(thumbOffset < 0 ? 0xFFFFFFFFu : 0);
}

// The thumbnail made while the rows are written: each stored 24-bit row goes through the box
// filter that Resample (mode 0) applies to a whole copy, so the copy is never made.
class RowThumbnail {
public:
    // The box filter gets the source-to-thumbnail ratio for each axis, for example 8.0 both ways
    // for 800 x 600 shrunk to 100 x 75, and the buffer its output goes to.
    RowThumbnail(std::int64_t width, std::int64_t height, std::int32_t tw, std::int32_t th)
        : m_rowBytes(std::size_t(tw) * 3)
        , m_pixels(m_rowBytes * std::size_t(th), 0)
        , m_box(std::int32_t(width), tw, th, float(width) / float(tw), float(height) / float(th),
                m_pixels.data(), m_rowBytes)
    {
    }

    // Takes `width` x 3 bytes. Both encoders add each row once, from y = 0 upwards, and call
    // finish() before reading any row().
    void add(const std::uint8_t* bgr) { m_box.addRow(bgr); }
    void finish() { m_box.finish(); }
    const std::uint8_t* row(std::int32_t y) const
    {
        return m_pixels.data() + std::size_t(y) * m_rowBytes;
    }

private:
    // The order of these members matters: the buffer's size needs m_rowBytes, and m_box is given
    // the buffer's address, so both must be initialised before it.
    std::size_t m_rowBytes;
    std::vector<std::uint8_t> m_pixels;
    BoxShrink24 m_box;
};

} // namespace

CPictureDVF::CPictureDVF()
    : CPicture(PICTURE_FORMAT_DVF)
{
}

CPictureDVF::~CPictureDVF() = default;

bool CPictureDVF::ThumbnailShrinks(std::int64_t width, std::int64_t height)
{
    // Also keeps thumbnailSize from dividing by zero.
    if (width < 1 || height < 1)
        return false;
    std::int32_t tw = 0;
    std::int32_t th = 0;
    thumbnailSize(width, height, tw, th);
    // Both sides must shrink: 200 x 150 becomes 100 x 75 and qualifies, but 200 x 1 becomes 100 x
    // 1 and does not, because its height stays the same.
    return tw < width && th < height;
}

bool CPictureDVF::Encode(CPicFile* hFile)
{
    // A true result here means the checks failed.
    if (EncodeSafeCheck(hFile))
        return false;
    if (head.biBitCount < 24)
        return fail("Bit depth must be 24 or 32");
    const std::int64_t width = head.biWidth;
    const std::int64_t height = head.biHeight;
    // The header has only 16 bits for each side.
    if (width > 0xFFFF || height > 0xFFFF)
        return fail("DVF picture larger than 65535 pixels");

    // Only a 24-bit image needs its alpha merged in from the separate mask; a 32-bit image's rows
    // are written as they are.
    const bool withAlpha = pAlphaMask && head.biBitCount == 24;
    const int depth = withAlpha ? 32 : head.biBitCount;
    const std::size_t rowBytes = std::size_t(depth / 8) * std::size_t(width);
    std::int32_t tw = 0;
    std::int32_t th = 0;
    thumbnailSize(width, height, tw, th);
    // A 24-bit picture that shrinks into its thumbnail is shrunk while its rows are written.
    std::optional<RowThumbnail> shrunk;
    if (head.biBitCount == 24 && ThumbnailShrinks(width, height))
        shrunk.emplace(width, height, tw, th);

    CheckedWriter out(hFile);
    // The descriptor follows the image's own bit count, not the stored depth: a 24-bit image with
    // alpha is stored at depth 32 but keeps the other descriptor.
    writeHead(out, width, height,
              head.biBitCount == 32 ? dvf::kDescriptor32 : dvf::kDescriptorOther, depth,
              info.dwKeyColor, rowBytes);
    std::vector<std::uint8_t> row(withAlpha ? rowBytes : 0);
    for (std::int64_t y = 0; y < height && out.ok(); ++y) {
        const std::uint8_t* bits = GetBits(static_cast<std::uint32_t>(y));
        if (withAlpha) {
            packBGRARow(*this, static_cast<std::int32_t>(y), row.data());
            out.bytes(row.data(), row.size());
        } else {
            out.bytes(bits, rowBytes);
        }
        // The filter gets the image's own 24-bit row even when the file gets the merged row with
        // alpha, because it works on three bytes per pixel.
        if (shrunk)
            shrunk->add(bits);
    }

    // A cancel stops the thumbnail of a copy, which the copy made below still shows.
    if (shrunk && !info.nEscape) {
        shrunk->finish();
        writeThumbnail(out, hFile, tw, th, [&](std::int32_t y) { return shrunk->row(y); });
    } else {
        CPicture thumb(*this, true, false, false);
        thumb.SetImageType(PICTURE_FORMAT_UNKNOWN);
        // writeThumbnail declares 24 bits and takes three bytes per pixel from each row, so a copy
        // of any other depth can't be used.
        if (!thumb.Resample(tw, th, 0) || thumb.head.biBitCount != 24)
            return fail("Can't make the DVF thumbnail");
        writeThumbnail(out, hFile, tw, th, [&](std::int32_t y) {
            return static_cast<const std::uint8_t*>(thumb.GetBits(static_cast<std::uint32_t>(y)));
        });
    }
    if (!out.finish())
        return fail("Write Error in DVF file");
    return true;
}

bool CPictureDVF::EncodeRows(CPicFile* hFile, std::int32_t width, std::int32_t height,
                             bool withAlpha, RowSource& rows)
{
    // Everything is refused before the first byte is written. Sizes below one need no test of
    // their own, as ThumbnailShrinks returns false for them.
    if (!hFile || width > 0xFFFF || height > 0xFFFF || !ThumbnailShrinks(width, height))
        return false;
    const int depth = withAlpha ? 32 : 24;
    const std::size_t rowBytes = std::size_t(depth / 8) * std::size_t(width);
    std::int32_t tw = 0;
    std::int32_t th = 0;
    thumbnailSize(width, height, tw, th);
    RowThumbnail shrunk(width, height, tw, th);

    CheckedWriter out(hFile);
    // What Encode writes for an image object made for the rows: 24 bits, no key colour.
    writeHead(out, width, height, dvf::kDescriptorOther, depth, 0xFFFFFFFFu, rowBytes);
    std::vector<std::uint8_t> row(rowBytes);
    std::vector<std::uint8_t> colour(withAlpha ? std::size_t(width) * 3 : 0);
    for (std::int32_t y = 0; y < height && out.ok(); ++y) {
        rows.row(y, row.data());
        out.bytes(row.data(), row.size());
        if (withAlpha) {
            // Drops the alpha byte: pixel x moves from offset 4x to 3x, so pixel 2 goes from bytes
            // 8-10 to bytes 6-8.
            for (std::size_t x = 0; x < std::size_t(width); ++x)
                std::memcpy(colour.data() + 3 * x, row.data() + 4 * x, 3);
        }
        shrunk.add(withAlpha ? colour.data() : row.data());
    }
    shrunk.finish();
    writeThumbnail(out, hFile, tw, th, [&](std::int32_t y) { return shrunk.row(y); });
    // Write errors surface here; the row loops only stop early when the writer is no longer ok.
    return out.finish();
}

// On success the stream stands just past the 9-byte header, where the version-dependent fields
// begin. On failure a message has been set and `header` is untouched.
bool CPictureDVF::ReadLeadingFields(CPicFile* hFile, int& version, tagDvfHeader& header)
{
    std::uint8_t magic[3] = {};
    if (hFile->Read(magic, 1, sizeof(magic)) == 0)
        return fail("Error reading DVF");
    if (std::memcmp(magic, dvf::kMagic, sizeof(magic)) != 0)
        return fail("Not a DVF");
    std::uint8_t word[2];
    if (!readBytes(hFile, word, 2))
        return fail("Error reading DVF");
    version = word[0];
    if (version > dvf::kMaxVersion)
        return fail("Bad Version of DVF");
    std::uint8_t text[dvf::kTextFieldBytes] = {};
    if (hFile->Read(text, 1, sizeof(text)) == 0)
        return fail("Error reading DVF");
    // Only the leading part of the text field has to match; the rest is ignored.
    if (std::memcmp(text, dvf::kBanner, dvf::kBannerCompareBytes) != 0)
        return fail("It is not a Dorvain Graphics File");
    std::uint8_t raw[dvf::kHeaderBytes] = {};
    if (hFile->Read(raw, 1, sizeof(raw)) == 0)
        return fail("Not a DVF");
    header = parseHeader(raw);
    return true;
}

bool CPictureDVF::Decode(CPicFile* hFile, bool bThumbnail)
{
    if (!hFile)
        return false;
    int version = 0;
    tagDvfHeader header;
    if (!ReadLeadingFields(hFile, version, header))
        return false;
    if (header.width == 0 || header.height == 0 || !isReadableDepth(header.depth))
        return fail("bad DVF header");

    std::uint32_t keyColor = 0xFFFFFFFFu;
    // The optional fields come in a fixed order and each exists only from a certain version on, so
    // every test must match what that version stores or all later reads shift.
    if (version >= dvf::kVersionKeyColour) {
        std::uint8_t words[6];
        if (!readBytes(hFile, words, sizeof(words)))
            return fail("Error reading DVF");
        const std::uint16_t k0 = getLE16(words), k1 = getLE16(words + 2), k2 = getLE16(words + 4);
        // A single word above 255 means there is no key colour. Otherwise words 0x33, 0x22, 0x11
        // give back 0x00112233, the reverse of writeHead.
        if (k0 <= 255 && k1 <= 255 && k2 <= 255)
            keyColor = k0 | (std::uint32_t(k1) << 8) | (std::uint32_t(k2) << 16);
    }
    std::uint8_t skip[5];
    if (version >= dvf::kVersionMarker && !readBytes(hFile, skip, 3))
        return fail("Error reading DVF");
    if (version >= dvf::kVersionZeroWord && !readBytes(hFile, skip, 2))
        return fail("Error reading DVF");

    // `rows` describes what is actually read and may become the thumbnail, while `header` keeps
    // the full picture's size for the recorded values set below.
    tagDvfHeader rows = header;
    std::int64_t rowSize = 0;
    if (bThumbnail && version >= dvf::kVersionThumbnail) {
        std::uint8_t pointer[dvf::kEndPointerBytes];
        std::uint8_t thumb[dvf::kThumbHeaderBytes];
        if (!hFile->Seek(-dvf::kEndPointerBytes, 2) || !readBytes(hFile, pointer, sizeof(pointer)))
            return fail("Error reading DVF");
        // Only the low half of the pointer is used, as a signed number, so an offset of 2 GiB or
        // more comes out negative and is refused.
        const auto offset = static_cast<std::int32_t>(getLE32(pointer));
        if (offset < 0 || !hFile->Seek(offset, 0) || !readBytes(hFile, thumb, sizeof(thumb)))
            return fail("Error reading DVF");
        const auto tw = static_cast<std::int32_t>(getLE32(thumb + 4));
        const auto th = static_cast<std::int32_t>(getLE32(thumb + 8));
        const int depth = getLE16(thumb + 14);
        // A thumbnail of no rows or columns (or a damaged header) is refused, never divided by.
        if (tw <= 0 || th <= 0 || tw > 0xFFFF || th > 0xFFFF || !isReadableDepth(depth))
            return fail("bad DVF header");
        rows.width = static_cast<std::uint16_t>(tw);
        rows.height = static_cast<std::uint16_t>(th);
        rows.depth = static_cast<std::uint8_t>(depth);
        // Image size divided by rows gives the stored row length: 9900 bytes over 100 rows is 99,
        // exactly 33 pixels at 24 bits, so nothing is skipped after each row.
        rowSize = getLE32(thumb + 20) / std::uint32_t(th);
    } else {
        if (header.skipLength && !hFile->Seek(header.skipLength, 1))
            return fail("Error reading DVF");
        if (version >= dvf::kVersionRowSize) {
            std::uint8_t word[2];
            if (!readBytes(hFile, word, 2))
                return fail("Error reading DVF");
            rowSize = getLE16(word);
        } else {
            rowSize = std::int64_t(header.width) * header.depth / 8;
        }
    }

    const std::int64_t pixelBytes = std::int64_t(rows.width) * storedPixelBytes(rows.depth);
    // The clamp matters for wide pictures, whose row size was cut to 16 bits when written: 30000
    // pixels at 24 bits take 90000 bytes but are recorded as 24464. The negative difference
    // becomes zero and the rows are read back to back.
    const std::int64_t extra = std::max<std::int64_t>(rowSize - pixelBytes, 0);
    // Every row but the last must be in the file; a stdio stream only notices its end after a
    // failed read, so the size is checked here rather than trusted to the per-row test alone.
    if (hFile->Size() >= 0 && bytesLeft(hFile) < (rows.height - 1) * (pixelBytes + extra) + 1)
        return fail("corrupted DVF");

    if (!Create(rows.width, rows.height, rows.depth, PICTURE_FORMAT_DVF) || !GetBits(0))
        return fail("DVF Create failed");
    // Create was given the size of the rows being read; these calls record the full picture's size
    // and depth, which differ when the thumbnail was loaded.
    SetImageWidth(header.width);
    SetImageHeight(header.height);
    SetImageBpp(header.depth);
    // Decoding on without the channel would drop the file's alpha without a word.
    if (rows.depth == 32 && !AlphaCreate())
        return fail("DVF Create failed");
    if (info.nEscape)
        return fail("Cancelled");

    for (int y = 0; y < rows.height; ++y) {
        if (info.nEscape)
            return fail("Cancelled");
        if (hFile->Eof())
            return fail("corrupted DVF");
        ExpandUncompressedLine(GetBits(static_cast<std::uint32_t>(y)), &rows, hFile, rows.width, y,
                               0);
        // Moves past the bytes the file holds beyond the pixels, so that the next row starts in
        // the right place.
        if (extra > 0)
            hFile->Seek(static_cast<std::int32_t>(extra), 1);
    }
    SetKeyColor(keyColor);
    return true;
}

void CPictureDVF::ExpandUncompressedLine(std::uint8_t* dst, tagDvfHeader* ptgaHead, CPicFile* hFile,
                                         int width, int y, int xoffset)
{
    const int depth = ptgaHead->depth;
    const int bytes = storedPixelBytes(depth);
    if (!dst || !hFile || bytes == 0 || width <= 0)
        return;
    // The buffer is zeroed for every row, so pixels that a short read does not reach become zero
    // instead of repeating the previous row.
    m_row.assign(std::size_t(width) * bytes, 0);
    hFile->Read(m_row.data(), 1, static_cast<std::uint32_t>(m_row.size()));
    // Empty unless the row has alpha; expandPixels then gets a null pointer in its place.
    m_alpha.assign(depth == 32 ? std::size_t(width) : 0, 0);
    expandPixels(m_row.data(), depth, width, dst, depth == 32 ? m_alpha.data() : nullptr);
    if (depth != 32)
        return;
    for (int x = 0; x < width; ++x) {
        AlphaSet(x + xoffset, y, m_alpha[x]);
        storeDib32(*this, x, y, m_row.data() + 4 * x);
    }
}

bool CPictureDVF::Decode(CPicFile* hFile, tagPictureHeader& header)
{
    if (!hFile)
        return false;
    int version = 0;
    tagDvfHeader dvfHeader;
    if (!ReadLeadingFields(hFile, version, dvfHeader))
        return false;
    header.biWidth = dvfHeader.width;
    header.biHeight = dvfHeader.height;
    header.biBitCount = dvfHeader.depth;
    // No resolution is read from the file, so the object's own values are reported.
    header.xDPI = info.xDPI;
    header.yDPI = info.yDPI;
    return true;
}
