// Writing the own picture formats: header, directory, head-block area, thumbnail and row body.
#include "PictureLib/ownformats/COwnFormatPicture.h"

#include "PictureLib/codecs/PictureCodecIO.h"
#include "PictureLib/ownformats/COwnFormatBody.h"
#include "PictureLib/picture/PictureResampleKernels.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

using namespace picturelib::ownformat;
using picturelib::codec::CheckedWriter;
using picturelib::codec::putLE16;
using picturelib::codec::putLE32;

namespace {

// Writes one picture as a file with a fixed layout: header, directory, data blocks, then the pixel
// body. The save option picks one of two paths: the row path makes the thumbnail and then writes
// front to back, while the JPEG path writes the body before it goes back for the data blocks. Both
// depend on the directory step, which gives each block its position in vTags and the body its
// offset in the header record, so it has to run before anything seeks to either. The thumbnail
// waits in pThumbImage until its block is written, which releases it.
std::uint32_t typeOf(OwnFormatKind kind)
{
    switch (kind) {
    case OwnFormatKind::XOL: return PICTURE_FORMAT_XOL;
    case OwnFormatKind::QUC: return PICTURE_FORMAT_QUC;
    case OwnFormatKind::JRV: return PICTURE_FORMAT_JRV;
    }
    return PICTURE_FORMAT_UNKNOWN;
}

// Has to equal the number of writeEntry calls WriteIFD makes: eleven plain values, head block,
// thumbnail and body give 14, and JRV adds the container's size and the container itself. A new
// entry there needs a new count here, because the position of the first data block is computed
// from it.
std::uint16_t entryCountOf(OwnFormatKind kind)
{
    return kind == OwnFormatKind::JRV ? 16 : 14;
}

// The stored thumbnail's size: kThumbSide on the longer side, the other in proportion.
void thumbnailSize(std::uint32_t width, std::uint32_t height, std::uint32_t& tw, std::uint32_t& th)
{
    // The division drops the fraction: with a side of 100, 4000 x 3000 gives 100 x 75, but 20000 x
    // 100 gives 100 x 0, so callers must expect a zero side. A picture smaller than the thumbnail
    // is scaled up, and a square one takes the second branch with both sides equal.
    if (width > height) {
        tw = kThumbSide;
        th = height * kThumbSide / width;
    } else {
        th = kThumbSide;
        tw = width * kThumbSide / height;
    }
}

// An entry takes 12 bytes: two 16-bit words and two 32-bit ones. Nothing is reported here;
// WriteIFD asks the writer once, after its last entry.
void writeEntry(CheckedWriter& w, std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                std::uint32_t value)
{
    w.u16(tag);
    w.u16(type);
    w.u32(count);
    w.u32(value);
}

} // namespace

// The data cursor starts just behind the directory: 12 + 2 + 12 * 14 = 182 for XOL and QUC, 12 + 2
// + 12 * 16 = 206 for JRV.
COwnFormatPicture::COwnFormatPicture(OwnFormatKind kind)
    : CPicture(typeOf(kind))
    , wTagCount(entryCountOf(kind))
    , dwDataCursor(kHeaderBytes + kDirectoryCountBytes + kEntryBytes * entryCountOf(kind))
    , m_kind(kind)
{
}

COwnFormatPicture::~COwnFormatPicture() = default;

const char* COwnFormatPicture::Name() const
{
    switch (m_kind) {
    case OwnFormatKind::XOL: return "XOL";
    case OwnFormatKind::QUC: return "QUC";
    case OwnFormatKind::JRV: return "JRV";
    }
    return "";
}

const char* COwnFormatPicture::Magic() const
{
    // The magic texts; the sixth byte of each is its terminating zero.
    static constexpr char kMagic[3][kMagicBytes] = {"_XGF_", "_QUC_", "_JRV_"};
    // The enum value is the index, so the table must keep the order in which OwnFormatKind
    // declares its kinds.
    return kMagic[static_cast<int>(m_kind)];
}

