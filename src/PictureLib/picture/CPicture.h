// The image object: a device-independent bitmap in memory with its info record, palette,
// alpha channel, selection, optional 32-bit copy and section container.
#pragma once

#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/io/CCustomFileStructure.h"
#include "PictureLib/picture/PictureTypes.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class CPicture;
class CPicFile;

// Extended information that travels with an image: format, quality, resolution, error text and
// the fields of the family's own picture formats.
struct tagPictureInfo {
    std::uint32_t dwEffWidth;     // bytes per pixel row
    std::uint8_t* pImage;         // first pixel row inside pDibBlock
    CPicture* pGhost;             // set: this object borrows that image's buffers, frees none
    CPicture* pParent;            // owner image of a layer
    std::uint32_t dwType;         // format code
    char szLastError[256];        // last error message, NUL-terminated (PictureError.h)
    std::int32_t nProgress;       // progress counter of long operations
    std::int32_t nEscape;         // non-zero: long operations stop
    std::int32_t nBkgndIndex;     // palette index of the background/transparent colour, -1 none
    tagRGBQUAD nBkgndColor;       // transparent colour of true-colour images
    std::uint8_t nQuality;        // JPEG quality
    std::int32_t nFrame;          // frame to read (GIF, TIFF)
    std::int32_t nNumFrames;      // number of frames found in the file
    std::uint32_t dwFrameDelay;   // frame delay (GIF)
    std::int32_t xDPI;            // horizontal resolution, dots per inch
    std::int32_t yDPI;            // vertical resolution
    tagRECT rSelectionBox;        // bounding box of the selection
    std::uint8_t nAlphaMax;       // overall opacity applied to the alpha channel
    bool bAlphaPaletteEnabled;    // the palette's rgbReserved bytes carry alpha
    bool bAlphaPremultiplied;     // colours are premultiplied by the alpha channel (associated)
    bool bEnabled;                // drawing operations enabled
    std::int32_t xOffset;         // horizontal offset of the image (layers, frames)
    std::int32_t yOffset;         // vertical offset
    std::uint32_t dwEncodeOption; // codec option (GIF and TIFF writers)
    tagRGBQUAD last_c;            // colour of the last nearest-index lookup
    std::uint8_t last_c_index;    // its index
    bool last_c_isvalid;          // the cache is valid
    std::int32_t nNumLayers;      // number of layers
    std::uint32_t dwFlags;        // user flags; the high 16 bits are reserved
    std::uint32_t dwKeyColor;     // key colour, 0xFFFFFFFF = none
    std::uint32_t dwImageWidth;   // recorded picture width
    std::uint32_t dwImageHeight;  // recorded picture height
    std::uint16_t wImageBpp;      // recorded picture depth (1-32)
    std::int32_t nColorSpace;     // 0 not set, 1 grey, 2 colour; JPEG/TIFF decoders own codes
    std::uint16_t nSaveOption;    // body option of the own formats
    char key[9];                  // own-format password: at most 8 characters and a NUL
    std::int32_t encption;        // non-zero: the own formats encipher the picture body
    std::uint32_t nImgVersion;    // version number of the own formats
};

// The stored rows of a 24-bit picture handed out one at a time, for an image that stands for a
// picture held elsewhere (see CPicture::SetRowSource).
class PictureRowSource {
public:
    virtual ~PictureRowSource() = default;
    // Writes stored row y (0 = the bottom row) as a 24-bit pixel block holds it, width x 3
    // bytes: blue first, or red first when `redFirst`. May be called from several threads at
    // once, each with its own `out`.
    virtual void row(std::int32_t y, std::uint8_t* out, bool redFirst) const = 0;
    // Stored row y where it lies, four bytes a pixel, red first and the fourth not a colour,
    // when the source holds every row so (an encoder then reads the rows without a copy); null
    // for every row otherwise.
    virtual const std::uint8_t* redFirstQuads(std::int32_t y) const
    {
        (void)y;
        return nullptr;
    }
};

