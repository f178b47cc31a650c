// TIFF codec, reading: page selection and tags, the colour path through libtiff's RGBA reader
// and the orientation of palette pictures.
#include "PictureLib/codecs/CPictureTIF.h"
#include "PictureLib/codecs/PictureResolution.h"

#include "PictureLib/codecs/TiffStreamAdapter.h"
#include "PictureLib/io/CPicFile.h"
#include "PictureLib/support/PictureLibLimits.h"
#include "PictureLib/support/PictureLoadBudget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

struct TiffFree {
    void operator()(void* p) const { _TIFFfree(p); }
};

std::int32_t truncateToInt(float v)
{
    if (!(v == v))
        return 0;
    return static_cast<std::int32_t>(std::clamp<double>(v, std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max()));
}

// A resolution tag in dots per inch: one stored per centimetre is turned into inches, as the JPEG
// codec turns its density, to the nearest; one per inch, or without a unit, as it stands.
std::int32_t dotsPerInch(float value, std::uint16_t unit)
{
    if (unit == RESUNIT_CENTIMETER && value == value)
        return truncateToInt(float(std::floor(double(value) * 2.54 + 0.5)));
    return truncateToInt(value);
}

int colourSpaceOf(std::uint16_t photometric, int current)
{
    switch (photometric) {
    case PHOTOMETRIC_MINISBLACK: return 1;
    case PHOTOMETRIC_RGB: return 2;
    case PHOTOMETRIC_YCBCR: return 3;
    case PHOTOMETRIC_SEPARATED: return 4;
    case PHOTOMETRIC_CIELAB: return 6;
    case PHOTOMETRIC_ITULAB: return 7;
    case PHOTOMETRIC_LOGL: return 8;
    case PHOTOMETRIC_LOGLUV: return 9;
    default: return current;
    }
}

} // namespace

CPictureTIF::CPictureTIF()
    : CPicture(PICTURE_FORMAT_TIF)
    , m_pWriteTiff(nullptr)
    , m_bMultiPage(false)
    , m_nPages(0)
{
}

CPictureTIF::~CPictureTIF()
{
    closeWriter();
}

std::uint32_t CPictureTIF::TileToStrip(std::uint8_t* out, const std::uint8_t* in,
                                       std::uint32_t rows, std::uint32_t cols, std::int64_t outskew,
                                       std::int64_t inskew)
{
    for (std::uint32_t r = 0; r < rows; ++r) {
        std::memcpy(out, in, cols);
        if (r + 1 < rows) {
            out += std::int64_t(cols) + outskew;
            in += std::int64_t(cols) + inskew;
        }
    }
    return rows;
}

// Common start of both decodes (the handle is open on the page's file).
bool CPictureTIF::openPage(tiff* tif, Page& p, bool fullDecode)
{
    info.nNumFrames = static_cast<std::int32_t>(TIFFNumberOfDirectories(tif));
    if (info.nFrame < 0 || !TIFFSetDirectory(tif, static_cast<tdir_t>(info.nFrame)))
        return fail("Error: page not present in TIFF file");

    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &p.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &p.height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &p.spp);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &p.bps);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &p.rowsPerStrip);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &p.orientation);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &p.planar);
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &p.photometric))
        p.photometric = 0;
    std::uint16_t extraCount = 0;
    std::uint16_t* extraKinds = nullptr;
    if (TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds) && extraCount > 0
        && extraKinds)
        p.extraSample = extraKinds[0];

    float value = 0;
    std::uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    float x = 0;
    float y = 0;
    const bool hasX = TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x) != 0;
    const bool hasY = TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y) != 0;
    // Without a unit the two tags are taken for dots per inch only where they can be
    // (unitlessDensityIsDpi); an aspect ratio leaves the picture its own, as a file without them.
    if (unit != RESUNIT_NONE || (hasX && hasY && picturelib::unitlessDensityIsDpi(x, y))) {
        if (hasX)
            SetXDPI(dotsPerInch(x, unit));
        if (hasY)
            SetYDPI(dotsPerInch(y, unit));
    }
    if (TIFFGetField(tif, TIFFTAG_XPOSITION, &value))
        info.xOffset = truncateToInt(value);
    if (TIFFGetField(tif, TIFFTAG_YPOSITION, &value))
        info.yOffset = truncateToInt(value);
    head.biClrUsed = 0;
    info.nBkgndIndex = -1;
    if (p.rowsPerStrip > p.height) {
        p.rowsPerStrip = p.height;
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, p.height);
    }
    p.tiled = TIFFIsTiled(tif) != 0;
    if (p.tiled) {
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &p.tileWidth);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &p.tileLength);
    }
    if (fullDecode)
        info.nColorSpace = colourSpaceOf(p.photometric, info.nColorSpace);

    const std::uint16_t ph = p.photometric;
    p.colour = (p.bps >= 8 && ph == PHOTOMETRIC_RGB) || ph == PHOTOMETRIC_YCBCR
        || ph == PHOTOMETRIC_SEPARATED || ph == PHOTOMETRIC_LOGL || ph == PHOTOMETRIC_LOGLUV;
    if (p.colour) {
        p.depth = 24;
    } else if (p.bps == 1) {
        // One bit a sample is a two-colour picture whatever the interpretation: its packed rows
        // are kept packed.
        p.depth = 1;
        p.colours = 2;
    } else if (p.bps == 4) {
        p.depth = 4;
        p.colours = 16;
    } else {
        p.depth = 8;
        p.colours = 256;
    }
    return true;
}