std::uint32_t COwnFormatPicture::TypeCode() const
{
    return typeOf(m_kind);
}

std::uint16_t COwnFormatPicture::EntryCount() const
{
    return entryCountOf(m_kind);
}

// All refusals come before the first byte is written, so a picture that cannot be stored leaves
// the stream as it was passed in.
bool COwnFormatPicture::Encode(CPicFile* stream)
{
    // A true answer means the check found a reason to stop.
    if (EncodeSafeCheck(stream))
        return false;
    if (head.biBitCount < 24)
        return fail("Bit depth must be 24 or 32");
    // Sizes and resolutions are 16-bit fields: a larger picture would be stored cut.
    if (head.biWidth <= 0 || head.biHeight <= 0
        || static_cast<std::uint32_t>(head.biWidth) > kMaxSide
        || static_cast<std::uint32_t>(head.biHeight) > kMaxSide) {
        return fail("Picture too large for %s", Name());
    }
    // Only rows (0) and JPEG (1) read back; other options would write a file nothing can read.
    if (info.nSaveOption != kSaveRows && info.nSaveOption != kSaveJpeg)
        return fail("Unsupported save option for %s", Name());

    tagXolHeader header;
    header.wHeight = static_cast<std::uint16_t>(head.biHeight);
    header.wWidth = static_cast<std::uint16_t>(head.biWidth);
    header.wBpp = head.biBitCount;
    header.wPlanes = head.biPlanes;
    header.wXDPI = static_cast<std::uint16_t>(info.xDPI);
    header.wYDPI = static_cast<std::uint16_t>(info.yDPI);
    header.wSaveOption = info.nSaveOption;
    header.wAlpha = head.biBitCount == 32 ? 1 : 0;
    header.dwImageSize = head.biSizeImage;
    // An alpha mask kept beside 24-bit pixels needs a fourth byte in each stored pixel, so the row
    // depth becomes 32 although the image's own depth stays. This must come before the row length
    // is computed. A JPEG body leaves the depth alone.
    if (header.wSaveOption == kSaveRows && pAlphaMask)
        header.wBpp = 32;
    header.wBytesPerLine = static_cast<std::uint16_t>(header.wBpp / 8 * header.wWidth);
    // The stored version word is what the reader prepares its keys with, so the writer uses it too.
    if (m_kind != OwnFormatKind::XOL)
        dwFileVersion = info.nImgVersion & 0xFFFF;

    tagBITMAPINFOHEADER thumbHeader;
    if (header.wSaveOption == kSaveJpeg)
        return EncodeWithJpegBody(stream, header);
    // The thumbnail comes first because the directory needs its byte count to place the blocks
    // behind it.
    if (!GetThumbInfo(stream, header, thumbHeader) || !WriteLayout(stream, header, thumbHeader))
        return false;
    // The blocks leave the stream wherever the last one ended, so the body's offset from the
    // directory is sought explicitly.
    if (!WriteDataBlocks(stream, thumbHeader)
        || !stream->Seek(static_cast<std::int32_t>(header.dwDataOffset), 0))
        return fail("Error writing %s", Name());
    if (!WriteRows(stream, header))
        return fail("Error writing %s", Name());
    return true;
}

// WriteIFD gives the same false for a wrong entry count, a layout too large for the position
// fields and a failed write; the count is compared again here just to choose the message. It can
// differ when the object has read a directory before, since ReadIFD stores the file's count in
// wTagCount.
bool COwnFormatPicture::WriteLayout(CPicFile* stream, tagXolHeader& header,
                                    tagBITMAPINFOHEADER& thumbHeader)
{
    if (!WriteHeader(stream))
        return fail("Error writing %s", Name());
    if (!WriteIFD(stream, header, thumbHeader)) {
        if (wTagCount != EntryCount())
            fail("Header writting error");
        else
            fail("Error writing %s", Name());
        return false;
    }
    return true;
}

