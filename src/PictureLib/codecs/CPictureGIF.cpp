// GIF codec: reading a file frame by frame, with interlacing, composition over earlier frames
// and tiled true-colour pictures.
#include "PictureLib/codecs/CPictureGIF.h"

#include "PictureLib/codecs/CPictureGIFTables.h"
#include "PictureLib/codecs/PictureCodecIO.h"
#include "PictureLib/codecs/gif_format.h"
#include "PictureLib/io/CPicFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace picturelib::codec;
namespace gif = picturelib::gif;

namespace {

// Indexed by code width in bits: get_next_code keeps the low curr_size bits, so a 9-bit code is
// cut with 0x01FF. The last entry serves 12 bits, and curr_size must not grow past it.
constexpr int kCodeMask[13] = {0x0000, 0x0001, 0x0003, 0x0007, 0x000F, 0x001F, 0x003F,
                               0x007F, 0x00FF, 0x01FF, 0x03FF, 0x07FF, 0x0FFF};

// The rows of a frame (counted from the top) the decoder has written, from where its row
// cursor stopped: a prefix, or for an interlaced frame the passes 0, 4, 2, 1 (steps 8, 8, 4, 2)
// up to the current one. A frame whose data ended early leaves its other rows alone, so its
// cost stays in proportion to its data rather than to the size its descriptor claims.
std::vector<bool> writtenRows(int height, bool interlaced, int pass, int nextRow)
{
    std::vector<bool> rows(std::size_t(std::max(height, 0)), false);
    if (!interlaced) {
        std::fill_n(rows.begin(), std::clamp(nextRow, 0, std::max(height, 0)), true);
        return rows;
    }
    constexpr int kStart[4] = {0, 4, 2, 1};
    constexpr int kStep[4] = {8, 8, 4, 2};
    // Passes before the current one count in full, the current one only up to nextRow. With height
    // 10, pass 1 and nextRow 4, rows 0 and 8 are marked and row 4 is not. After the last pass
    // out_line leaves the cursor at the height, which marks every row.
    for (int q = 0; q < 4 && q <= pass; ++q)
        for (int y = kStart[q]; y < height && (q < pass || y < nextRow); y += kStep[q])
            rows[std::size_t(y)] = true;
    return rows;
}

bool readTable(CPicFile* fp, tag_TabCol& table, int flags)
{
    // A size field of n means 2^(n+1) entries: 0 gives 2 colours, 7 gives 256, whose 768 bytes
    // just fill raw.
    table.sogct = static_cast<std::int16_t>(1 << ((flags & gif::kColorTableSizeMask) + 1));
    std::uint8_t raw[256 * 3];
    if (!readBytes(fp, raw, static_cast<std::uint32_t>(table.sogct) * 3))
        return false;
    for (int i = 0; i < table.sogct; ++i)
        table.paleta[i] = rgb_color{raw[3 * i], raw[3 * i + 1], raw[3 * i + 2]};
    return true;
}

// Skips data sub-blocks up to and including the zero-length terminator.
bool skipSubBlocks(CPicFile* fp)
{
    for (;;) {
        const int n = fp->GetC();
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!fp->Seek(n, 1))
            return false;
    }
}

} // namespace

CPictureGIF::CPictureGIF()
    : CPicture(PICTURE_FORMAT_GIF)
{
}

CPictureGIF::~CPictureGIF() = default;

// A null pointer leaves the present comment as it is; longer text is cut to fit, terminator
// included.
void CPictureGIF::SetComment(const char* sz_comment_in)
{
    if (!sz_comment_in)
        return;
    std::snprintf(m_comment, sizeof(m_comment), "%s", sz_comment_in);
}

// The copy is bounded by the size of m_comment, not by the caller's buffer, so that buffer must
// have room for the whole field.
void CPictureGIF::GetComment(char* sz_comment_out) const
{
    if (sz_comment_out)
        std::snprintf(sz_comment_out, sizeof(m_comment), "%s", m_comment);
}

