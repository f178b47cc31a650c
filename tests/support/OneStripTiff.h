// Writes an 8-bit RGB TIFF whose rows all lie in one deflate strip: the layout whose strip is as
// large as the picture. The pattern compresses well, so a large picture stays a small file.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace jorv::test {

// The resolution the file states, in both directions; a value of 0 writes none.
struct TiffResolution {
    double value = 0;
    std::uint16_t unit = RESUNIT_INCH;
};

// Row y holds the samples (i * 7 + y) mod 256, red first. False when the file was not written.
inline bool writeOneStripTiff(const std::string& path, std::uint32_t width, std::uint32_t height,
                              const TiffResolution& resolution = {})
{
    TIFF* tif = TIFFOpen(path.c_str(), "w8");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
    if (resolution.value > 0) {
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, resolution.value);
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, resolution.value);
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, resolution.unit);
    }
    std::vector<std::uint8_t> row(std::size_t(width) * 3);
    bool written = true;
    for (std::uint32_t y = 0; y < height && written; ++y) {
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = std::uint8_t(i * 7 + y);
        written = TIFFWriteScanline(tif, row.data(), y, 0) == 1;
    }
    TIFFClose(tif);
    return written;
}

inline bool writeOneStripTiff(const std::string& path, std::uint32_t side)
{
    return writeOneStripTiff(path, side, side);
}

} // namespace jorv::test
