// GIF codec: the run-length coder, which writes only codes any GIF decoder reads and lets the
// decoder's own table growth stand for runs of one pixel value.
#include "PictureLib/codecs/CPictureGIF.h"

#include "PictureLib/codecs/gif_format.h"
#include "PictureLib/io/CPicFile.h"

namespace gif = picturelib::gif;

// Gathers equal neighbouring pixels into runs, codes each run for LZW and packs the codes into
// length-prefixed blocks on g_outfile. compressRLE drives the loop; rle_flush picks how a run is
// coded, and the codes pass through rle_output_plain, which counts them, to rle_output, which
// packs their bits for the block writers. One tag_RLE, shared by all steps, mirrors the decoder's
// table. Its counters must therefore move in step with the decoder's, and a clear code sent
// mid-stream is followed at once by rle_clear.
void CPictureGIF::rle_clear(tag_RLE* rle)
{
    rle->out_bits = rle->out_bits_init;
    rle->out_bump = rle->out_bump_init;
    rle->out_clear = rle->out_clear_init;
    rle->out_count = 0;
    rle->rl_table_max = 0;
    rle->just_cleared = 1;
}

void CPictureGIF::rle_flush(tag_RLE* rle)
{
    if (rle->rl_count == 1) {
        rle_output_plain(rle->rl_pixel, rle);
        rle->rl_count = 0;
        return;
    }
    // An older run's table helps only the same pixel, and only from rl_table_max 2 up, as a length
    // of one is just the pixel's own code.
    if (rle->just_cleared)
        rle_flush_fromclear(rle->rl_count, rle);
    else if (rle->rl_table_max < 2 || rle->rl_table_pixel != rle->rl_pixel)
        rle_flush_clearorrep(rle->rl_count, rle);
    else
        rle_flush_withtable(rle->rl_count, rle);
    rle->rl_count = 0;
}

void CPictureGIF::rle_output_plain(int c, tag_RLE* rle)
{
    // Dropped before the limit check, because a clear sent below sets it again.
    rle->just_cleared = 0;
    rle_output(c, rle);
    ++rle->out_count;
    // The decoder widens its codes at the same count: with 9 initial bits, code 255 moves to 10
    // bits and the next bump to 255 + 512 = 767.
    if (rle->out_count >= rle->out_bump) {
        ++rle->out_bits;
        rle->out_bump += 1 << (rle->out_bits - 1);
    }
    if (rle->out_count >= rle->out_clear) {
        // The clear code still goes out at the current width; rle_clear then restores the initial
        // one.
        rle_output(rle->code_clear, rle);
        rle_clear(rle);
    }
}

unsigned int CPictureGIF::rle_isqrt(unsigned int x)
{
    // Zero must leave here, or r would reach 0 below and be divided by.
    if (x < 2)
        return x;
    unsigned int r = 1;
    for (unsigned int v = x; v; v >>= 2)
        r <<= 1;
    for (;;) {
        const unsigned int v = ((x / r) + r) / 2;
        // Accepting r + 1 ends the swing between two neighbours: x = 8 goes 4, 3, 2 and would then
        // return to 3.
        if (v == r || v == r + 1)
            return r;
        r = v;
    }
}

// Counts the codes for a run built from an empty table, where n codes of lengths 1 to n cover
// n(n+1)/2 pixels: 10 pixels take 4 codes, and so do 8.
unsigned int CPictureGIF::rle_compute_triangle_count(unsigned int count, unsigned int nrepcodes)
{
    unsigned int cost = 0;
    const unsigned int perrep = (nrepcodes * (nrepcodes + 1)) / 2;
    while (count >= perrep) {
        cost += nrepcodes;
        count -= perrep;
    }
    if (count > 0) {
        unsigned int n = rle_isqrt(count);
        while (n * (n + 1) >= 2 * count)
            --n;
        while (n * (n + 1) < 2 * count)
            ++n;
        cost += n;
    }
    return cost;
}

void CPictureGIF::rle_flush_clearorrep(int count, tag_RLE* rle)
{
    const int withclr = 1
        + static_cast<int>(rle_compute_triangle_count(static_cast<unsigned>(count),
                                                      static_cast<unsigned>(rle->max_ocodes)));
    // The 1 is the clear code. A run of 4 costs 1 + 3, no gain, so it is written plainly; a run of
    // 5 also costs 4 and is rebuilt.
    if (withclr < count) {
        rle_output(rle->code_clear, rle);
        rle_clear(rle);
        rle_flush_fromclear(count, rle);
    } else {
        for (; count > 0; --count)
            rle_output_plain(rle->rl_pixel, rle);
    }
}

// Repeats the longest known string, then one shorter: with rl_table_max 4, a run of 11 becomes 4 +
// 4 + 3.
void CPictureGIF::rle_flush_withtable(int count, tag_RLE* rle)
{
    int repmax = count / rle->rl_table_max;
    int leftover = count % rle->rl_table_max;
    int repleft = leftover ? 1 : 0;
    // The repeats stop where the code limit forces a clear; the rest is priced as that clear plus
    // a rebuild.
    if (rle->out_count + repmax + repleft > rle->max_ocodes) {
        repmax = rle->max_ocodes - rle->out_count;
        leftover = count - repmax * rle->rl_table_max;
        repleft = 1
            + static_cast<int>(rle_compute_triangle_count(static_cast<unsigned>(leftover),
                                                          static_cast<unsigned>(rle->max_ocodes)));
    }
    if (1
            + static_cast<int>(rle_compute_triangle_count(static_cast<unsigned>(count),
                                                          static_cast<unsigned>(rle->max_ocodes)))
        < repmax + repleft) {
        rle_output(rle->code_clear, rle);
        rle_clear(rle);
        rle_flush_fromclear(count, rle);
        return;
    }
    rle->out_clear = rle->max_ocodes;
    for (; repmax > 0; --repmax)
        rle_output_plain(rle->rl_basecode + rle->rl_table_max - 2, rle);
    if (leftover) {
        // The repeats may have hit the limit and cleared the table, so the short string's code no
        // longer exists.
        if (rle->just_cleared)
            rle_flush_fromclear(leftover, rle);
        else if (leftover == 1)
            rle_output_plain(rle->rl_pixel, rle);
        else
            rle_output_plain(rle->rl_basecode + leftover - 2, rle);
    }
    rle_reset_out_clear(rle);
}