bool CPictureTIF::Decode(CPicFile* hFile, tagPictureHeader& header)
{
    TiffHandle handle(TIFFOpenEx(hFile, "rb"));
    if (!handle)
        return fail("Error encountered while opening TIFF file");
    TIFF* tif = handle.get();
    Page p;
    if (!openPage(tif, p, false))
        return false;
    header.xDPI = info.xDPI;
    header.yDPI = info.yDPI;
    header.biWidth = static_cast<std::int32_t>(p.width);
    header.biHeight = static_cast<std::int32_t>(p.height);
    header.biBitCount = p.spp == 4 ? 32 : p.depth;
    return true;
}

bool CPictureTIF::Decode(CPicFile* hFile, bool)
{
    TiffHandle handle(TIFFOpenEx(hFile, "rb"));
    if (!handle)
        return fail("Error encountered while opening TIFF file");
    TIFF* tif = handle.get();
    Page p;
    if (!openPage(tif, p, true))
        return false;
    if (info.nEscape)
        return fail("Cancelled");
    if (p.width == 0 || p.height == 0)
        return fail("Corrupted TIFF file!");
    return p.colour ? readColour(tif, p) : readPalettePicture(tif, p);
}

bool CPictureTIF::readColour(tiff* tif, const Page& p)
{
    if (!Create(p.width, p.height, p.spp == 4 ? 32 : 24, PICTURE_FORMAT_TIF))
        return fail("CPictureTIF can't create image");
    if (p.spp == 4 && !AlphaCreate())
        return fail("CPictureTIF can't create image");
    if (!keepStraightAlpha(tif, p))
        return fail("Corrupted TIFF file!");
    if (isPlainRgb(tif, p))
        return readPlainRgb(tif, p);

    const std::uint64_t bytes = std::uint64_t(p.width) * p.height * 4;
    std::unique_ptr<std::uint32_t, TiffFree> raster;
    const picturelib::PictureLoadBudget::Hold rasterHeld(bytes);
    if (bytes <= picturelib::maxPixelBlockBytes() && rasterHeld)
        raster.reset(static_cast<std::uint32_t*>(_TIFFmalloc(static_cast<tmsize_t>(bytes))));
    if (!raster)
        return fail("No space for raster buffer");
    if (!TIFFReadRGBAImage(tif, p.width, p.height, raster.get(), 1))
        return fail("Corrupted TIFF file!");

    // The raster holds the bottom row first, as the image does.
    auto* dib32 = static_cast<std::uint8_t*>(pDib32);
    for (std::uint32_t y = 0; y < p.height; ++y) {
        if (info.nEscape)
            return fail("Cancelled");
        std::uint8_t* row = GetBits(0) + std::size_t(y) * info.dwEffWidth;
        const std::uint32_t* source = raster.get() + std::size_t(y) * p.width;
        for (std::uint32_t x = 0; x < p.width; ++x) {
            const std::uint32_t abgr = source[x];
            const std::uint8_t bgra[4] = {static_cast<std::uint8_t>(TIFFGetB(abgr)),
                                          static_cast<std::uint8_t>(TIFFGetG(abgr)),
                                          static_cast<std::uint8_t>(TIFFGetR(abgr)),
                                          static_cast<std::uint8_t>(TIFFGetA(abgr))};
            std::memcpy(row + 3 * std::size_t(x), bgra, 3);
            if (p.spp == 4)
                AlphaSet(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), bgra[3]);
            if (dib32)
                std::memcpy(dib32 + sizeof(tagBITMAPINFOHEADER)
                                + (std::size_t(y) * p.width + x) * 4,
                            bgra, 4);
        }
    }
    return true;
}

// libtiff's RGBA reader multiplies the colours by an unassociated (straight) alpha, while the
// image keeps straight colours like every other codec: such a page is declared associated on
// the open handle, so that the reader hands on the stored samples (16-bit ones reduced by its
// rounding to the nearest 8-bit value). Pages whose colours are stored premultiplied stay so and
// are marked as such.
bool CPictureTIF::keepStraightAlpha(tiff* tif, const Page& p)
{
    if (p.spp < 4 || p.extraSample != EXTRASAMPLE_UNASSALPHA) {
        info.bAlphaPremultiplied = pAlphaMask != nullptr;
        return true;
    }
    std::uint16_t count = 0;
    std::uint16_t* kinds = nullptr;
    if (!TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0 || !kinds)
        return false;
    std::vector<std::uint16_t> declared(kinds, kinds + count);
    declared[0] = EXTRASAMPLE_ASSOCALPHA;
    return TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, count, declared.data()) != 0;
}

void CPictureTIF::applyOrientation(int orientation)
{
    switch (orientation) {
    case ORIENTATION_TOPRIGHT: Mirror(); break;
    case ORIENTATION_BOTRIGHT:
        Flip();
        Mirror();
        break;
    case ORIENTATION_BOTLEFT: Flip(); break;
    case ORIENTATION_LEFTTOP:
        RotateRight();
        Mirror();
        break;
    case ORIENTATION_RIGHTTOP: RotateLeft(); break;
    case ORIENTATION_RIGHTBOT:
        RotateLeft();
        Mirror();
        break;
    case ORIENTATION_LEFTBOT: RotateRight(); break;
    default: break;
    }
}