// Rows are stored bottom row first, each dwEffWidth bytes (a multiple of 4); 24-bit pixels are
// blue, green, red; 1-, 4- and 8-bit pixels are palette indices. All buffers come from the C heap
// and are owned by the image unless info.pGhost is set. Operations report failure by a false or
// null result and a message in info.szLastError; none throws.
class CPicture {
public:
    // ---- Image object: life cycle ----
    explicit CPicture(std::uint32_t imagetype = 0);
    CPicture(std::uint32_t width, std::uint32_t height, std::uint32_t bpp, std::uint32_t imagetype);
    CPicture(const CPicture& src, bool copypixels = true, bool copyselection = true,
             bool copyalpha = true);
    virtual ~CPicture();
    CPicture& operator=(const CPicture& src);

    // Clears header, info record and buffer pointers (without freeing) and sets the defaults.
    void Startup(std::uint32_t imagetype);
    // Frees every owned buffer (nothing for a ghost) and nulls the pointers.
    void Destroy();
    // New pixel block with a zeroed palette and zeroed rows; null (with a message) on failure.
    // With zeroRows false the rows are left as allocated: for a decoder that writes every byte
    // of every row, padding included, on every path (failures too).
    void* Create(std::uint32_t width, std::uint32_t height, std::uint32_t bpp,
                 std::uint32_t imagetype, bool zeroRows = true);
    bool CreateFromArray(std::uint8_t* array, std::uint32_t width, std::uint32_t height,
                         std::uint32_t bpp, std::uint32_t bytesPerLine, bool flip);
    bool CreateFromMatrix(std::uint8_t** rows, std::uint32_t width, std::uint32_t height,
                          std::uint32_t bpp, std::uint32_t bytesPerLine, bool flip);
    void Copy(const CPicture& src, bool copypixels = true, bool copyselection = true,
              bool copyalpha = true);
    // Moves everything from `from` into this image; `from` is left empty and frees nothing.
    void Transfer(CPicture& from);
    // Makes this image a borrowing view of `from` (not its 32-bit copy); null does nothing.
    void Ghost(CPicture* from);
    // Copies the info record of src, only while this image has no pixel block.
    void CopyInfo(const CPicture& src);

    // ---- Image object: accessors ----
    std::uint32_t GetSize();
    std::uint8_t* GetBits(std::uint32_t row = 0);
    bool IsInside(std::int32_t x, std::int32_t y);
    void Clear(std::uint8_t value = 0);
    void SetXDPI(std::int32_t dpi);
    void SetYDPI(std::int32_t dpi);
    void SetImageWidth(std::uint32_t width);
    void SetImageHeight(std::uint32_t height);
    void SetImageBpp(std::uint16_t bpp);
    void SetImageType(std::uint32_t type);
    void SetKeyColor(std::uint32_t color);
    void SetFlags(std::uint32_t flags, bool lockReserved = false);
    static const char* GetVersion();
    // 4 with an alpha mask, else 1 for palette depths, else 2.
    std::uint8_t GetColorType();
    std::int32_t GetColorSpace();
    tagRGBQUAD GetTransColor();
    static int CompareColors(const void* a, const void* b);
    CCustomFileStructure GetCustomFileStructure();
    bool SetCustomFileStructure(CCustomFileStructure& cfs);
    // pDibBlock, or the 32-bit copy when the image has an alpha mask and that copy.
    void* GetImageDataWithAlpha();
    // A copy of the rows for the windowing toolkit, after swapping red and blue of the image's
    // own 24-bit pixels in place; null without pixels.
    std::unique_ptr<PictureImageRep> GetImageRep() const;
    // Expands 16- or 32-bit source pixels into the image's 24-bit rows (source may be the
    // image's own pixel buffer).
    void Bitfield2RGB(std::uint8_t* src, std::uint16_t redmask, std::uint16_t greenmask,
                      std::uint16_t bluemask, std::uint8_t bpp);

