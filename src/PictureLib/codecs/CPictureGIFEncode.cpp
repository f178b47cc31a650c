// GIF codec: writing headers, extensions and image bodies, plain and LZW coding, the
// multi-frame writer and the tiled true-colour writer.
#include "PictureLib/codecs/CPictureGIF.h"

#include "PictureLib/codecs/CPictureGIFTables.h"
#include "PictureLib/codecs/PictureCodecIO.h"
#include "PictureLib/codecs/gif_format.h"
#include "PictureLib/io/CPicFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace picturelib::codec;
namespace gif = picturelib::gif;

namespace {

// Largest value that fits in the given number of bits: 9 bits give 511.
constexpr int maxCodeOf(int bits)
{
    return (1 << bits) - 1;
}

// Entry n keeps the low n bits. output() indexes it with the bits left over from the last code,
// fewer than 8 because whole bytes have already been drained.
constexpr unsigned long kMasks[17] = {0x0000, 0x0001, 0x0003, 0x0007, 0x000F, 0x001F,
                                      0x003F, 0x007F, 0x00FF, 0x01FF, 0x03FF, 0x07FF,
                                      0x0FFF, 0x1FFF, 0x3FFF, 0x7FFF, 0xFFFF};

// The sides go out through Putword, which keeps only 16 bits, so a longer side has to be refused
// before anything is written.
bool tooLarge(const CPicture& image)
{
    return image.head.biWidth > gif::kMaxSide || image.head.biHeight > gif::kMaxSide;
}

} // namespace

// A failure only sets the sticky m_writeFailed flag. The writers carry on regardless, and
// FinishWrite turns the flag into the result.
void CPictureGIF::PutByte(int c, CPicFile* fp)
{
    if (!fp->PutC(static_cast<std::uint8_t>(c)))
        m_writeFailed = true;
}

void CPictureGIF::PutBytes(const void* data, std::uint32_t n, CPicFile* fp)
{
    if (n && fp->Write(data, 1, n) != n)
        m_writeFailed = true;
}

// Low byte first, as GIF stores its words: 300 (0x012C) goes out as 0x2C, 0x01.
void CPictureGIF::Putword(int w, CPicFile* fp)
{
    PutByte(w & 0xFF, fp);
    PutByte((w >> 8) & 0xFF, fp);
}

// Must come after the last byte: the flush can itself bring a failure to light. The flag also
// carries failures from earlier writes, so a good flush does not hide them.
bool CPictureGIF::FinishWrite(CPicFile* fp)
{
    if (!fp->Flush() || fp->Error() != 0)
        m_writeFailed = true;
    if (m_writeFailed)
        return fail("Write Error in GIF file");
    return true;
}

void CPictureGIF::EncodeHeader(CPicFile* fp)
{
    PutBytes(gif::kSignature89a, sizeof(gif::kSignature89a), fp);
    Putword(head.biWidth, fp);
    Putword(head.biHeight, fp);
    std::uint8_t flags = 0x11; // no global table
    // The low three bits n declare a table of 2^(n+1) entries: 0x80 means 2, 0xE3 means 16, 0xE7
    // means 256. A reader takes exactly that many, so biClrUsed, which bounds the loop below, has
    // to agree with it.
    if (head.biClrUsed)
        flags = head.biBitCount == 1 ? 0x80 : head.biBitCount == 4 ? 0xE3 : 0xE7;
    PutByte(flags, fp);
    PutByte(0, fp); // background index
    PutByte(0, fp); // aspect
    const tagRGBQUAD* palette = GetPalette();
    for (std::uint32_t i = 0; palette && i < head.biClrUsed; ++i) {
        const std::uint8_t rgb[3] = {palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue};
        PutBytes(rgb, 3, fp);
    }
}