// Hands out bytes from a block read ahead of the decoder. After a short read ibf stops at ibfmax
// and each further call returns -1 without reading again; setting ibf to the buffer size, as
// Decode does per frame, forces a refill.
int CPictureGIF::get_byte(CPicFile* file)
{
    if (ibf >= gif::kReadBufferBytes) {
        ibfmax = static_cast<int>(file->Read(m_dec->buf, 1, gif::kReadBufferBytes));
        ibf = 0;
    }
    if (ibf >= ibfmax)
        return -1;
    return m_dec->buf[ibf++];
}

// Copies one whole sub-block into byte_buff, so afterwards the next get_byte yields the length of
// the following sub-block. EndFrameData relies on that alignment.
int CPictureGIF::fill_block(CPicFile* file)
{
    const int n = get_byte(file);
    if (n <= 0) {
        // A zero length is the terminator: the data end without an end code.
        if (n == 0)
            m_blockEnded = true;
        return -1;
    }
    for (int i = 0; i < n; ++i) {
        const int x = get_byte(file);
        if (x < 0)
            return x;
        m_dec->byte_buff[i] = static_cast<std::uint8_t>(x);
    }
    navail_bytes = n;
    pbytes = 0;
    return 0;
}

// Codes are packed lowest bit first and may span bytes and sub-blocks. With 9-bit codes the first
// takes all 8 bits of one byte and 1 of the next; the 7 left over start the second code.
int CPictureGIF::get_next_code(CPicFile* file)
{
    if (nbits_left == 0) {
        if (navail_bytes <= 0 && fill_block(file) < 0)
            return -1;
        b1 = m_dec->byte_buff[pbytes++];
        nbits_left = 8;
        --navail_bytes;
    }
    // The unread bits are the top nbits_left bits of b1, so shifting drops those already used.
    // With none left a new byte has just been loaded.
    int ret = b1 >> (8 - nbits_left);
    while (curr_size > nbits_left) {
        if (navail_bytes <= 0 && fill_block(file) < 0)
            return -1;
        b1 = m_dec->byte_buff[pbytes++];
        ret |= b1 << nbits_left;
        nbits_left += 8;
        --navail_bytes;
    }
    nbits_left -= curr_size;
    return ret & kCodeMask[curr_size];
}

// Sets the code space for a minimum code size. For size 8 codes start 9 bits wide, 256 is the
// clear code, 257 the end code and 258 the first free table entry. Codes below clear stand for
// single pixels.
void CPictureGIF::init_exp(int size)
{
    curr_size = size + 1;
    top_slot = 1 << curr_size;
    clear = 1 << size;
    ending = clear + 1;
    slot = newcodes = ending + 1;
    // Bits and bytes left from the previous frame must be dropped, or the first code would be
    // built from them.
    navail_bytes = nbits_left = 0;
}

// Stores one decoded row and moves the row cursor. It packs the pixels in place, one byte each on
// entry, so the caller's buffer is changed. Returns -1 once all rows are written, which tells the
// decoder to stop.
int CPictureGIF::out_line(std::uint8_t* pixels, int linelen)
{
    if (iypos < 0 || iypos >= iheight)
        return -1;
    int bytes = linelen;
    if (head.biBitCount == 4) {
        // Packing in place works because the byte written, i / 2, never lies ahead of the pixel
        // being read. The even pixel overwrites its byte and clears old bits; the odd one is
        // merged.
        for (int i = 0; i < linelen; ++i) {
            if (i & 1)
                pixels[i >> 1] = static_cast<std::uint8_t>(pixels[i >> 1] | (pixels[i] & 0x0F));
            else
                pixels[i >> 1] = static_cast<std::uint8_t>((pixels[i] & 0x0F) << 4);
        }
        bytes = (linelen + 1) / 2;
    } else if (head.biBitCount == 1) {
        for (int i = 0; i < linelen; ++i) {
            // The leftmost pixel goes into the highest bit: pixel 0 into bit 7, pixel 7 into bit
            // 0.
            const int bit = (pixels[i] & 1) << (7 - (i & 7));
            if ((i & 7) == 0)
                pixels[i >> 3] = static_cast<std::uint8_t>(bit);
            else
                pixels[i >> 3] = static_cast<std::uint8_t>(pixels[i >> 3] | bit);
        }
        bytes = (linelen + 7) / 8;
    }
    // GIF rows arrive top row first; the image keeps its bottom row first.
    std::uint8_t* row = GetBits(static_cast<std::uint32_t>(iheight - 1 - iypos));
    if (row)
        std::memcpy(row, pixels, std::min<std::size_t>(std::size_t(bytes), info.dwEffWidth));

    if (!interlaced) {
        ++iypos;
        return 0;
    }
    // Passes: rows 0, 8, 16 ...; 4, 12 ...; 2, 6 ...; 1, 3 ...
    if ((iypos += istep) >= iheight) {
        // Loops because a low frame may have no rows in a pass. At height 3, pass 1 would start at
        // row 4 and is passed over, and pass 2 starts at row 2.
        for (;;) {
            if (ipass >= 3) {
                iypos = iheight; // all passes written: further rows are refused
                break;
            }
            // The step stays 8 going into pass 1 and is halved after that. Half the step is the
            // start row, which gives starts 4, 2, 1 with steps 8, 4, 2. writtenRows repeats this
            // sequence, so the two must change together.
            if (ipass++ > 0)
                istep /= 2;
            iypos = istep / 2;
            if (iypos < iheight)
                break;
        }
    }
    return 0;
}

