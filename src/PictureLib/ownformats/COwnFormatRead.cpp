// Reading the own picture formats: header, directory, data blocks, thumbnail and row body, with
// every count and size from the file bounded by the bytes the stream still holds.
#include "PictureLib/ownformats/COwnFormatPicture.h"

#include "PictureLib/codecs/PictureCodecIO.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace picturelib::ownformat;
using picturelib::codec::bytesLeft;
using picturelib::codec::getLE16;
using picturelib::codec::getLE32;
using picturelib::codec::readBytes;
using picturelib::codec::storedPixelBytes;

namespace {

// Reads a picture, its thumbnail or just its key figures from a stream. The header leads to the
// directory, whose entries fill the header record and list the data blocks in vTags; then the
// blocks are visited, and last the body or the thumbnail is turned into image rows. The steps hand
// results on through members such as the file version, the data cursor and the head block, so the
// layout must be read before any pixels. Positions are kept in 64 bits and refused when they pass
// the signed 32-bit range that the stream's Seek takes.
bool seekTo(CPicFile* stream, std::uint64_t position)
{
    if (position > 0x7FFFFFFFu)
        return false;
    const auto target = static_cast<std::int32_t>(position);
    return stream->Tell() == target || stream->Seek(target, 0);
}

} // namespace

bool COwnFormatPicture::Decode(CPicFile* stream, bool thumbnail)
{
    if (!stream)
        return false;
    tagXolHeader header;
    if (!ReadLayout(stream, header, true))
        return false;
    // Kept in the image so that the caller sees how the file was stored; ReadRows sets it back to
    // rows for a thumbnail.
    info.nSaveOption = header.wSaveOption;
    // A thumbnail needs no seek here, since ReadRows finds its block through vTags.
    if (!thumbnail) {
        if (!seekTo(stream, header.dwDataOffset))
            return fail("corrupted %s", Name());
        // Every option other than rows is tried as a JPEG body, not just the value 1.
        if (header.wSaveOption != kSaveRows)
            return ReadJpegBody(stream);
    }
    return ReadRows(stream, header, thumbnail);
}

// The container is passed over but the head block is still read, so a file with a damaged head
// block is refused here as well. The pixel body is not touched.
bool COwnFormatPicture::Decode(CPicFile* stream, tagPictureHeader& pictureHeader)
{
    if (!stream)
        return false;
    tagXolHeader header;
    if (!ReadLayout(stream, header, false))
        return false;
    pictureHeader.xDPI = header.wXDPI;
    pictureHeader.yDPI = header.wYDPI;
    pictureHeader.biWidth = header.wWidth;
    pictureHeader.biHeight = header.wHeight;
    pictureHeader.biBitCount = header.wBpp;
    pictureHeader.nSaveOption = header.wSaveOption;
    return true;
}

bool COwnFormatPicture::ReadHeader(CPicFile* stream)
{
    std::uint8_t bytes[kHeaderBytes];
    // The magic is read by itself, so a stream of another kind is turned down after these few
    // bytes.
    if (!readBytes(stream, bytes, kMagicBytes))
        return false;
    if (std::memcmp(bytes, Magic(), kMagicBytes) != 0) // the text and its zero byte
        return false;
    if (!readBytes(stream, bytes + kMagicBytes, kHeaderBytes - kMagicBytes))
        return false;
    // Must be known before any key is prepared, because the writer prepared its keys with this
    // stored number.
    dwFileVersion = getLE16(bytes + 6);
    // The directory is looked for where the header says, not assumed to follow it.
    return seekTo(stream, getLE32(bytes + 8));
}

bool COwnFormatPicture::ReadIFD(CPicFile* stream, tagXolHeader& header)
{
    std::uint8_t bytes[kDirectoryCountBytes];
    if (!readBytes(stream, bytes, sizeof bytes))
        return false;
    // The file's own count is taken without comparing it with EntryCount, so directories with more
    // or fewer entries can be read.
    wTagCount = getLE16(bytes);
    // Data blocks lie back to back behind a directory that starts at 12.
    dwDataCursor = kHeaderBytes + kDirectoryCountBytes + std::uint64_t{kEntryBytes} * wTagCount;
    // Checked once for the whole directory before the loop. The largest count, 65535, asks for
    // 786420 bytes.
    if (std::uint64_t{kEntryBytes} * wTagCount > static_cast<std::uint64_t>(bytesLeft(stream)))
        return false;
    // Drops the blocks of an earlier load or save, which would otherwise be visited again.
    vTags.clear();
    for (std::uint32_t i = 0; i < wTagCount; ++i) {
        if (!ReadTag(stream, header))
            return false;
    }
    return true;
}

