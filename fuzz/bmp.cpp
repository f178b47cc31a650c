// Fuzz target: BMP pictures, their reduced thumbnail read, and the thumbnail trailer of page files.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (jorvfuzz::tooLarge(size))
        return -1;
    auto bytes = jorvfuzz::copyInput(data, size);
    jorvfuzz::decodeBlock(bytes, PICTURE_FORMAT_BMP, true);
    jorvfuzz::decodeStream(bytes, PICTURE_FORMAT_BMP, true);
    // Code 0 with the thumbnail flag is the page-file trailer reader alone.
    jorvfuzz::decodeStream(bytes, PICTURE_FORMAT_UNKNOWN, true);
    return 0;
}