bool COwnFormatPicture::EncodeWithJpegBody(CPicFile* stream, tagXolHeader& header)
{
    // Header and directory first: the body's place is known from the sizes alone, so the body
    // goes to the file piece by piece while it is compressed and enciphered. The thumbnail is
    // made beside; neither writes what the other reads. The data blocks fill in the space before
    // the body afterwards.
    tagBITMAPINFOHEADER thumbHeader;
    // Sizes alone are enough here: the directory can announce the thumbnail's length before a
    // single thumbnail pixel exists.
    MakeThumbHeader(header, thumbHeader);
    if (!WriteLayout(stream, header, thumbHeader))
        return false;
    // Jumps over the space of the data blocks, which is filled once the body is finished.
    if (!stream->Seek(static_cast<std::int32_t>(header.dwDataOffset), 0))
        return fail("Error writing %s", Name());
    dwBodyPos = header.dwDataOffset;
    bool thumbnailMade = false;
    // An exception leaving a thread's function would end the program, so a failure such as lack of
    // memory is turned into a false flag.
    const auto thumbnail = [&]() noexcept {
        try {
            thumbnailMade = MakeThumbPixels(thumbHeader);
        } catch (const std::exception&) {
            thumbnailMade = false;
        }
    };
    std::thread helper;
    try {
        // If the system cannot start another thread, the same work runs here before the
        // compression, with the same result but one after the other.
        helper = std::thread(thumbnail);
    } catch (const std::system_error&) {
        thumbnail();
    }
    bool compressed = false;
    {
        // The inner scope destroys the body object before the data blocks are written through the
        // same stream.
        COwnFormatBody body(PrepareBodyCipher(), stream);
        compressed = CompressJpegBody(body);
    }
    // The flag is a plain bool written by the helper, so it may be read only after the join. When
    // the thumbnail was made inline, the thread object is empty and must not be joined.
    if (helper.joinable())
        helper.join();
    if (!thumbnailMade || !compressed)
        return false;
    if (!WriteDataBlocks(stream, thumbHeader))
        return fail("Error writing %s", Name());
    SetImageType(TypeCode());
    // Must follow WriteDataBlocks, which fills the end of the head-block area with zeros: in the
    // other order the body's length written here would be wiped out.
    return WriteHeadBlockArea(stream) && CheckedWriter(stream).finish();
}

// Bytes 0 to 5 hold the magic, 6 and 7 the version, 8 to 11 the position of the directory. That
// position is where the stream stands now plus the header's own length, so Tell has to come before
// the write; at the start of a file it gives 12.
bool COwnFormatPicture::WriteHeader(CPicFile* stream)
{
    std::uint8_t bytes[kHeaderBytes] = {};
    std::memcpy(bytes, Magic(), kMagicBytes);
    putLE16(bytes + 6,
            static_cast<std::uint16_t>(m_kind == OwnFormatKind::XOL ? 1 : dwFileVersion));
    putLE32(bytes + 8, static_cast<std::uint32_t>(stream->Tell()) + kHeaderBytes);
    CheckedWriter w(stream);
    w.bytes(bytes, sizeof bytes);
    return w.ok();
}