void CPictureGIF::EncodeExtension(CPicFile* fp)
{
    // The disposal method occupies bits 2 to 4; method 2 contributes 0x08.
    gifgce.flags = static_cast<std::uint8_t>((info.nBkgndIndex != -1 ? gif::kTransparencyBit : 0)
                                             | ((m_dispmeth & 7) << 2));
    gifgce.delay = static_cast<std::uint16_t>(info.dwFrameDelay);
    // Without a transparent colour the index -1 is stored as 255, which readers ignore because the
    // transparency bit is clear.
    gifgce.transpcolindex = static_cast<std::uint8_t>(info.nBkgndIndex);
    PutByte(gif::kExtensionIntroducer, fp);
    PutByte(gif::kGraphicControlLabel, fp);
    PutByte(gif::kGraphicControlBytes, fp);
    PutByte(gifgce.flags, fp);
    Putword(gifgce.delay, fp);
    PutByte(gifgce.transpcolindex, fp);
    PutByte(0, fp);
}

void CPictureGIF::EncodeLoopExtension(CPicFile* fp)
{
    PutByte(gif::kExtensionIntroducer, fp);
    PutByte(gif::kApplicationLabel, fp);
    PutByte(gif::kApplicationIdBytes, fp);
    PutBytes(gif::kLoopApplicationId, sizeof(gif::kLoopApplicationId), fp);
    PutByte(3, fp);
    PutByte(1, fp);
    // m_loops counts total plays while the file stores repeats after the first, so 3 is written as
    // 2. A value of 1 would become 0 and mean endless, which is why the multi-frame writer leaves
    // this block out in that case.
    Putword(m_loops > 0 ? m_loops - 1 : 0, fp); // 0 repeats for ever
    PutByte(0, fp);
}

void CPictureGIF::EncodeComment(CPicFile* fp)
{
    // m_comment holds at most 255 characters and a NUL, so the length fits the single length byte
    // of one sub-block.
    const std::size_t n = std::strlen(m_comment);
    if (n == 0)
        return;
    PutByte(gif::kExtensionIntroducer, fp);
    PutByte(gif::kCommentLabel, fp);
    PutByte(static_cast<int>(n), fp);
    PutBytes(m_comment, static_cast<std::uint32_t>(n), fp);
    PutByte(0, fp);
}

void CPictureGIF::EncodeBody(CPicFile* fp, bool bLocalColorMap)
{
    PutByte(gif::kImageSeparator, fp);
    Putword(info.xOffset, fp);
    Putword(info.yOffset, fp);
    Putword(head.biWidth, fp);
    Putword(head.biHeight, fp);
    const int bpp = head.biBitCount;
    // The low three bits again hold the table size: 8 bits a pixel give 7, that is 256 entries. A
    // zero byte makes the frame use the global table.
    PutByte(bLocalColorMap ? ((bpp - 1) | gif::kColorTableBit) : 0, fp);
    if (bLocalColorMap) {
        const tagRGBQUAD* palette = GetPalette();
        for (std::uint32_t i = 0; palette && i < head.biClrUsed; ++i) {
            const std::uint8_t rgb[3] = {palette[i].rgbRed, palette[i].rgbGreen,
                                         palette[i].rgbBlue};
            PutBytes(rgb, 3, fp);
        }
    }

    // GIF demands a code size of at least 2, even for 1-bit pictures. The coders receive one bit
    // more so that the clear and end codes fit: size 8 starts with 9-bit codes, clear 256 and end
    // 257.
    const int initCodeSize = bpp <= 1 ? 2 : bpp;
    PutByte(initCodeSize, fp);
    curx = 0;
    // Rows are stored bottom up but GIF wants the top row first, so the cursor starts at the last
    // row and GifNextPixel moves it down to 0.
    cury = head.biHeight - 1;
    CountDown = long(head.biWidth) * head.biHeight;
    switch (info.dwEncodeOption) {
    case 1: compressNONE(initCodeSize + 1, fp); break;
    case 2: compressLZW(initCodeSize + 1, fp); break;
    default: compressRLE(initCodeSize + 1, fp); break;
    }
    // A zero-length sub-block ends the frame's data.
    PutByte(0, fp);
}

// Returns -1 once CountDown is used up. Pixels are palette indexes and never negative, so the
// coders can use -1 as their end mark.
int CPictureGIF::GifNextPixel()
{
    if (CountDown <= 0)
        return -1;
    --CountDown;
    const int r = GetPixelIndex(curx, cury);
    if (++curx == head.biWidth) {
        curx = 0;
        --cury;
    }
    return r;
}