// Bytes 0 and 1 hold the tag, 4 to 7 the count and 8 to 11 the value; the type word at 2 is not
// looked at. Entries may come in any order, except that the block entries take their positions
// from the cursor and so must stand in the order of their blocks.
bool COwnFormatPicture::ReadTag(CPicFile* stream, tagXolHeader& header)
{
    std::uint8_t bytes[kEntryBytes];
    if (!readBytes(stream, bytes, sizeof bytes))
        return false;
    const std::uint16_t tag = getLE16(bytes);
    const std::uint32_t count = getLE32(bytes + 4);
    const std::uint32_t value = getLE32(bytes + 8);
    const auto low = static_cast<std::uint16_t>(value);
    const bool jrv = m_kind == OwnFormatKind::JRV;
    switch (tag) {
    case kTagWidth: header.wWidth = low; break;
    case kTagHeight: header.wHeight = low; break;
    case kTagDepth: header.wBpp = low; break;
    case kTagPlanes: header.wPlanes = low; break;
    // Keeps the low 16 bits: a 32-bit row of 20000 pixels is stored as 80000 and arrives here as
    // 14464.
    case kTagBytesPerLine: header.wBytesPerLine = low; break;
    case kTagXDPI: header.wXDPI = low; break;
    case kTagYDPI: header.wYDPI = low; break;
    case kTagAlpha: header.wAlpha = low; break;
    case kTagSaveOption: header.wSaveOption = low; break;
    case kTagImageSize: header.dwImageSize = value; break;
    case kTagBody: header.dwDataOffset = value; break;
    case kTagEncryption: info.encption = static_cast<std::int32_t>(value); break;
    // The block's position is the running cursor, not the value in the entry; the value is kept
    // only for the head block, in qwHeadPos.
    case kTagHeadBlock:
    case kTagThumbnail:
        // These two advance the cursor by the low 16 bits of their counts.
        vTags.push_back(
            {count, static_cast<std::uint32_t>(std::min<std::uint64_t>(dwDataCursor, 0xFFFFFFFFu)),
             tag == kTagHeadBlock ? byHeadBlock : nullptr, tag});
        if (tag == kTagHeadBlock)
            qwHeadPos = value;
        // The writer advances by the full size. Both agree while a block stays below 65536 bytes,
        // which holds for a thumbnail of 100 x 100 with 30000 pixel bytes and its header.
        dwDataCursor += count & 0xFFFF;
        break;
    case kTagContainerSize:
        if (jrv)
            m_stCFS.SetTotalSizeInBytes(value);
        break;
    case kTagContainer:
        if (jrv) {
            vTags.push_back(
                {count,
                 static_cast<std::uint32_t>(std::min<std::uint64_t>(dwDataCursor, 0xFFFFFFFFu)),
                 nullptr, tag});
            // Here the full count is used. The cursor has 64 bits and cannot wrap, and a position
            // beyond 32 bits is recorded as 0xFFFFFFFF, which seekTo refuses.
            dwDataCursor += count;
        }
        break;
    default: break; // unknown tags are skipped
    }
    return true;
}

// The whole directory is read before any block is visited, because visiting moves the stream away
// from the entries. Thumbnail entries are passed over here and read later by ReadThumbHeader.
bool COwnFormatPicture::ReadLayout(CPicFile* stream, tagXolHeader& header, bool withContainer)
{
    if (!ReadHeader(stream))
        return fail("Invalid Header Format");
    if (!ReadIFD(stream, header))
        return fail("corrupted %s", Name());
    for (const DataInfoXOL& entry : vTags) {
        bool ok = true;
        if (entry.wTag == kTagHeadBlock) {
            ok = ReadHeadBlock(stream, entry);
        } else if (entry.wTag == kTagContainer && withContainer) {
            // The block must hold at least a descriptor and lie inside the file; damage inside
            // it is no error: the container keeps the records read before the damage.
            const std::int64_t size = stream->Size();
            // The end of the block is summed in 64 bits, so a huge offset plus a huge size cannot
            // wrap round to a small number.
            ok = size >= 0
                && std::uint64_t{entry.dwOffset} + entry.dwSize <= static_cast<std::uint64_t>(size)
                && entry.dwSize >= kSectionDescriptorBytes;
            if (ok)
                m_stCFS.ReadFromFile(stream, entry.dwSize, entry.dwOffset);
        }
        if (!ok)
            return fail("corrupted %s", Name());
    }
    return true;
}