// Plans the file while writing the directory: each block's entry fixes its position and moves the
// cursor by its size, so the order of the addBlock calls is the order of the blocks in the file.
bool COwnFormatPicture::WriteIFD(CPicFile* stream, tagXolHeader& header,
                                 tagBITMAPINFOHEADER& thumbHeader)
{
    if (wTagCount != EntryCount())
        return false;
    // Set afresh because an earlier load or save on this object has moved the cursor.
    dwDataCursor = kHeaderBytes + kDirectoryCountBytes + kEntryBytes * EntryCount();
    CheckedWriter w(stream);
    w.u16(wTagCount);
    writeEntry(w, kTagWidth, kTypeShort, 1, header.wWidth);
    writeEntry(w, kTagHeight, kTypeShort, 1, header.wHeight);
    writeEntry(w, kTagDepth, kTypeShort, 1, header.wBpp);
    writeEntry(w, kTagPlanes, kTypeShort, 1, header.wPlanes);
    // Stored row length in full (the 16-bit header field would cut it for wide 32-bit rows).
    writeEntry(w, kTagBytesPerLine, kTypeShort, 1,
               std::uint32_t{header.wWidth} * (header.wBpp / 8));
    writeEntry(w, kTagXDPI, kTypeShort, 1, header.wXDPI);
    writeEntry(w, kTagYDPI, kTypeShort, 1, header.wYDPI);
    writeEntry(w, kTagAlpha, kTypeShort, 1, header.wAlpha);
    writeEntry(w, kTagImageSize, kTypeShort, 1, header.dwImageSize);
    writeEntry(w, kTagEncryption, kTypeShort, 1, static_cast<std::uint32_t>(info.encption));
    writeEntry(w, kTagSaveOption, kTypeShort, 1, header.wSaveOption);

    std::uint32_t containerSize = 0;
    if (m_kind == OwnFormatKind::JRV) {
        // Asked once and kept, so that the size entry, the block's entry and the cursor agree.
        containerSize = m_stCFS.GetTotalSizeInBytes();
        writeEntry(w, kTagContainerSize, kTypeShort, 1, containerSize);
    }

    vTags.clear();
    // The block is recorded in vTags with the same position and size as in its entry;
    // WriteDataBlocks later seeks by this record and not by the file.
    auto addBlock = [&](std::uint16_t tag, std::uint32_t size, std::uint8_t* data) {
        vTags.push_back({size, static_cast<std::uint32_t>(dwDataCursor), data, tag});
        writeEntry(w, tag, kTypeShort, size, static_cast<std::uint32_t>(dwDataCursor));
        dwDataCursor += size;
    };
    // The head block is the first block, so the cursor before it is added is the place
    // WriteHeadBlockArea returns to.
    qwHeadPos = dwDataCursor;
    addBlock(kTagHeadBlock, kHeadAreaBytes, byHeadBlock);
    addBlock(kTagThumbnail, kThumbHeaderBytes + thumbHeader.biSizeImage, nullptr);
    if (m_kind == OwnFormatKind::JRV)
        addBlock(kTagContainer, containerSize, nullptr);
    // Positions are 32-bit in the file.
    if (dwDataCursor > 0x7FFFFFFFu)
        return false;
    // The body follows the last block without a gap. This is the first moment its offset is known,
    // and both save paths seek to it through the header record.
    header.dwDataOffset = static_cast<std::uint32_t>(dwDataCursor);
    // The count is the size of the uncompressed image for a JPEG body too; the compressed length
    // goes into the head-block area.
    writeEntry(w, kTagBody, kTypeLong, header.dwImageSize, header.dwDataOffset);
    return w.ok();
}

bool COwnFormatPicture::GetThumbInfo(CPicFile*, tagXolHeader& header,
                                     tagBITMAPINFOHEADER& thumbHeader)
{
    MakeThumbHeader(header, thumbHeader);
    return MakeThumbPixels(thumbHeader);
}

void COwnFormatPicture::MakeThumbHeader(const tagXolHeader& header,
                                        tagBITMAPINFOHEADER& thumbHeader) const
{
    std::uint32_t tw, th;
    thumbnailSize(header.wWidth, header.wHeight, tw, th);
    thumbHeader = tagBITMAPINFOHEADER{};
    thumbHeader.biSize = kThumbHeaderBytes;
    thumbHeader.biWidth = static_cast<std::int32_t>(tw);
    thumbHeader.biHeight = static_cast<std::int32_t>(th);
    thumbHeader.biPlanes = 1;
    thumbHeader.biBitCount = 24;
    // Thumbnail rows are stored without padding: 100 x 75 gives 22500 bytes. WriteThum has to
    // write exactly that many, or it would run into the next block or leave a gap.
    thumbHeader.biSizeImage = tw * th * 3;
}