void CPictureGIF::rle_reset_out_clear(tag_RLE* rle)
{
    // Runs raise the limit to max_ocodes; once it is lowered again, a count already past it needs
    // a clear now.
    rle->out_clear = rle->out_clear_init;
    if (rle->out_count >= rle->out_clear) {
        rle_output(rle->code_clear, rle);
        rle_clear(rle);
    }
}

// Must start right after a clear, so that the string of n pixels gets code rl_basecode + n - 2.
// Ten pixels go out as 1 + 2 + 3 + 4.
void CPictureGIF::rle_flush_fromclear(int count, tag_RLE* rle)
{
    rle->out_clear = rle->max_ocodes;
    rle->rl_table_pixel = rle->rl_pixel;
    int n = 1;
    while (count > 0) {
        if (n == 1) {
            rle->rl_table_max = 1;
            rle_output_plain(rle->rl_pixel, rle);
            --count;
        } else if (count >= n) {
            // Set before the output, since a clear inside it must leave this at 0.
            rle->rl_table_max = n;
            rle_output_plain(rle->rl_basecode + n - 2, rle);
            count -= n;
        } else if (count == 1) {
            ++rle->rl_table_max;
            rle_output_plain(rle->rl_pixel, rle);
            count = 0;
        } else {
            // The decoder adds one longer string for this code too: 8 pixels go out as 1 + 2 + 3 +
            // 2 and leave rl_table_max at 4.
            ++rle->rl_table_max;
            rle_output_plain(rle->rl_basecode + count - 2, rle);
            count = 0;
        }
        // A clear written in between starts the pieces again at one pixel.
        n = rle->out_count == 0 ? 1 : n + 1;
    }
    rle_reset_out_clear(rle);
}

void CPictureGIF::rle_output(int val, tag_RLE* rle)
{
    // Codes are packed lowest bit first; fewer than 8 bits stay behind for the next code.
    rle->obuf |= static_cast<unsigned int>(val) << rle->obits;
    rle->obits += rle->out_bits;
    while (rle->obits >= 8) {
        rle_block_out(static_cast<unsigned char>(rle->obuf & 0xFF), rle);
        rle->obuf >>= 8;
        rle->obits -= 8;
    }
}

void CPictureGIF::rle_output_flush(tag_RLE* rle)
{
    if (rle->obits > 0)
        rle_block_out(static_cast<unsigned char>(rle->obuf), rle);
    rle_block_flush(rle);
}

void CPictureGIF::rle_block_out(unsigned char c, tag_RLE* rle)
{
    rle->oblock[rle->oblen++] = c;
    if (rle->oblen >= gif::kRleBlockBytes)
        rle_write_block(rle);
}

void CPictureGIF::rle_block_flush(tag_RLE* rle)
{
    // An empty block is not written, because a zero length byte ends GIF image data.
    if (rle->oblen > 0)
        rle_write_block(rle);
}

void CPictureGIF::rle_write_block(tag_RLE* rle)
{
    PutByte(rle->oblen, g_outfile);
    PutBytes(rle->oblock, static_cast<std::uint32_t>(rle->oblen), g_outfile);
    rle->oblen = 0;
}

void CPictureGIF::compressRLE(int init_bits, CPicFile* outfile)
{
    g_init_bits = init_bits;
    g_outfile = outfile;

    tag_RLE rle;
    rle.code_clear = 1 << (init_bits - 1);
    rle.code_eof = rle.code_clear + 1;
    rle.rl_basecode = rle.code_eof + 1;
    rle.out_bump_init = (1 << (init_bits - 1)) - 1;
    rle.out_clear_init = init_bits <= 3 ? 9 : rle.out_bump_init - 1;
    rle.out_bits_init = init_bits;
    // Keeps the clear two codes ahead of the point where out_bits would pass kMaxCodeBits.
    rle.max_ocodes = (1 << gif::kMaxCodeBits) - ((1 << (rle.out_bits_init - 1)) + 3);
    rle.rl_count = 0;
    rle_clear(&rle);
    rle.obuf = 0;
    rle.obits = 0;
    rle.oblen = 0;

    rle_output(rle.code_clear, &rle);
    for (;;) {
        const int c = GifNextPixel();
        // The end value -1 also differs from the run's pixel, so the last run is flushed before
        // the loop ends.
        if (rle.rl_count > 0 && c != rle.rl_pixel)
            rle_flush(&rle);
        if (c == -1)
            break;
        if (rle.rl_pixel == c) {
            ++rle.rl_count;
        } else {
            rle.rl_pixel = c;
            rle.rl_count = 1;
        }
    }
    rle_output(rle.code_eof, &rle);
    rle_output_flush(&rle);
}