bool CPictureGIF::BeginEncode(CPicFile* fp)
{
    if (EncodeSafeCheck(fp))
        return false;
    if (tooLarge(*this))
        return fail("GIF picture larger than 65535 pixels");
    // The flag is sticky, so a failure left from an earlier encode would otherwise fail this one.
    m_writeFailed = false;
    return true;
}

bool CPictureGIF::Encode(CPicFile* fp)
{
    if (!BeginEncode(fp))
        return false;
    if (head.biBitCount > 8)
        return NewEncodeRGB(fp);
    EncodeHeader(fp);
    EncodeExtension(fp);
    EncodeComment(fp);
    EncodeBody(fp, false);
    PutByte(gif::kTrailer, fp);
    return FinishWrite(fp);
}

bool CPictureGIF::NewEncodeRGB(CPicFile* fp)
{
    // Reducing the dispatch's ghost gives the codec its own 8-bit pixels; the caller's image
    // keeps its depth.
    if (!DecreaseBpp(8, true) || head.biBitCount != 8)
        return fail("GIF colour reduction failed");
    if (!AlphaPaletteIsValid())
        info.bAlphaPaletteEnabled = false;
    EncodeHeader(fp);
    EncodeComment(fp);
    EncodeExtension(fp);
    EncodeBody(fp, false);
    PutByte(gif::kTrailer, fp);
    return FinishWrite(fp);
}

bool CPictureGIF::Encode(CPicFile* fp, CPicture** pImages, int pagecount, bool bLocalColorMap)
{
    if (!fp)
        return fail("invalid file pointer");
    if (!pImages || pagecount <= 0 || !pImages[0])
        return fail("multipage GIF, no images!");
    // Every frame is checked and prepared before the first byte is written.
    std::vector<std::unique_ptr<CPictureGIF>> frames;
    for (int i = 0; i < pagecount; ++i) {
        if (!pImages[i] || !pImages[i]->pDibBlock)
            return fail("Bad image pointer");
        auto frame = std::make_unique<CPictureGIF>();
        frame->Ghost(pImages[i]);
        if (tooLarge(*frame))
            return fail("GIF picture larger than 65535 pixels");
        if (frame->head.biBitCount > 8
            && (!frame->DecreaseBpp(8, true) || frame->head.biBitCount != 8))
            return fail("GIF colour reduction failed");
        // The extension writers read these from the object they are called on, so each frame needs
        // its own copy. The comment is not copied, hence EncodeComment runs on this object below.
        frame->m_dispmeth = m_dispmeth;
        frame->m_loops = m_loops;
        frames.push_back(std::move(frame));
    }

    m_writeFailed = false;
    // The first frame's header supplies the logical screen size and the global colour table.
    // Without bLocalColorMap the later frames' indexes are therefore shown with the first frame's
    // palette.
    CPictureGIF& first = *frames[0];
    first.EncodeHeader(fp);
    if (m_loops != 1)
        first.EncodeLoopExtension(fp);
    first.EncodeExtension(fp);
    EncodeComment(fp);
    first.EncodeBody(fp, false);
    for (int i = 1; i < pagecount; ++i) {
        frames[i]->EncodeExtension(fp);
        frames[i]->EncodeBody(fp, bLocalColorMap);
    }
    PutByte(gif::kTrailer, fp);
    // Each frame recorded its write failures in its own flag; they are merged so that FinishWrite
    // sees them.
    for (const auto& frame : frames)
        m_writeFailed = m_writeFailed || frame->m_writeFailed;
    return FinishWrite(fp);
}

