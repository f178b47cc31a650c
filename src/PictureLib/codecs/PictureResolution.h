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
// need no key for it. Nothing when the header cannot be read. A picture that stores none gives
// what its reader takes for none: 0 for a PNG, the library's default of 96 for the other formats.
std::optional<Resolution> storedResolution(const std::string& path);

} // namespace picturelib