    // ---- Palette ----
    std::uint32_t GetPaletteSize();
    tagRGBQUAD* GetPalette() const;
    tagRGBQUAD GetPaletteColor(std::uint8_t index);
    bool GetPaletteColor(std::uint8_t index, std::uint8_t* red, std::uint8_t* green,
                         std::uint8_t* blue);
    void SetPaletteColor(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                         std::uint8_t blue, std::uint8_t alpha = 0);
    void SetPaletteColor(std::uint8_t index, tagRGBQUAD color);
    void SetPaletteColor(std::uint8_t index, std::uint32_t color);
    void SetPalette(tagRGBQUAD* entries, std::uint32_t count = 256);
    void SetPalette(std::uint32_t count, std::uint8_t* red, std::uint8_t* green = nullptr,
                    std::uint8_t* blue = nullptr);
    void SetPalette(rgb_color* colors, std::uint32_t count = 256);
    void SetGrayPalette();
    bool IsGrayScale();
    void SetStdPalette();
    void SetClrImportant(std::uint32_t count);
    void BlendPalette(std::uint32_t color, std::int32_t percent);
    void SwapIndex(std::uint8_t first, std::uint8_t second);
    std::uint8_t GetNearestIndex(tagRGBQUAD color);

    // ---- Colour conversion ----
    static tagRGBQUAD RGBtoRGBQUAD(std::uint32_t color);
    static std::uint32_t RGBQUADtoRGB(tagRGBQUAD color);
    void RGBtoBGR(std::uint8_t* buffer, std::int32_t length) const;

    // ---- Pixels ----
    std::uint8_t GetPixelIndex(std::int32_t x, std::int32_t y);
    void SetPixelIndex(std::int32_t x, std::int32_t y, std::uint8_t index);
    tagRGBQUAD GetPixelColor(std::int32_t x, std::int32_t y);
    void SetPixelColor(std::int32_t x, std::int32_t y, tagRGBQUAD color, bool setAlpha = false);
    void SetPixelColor(std::int32_t x, std::int32_t y, std::uint32_t color);
    std::uint8_t GetPixelGray(std::int32_t x, std::int32_t y);
    bool IsTransparent(std::int32_t x, std::int32_t y);
    // Note the argument order: both x coordinates first.
    void DrawLine(std::int32_t startX, std::int32_t endX, std::int32_t startY, std::int32_t endY,
                  tagRGBQUAD color, bool setAlpha = false);
    void DrawLine(std::int32_t startX, std::int32_t endX, std::int32_t startY, std::int32_t endY,
                  std::uint32_t color);

    // ---- Alpha channel ----
    std::uint8_t* AlphaCreate();
    void AlphaDelete();
    void AlphaSet(std::int32_t x, std::int32_t y, std::uint8_t level);
    std::uint8_t AlphaGet(std::int32_t x, std::int32_t y);
    void AlphaClear();
    void AlphaSet(std::uint8_t level);
    void AlphaInvert();
    bool AlphaCopy(CPicture& from);
    bool AlphaSet(CPicture& from);
    bool AlphaFlip();
    bool AlphaMirror();
    bool AlphaSplit(CPicture* destination);
    bool AlphaPaletteIsValid();
    void AlphaPaletteClear();
    bool AlphaPaletteSplit(CPicture* destination);
    void AlphaStrip();

    // ---- Selection ----
    bool SelectionCreate();
    bool SelectionDelete();
    bool SelectionClear();
    bool SelectionInvert();
    bool SelectionIsInside(std::int32_t x, std::int32_t y);
    bool SelectionCopy(CPicture& from);
    bool SelectionAddPixel(std::int32_t x, std::int32_t y);
    bool SelectionAddColor(tagRGBQUAD color);
    bool SelectionAddRect(tagRECT r);
    bool SelectionAddEllipse(tagRECT r);
    bool SelectionAddPolygon(tagPOINT* points, std::int32_t count);