bool COwnFormatPicture::ReadHeadBlock(CPicFile* stream, const DataInfoXOL& entry)
{
    // The area is count - 8 head-block bytes, then the JPEG length and a reserved word; only 16
    // head-block bytes exist, so a larger count skips the rest.
    if (entry.dwSize < 8 || !seekTo(stream, entry.dwOffset))
        return false;
    // With a count of 24, 16 bytes are kept and the length follows at once. With 40, 16 are kept
    // and the stream moves on to byte 32 of the area. With 10, two are kept and the rest of the
    // head block stays zero.
    const std::uint32_t headBytes = entry.dwSize - 8;
    const std::uint32_t kept = std::min(headBytes, kHeadBlockBytes);
    // A short area fills just part of the array, so bytes of an earlier picture have to be
    // cleared.
    std::memset(byHeadBlock, 0, sizeof byHeadBlock);
    if (!readBytes(stream, byHeadBlock, kept))
        return false;
    if (headBytes > kept && !seekTo(stream, std::uint64_t{entry.dwOffset} + headBytes))
        return false;
    std::uint8_t tail[8];
    if (!readBytes(stream, tail, sizeof tail))
        return false;
    // ReadLayout has run this before Decode turns to the body, so the JPEG length is in place by
    // then.
    dwJpegSize = getLE32(tail);
    dwReserved = getLE32(tail + 4);
    return true;
}

// Uses the first thumbnail entry and the offsets WriteThum writes. On success the stream stands on
// the first thumbnail row, where ReadRows goes on without seeking.
bool COwnFormatPicture::ReadThumbHeader(CPicFile* stream, tagXolHeader& header, std::int64_t& width,
                                        std::int64_t& height, std::uint16_t& depth)
{
    const auto entry = std::find_if(vTags.begin(), vTags.end(),
                                    [](const DataInfoXOL& e) { return e.wTag == kTagThumbnail; });
    std::uint8_t bytes[kThumbHeaderBytes];
    if (entry == vTags.end() || !seekTo(stream, entry->dwOffset)
        || !readBytes(stream, bytes, sizeof bytes))
        return false;
    // Taken as signed, so a side with its top bit set becomes negative and is refused by ReadRows
    // instead of being treated as a huge size.
    width = static_cast<std::int32_t>(getLE32(bytes + 4));
    height = static_cast<std::int32_t>(getLE32(bytes + 8));
    depth = getLE16(bytes + 14);
    // A thumbnail of 0 rows (extreme aspect ratio) is refused by the caller rather than divided by.
    if (height > 0)
        header.wBytesPerLine = static_cast<std::uint16_t>(getLE32(bytes + 20) / height);
    return true;
}

bool COwnFormatPicture::ReadRows(CPicFile* stream, tagXolHeader& header, bool thumbnail)
{
    std::int64_t width = header.wWidth;
    std::int64_t height = header.wHeight;
    // Kept apart from header.wBpp: for a thumbnail the rows have the thumbnail's depth while the
    // image goes on recording the full picture's.
    std::uint16_t rowDepth = header.wBpp;
    if (thumbnail) {
        if (!ReadThumbHeader(stream, header, width, height, rowDepth))
            return fail("corrupted %s", Name());
        info.nSaveOption = kSaveRows;
        info.encption = 0; // the thumbnail is never enciphered
    }
    const int pixelBytes = storedPixelBytes(rowDepth);
    // Tested before Create, so a false size cannot ask for more memory than the stream could fill.
    // 4000 x 3000 at 24 bits needs 36000000 bytes still to come. A pixel size of 0 marks a depth
    // that is not supported.
    if (width <= 0 || height <= 0 || pixelBytes == 0
        || static_cast<std::uint64_t>(width) * height * pixelBytes
            > static_cast<std::uint64_t>(bytesLeft(stream))) {
        return fail("corrupted %s", Name());
    }

    Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), rowDepth,
           info.dwType);
    // Success is judged by the pixel block being there, not by the answer of Create.
    if (!pDibBlock)
        return fail("%s Create failed", Name());
    // For a thumbnail these record the full picture's size and depth over those Create was given,
    // so the loop below must use the local width and height.
    SetImageWidth(header.wWidth);
    SetImageHeight(header.wHeight);
    SetImageBpp(header.wBpp);
    SetXDPI(header.wXDPI);
    SetYDPI(header.wYDPI);
    // ExpandUncompressedLine chooses its branch by this field, so it now takes the depth of the
    // rows. It has to come after SetImageBpp, which needs the picture's own depth.
    header.wBpp = rowDepth;
    // The mask must exist before the first row, since each 32-bit row puts its fourth bytes into
    // it.
    if (rowDepth == 32 && !AlphaCreate())
        return fail("%s Create failed", Name());
    if (info.nEscape)
        return fail("Cancelled");
    // Ascending order matters: the row cipher is undone correctly only when rows pass in the order
    // they were written. A cancel request is looked for before each row.
    for (std::int64_t y = 0; y < height; ++y) {
        if (info.nEscape)
            return fail("Cancelled");
        if (stream->Eof()
            || !ExpandUncompressedLine(GetBits(static_cast<std::uint32_t>(y)), &header, stream,
                                       static_cast<std::int32_t>(width),
                                       static_cast<std::int32_t>(y), 0)) {
            return fail("corrupted %s", Name());
        }
    }
    return true;
}