// Expands the LZW codes of one frame and passes full rows to out_line. Decode must have reset the
// read buffer and row cursor first. Early end of data counts as Complete; iypos and ipass then
// tell how far the rows got.
CPictureGIF::DecoderEnd CPictureGIF::decoder(CPicFile* file, int linewidth, long& bad_code_count)
{
    bad_code_count = 0;
    const int size = get_byte(file);
    if (size < gif::kMinCodeSize || size > gif::kMaxCodeSize)
        return DecoderEnd::BadCodeSize;
    init_exp(size);

    std::vector<std::uint8_t> line(std::size_t(linewidth) + 1);
    std::uint8_t* const stackBase = m_dec->stack;
    std::uint8_t* const stackEnd = m_dec->stack + gif::kMaxCodes;
    std::uint8_t* sp = stackBase;
    int bufcnt = linewidth;
    std::size_t fill = 0;
    int oc = 0;
    int fc = 0;

    // Collects pixels until a row is full. False means out_line refused the row because the frame
    // already has all its rows; surplus pixels end the decoding.
    auto put = [&](int pixel) {
        line[fill++] = static_cast<std::uint8_t>(pixel);
        if (--bufcnt == 0) {
            if (out_line(line.data(), linewidth) < 0)
                return false;
            fill = 0;
            bufcnt = linewidth;
        }
        return true;
    };

    int c = 0;
    while ((c = get_next_code(file)) != ending) {
        if (c < 0)
            return DecoderEnd::Complete; // data ended: the frame keeps what was decoded
        if (c == clear) {
            curr_size = size + 1;
            slot = newcodes;
            top_slot = 1 << curr_size;
            // Several clear codes in a row count as one. The code after them has no predecessor,
            // so it is written directly and adds no table entry.
            while ((c = get_next_code(file)) == clear) {}
            if (c == ending || c < 0)
                break;
            // Only a single-pixel code can follow a clear, as the table is empty; a higher one is
            // replaced by pixel 0.
            if (c >= slot)
                c = 0;
            oc = fc = c;
            if (!put(c))
                return DecoderEnd::Complete;
            continue;
        }
        int code = c;
        // A code equal to slot names the entry about to be made: the previous string plus its own
        // first pixel. For pixels A A A the codes are A, 258; at 258 fc is pushed, then oc is
        // expanded, giving A A. Codes above slot are counted as bad and expanded the same way.
        if (code >= slot) {
            if (code > slot)
                ++bad_code_count;
            code = oc;
            *sp++ = static_cast<std::uint8_t>(fc);
        }
        // Walk the chain of prefixes; a damaged table whose chain does not end within the
        // table's size ends the frame instead of running past the stack.
        while (code >= newcodes) {
            // Stops one place short of the end, which keeps room for the chain's last pixel pushed
            // after the loop.
            if (sp >= stackEnd - 1)
                return DecoderEnd::BrokenChain;
            *sp++ = m_dec->suffix[code];
            code = m_dec->prefix[code];
        }
        *sp++ = static_cast<std::uint8_t>(code);
        if (slot < top_slot) {
            // The chain ends at the string's first pixel. The new entry is the previous string
            // (oc) extended by that pixel, so it always lags one code behind the input.
            fc = code;
            m_dec->suffix[slot] = static_cast<std::uint8_t>(fc);
            m_dec->prefix[slot++] = static_cast<std::uint16_t>(oc);
            oc = c;
        }
        // When the entries for the current width are used up, the next code is one bit wider: at
        // slot 512 from 9 to 10 bits. At the largest width the table stays full and unchanged
        // until a clear code.
        if (slot >= top_slot && curr_size < gif::kMaxCodeBits) {
            top_slot <<= 1;
            ++curr_size;
        }
        // The chain was pushed last pixel first, so popping restores the reading order.
        while (sp > stackBase)
            if (!put(*--sp)) {
                sp = stackBase;
                return DecoderEnd::Complete;
            }
    }
    // A row begun when the end code arrives is stored with only the pixels it has.
    if (bufcnt != linewidth)
        out_line(line.data(), linewidth - bufcnt);
    return DecoderEnd::Complete;
}