// A tile has at most 17 x 15 = 255 pixels, so every pixel gets its own palette entry, 1 to 255,
// and entry 0 stays free for the transparent colour. A 40 x 20 picture becomes 3 x 2 tiles, with
// columns 17, 17 and 6 wide and rows 15 and 5 high.
bool CPictureGIF::EncodeRGB(CPicFile* fp)
{
    if (!BeginEncode(fp))
        return false;
    EncodeHeader(fp);
    EncodeComment(fp);
    const int W = head.biWidth;
    const int H = head.biHeight;
    for (int y0 = 0; y0 < H; y0 += gif::kTileRows) {
        for (int x0 = 0; x0 < W; x0 += gif::kTileColumns) {
            const int cw = std::min(gif::kTileColumns, W - x0);
            const int ch = std::min(gif::kTileRows, H - y0);
            CPictureGIF tile;
            if (!tile.Create(static_cast<std::uint32_t>(cw), static_cast<std::uint32_t>(ch), 8,
                             PICTURE_FORMAT_GIF))
                return fail("GIF tile cannot be created");
            if (info.nBkgndIndex >= 0) {
                tagRGBQUAD trans = GetTransColor();
                trans.rgbReserved = 0;
                tile.SetPaletteColor(0, trans);
                tile.info.nBkgndIndex = 0;
            }
            for (int j = 0; j < ch; ++j) {
                // Tile row j counts from the tile's bottom; y0 counts from the picture's top.
                const int sourceY = H - y0 - ch + j;
                for (int x = 0; x < cw; ++x) {
                    tagRGBQUAD c = GetPixelColor(x0 + x, sourceY);
                    c.rgbReserved = 0;
                    // The slot uses the full tile width as stride even in narrower tiles; the last
                    // one is 1 + 17 * 14 + 16 = 255. The colour must be stored before the lookup
                    // below, so that an exact match exists.
                    tile.SetPaletteColor(static_cast<std::uint8_t>(1 + gif::kTileColumns * j + x),
                                         c);
                    tile.SetPixelIndex(x, j, tile.GetNearestIndex(c));
                }
            }
            tile.info.xOffset = x0;
            tile.info.yOffset = y0;
            tile.info.dwFrameDelay = 0;
            tile.info.dwEncodeOption = info.dwEncodeOption;
            tile.m_dispmeth = 0;
            tile.EncodeExtension(fp);
            tile.EncodeBody(fp, true);
            m_writeFailed = m_writeFailed || tile.m_writeFailed;
        }
    }
    PutByte(gif::kTrailer, fp);
    return FinishWrite(fp);
}

// Packs codes low bit first. With 9-bit codes, 256 emits 0x00 and leaves one bit set; a following
// 5 gives (5 << 1) | 1 = 11, emits 0x0B and leaves two bits pending.
void CPictureGIF::output(int code)
{
    cur_accum &= kMasks[cur_bits];
    if (cur_bits > 0)
        cur_accum |= static_cast<unsigned long>(code) << cur_bits;
    else
        cur_accum = static_cast<unsigned long>(code);
    cur_bits += n_bits;
    while (cur_bits >= 8) {
        char_out(static_cast<int>(cur_accum & 0xFF));
        cur_accum >>= 8;
        cur_bits -= 8;
    }
    // The width follows the decoder's table: it grows when the next free code no longer fits
    // and returns to the initial width after a clear.
    if (free_ent > maxcode || clear_flg) {
        if (clear_flg) {
            maxcode = maxCodeOf(n_bits = g_init_bits);
            clear_flg = 0;
        } else {
            ++n_bits;
            // At the widest code size the limit is kMaxCodes itself. Callers stop free_ent there,
            // so the test above cannot widen the codes further.
            maxcode = n_bits == gif::kMaxCodeBits ? gif::kMaxCodes : maxCodeOf(n_bits);
        }
    }
    // The end code pads the leftover bits to a whole byte and sends the last, possibly short,
    // packet.
    if (code == EOFCode) {
        while (cur_bits > 0) {
            char_out(static_cast<int>(cur_accum & 0xFF));
            cur_accum >>= 8;
            cur_bits -= 8;
        }
        flush_char();
        if (!g_outfile->Flush() || g_outfile->Error())
            m_writeFailed = true;
    }
}

// -1 marks a free slot; real keys are never negative. codetab needs no reset because it is read
// only where htab matches.
void CPictureGIF::cl_hash(long hsize)
{
    std::fill(m_enc->htab, m_enc->htab + hsize, -1);
}

