// The GIF codec (format code 2): decodes one frame (composing earlier frames where the file
// asks for it, assembling tiled true-colour files) and writes single- and multi-frame files.
#pragma once

#include "PictureLib/codecs/PictureCodecFacts.h"
#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/picture/CPicture.h"

#include <cstdint>
#include <memory>

class CPicFile;

// A colour table as read from a file.
struct tag_TabCol {
    std::int16_t colres = 0; // colour resolution (kept, not used)
    std::int16_t sogct = 0;  // number of entries
    rgb_color paleta[256];
};

// State of the run-length coder for one encode (all counts signed 32-bit).
struct tag_RLE {
    int rl_pixel = -1;      // pixel of the current run
    int rl_basecode = 0;    // first run code: clear code + 2
    int rl_count = 0;       // length of the current run
    int rl_table_pixel = 0; // pixel of the runs known to the decoder's table
    int rl_table_max = 0;   // longest such run
    int just_cleared = 0;
    int out_bits = 0; // current code width
    int out_bits_init = 0;
    int out_count = 0; // codes written since the last clear
    int out_bump = 0;  // code count at which the width grows
    int out_bump_init = 0;
    int out_clear = 0; // code count at which a clear is forced
    int out_clear_init = 0;
    int max_ocodes = 0; // largest number of run codes between clears
    int code_clear = 0;
    int code_eof = 0;
    unsigned int obuf = 0; // bit accumulator
    int obits = 0;
    unsigned char oblock[256] = {};
    int oblen = 0;
};

// Lives for one call of the format dispatch (decoding into itself, or encoding a ghost of the
// caller's image). Loop count, disposal method and comment stay in the codec object.
class CPictureGIF : public CPicture {
public:
    // Frames; at most 8 bits a pixel written (deeper pictures are reduced with error diffusion).
    static constexpr PictureCodecFacts kFacts{.frames = true, .deepestWrite = 8};

    CPictureGIF();
    ~CPictureGIF() override;

    // Decodes frame nFrame; sets nNumFrames (also when the frame number is out of range).
    // A file that is no GIF, a frame number out of range and a cancel fail without a message of
    // the codec's own: the dispatch then names the failure ("Decode: Unknown or wrong format"),
    // and its try-every-decoder read tells such a file from a damaged GIF by that.
    bool Decode(CPicFile* fp);
    // The size of the picture the first frame decodes into, read from the headers alone: the
    // frame's size, or the logical screen's when the frame is a tile of it. False when the
    // headers cannot be read. (Not a header-only Decode: the dispatch has none for GIF.)
    static bool PictureSize(CPicFile* fp, std::uint32_t& width, std::uint32_t& height);
    // Writes the image as a single-frame GIF89a file; deeper images are reduced to 8 bits
    // first. A failed write answers false with "Write Error in GIF file".
    bool Encode(CPicFile* fp);
    // Writes the images as the frames of one file; bLocalColorMap gives every frame after the
    // first its own colour table.
    bool Encode(CPicFile* fp, CPicture** pImages, int pagecount, bool bLocalColorMap = false);
    // Writes a 24-bit image as a tiled true-colour file (17 x 15 tiles, each its own table).
    bool EncodeRGB(CPicFile* fp);

    void SetLoops(int loops) { m_loops = loops; }
    int GetLoops() const { return m_loops; }
    void SetDisposalMethod(int dm) { m_dispmeth = dm; }
    int GetDisposalMethod() const { return m_dispmeth; }
    // Keeps at most 255 characters; a null text is ignored.
    void SetComment(const char* sz_comment_in);
    // Copies the comment (at most 255 characters and a NUL) when the buffer is not null.
    void GetComment(char* sz_comment_out) const;

private:
    struct DecoderTables;
    struct EncoderTables;

    // ---- reading ----
    int get_byte(CPicFile* file);
    int get_next_code(CPicFile* file);
    int fill_block(CPicFile* file);
    void init_exp(int size);
    // How the LZW data of a frame ended. Every ending keeps the rows decoded so far; the decode
    // of the file goes on either way, so the callers need not look at it (nor at the count of
    // codes beyond the table, which only tells how damaged the data was).
    enum class DecoderEnd : int {
        Complete = 0,      // end code, end of the data, or the frame's last row written
        BadCodeSize = -20, // the code size byte lies outside 2 to 9
        BrokenChain = -30, // a damaged table whose prefix chain does not end within the stack
    };
    DecoderEnd decoder(CPicFile* file, int linewidth, long& bad_code_count);
    int out_line(std::uint8_t* pixels, int linelen);
    bool DecodeExtension(CPicFile* fp);
    int get_num_frames(CPicFile* fp);
    void GifMix(CPicture& imgprev, int left, int top);
    void EndFrameData(CPicFile* fp);