void CPictureGIF::EndFrameData(CPicFile* fp)
{
    // Extra sub-blocks after the end code are passed over, up to the frame's terminator.
    if (!m_blockEnded) {
        // Works through get_byte, not the stream, because the following sub-blocks may already lie
        // in the read buffer.
        for (;;) {
            const int n = get_byte(fp);
            if (n <= 0)
                break;
            for (int i = 0; i < n && get_byte(fp) >= 0; ++i) {}
        }
    }
    // The read buffer ran ahead of the data: give the unused bytes back to the stream.
    if (ibf < ibfmax)
        fp->Seek(-(ibfmax - ibf), 1);
}

// Called with the introducer byte already read; on success the stream is past the block's
// terminator. Labels not handled here are just skipped. False means the data is cut short or a
// fixed block has the wrong length, and ends the caller's walk.
bool CPictureGIF::DecodeExtension(CPicFile* fp)
{
    const int label = fp->GetC();
    if (label < 0)
        return false;
    bool ok = true;
    if (label == gif::kGraphicControlLabel) {
        std::uint8_t b[gif::kGraphicControlBytes];
        ok = fp->GetC() == gif::kGraphicControlBytes && readBytes(fp, b, sizeof(b));
        if (ok) {
            gifgce.flags = b[0];
            gifgce.delay = getLE16(b + 1);
            gifgce.transpcolindex = b[3];
            // Without the transparency bit the index from an earlier frame stays in force.
            if (gifgce.flags & gif::kTransparencyBit)
                info.nBkgndIndex = gifgce.transpcolindex;
            info.dwFrameDelay = gifgce.delay;
            // The disposal method sits in bits 2 to 4: flags 0x08 give 2.
            m_dispmeth = (gifgce.flags >> 2) & 7;
        }
    } else if (label == gif::kCommentLabel) {
        // Only the first sub-block, at most 255 bytes, is kept as the comment; skipSubBlocks
        // passes over the rest.
        const int n = fp->GetC();
        ok = n >= 0 && readBytes(fp, m_comment, static_cast<std::uint32_t>(std::max(n, 0)));
        if (ok)
            m_comment[n] = '\0';
        if (ok && n == 0)
            return true; // an empty comment: that was the terminator
    } else if (label == gif::kApplicationLabel) {
        std::uint8_t id[gif::kApplicationIdBytes];
        ok = fp->GetC() == gif::kApplicationIdBytes && readBytes(fp, id, sizeof(id));
        if (ok) {
            std::uint8_t data[256];
            const int n = fp->GetC();
            ok = n >= 0 && readBytes(fp, data, static_cast<std::uint32_t>(std::max(n, 0)));
            // The loop count is little-endian after a leading byte: data 1, 5, 0 gives 5.
            if (ok && n > 2)
                m_loops = data[1] + 256 * data[2];
            if (ok && n == 0)
                return true; // that was the terminator
        }
    }
    return ok && skipSubBlocks(fp);
}