bool COwnFormatPicture::MakeThumbPixels(const tagBITMAPINFOHEADER& thumbHeader)
{
    const auto tw = static_cast<std::uint32_t>(thumbHeader.biWidth);
    const auto th = static_cast<std::uint32_t>(thumbHeader.biHeight);
    pThumbImage = std::make_unique<CPicture>(0u);
    // A picture more than 100 times as wide as high (or the reverse) gets a thumbnail without
    // rows; there is nothing to resample.
    if (tw == 0 || th == 0)
        return true;
    // When a row source is set, the pixels come from it instead of from Resample.
    if (const PictureRowSource* rows = GetRowSource())
        return ShrinkThumbnail(*rows, thumbHeader);
    // Resampled straight into the thumbnail: the same rows as resampling a copy of the whole
    // picture, without the copy.
    if (!Resample(static_cast<std::int32_t>(tw), static_cast<std::int32_t>(th), 0,
                  pThumbImage.get())
        || pThumbImage->head.biWidth != thumbHeader.biWidth
        || pThumbImage->head.biHeight != thumbHeader.biHeight
        || pThumbImage->head.biBitCount != 24) {
        // The message belongs to the thumbnail object, so it is copied into this picture before
        // the reset below destroys it. The "%s" keeps percent signs in it from being read as a
        // format.
        fail("%s",
             pThumbImage->info.szLastError[0] ? pThumbImage->info.szLastError : "Thumbnail failed");
        pThumbImage.reset();
        return false;
    }
    return true;
}

bool COwnFormatPicture::ShrinkThumbnail(const PictureRowSource& rows,
                                        const tagBITMAPINFOHEADER& thumbHeader)
{
    // What Resample's box filter makes of the rows, with the same scales.
    const std::int32_t width = head.biWidth;
    const std::int32_t height = head.biHeight;
    const std::int32_t tw = thumbHeader.biWidth;
    const std::int32_t th = thumbHeader.biHeight;
    // The box filter takes scales above 1 in both directions, so the sizes are tested before
    // memory is taken for the thumbnail.
    if (!ThumbnailShrinks(width, height)
        || !pThumbImage->Create(std::uint32_t(tw), std::uint32_t(th), 24, 0)) {
        pThumbImage.reset();
        return fail("Thumbnail failed");
    }
    // Each scale is source side over thumbnail side, so 4000 to 100 gives 40. The filter writes
    // directly into the thumbnail's rows, using their padded length as the step.
    BoxShrink24 box(width, tw, th, float(width) / float(tw), float(height) / float(th),
                    pThumbImage->GetBits(0), pThumbImage->info.dwEffWidth);
    // Asking for row 0 shows whether the source can hand out four-byte rows in place; a null
    // answer leads to the copying loop below.
    if (rows.redFirstQuads(0)) {
        for (std::int32_t y = 0; y < height; ++y)
            box.addRedFirstQuads(rows.redFirstQuads(y));
        box.finish();
        return true;
    }
    // One 24-bit row without padding, reused for the whole picture.
    std::vector<std::uint8_t> row(std::size_t(width) * 3);
    for (std::int32_t y = 0; y < height; ++y) {
        rows.row(y, row.data(), false);
        box.addRow(row.data());
    }
    box.finish();
    return true;
}

bool COwnFormatPicture::ThumbnailShrinks(std::int64_t width, std::int64_t height)
{
    // Range first: the sides are cut to 32 bits below, and within kMaxSide the products in
    // thumbnailSize cannot overflow.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    std::uint32_t tw = 0;
    std::uint32_t th = 0;
    thumbnailSize(std::uint32_t(width), std::uint32_t(height), tw, th);
    // Both sides must be strictly smaller: 4000 x 3000 becomes 100 x 75 and passes, 80 x 60 would
    // grow to 100 x 75 and fails, and 20000 x 100 fails because its thumbnail has no rows.
    return tw > 0 && th > 0 && tw < width && th < height;
}