    // ---- writing ----
    void EncodeHeader(CPicFile* fp);
    void EncodeExtension(CPicFile* fp);
    void EncodeLoopExtension(CPicFile* fp);
    void EncodeComment(CPicFile* fp);
    void EncodeBody(CPicFile* fp, bool bLocalColorMap = false);
    // The checks before a single-picture encode (stream and image usable, sides within 16 bits)
    // and a clean write-failure flag; false with the message set.
    bool BeginEncode(CPicFile* fp);
    bool NewEncodeRGB(CPicFile* fp);
    void Putword(int w, CPicFile* fp);
    void PutByte(int c, CPicFile* fp);
    void PutBytes(const void* data, std::uint32_t n, CPicFile* fp);
    bool FinishWrite(CPicFile* fp);
    int GifNextPixel();
    // The code-writer state both code-table coders start from: empty bit accumulator and packet,
    // the initial code width, and the clear, end and first free codes for init_bits.
    void startCodes(int init_bits, CPicFile* outfile);
    void compressNONE(int init_bits, CPicFile* outfile);
    void compressLZW(int init_bits, CPicFile* outfile);
    void compressRLE(int init_bits, CPicFile* outfile);
    void output(int code);
    void cl_hash(long hsize);
    void char_out(int c);
    void flush_char();

    // ---- run-length coder ----
    void rle_clear(tag_RLE* rle);
    void rle_flush(tag_RLE* rle);
    void rle_flush_withtable(int count, tag_RLE* rle);
    void rle_flush_clearorrep(int count, tag_RLE* rle);
    void rle_flush_fromclear(int count, tag_RLE* rle);
    void rle_output_plain(int c, tag_RLE* rle);
    void rle_reset_out_clear(tag_RLE* rle);
    unsigned int rle_compute_triangle_count(unsigned int count, unsigned int nrepcodes);
    unsigned int rle_isqrt(unsigned int x);
    void rle_write_block(tag_RLE* rle);
    void rle_block_out(unsigned char c, tag_RLE* rle);
    void rle_block_flush(tag_RLE* rle);
    void rle_output(int val, tag_RLE* rle);
    void rle_output_flush(tag_RLE* rle);

    // Graphic-control block as stored in the file.
    struct {
        std::uint8_t flags = 0;
        std::uint16_t delay = 0;
        std::uint8_t transpcolindex = 0;
    } gifgce;

    // Encoder pixel cursor.
    int curx = 0;
    int cury = 0;
    long CountDown = 0;
    // Code writer's bit accumulator.
    unsigned long cur_accum = 0;
    int cur_bits = 0;
    // Interlace state of the decoder.
    int interlaced = 0;
    int iypos = 0;
    int istep = 0;
    int iheight = 0;
    int ipass = 0;
    // Read buffer position and fill.
    int ibf = 0;
    int ibfmax = 0;
    // LZW decoder state.
    int curr_size = 0;
    int clear = 0;
    int ending = 0;
    int newcodes = 0;
    int top_slot = 0;
    int slot = 0;
    int navail_bytes = 0;
    int nbits_left = 0;
    std::uint8_t b1 = 0;
    int pbytes = 0;            // read index into the sub-block buffer
    bool m_blockEnded = false; // the zero-length terminator of the frame data was read
    // LZW encoder state.
    int n_bits = 0;
    int maxcode = 0;
    int free_ent = 0;
    int clear_flg = 0;
    int g_init_bits = 0;
    CPicFile* g_outfile = nullptr;
    int ClearCode = 0;
    int EOFCode = 0;
    // Output sub-block.
    int a_count = 0;
    std::uint8_t accum[256] = {};
    char m_comment[256] = {};
    int m_loops = 0;
    int m_dispmeth = 0;
    bool m_writeFailed = false;

    std::unique_ptr<DecoderTables> m_dec;
    std::unique_ptr<EncoderTables> m_enc;
};