// Must be called with the stream at the first block after the global colour table; it returns
// there at the end, so Decode then walks the same blocks.
int CPictureGIF::get_num_frames(CPicFile* fp)
{
    // Counting reads the extensions too; what they set belongs to the frames decoded later.
    const std::int32_t savedIndex = info.nBkgndIndex;
    const std::uint32_t savedDelay = info.dwFrameDelay;
    const auto savedGce = gifgce;
    const int savedLoops = m_loops;
    const int savedDisposal = m_dispmeth;
    char savedComment[sizeof(m_comment)];
    std::memcpy(savedComment, m_comment, sizeof(m_comment));

    const std::int32_t start = fp->Tell();
    int frames = 0;
    for (;;) {
        const int ch = fp->GetC();
        if (ch < 0 || ch == gif::kTrailer)
            break;
        if (ch == gif::kExtensionIntroducer) {
            if (!DecodeExtension(fp))
                break;
        } else if (ch == gif::kImageSeparator) {
            std::uint8_t d[gif::kDescriptorBytes];
            if (!readBytes(fp, d, sizeof(d)))
                break;
            // Counted before its table and data are read, so a last frame that is cut short still
            // counts.
            ++frames;
            tag_TabCol local;
            if ((d[8] & gif::kColorTableBit) && !readTable(fp, local, d[8]))
                break;
            // The single byte before the sub-blocks is the minimum code size.
            if (fp->GetC() < 0 || !skipSubBlocks(fp))
                break;
        }
    }
    fp->Seek(start, 0);

    info.nBkgndIndex = savedIndex;
    info.dwFrameDelay = savedDelay;
    gifgce = savedGce;
    m_loops = savedLoops;
    m_dispmeth = savedDisposal;
    std::memcpy(m_comment, savedComment, sizeof(m_comment));
    return frames;
}

// Paints this frame over imgprev, leaving the earlier pixel where the frame is transparent. It
// needs the row cursor just as decoder left it. With nBkgndIndex at -1 no index matches and every
// written pixel is copied.
void CPictureGIF::GifMix(CPicture& imgprev, int left, int top)
{
    const int w = head.biWidth;
    const int h = head.biHeight;
    const int prevH = imgprev.head.biHeight;
    const std::vector<bool> written = writtenRows(h, interlaced != 0, ipass, iypos);
    for (int y = 0; y < h; ++y) {
        // Frame row y (stored order) lies at screen row top + (h - 1 - y).
        const int py = prevH - top - h + y;
        if (py < 0 || py >= prevH || !written[std::size_t(h - 1 - y)])
            continue;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t index = GetPixelIndex(x, y);
            if (index != info.nBkgndIndex)
                imgprev.SetPixelIndex(left + x, py, index);
        }
    }
}