    // ---- Format registry, loading and saving ----
    // Loading constructors: Startup, then a load. They report no failure: the caller tests the
    // image for pixels (GetBits) and may read info.szLastError.
    CPicture(const char* path, std::int32_t imagetype, bool thumbnail, bool keep32);
    // The code comes from the path's extension (text lookup, which knows "jrv").
    CPicture(const char* path, const char* key, std::uint32_t version, bool thumbnail, bool keep32);
    // Header-only reads: the code comes from the path's extension, byte-string lookup for the
    // const char* form (no "jrv"), text lookup for the std::string form.
    CPicture(const char* path, tagPictureHeader& header);
    CPicture(const std::string& path, tagPictureHeader& header);
    CPicture(CPicFile* stream, std::uint32_t imagetype);
    CPicture(FILE* stream, std::uint32_t imagetype);
    CPicture(std::uint8_t* buffer, std::uint32_t size, std::uint32_t imagetype);

    // Format code of an extension, ignoring case; 0 when unknown.
    static std::uint32_t FindType(std::string_view extension);
    // The same over a byte string, which is lower-cased in place; does not know "jrv".
    static std::uint32_t FindType(char* extension);
    // Extension of the path's last component (after its last "."), also stored in *extension.
    static std::string FindExtension(std::string_view path, std::string* extension);
    // The same into a caller's buffer of at least 5 bytes: at most 4 characters and a NUL.
    static void FindExtension(const char* path, char* extension);
    // nSaveOption for the own formats (codes 8, 9, 10), 0xFFFF for every other code.
    std::uint16_t GetXolSaveOption(std::uint32_t imagetype);
    void SetEncrptionKey(const char* key);
    // True when encoding must not start (no stream, no pixels), with the message set.
    bool EncodeSafeCheck(CPicFile* stream);

    // Decoding builds a codec object, lets it decode and moves its picture into this image; a
    // failed decode changes only szLastError (and nNumFrames for GIF and TIFF).
    bool Decode(CPicFile* stream, std::uint32_t imagetype, bool thumbnail = false);
    // The stdio stream stays open.
    bool Decode(FILE* stream, std::uint32_t imagetype, bool thumbnail = false);
    // Decodes from the caller's block (read in place, never freed).
    bool Decode(std::uint8_t* buffer, std::uint32_t size, std::uint32_t imagetype);
    bool Encode(CPicFile* stream, std::uint32_t imagetype);
    // Multi-page encoding: GIF (2) and TIFF (5) only.
    bool Encode(CPicFile* stream, CPicture** pages, std::int32_t pagecount,
                std::uint32_t imagetype);
    bool Encode(FILE* stream, std::uint32_t imagetype);
    bool Encode(FILE* stream, CPicture** pages, std::int32_t pagecount, std::uint32_t imagetype);
    // Encodes into a new block (C heap) handed to the caller, who frees it with free(); refuses
    // a buffer that is not null.
    bool Encode(std::uint8_t*& buffer, std::int32_t& size, std::uint32_t imagetype);

    // Loads the file; when the given code fails (or is 0) every decoder is tried in turn.
    bool Load(const char* path, std::uint32_t imagetype, bool thumbnail = false);
    // Header-only read by header.imagetype (1-10); the image gets no pixels.
    bool Load(const char* path, tagPictureHeader& header);
    // Saves through a temporary file in the same folder that replaces the file only after the
    // encode succeeded, so a failed save leaves an existing file untouched. A file the user may
    // not write is not replaced. A failure outside the encoder leaves "Cannot save the file: "
    // and the reason in szLastError.
    bool Save(const char* path, std::uint32_t imagetype);
    // As Save, with the own formats' key (at most 8 characters) and version (0 keeps the
    // image's); code 0 takes the code from the path (byte-string lookup).
    bool Save(const char* path, const char* key, std::uint32_t version, std::uint32_t imagetype);

