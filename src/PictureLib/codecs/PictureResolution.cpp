/*
 * Turns a header-only CPicture load into an optional resolution.
 */
#include "PictureLib/codecs/PictureResolution.h"

#include "PictureLib/picture/CPicture.h"

namespace picturelib {

std::optional<Resolution> storedResolution(const std::string& path)
{
    tagPictureHeader header;
    const CPicture described(path, header);
    // Both sizes start at 0, so a header left unfilled yields nothing.
    if (header.biWidth <= 0 || header.biHeight <= 0)
        return std::nullopt;
    return Resolution{header.xDPI, header.yDPI};
}

} // namespace picturelib
