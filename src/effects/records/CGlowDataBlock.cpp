// The glow block of the page side file: its part format and the glow record's reader and writer.
#include "effects/records/CGlowDataBlock.h"

#include "effects/records/CGlowData.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/support/PictureLibLimits.h"

#include "platform/Pixel.h"

#include <algorithm>
#include <vector>

#include <sys/types.h>

namespace effects::glow_block {
namespace {

// Stores the rendered glow bitmaps in the page side file and reads them back, so that a page can
// be shown without rendering its glows again. Each part is a fixed-size header followed by the
// pixel rows, the inner glow before the outer. The header passes through encodeHeader when
// writing, and through decodeHeader and validateHeader when reading, before memory is reserved.
// The file does not say which parts it holds: writer and reader both decide by the glow sizes in
// the record, so these must be in place before reading and agree with those at writing. Failures
// travel up as false or PartResult::Failed, with a message when the caller gave a string.
void putU32(std::uint8_t* out, std::uint32_t value)
{
    // The least significant byte goes first whatever the host's byte order: 300 becomes 2C 01 00
    // 00.
    for (int i = 0; i < 4; ++i)
        out[i] = std::uint8_t(value >> (8 * i));
}

std::uint32_t getU32(const std::uint8_t* in)
{
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 128 or more
    // would not fit after << 24.
    return std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16
        | std::uint32_t(in[3]) << 24;
}

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// Bytes from the current position to the end, or -1 when the stream cannot tell (a pipe).
long long bytesLeft(std::FILE* stream)
{
    // The position is remembered and restored, since the caller goes on to read the pixels from
    // it.
    const off_t here = ftello(stream);
    if (here < 0 || fseeko(stream, 0, SEEK_END) != 0)
        return -1;
    const off_t end = ftello(stream);
    if (fseeko(stream, here, SEEK_SET) != 0)
        return -1;
    return end < here ? 0 : (long long)(end - here);
}

// The rows as a block holds them: a reader makes a premultiplied bitmap of them, so the rows of
// a bitmap with straight colours (a shape's soft edge, a picture's own alpha) are premultiplied
// on the way; written as they lie they would come back with colours brighter than their alpha.
bool writePixels(std::FILE* stream, const QUBMacCMBitmap& bitmap)
{
    // These rows need no conversion and go out in one write, padding included. byteCount() has to
    // equal row length times height, because that is how much readPart takes back.
    if (bitmap.samplesPerPixel() != 4 || bitmap.isAlphaPremultiplied())
        return std::fwrite(bitmap.bitmapData(), 1, bitmap.byteCount(), stream)
            == bitmap.byteCount();
    const std::size_t rowBytes = std::size_t(bitmap.bytesPerRow());
    // Premultiplying works on a copy of one row, which leaves the caller's bitmap unchanged and
    // needs no second full-size buffer.
    std::vector<std::uint8_t> row(rowBytes);
    for (long y = 0; y < bitmap.pixelsHigh(); ++y) {
        const std::uint8_t* source = bitmap.bitmapData() + std::size_t(y) * rowBytes;
        std::copy(source, source + rowBytes, row.begin());
        // The buffer is described as a picture one row high, so only pixelsWide() pixels are
        // converted and any padding is written as it was.
        platform::premultiplyRGBA8888({row.data(), std::size_t(bitmap.pixelsWide()), 1, rowBytes});
        if (std::fwrite(row.data(), 1, rowBytes, stream) != rowBytes)
            return false;
    }
    return true;
}

} // namespace

// Layout by byte offset: width at 0, height at 4, row length at 8, bits per pixel at 12, alpha
// flag at 16. decodeHeader must use the same offsets.
std::array<std::uint8_t, kPartHeaderBytes> encodeHeader(const PartHeader& header)
{
    std::array<std::uint8_t, kPartHeaderBytes> bytes{};
    putU32(bytes.data(), header.width);
    putU32(bytes.data() + 4, header.height);
    putU32(bytes.data() + 8, header.bytesPerRow);
    putU32(bytes.data() + 12, header.bitsPerPixel);
    bytes[16] = header.hasAlpha;
    return bytes;
}

PartHeader decodeHeader(const std::array<std::uint8_t, kPartHeaderBytes>& bytes)
{
    PartHeader header;
    header.width = getU32(bytes.data());
    header.height = getU32(bytes.data() + 4);
    header.bytesPerRow = getU32(bytes.data() + 8);
    header.bitsPerPixel = getU32(bytes.data() + 12);
    header.hasAlpha = bytes[16];
    return header;
}

// Expects a width above 0, as readPart has already taken width 0 as an empty part. The checks
// build on each other: the side limits and pixel depth are settled before the row length and total
// size are worked out from them.
bool validateHeader(const PartHeader& header, QString* error)
{
    if (header.height < 1)
        return fail(error, QStringLiteral("glow block: height %1").arg(header.height));
    if (header.width > picturelib::kMaxPictureSide || header.height > picturelib::kMaxPictureSide)
        return fail(error,
                    QStringLiteral("glow block: size %1 x %2 too large")
                        .arg(header.width)
                        .arg(header.height));
    if (header.bitsPerPixel != 24 && header.bitsPerPixel != 32)
        return fail(error,
                    QStringLiteral("glow block: bits per pixel %1").arg(header.bitsPerPixel));
    // The flag must be exactly 1 for 32 bits and 0 for 24; another non-zero value is refused too.
    if (header.hasAlpha != (header.bitsPerPixel > 24 ? 1 : 0))
        return fail(error,
                    QStringLiteral("glow block: alpha flag %1 for %2 bits per pixel")
                        .arg(header.hasAlpha)
                        .arg(header.bitsPerPixel));
    // Rows may be longer than their pixels but not shorter: 10 pixels of 24 bits need at least 30
    // bytes, so 32 passes and 28 fails.
    const std::uint64_t minRow = std::uint64_t(header.width) * (header.bitsPerPixel / 8);
    if (header.bytesPerRow < minRow)
        return fail(error,
                    QStringLiteral("glow block: bytes per row %1 below %2")
                        .arg(header.bytesPerRow)
                        .arg(minRow));
    // The product is formed in 64 bits; in 32 bits, rows of 0x80000000 bytes times 2 would wrap to
    // 0 and pass the limit.
    const std::uint64_t bytes = std::uint64_t(header.bytesPerRow) * header.height;
    if (bytes > picturelib::maxPixelBlockBytes())
        return fail(error, QStringLiteral("glow block: %1 pixel bytes too many").arg(bytes));
    return true;
}

bool writePart(std::FILE* stream, const QUBMacCMBitmap* bitmap, QString* error)
{
    PartHeader header;
    // A missing bitmap or one with another sample count still gets a header, without pixels, so
    // that the next part begins where the reader expects it.
    const bool withPixels = bitmap && !bitmap->isNull()
        && (bitmap->samplesPerPixel() == 3 || bitmap->samplesPerPixel() == 4);
    if (withPixels) {
        header.width = std::uint32_t(bitmap->pixelsWide());
        header.height = std::uint32_t(bitmap->pixelsHigh());
        header.bytesPerRow = std::uint32_t(bitmap->bytesPerRow());
        header.bitsPerPixel = std::uint32_t(bitmap->bitsPerPixel());
        header.hasAlpha = header.bitsPerPixel > 24 ? 1 : 0;
    }
    const auto bytes = encodeHeader(header);
    if (!stream || std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size())
        return fail(error, QStringLiteral("glow block: cannot write the header"));
    if (withPixels && !writePixels(stream, *bitmap))
        return fail(error, QStringLiteral("glow block: cannot write the pixels"));
    return true;
}

PartResult readPart(std::FILE* stream, std::unique_ptr<QUBMacCMBitmap>& bitmap, QString* error)
{
    // The result is cleared first and set only after the last read, so it is null for both Empty
    // and Failed.
    bitmap.reset();
    std::array<std::uint8_t, kPartHeaderBytes> bytes{};
    if (!stream || std::fread(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
        fail(error, QStringLiteral("glow block: short header"));
        return PartResult::Failed;
    }
    const PartHeader header = decodeHeader(bytes);
    // Tested before validation, because the header of an empty part need not pass the other
    // checks.
    if (header.width == 0)
        return PartResult::Empty;
    if (!validateHeader(header, error))
        return PartResult::Failed;
    const std::uint64_t size = std::uint64_t(header.bytesPerRow) * header.height;
    const long long left = bytesLeft(stream);
    // The promised size is compared with the rest of the file before allocating, so a damaged
    // header cannot reserve a large block for nothing. When the length is unknown (-1) the test is
    // skipped and the fread below finds a short stream.
    if (left >= 0 && std::uint64_t(left) < size) {
        fail(error,
             QStringLiteral("glow block: %1 pixel bytes promised, %2 left").arg(size).arg(left));
        return PartResult::Failed;
    }
    // Validation leaves only 24 and 32 bits here, giving 3 and 4 samples.
    const long samples = header.bitsPerPixel < 25 ? 3 : 4;
    auto read = QUBMacCMBitmap::createBitmapImageRep(
        nullptr, long(header.width), long(header.height), 8, samples, header.hasAlpha != 0,
        long(header.bytesPerRow), long(header.bitsPerPixel));
    if (!read) {
        fail(error, QStringLiteral("glow block: no memory for %1 bytes").arg(size));
        return PartResult::Failed;
    }
    if (std::fread(read->bitmapData(), 1, std::size_t(size), stream) != std::size_t(size)) {
        fail(error, QStringLiteral("glow block: short pixel data"));
        return PartResult::Failed;
    }
    bitmap = std::move(read);
    return PartResult::Bitmap;
}

} // namespace effects::glow_block

bool CGlowData::readWriteImageData(std::FILE* stream, bool blstore, QString* error)
{
    return blstore ? writeImageData(stream, error) : readImageData(stream, error);
}

bool CGlowData::writeImageData(std::FILE* stream, QString* error) const
{
    // A glow of size 0 writes nothing at all, not even an empty header; readImageData skips it by
    // the same test.
    if (m_stInnerGlowParameters.Size > 0
        && !effects::glow_block::writePart(stream, m_poInnerGlow->getOutputBitmap(), error))
        return false;
    if (m_stOuterGlowParameters.Size > 0
        && !effects::glow_block::writePart(stream, m_poOuterGlow->getOutputBitmap(), error))
        return false;
    return true;
}

bool CGlowData::readImageData(std::FILE* stream, QString* error)
{
    // Installed only when the whole block reads, so a damaged block leaves the record as it was.
    std::unique_ptr<QUBMacCMBitmap> inner;
    std::unique_ptr<QUBMacCMBitmap> outer;
    // Stays true when both sizes are 0: no part is expected, so nothing is left to render.
    bool complete = true;
    if (m_stInnerGlowParameters.Size > 0) {
        const auto result = effects::glow_block::readPart(stream, inner, error);
        if (result == effects::glow_block::PartResult::Failed) {
            m_bGlowValueChanged = true;
            return false;
        }
        complete = complete && result == effects::glow_block::PartResult::Bitmap;
    }
    if (m_stOuterGlowParameters.Size > 0) {
        const auto result = effects::glow_block::readPart(stream, outer, error);
        if (result == effects::glow_block::PartResult::Failed) {
            // An inner bitmap already read is dropped here, and the flag makes the owner render
            // the glows instead.
            m_bGlowValueChanged = true;
            return false;
        }
        complete = complete && result == effects::glow_block::PartResult::Bitmap;
    }
    if (inner)
        m_poInnerGlow->setInnerGlowBitmap(inner.get());
    if (outer)
        m_poOuterGlow->setOuterGlowBitmap(outer.get());
    // A glow whose part held no bitmap must still be rendered.
    m_bGlowValueChanged = !complete;
    return true;
}