    // ---- Geometric transforms and resampling ----
    // Operations with a destination leave this image unchanged and put the result there; with
    // none (null) the result replaces this image. All return false without pixels. Rotate,
    // Skew and Resample stop early (still true) when info.nEscape is set.
    bool Flip();
    bool Mirror();
    bool RotateLeft(CPicture* destination = nullptr);
    bool RotateRight(CPicture* destination = nullptr);
    bool Rotate180(CPicture* destination = nullptr);
    // Degrees, positive clockwise on screen; the canvas grows to hold the turned picture.
    bool Rotate(float angle, CPicture* destination = nullptr);
    // Rectangle in picture coordinates with y counted from the top.
    bool Crop(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
              CPicture* destination = nullptr);
    bool Skew(float xgain, float ygain, std::int32_t xpivot, std::int32_t ypivot);
    bool Expand(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                tagRGBQUAD canvascolor, CPicture* destination = nullptr);
    // Centres the picture on a newx x newy canvas (odd pixels to the right and bottom margins).
    bool Expand(std::int32_t newx, std::int32_t newy, tagRGBQUAD canvascolor,
                CPicture* destination = nullptr);
    // Mode 1 nearest pixel, 2 bicubic B-spline, any other bilinear (box filter when a 24-bit
    // picture shrinks in both directions).
    bool Resample(std::int32_t newx, std::int32_t newy, std::int32_t mode = 0,
                  CPicture* destination = nullptr);
    // The picture shrunk to fit newx x newy and centred on a canvas of that size.
    bool Thumbnail(std::int32_t newx, std::int32_t newy, tagRGBQUAD canvascolor,
                   CPicture* destination = nullptr);
    // Cubic B-spline kernel of Resample mode 2.
    static float b3spline(float x);

    // ---- Colour depth and tone ----
    // All work in place and return false without pixels. Grey level of a colour:
    // (blue * 117 + green * 601 + red * 306) >> 10.
    bool Negative();
    // To 8 bits with the identity grey palette.
    bool GrayScale();
    // To 1, 4 or 8 bits with the given palette (or the standard one), optionally with error
    // diffusion; clrimportant limits the entries the nearest-colour search looks at.
    bool DecreaseBpp(std::uint32_t nbit, bool errordiffusion, tagRGBQUAD* palette = nullptr,
                     std::uint32_t clrimportant = 0);
    // To 4, 8 or 24 bits.
    bool IncreaseBpp(std::uint32_t nbit);
    // To black and white: method 1 ordered dithering, any other Floyd-Steinberg.
    bool Dither(std::int32_t method = 0);

    // Rows that the encoders of the own formats' JPEG bodies (body and thumbnail) take in place
    // of the pixel block, whose rows then need never be filled: a 24-bit image of the picture's
    // size saves without a copy of it. Borrowed; a ghost of this image takes it over, copies do
    // not. Null: the block's own rows.
    void SetRowSource(const PictureRowSource* source) { m_rowSource = source; }
    const PictureRowSource* GetRowSource() const { return m_rowSource; }

    // Members, in declared order.
    void* pDibBlock;
    tagBITMAPINFOHEADER head;
    tagPictureInfo info;
    std::uint8_t* pSelectionMask;
    std::uint8_t* pAlphaMask;
    CPicture** ppLayers;
    bool bKeepDib32;
    void* pDib32;
    CCustomFileStructure m_stCFS;

    // Leaves the printf-style message (cut to 255 characters) in info.szLastError and answers
    // false: how the image, its dispatch and every codec report a failure (PictureError.h).
    [[gnu::format(printf, 2, 3)]] bool fail(const char* format, ...);

private:
    const PictureRowSource* m_rowSource = nullptr;

    // The empty selection box of the current size.
    void SelectionResetBox();
    // Bytes of a width x height mask of the current header, 0 when there are no pixels.
    std::uint64_t MaskBytes() const;
};