bool COwnFormatPicture::WriteThum(CPicFile* stream, tagBITMAPINFOHEADER& thumbHeader)
{
    std::uint8_t bytes[kThumbHeaderBytes] = {};
    putLE32(bytes + 0, thumbHeader.biSize);
    putLE32(bytes + 4, static_cast<std::uint32_t>(thumbHeader.biWidth));
    putLE32(bytes + 8, static_cast<std::uint32_t>(thumbHeader.biHeight));
    putLE16(bytes + 12, thumbHeader.biPlanes);
    putLE16(bytes + 14, thumbHeader.biBitCount);
    putLE32(bytes + 16, thumbHeader.biCompression);
    putLE32(bytes + 20, thumbHeader.biSizeImage);
    // Resolutions and colour counts stay 0.
    CheckedWriter w(stream);
    w.bytes(bytes, sizeof bytes);
    const std::size_t rowBytes = static_cast<std::size_t>(thumbHeader.biWidth) * 3;
    // Each row is written without the padding it may have in memory. A very tall picture has a
    // thumbnail of width 0 but full height whose image was never created, so the test of rowBytes
    // keeps GetBits from being called on it.
    for (std::int32_t y = 0; pThumbImage && y < thumbHeader.biHeight && rowBytes > 0; ++y)
        w.bytes(pThumbImage->GetBits(static_cast<std::uint32_t>(y)), rowBytes);
    // The thumbnail is used up by writing it; a second call would write the header without rows.
    pThumbImage.reset();
    return w.ok();
}

// Seeks to each recorded position, so it does not matter where the stream stands on entry, but
// WriteIFD must have filled vTags.
bool COwnFormatPicture::WriteDataBlocks(CPicFile* stream, tagBITMAPINFOHEADER& thumbHeader)
{
    for (const DataInfoXOL& block : vTags) {
        if (!stream->Seek(static_cast<std::int32_t>(block.dwOffset), 0))
            return false;
        if (block.wTag == kTagHeadBlock) {
            CheckedWriter w(stream);
            w.bytes(byHeadBlock, kHeadBlockBytes);
            w.zeros(kHeadAreaBytes - kHeadBlockBytes);
            if (!w.ok())
                return false;
        } else if (block.wTag == kTagThumbnail) {
            if (!WriteThum(stream, thumbHeader))
                return false;
        } else if (block.wTag == kTagContainer) {
            // The body's place was computed from the announced container size, so a container that
            // writes any other number of bytes counts as a failure.
            if (m_stCFS.WriteToFile(stream, block.dwSize, block.dwOffset) != block.dwSize)
                return false;
        }
    }
    return true;
}

bool COwnFormatPicture::WriteRows(CPicFile* stream, const tagXolHeader& header)
{
    const std::int32_t width = header.wWidth;
    const std::int32_t height = header.wHeight;
    const std::size_t pixelBytes = header.wBpp == 32 ? 4 : 3;
    // Rows are enciphered in this copy, which leaves the image's own pixels unchanged by saving.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * pixelBytes);
    CheckedWriter w(stream);
    // Rows go out in ascending order, the order in which ReadRows deciphers them, and the loop
    // ends at the first failed write.
    for (std::int32_t y = 0; y < height && w.ok(); ++y) {
        if (pixelBytes == 4)
            picturelib::codec::packBGRARow(*this, y,
                                           row.data()); // the header's width is the image's
        else
            std::memcpy(row.data(), GetBits(static_cast<std::uint32_t>(y)), row.size());
        if (RowIsCiphered(y))
            EncrptDecrpt(row.data(), static_cast<std::uint32_t>(row.size()), y, true);
        w.bytes(row.data(), row.size());
    }
    return w.finish();
}