// Decodes frames in file order up to info.nFrame, since a frame may build on earlier ones. Damaged
// data after the first decoded frame ends the walk and keeps the picture so far; a set nEscape
// gives up with false.
bool CPictureGIF::Decode(CPicFile* fp)
{
    if (!fp)
        return false;
    std::uint8_t screen[gif::kScreenHeaderBytes];
    if (!readBytes(fp, screen, sizeof(screen))
        || std::memcmp(screen, gif::kSignaturePrefix, 4) != 0)
        return false;
    const int screenW = getLE16(screen + 6);
    const int screenH = getLE16(screen + 8);
    const int screenFlags = screen[10];
    tag_TabCol global;
    // Set even without a global table, because the bit depth falls back on this count when a frame
    // has no table at all.
    global.sogct = static_cast<std::int16_t>(1 << ((screenFlags & gif::kColorTableSizeMask) + 1));
    global.colres = static_cast<std::int16_t>(((screenFlags & 0x70) >> 3) + 1);
    const bool hasGlobal = (screenFlags & gif::kColorTableBit) != 0;
    if (hasGlobal && !readTable(fp, global, screenFlags))
        return false;
    if (!m_dec)
        m_dec = std::make_unique<DecoderTables>();

    info.nNumFrames = get_num_frames(fp);
    // Also refuses a file without frames, as nFrame 0 is then not below 0.
    if (info.nFrame < 0 || info.nFrame >= info.nNumFrames)
        return false;

    bool tiled = false;
    bool first = true;
    int firstTransIndex = -1;
    int imageNumber = 0;
    std::unique_ptr<CPicture> canvas;
    for (;;) {
        if (info.nEscape)
            return false;
        const int ch = fp->GetC();
        if (ch < 0 || ch == gif::kTrailer)
            break;
        if (ch == gif::kExtensionIntroducer) {
            if (!DecodeExtension(fp))
                break;
            continue;
        }
        if (ch != gif::kImageSeparator)
            continue;

        std::uint8_t d[gif::kDescriptorBytes];
        if (!readBytes(fp, d, sizeof(d)))
            break;
        const int left = getLE16(d);
        const int top = getLE16(d + 2);
        const int w = getLE16(d + 4);
        const int h = getLE16(d + 6);
        const int flags = d[8];
        if (left + w > screenW || top + h > screenH)
            continue; // outside the logical screen: skipped, its data scanned as bytes
        // A first frame smaller than the screen on both sides, with no global table, marks a
        // picture made of tiles with their own palettes. A 50x50 frame on a 100x100 screen does;
        // 50x100 does not.
        if (first && w != screenW && h != screenH && !hasGlobal)
            tiled = true;
        tag_TabCol local;
        const tag_TabCol* table = hasGlobal ? &global : nullptr;
        if (flags & gif::kColorTableBit) {
            if (!readTable(fp, local, flags))
                break;
            table = &local;
        }
        const int colours = table ? table->sogct : global.sogct;
        // Only depths 1, 4 and 8 are used: 4 or 8 colours also take 4 bits, 32 and more take 8.
        const int bpp = colours <= 2 ? 1 : colours <= 16 ? 4 : 8;

        std::unique_ptr<CPicture> previous;
        // The copy must be taken before Create replaces the pixels. The disposal value tested is
        // the one most recently read, normally from this frame's own control block.
        if (!first && (gifgce.flags & gif::kDisposalMask) == gif::kDisposalDoNotDispose
            && pDibBlock)
            previous = std::make_unique<CPicture>(*this, true, true, true);
        if (first)
            firstTransIndex = info.nBkgndIndex;

        if (w == 0 || h == 0
            || !Create(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), bpp,
                       PICTURE_FORMAT_GIF)) {
            return fail("GIF frame cannot be created");
        }
        if (table) {
            std::uint8_t r[256], g[256], b[256];
            int i = 0;
            for (; i < table->sogct; ++i) {
                r[i] = table->paleta[i].red;
                g[i] = table->paleta[i].green;
                b[i] = table->paleta[i].blue;
            }
            // A transparent index may lie beyond the table, so the palette is filled up with white
            // to 256 entries. With 16 colours, entries 16 to 255 become white.
            if (info.nBkgndIndex != -1)
                for (; i < 256; ++i)
                    r[i] = g[i] = b[i] = 255;
            SetPalette(static_cast<std::uint32_t>(info.nBkgndIndex != -1 ? 256 : table->sogct), r,
                       g, b);
        }

        // Must be reset for each frame: EndFrameData moved the stream back, so buffered bytes no
        // longer match its position.
        ibf = gif::kReadBufferBytes; // read buffer empty
        ibfmax = 0;
        m_blockEnded = false;
        interlaced = (flags & gif::kInterlaceBit) != 0;
        iypos = 0;
        istep = 8;
        iheight = h;
        ipass = 0;
        long badCodes = 0;
        // The result is not needed: whatever rows were written are kept, and EndFrameData finds
        // the end of the frame either way.
        decoder(fp, w, badCodes);
        if (info.nEscape)
            return false;
        EndFrameData(fp);

        if (previous && !tiled) {
            GifMix(*previous, left, top);
            // The extensions have since overwritten the transparent index; the composed picture
            // keeps that of the first frame.
            previous->info.nBkgndIndex = firstTransIndex;
            Transfer(*previous);
        }
        if (tiled) {
            info.nFrame = info.nNumFrames - 1; // every tile is needed
            if (first) {
                canvas = std::make_unique<CPicture>();
                if (!canvas->Create(static_cast<std::uint32_t>(screenW),
                                    static_cast<std::uint32_t>(screenH), 24, PICTURE_FORMAT_GIF)) {
                    return fail("GIF frame cannot be created");
                }
            }
            // Tiles go onto a 24-bit canvas as colours, not indexes, because each may have a
            // different palette. Rows the data did not reach stay untouched on the canvas.
            const std::vector<bool> written = writtenRows(h, interlaced != 0, ipass, iypos);
            for (int y = 0; y < h; ++y) {
                if (!written[std::size_t(h - 1 - y)])
                    continue;
                for (int x = 0; x < w; ++x)
                    canvas->SetPixelColor(left + x, screenH - top - h + y, GetPixelColor(x, y));
            }
        }
        first = false;
        // imageNumber counts decoded frames only; those outside the screen were passed over before
        // reaching this point.
        if (imageNumber == info.nFrame)
            break;
        ++imageNumber;
    }

    if (tiled && canvas) {
        const bool transparent = (gifgce.flags & gif::kTransparencyBit) != 0;
        // Colour and frame count are fetched before Transfer, as the palette belongs to the last
        // tile and the 24-bit canvas takes its place.
        const tagRGBQUAD transColour = GetPaletteColor(gifgce.transpcolindex);
        const std::int32_t frames = info.nNumFrames;
        Transfer(*canvas);
        info.nNumFrames = frames;
        if (transparent) {
            info.nBkgndColor = transColour;
            info.nBkgndIndex = 0;
        }
    }
    // A file whose frames all lie outside the screen has given no picture.
    return pDibBlock != nullptr;
}