void CPictureGIF::char_out(int c)
{
    accum[a_count++] = static_cast<std::uint8_t>(c);
    if (a_count >= gif::kEncoderBlockBytes)
        flush_char();
}

void CPictureGIF::flush_char()
{
    // An empty packet must not be written: its zero length byte would end the frame's data early.
    if (a_count > 0) {
        PutByte(a_count, g_outfile);
        PutBytes(accum, static_cast<std::uint32_t>(a_count), g_outfile);
        a_count = 0;
    }
}

void CPictureGIF::startCodes(int init_bits, CPicFile* outfile)
{
    g_init_bits = init_bits;
    g_outfile = outfile;
    cur_accum = 0;
    cur_bits = 0;
    clear_flg = 0;
    maxcode = maxCodeOf(n_bits = g_init_bits);
    // For 9 initial bits: clear 256, end 257, first free code 258.
    ClearCode = 1 << (init_bits - 1);
    EOFCode = ClearCode + 1;
    free_ent = ClearCode + 2;
    a_count = 0;
}

// Every pixel is sent as its own code without any matching. free_ent is still counted, because the
// decoder adds entries all the same and the code width must grow in step with it.
void CPictureGIF::compressNONE(int init_bits, CPicFile* outfile)
{
    startCodes(init_bits, outfile);

    output(ClearCode);
    for (int c = GifNextPixel(); c != -1; c = GifNextPixel()) {
        output(c);
        // Each code adds an entry to a decoder's table; a full table is cleared.
        if (free_ent < gif::kMaxCodes) {
            ++free_ent;
        } else {
            free_ent = ClearCode + 2;
            // Must be set before the call: output() writes the clear code in the current width and
            // then drops to the initial one.
            clear_flg = 1;
            output(ClearCode);
        }
    }
    output(EOFCode);
}

// ent is the code of the longest string matched so far. Pixels 7, 7, 7 at 8 bits: the first pair
// is new, so 7 is sent and the pair becomes 258; the third pixel matches it, and the end sends
// 258, then 257.
void CPictureGIF::compressLZW(int init_bits, CPicFile* outfile)
{
    if (!m_enc)
        m_enc = std::make_unique<EncoderTables>();
    startCodes(init_bits, outfile);

    int ent = GifNextPixel();
    if (ent < 0)
        ent = 0;
    cl_hash(gif::kHashSize);
    output(ClearCode);

    for (int c = GifNextPixel(); c != -1; c = GifNextPixel()) {
        // The key joins pixel and prefix code: pixel 3 after code 5 gives 3 * 4096 + 5 = 12293,
        // first probed at 48 ^ 5 = 53.
        const std::int32_t fcode = (std::int32_t(c) << gif::kMaxCodeBits) + ent;
        int i = (c << 4) ^ ent; // first probe; both parts are below 4096
        bool found = false;
        if (m_enc->htab[i] == fcode) {
            found = true;
        } else if (m_enc->htab[i] >= 0) {
            // Fixed step back for collisions, wrapping at the table's start. For slot 0 the
            // formula would give kHashSize and return to the same slot for ever, hence 1.
            const int disp = i == 0 ? 1 : gif::kHashSize - i;
            do {
                if ((i -= disp) < 0)
                    i += gif::kHashSize;
                found = m_enc->htab[i] == fcode;
            } while (!found && m_enc->htab[i] >= 0);
        }
        if (found) {
            ent = m_enc->codetab[i];
            continue;
        }
        output(ent);
        ent = c;
        if (free_ent < gif::kMaxCodes) {
            // The search ended on a free slot, so i is where the new string belongs.
            m_enc->codetab[i] = static_cast<std::uint16_t>(free_ent++);
            m_enc->htab[i] = fcode;
        } else {
            // The table is full: the hash is emptied together with the decoder's table. ent
            // already holds the current pixel, so no pixel is lost.
            cl_hash(gif::kHashSize);
            free_ent = ClearCode + 2;
            clear_flg = 1;
            output(ClearCode);
        }
    }
    // The last matched string is still pending when the pixels run out.
    output(ent);
    output(EOFCode);
}
