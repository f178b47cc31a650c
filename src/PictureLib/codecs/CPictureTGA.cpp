// Targa codec: header checks, plain and run-length rows, the reduced read and the encoder.
#include "PictureLib/codecs/CPictureTGA.h"

#include "PictureLib/codecs/PictureCodecIO.h"
#include "PictureLib/codecs/tga_format.h"
#include "PictureLib/io/CPicFile.h"

#include <algorithm>
#include <cstring>

using namespace picturelib::codec;
namespace tga = picturelib::tga;

namespace {

// Fields are picked byte by byte because several two-byte values sit at odd offsets (3 and 5). The
// buffer must hold at least 18 bytes, since the last index read is 17. Nothing is checked here;
// the full Decode does that before it uses the values.
tagTgaHeader parseHeader(const std::uint8_t* b)
{
    tagTgaHeader h;
    h.IdLength = b[0];
    h.CmapType = b[1];
    h.ImageType = b[2];
    h.CmapIndex = getLE16(b + 3);
    h.CmapLength = getLE16(b + 5);
    h.CmapEntrySize = b[7];
    h.X_Origin = getLE16(b + 8);
    h.Y_Origin = getLE16(b + 10);
    h.ImageWidth = getLE16(b + 12);
    h.ImageHeight = getLE16(b + 14);
    h.PixelDepth = b[16];
    h.ImagDesc = b[17];
    return h;
}

// The full Decode applies this before it sizes any buffer, so the row methods see only these five
// depths from it.
bool isReadableDepth(int depth)
{
    return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

} // namespace

CPictureTGA::CPictureTGA()
    : CPicture(PICTURE_FORMAT_TGA)
{
}

CPictureTGA::~CPictureTGA() = default;

// Masking with 7 folds the run-length types onto their plain ones: type 11 gives 3, just as type 3
// does.
bool CPictureTGA::IsGreyAlpha(const tagTgaHeader& h) const
{
    // A 16-bit grey picture stores a grey byte and an alpha byte per pixel.
    return (h.ImageType & 7) == tga::kTypeGrey && h.PixelDepth == 16;
}

// A result of 0 makes both line readers return without touching the file.
int CPictureTGA::StoredBytes(const tagTgaHeader& h) const
{
    return storedPixelBytes(h.PixelDepth);
}

// Turns stored pixels into image bytes and leaves their alpha in m_alpha, indexed from 0. Each
// call resets m_alpha, so StoreAlpha has to run before the next Expand. For depths without alpha
// the entries stay zero and StoreAlpha ignores them.
void CPictureTGA::Expand(const tagTgaHeader& h, const std::uint8_t* stored, int pixels,
                         std::uint8_t* dst)
{
    m_alpha.assign(std::size_t(pixels), 0);
    if (IsGreyAlpha(h)) {
        for (int i = 0; i < pixels; ++i) {
            dst[i] = stored[2 * i];
            m_alpha[i] = stored[2 * i + 1];
        }
        return;
    }
    expandPixels(stored, h.PixelDepth, pixels, dst, h.PixelDepth == 32 ? m_alpha.data() : nullptr);
}

// Copies the alpha left by the last Expand into the image. m_alpha and stored are counted from 0
// while x0 shifts only the image column, so a packet in the middle of a row lands in the right
// place.
void CPictureTGA::StoreAlpha(const tagTgaHeader& h, const std::uint8_t* stored, int pixels, int row,
                             int x0)
{
    if (h.PixelDepth != 32 && !IsGreyAlpha(h))
        return;
    for (int i = 0; i < pixels; ++i) {
        AlphaSet(x0 + i, row, m_alpha[i]);
        // Only 32-bit files have four stored bytes per pixel to copy; grey+alpha pixels take two.
        if (h.PixelDepth == 32)
            storeDib32(*this, x0 + i, row, stored + 4 * i);
    }
}

// Serves whole rows (x0 of 0) and literal packets inside a run-length row. dst must already point
// at column x0, because x0 itself is used only for the alpha and the 32-bit copy.
void CPictureTGA::ExpandUncompressedLine(std::uint8_t* dst, tagTgaHeader* ptgaHead, CPicFile* hFile,
                                         int pixels, int row, int x0)
{
    const int bytes = StoredBytes(*ptgaHead);
    if (!dst || !hFile || bytes == 0 || pixels <= 0)
        return;
    // Short reads inside a row leave zero pixels.
    m_stored.assign(std::size_t(pixels) * bytes, 0);
    hFile->Read(m_stored.data(), 1, static_cast<std::uint32_t>(m_stored.size()));
    Expand(*ptgaHead, m_stored.data(), pixels, dst);
    StoreAlpha(*ptgaHead, m_stored.data(), pixels, row, x0);
}

// Decodes packets until the row is full. A packet may cross the row end, so its unused part is
// returned as a new header byte, which the caller must pass in for the next row; kNoPacket means
// nothing is pending.
std::uint8_t CPictureTGA::ExpandCompressedLine(std::uint8_t* dst, tagTgaHeader* ptgaHead,
                                               CPicFile* hFile, int width, int row,
                                               std::uint8_t rleLeftover)
{
    const int bytes = StoredBytes(*ptgaHead);
    // Image bytes per pixel, which can differ from the stored count: grey+alpha reads two bytes
    // and writes one.
    const int step = head.biBitCount == 8 ? 1 : 3;
    if (!dst || !hFile || bytes == 0)
        return tga::kNoPacket;
    int x = 0;
    while (x < width) {
        int c = rleLeftover;
        // A pending header replaces the read of a new one and is cleared at once, so it is used a
        // single time.
        if (rleLeftover != tga::kNoPacket) {
            rleLeftover = tga::kNoPacket;
        } else if ((c = hFile->GetC()) < 0) {
            break; // data ended: the rest of the row stays zero
        }
        int n = 0;
        if (c & tga::kRunPacketBit) {
            // Header 128 means one pixel and 255 means 128 pixels.
            n = c - 127;
            std::int32_t resume = -1;
            if (x + n > width) {
                // The run goes on in the next row, which reads the pixel value again.
                rleLeftover = static_cast<std::uint8_t>(c - (width - x));
                // The position is taken before the pixel value is read, so that seeking back lets
                // the next row read it again. Example: width 10, x 8, header 132 (5 pixels) draws
                // 2 and leaves 132 - 2 = 130, a run of 3.
                resume = hFile->Tell();
                n = width - x;
            }
            std::uint8_t stored[4] = {};
            std::uint8_t pixel[3] = {};
            hFile->Read(stored, 1, static_cast<std::uint32_t>(bytes));
            Expand(*ptgaHead, stored, 1, pixel);
            const std::uint8_t alpha = m_alpha[0];
            for (int i = 0; i < n; ++i) {
                std::memcpy(dst + std::size_t(x + i) * step, pixel, std::size_t(step));
                m_alpha[0] = alpha;
                StoreAlpha(*ptgaHead, stored, 1, row, x + i);
            }
            if (resume >= 0)
                hFile->Seek(resume, 0);
        } else {
            n = c + 1;
            if (x + n > width) {
                // A literal header holds the count less one: header 4 (5 pixels) with 2 columns
                // free leaves 5 - 2 - 1 = 2, which is 3 pixels. No seek back is needed, as the
                // file already stands at the first unread pixel.
                rleLeftover = static_cast<std::uint8_t>(n - (width - x) - 1);
                n = width - x;
            }
            ExpandUncompressedLine(dst + std::size_t(x) * step, ptgaHead, hFile, n, row, x);
        }
        // n is at least 1 and was cut to the free columns, so the loop always advances and x never
        // passes width.
        x += n;
    }
    return rleLeftover;
}

// Reads one full stored row, keeps every sx-th pixel, then skips skipRows rows so the file stands
// at the next row to sample. It relies on fixed-length rows, hence on uncompressed data.
void CPictureTGA::ReadReducedRow(CPicFile* hFile, tagTgaHeader& h, std::uint8_t* dst, int row,
                                 std::int64_t skipRows)
{
    const int W = h.ImageWidth;
    const int bytes = StoredBytes(h);
    const int step = head.biBitCount == 8 ? 1 : 3;
    const int w = head.biWidth;
    // Rounded down, so the last source column stays inside the row: 1000 columns reduced to 300
    // give a step of 3 and end at column 897.
    const int sx = W / w;
    m_stored.assign(std::size_t(W) * bytes, 0);
    hFile->Read(m_stored.data(), 1, static_cast<std::uint32_t>(m_stored.size()));
    std::vector<std::uint8_t> expanded(std::size_t(W) * step);
    Expand(h, m_stored.data(), W, expanded.data());
    // StoreAlpha reads a single pixel's alpha from m_alpha[0], so each sampled value is moved
    // there from this copy.
    const std::vector<std::uint8_t> alpha = m_alpha;
    for (int x = 0; x < w; ++x) {
        const int source = x * sx;
        std::memcpy(dst + std::size_t(x) * step, expanded.data() + std::size_t(source) * step,
                    std::size_t(step));
        m_alpha[0] = alpha[std::size_t(source)];
        StoreAlpha(h, m_stored.data() + std::size_t(source) * bytes, 1, row, x);
    }
    const std::int64_t skip = skipRows * W * bytes;
    if (skip > 0)
        hFile->Seek(static_cast<std::int32_t>(skip), 1);
}

bool CPictureTGA::Decode(CPicFile* hFile, bool bThumbnail)
{
    if (!hFile)
        return false;
    std::uint8_t raw[tga::kHeaderBytes];
    if (!readBytes(hFile, raw, sizeof(raw)))
        return fail("Not a TGA");
    tagTgaHeader h = parseHeader(raw);

    bool compressed = false;
    // Types 9 to 11 are the run-length forms of 1 to 3.
    switch (h.ImageType) {
    case 1:
    case 2:
    case 3: compressed = false; break;
    case 9:
    case 10:
    case 11: compressed = true; break;
    default: return fail("Unknown TGA image type");
    }
    // Rejecting zero sides here also protects the divisions by H and hh below.
    if (h.ImageWidth == 0 || h.ImageHeight == 0 || h.PixelDepth == 0
        || h.CmapLength > tga::kMaxColorMapLength || !isReadableDepth(h.PixelDepth))
        return fail("bad TGA header");
    if (h.IdLength)
        hFile->Seek(h.IdLength, 1);

    const std::int64_t W = h.ImageWidth;
    const std::int64_t H = h.ImageHeight;
    const int bytes = StoredBytes(h);
    std::int64_t w = W;
    std::int64_t hh = H;
    bool reduced = false;
    // Run-length rows vary in length and cannot be skipped by a seek, so they are always decoded
    // in full.
    if (bThumbnail && !compressed) {
        const std::int64_t step = H / tga::kThumbnailRows;
        // A picture so narrow that it would reduce to no columns is read whole.
        if (step >= 1 && H / step > 2 && W * (H / step) / H > 0) {
            // With H 1000, W 800 and step 10 this gives 100 rows of 80 columns, and 1000 / 100 - 1
            // = 9 rows are skipped after each one read.
            hh = H / step;
            w = W * hh / H;
            reduced = true;
        }
    }

    // Every stored row but the last must be in the file before anything is allocated.
    const std::int64_t mapBytes = h.CmapType ? std::int64_t(h.CmapLength) * tga::kColorMapEntryBytes
                                             : 0;
    // A lower bound: one packet covers at most 128 pixels. For 100 x 3 pixels of 3 bytes, 201
    // pixels need 2 packets, or 8 bytes; uncompressed, the bound is 601 bytes.
    const std::int64_t needed = compressed ? ((W * (H - 1) + 1 + 127) / 128) * (1 + bytes)
                                           : (H - 1) * W * bytes + 1;
    if (hFile->Size() >= 0 && bytesLeft(hFile) < mapBytes + needed)
        return fail("corrupted TGA");

    const bool greyAlpha = IsGreyAlpha(h);
    // Grey+alpha becomes an 8-bit image, its alpha going to the separate channel.
    if (!Create(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(hh),
                greyAlpha ? 8 : h.PixelDepth, PICTURE_FORMAT_TGA)
        || !GetBits(0))
        return fail("TGA Create failed");
    // These receive the file's own size, even when the image was created reduced.
    SetImageWidth(static_cast<std::uint32_t>(W));
    SetImageHeight(static_cast<std::uint32_t>(H));
    SetImageBpp(h.PixelDepth);
    // Decoding on without the channel would drop the file's alpha without a word.
    if ((h.PixelDepth == 32 || greyAlpha) && !AlphaCreate())
        return fail("TGA Create failed");
    if (info.nEscape)
        return fail("Cancelled");

    // The map lies between the id field and the pixels, so it is read whatever the image type,
    // leaving the file at the first row. Entries are blue, green, red.
    if (h.CmapType != 0) {
        std::vector<std::uint8_t> map(std::size_t(h.CmapLength) * tga::kColorMapEntryBytes, 0);
        hFile->Read(map.data(), 1, static_cast<std::uint32_t>(map.size()));
        for (std::uint32_t i = 0; i < h.CmapLength; ++i)
            SetPaletteColor(static_cast<std::uint8_t>(i), map[3 * i + 2], map[3 * i + 1],
                            map[3 * i], 0);
    }
    // Comes after the map so that grey pictures end up with the grey ramp.
    if ((h.ImageType & 7) == tga::kTypeGrey)
        SetGrayPalette();

    const bool rightToLeft = (h.ImagDesc & tga::kDescriptorRightToLeft) != 0;
    const bool topDown = (h.ImagDesc & tga::kDescriptorTopDown) != 0;
    const int rows = head.biHeight;
    // Lives outside the loop to carry an unfinished packet from row to row.
    std::uint8_t packet = tga::kNoPacket;
    for (int y = 0; y < rows; ++y) {
        if (info.nEscape)
            return fail("Cancelled");
        if (hFile->Eof())
            return fail("corrupted TGA");
        // Alpha and the 32-bit copy go straight to the image row, so a top-down picture
        // needs no flip of its alpha channel afterwards.
        const int row = topDown ? rows - 1 - y : y;
        std::uint8_t* dst = GetBits(static_cast<std::uint32_t>(row));
        if (reduced)
            ReadReducedRow(hFile, h, dst, row, H / hh - 1);
        else if (compressed)
            packet = ExpandCompressedLine(dst, &h, hFile, static_cast<int>(W), row, packet);
        else
            ExpandUncompressedLine(dst, &h, hFile, static_cast<int>(W), row, 0);
    }

    // Done once all rows are in; the 32-bit copy is mirrored by its own call.
    if (rightToLeft) {
        transformKeepingRecord(*this, [this] { return Mirror(); });
        mirrorDib32(*this);
    }
    return true;
}

// Takes size and depth from the header as stored; the resolution comes from this object's info, as
// the parsed header has none.
bool CPictureTGA::Decode(CPicFile* hFile, tagPictureHeader& header)
{
    if (!hFile)
        return false;
    std::uint8_t raw[tga::kHeaderBytes];
    if (!readBytes(hFile, raw, sizeof(raw)))
        return fail("Not a TGA");
    const tagTgaHeader h = parseHeader(raw);
    header.biWidth = h.ImageWidth;
    header.biHeight = h.ImageHeight;
    header.biBitCount = h.PixelDepth;
    header.xDPI = info.xDPI;
    header.yDPI = info.yDPI;
    return true;
}

// Writes uncompressed rows only: 8-bit with a colour map, otherwise true colour, widened to 32
// bits when a 24-bit image has alpha.
bool CPictureTGA::Encode(CPicFile* hFile)
{
    if (EncodeSafeCheck(hFile))
        return false;
    const int bpp = head.biBitCount;
    if (bpp < 8)
        return fail("Bit depth must be 8 or 24");
    const std::int32_t W = head.biWidth;
    const std::int32_t H = head.biHeight;
    // The header stores each side in 16 bits.
    if (W > tga::kMaxSide || H > tga::kMaxSide)
        return fail("TGA picture larger than 65535 pixels");
    const bool withAlpha = pAlphaMask && bpp == 24;

    CheckedWriter out(hFile);
    out.u8(0);
    out.u8(head.biClrUsed ? 1 : 0);
    out.u8(bpp == 8 ? tga::kTypeColorMapped : tga::kTypeTrueColor);
    out.u16(0);
    out.u16(bpp == 8 ? 256 : 0);
    out.u8(bpp == 8 ? 24 : 0);
    out.u16(0);
    out.u16(0);
    out.u16(static_cast<std::uint16_t>(W));
    out.u16(static_cast<std::uint16_t>(H));
    out.u8(static_cast<std::uint8_t>(withAlpha ? 32 : bpp));
    // No direction flag is set, which matches the loop below writing from image row 0 upwards.
    out.u8(0);

    if (bpp == 8) {
        // The header announced 256 entries, so all are written; those beyond biClrUsed stay black.
        std::uint8_t map[256 * 3] = {};
        const tagRGBQUAD* palette = GetPalette();
        for (std::uint32_t i = 0; palette && i < std::min<std::uint32_t>(head.biClrUsed, 256);
             ++i) {
            map[3 * i] = palette[i].rgbBlue;
            map[3 * i + 1] = palette[i].rgbGreen;
            map[3 * i + 2] = palette[i].rgbRed;
        }
        out.bytes(map, sizeof(map));
    }

    // Counts pixel bytes only, so row padding stays out of the file: 5 pixels of 24 bits write 15
    // bytes.
    const std::size_t rowBytes = std::size_t(W) * (withAlpha ? 4 : bpp / 8);
    std::vector<std::uint8_t> row(withAlpha ? rowBytes : 0);
    for (std::int32_t y = 0; y < H && out.ok(); ++y) {
        if (!withAlpha) {
            out.bytes(GetBits(static_cast<std::uint32_t>(y)), rowBytes);
            continue;
        }
        packBGRARow(*this, y, row.data());
        out.bytes(row.data(), row.size());
    }
    // Write failures inside the loop merely end it early; they are reported here.
    if (!out.finish())
        return fail("Write Error in TGA file");
    return true;
}