bool COwnFormatPicture::ExpandUncompressedLine(std::uint8_t* destination, tagXolHeader* header,
                                               CPicFile* stream, std::int32_t width, std::int32_t y,
                                               std::int32_t xOffset)
{
    const auto n = static_cast<std::size_t>(width);
    switch (header->wBpp) {
    // Eight-bit rows are taken as they are, without the row cipher.
    case 8: return readBytes(stream, destination, static_cast<std::uint32_t>(n));
    case 15:
    case 16:
        // The buffer is a member, so after the first row of a picture the resize needs no new
        // memory.
        m_rowBuffer.resize(2 * n);
        if (!readBytes(stream, m_rowBuffer.data(), static_cast<std::uint32_t>(2 * n)))
            return false;
        for (std::size_t x = 0; x < n; ++x) {
            const std::uint16_t w = getLE16(m_rowBuffer.data() + 2 * x);
            // Five bits per colour are multiplied by 8, so full intensity 31 becomes 248, not 255.
            // The lowest bits give the first byte: 0x7C00 turns into 0, 0, 248. The top bit is
            // ignored.
            destination[3 * x + 0] = static_cast<std::uint8_t>((w & 31) * 8);
            destination[3 * x + 1] = static_cast<std::uint8_t>(((w >> 5) & 31) * 8);
            destination[3 * x + 2] = static_cast<std::uint8_t>(((w >> 10) & 31) * 8);
        }
        return true;
    case 24:
        if (!readBytes(stream, destination, static_cast<std::uint32_t>(3 * n)))
            return false;
        // Undone in place, after the whole row is in memory, over the same 3 * n bytes the writer
        // enciphered.
        if (RowIsCiphered(y))
            EncrptDecrpt(destination, static_cast<std::uint32_t>(3 * n), y, false);
        return true;
    case 32: {
        m_rowBuffer.resize(4 * n);
        std::uint8_t* row = m_rowBuffer.data();
        if (!readBytes(stream, row, static_cast<std::uint32_t>(4 * n)))
            return false;
        // The cipher ran over all four bytes of each pixel, so it must be undone before colour and
        // alpha are separated.
        if (RowIsCiphered(y))
            EncrptDecrpt(row, static_cast<std::uint32_t>(4 * n), y, false);
        for (std::size_t x = 0; x < n; ++x) {
            std::memcpy(destination + 3 * x, row + 4 * x, 3);
            // The offset moves just the alpha column; the colour bytes go to the start of the
            // destination.
            AlphaSet(static_cast<std::int32_t>(x) + xOffset, y, row[4 * x + 3]);
        }
        // When the image also holds a 32-bit copy, the deciphered row goes in whole behind that
        // copy's header, at 4 * n bytes per row: with 100 pixels, row 2 starts 800 bytes after the
        // header.
        if (pDib32) {
            auto* copy = static_cast<std::uint8_t*>(pDib32) + sizeof(tagBITMAPINFOHEADER);
            std::memcpy(copy + 4 * n * static_cast<std::size_t>(y), row, 4 * n);
        }
        return true;
    }
    // Reads nothing and leaves the destination as it was, yet reports success; unsupported depths
    // have to be refused before the call, as ReadRows does through storedPixelBytes.
    default: return true;
    }
}