// Finds the size Decode would give for the first usable frame without decoding pixels. width and
// height are set only when it returns true.
bool CPictureGIF::PictureSize(CPicFile* fp, std::uint32_t& width, std::uint32_t& height)
{
    std::uint8_t screen[gif::kScreenHeaderBytes];
    if (!fp || !readBytes(fp, screen, sizeof(screen))
        || std::memcmp(screen, gif::kSignaturePrefix, 4) != 0)
        return false;
    const int screenW = getLE16(screen + 6);
    const int screenH = getLE16(screen + 8);
    const bool hasGlobal = (screen[10] & gif::kColorTableBit) != 0;
    if (hasGlobal && !fp->Seek(3 * (1 << ((screen[10] & gif::kColorTableSizeMask) + 1)), 1))
        return false;
    // As the decoder walks: extensions are skipped, frames outside the screen are not pictures.
    for (;;) {
        const int ch = fp->GetC();
        if (ch < 0 || ch == gif::kTrailer)
            return false;
        if (ch == gif::kExtensionIntroducer) {
            // Reading the label is enough: the fixed part of an extension is itself a sub-block
            // with a length byte, so it is skipped like the rest.
            if (fp->GetC() < 0 || !skipSubBlocks(fp))
                return false;
            continue;
        }
        if (ch != gif::kImageSeparator)
            continue;
        std::uint8_t d[gif::kDescriptorBytes];
        if (!readBytes(fp, d, sizeof(d)))
            return false;
        const int w = getLE16(d + 4);
        const int h = getLE16(d + 6);
        if (getLE16(d) + w > screenW || getLE16(d + 2) + h > screenH) {
            if ((d[8] & gif::kColorTableBit)
                && !fp->Seek(3 * (1 << ((d[8] & gif::kColorTableSizeMask) + 1)), 1))
                return false;
            if (fp->GetC() < 0 || !skipSubBlocks(fp))
                return false;
            continue;
        }
        // The same test as for tiles in Decode; the two must agree, or the reported size would
        // differ from the decoded picture's.
        const bool tile = w != screenW && h != screenH && !hasGlobal;
        width = static_cast<std::uint32_t>(tile ? screenW : w);
        height = static_cast<std::uint32_t>(tile ? screenH : h);
        return true;
    }
}
