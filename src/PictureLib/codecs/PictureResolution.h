// The resolution a picture file stores, read from its header alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace picturelib {

struct Resolution {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The horizontal and vertical resolution in dots per inch that the header of the picture file at
// `path` (in the file system's encoding) gives, whatever unit the file keeps it in; own formats
// need no key for it. Nothing when the header cannot be read. A picture that stores none, in
// whatever format, gives the image object's default of 96: one resolution stands for "none" in
// every program that shows or writes it.
std::optional<Resolution> storedResolution(const std::string& path);

// A JPEG density, a PNG physical size or a TIFF resolution may be stored without a unit. Such
// numbers are often the pixels' aspect ratio alone (1:1 where a writer had no resolution, 59:54
// for a video frame), but some writers leave the unit out of a resolution in dots per inch
// (300 x 300). The codecs read them as dots per inch when both are at least this many, else as
// no resolution at all; no photo is meant for screen or print at fewer.
inline constexpr double kLeastUnitlessDpi = 72.0;
inline bool unitlessDensityIsDpi(double x, double y)
{
    return x >= kLeastUnitlessDpi && y >= kLeastUnitlessDpi;
}

} // namespace picturelib
