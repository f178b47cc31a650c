// Fuzz target: Targa pictures, raw and run-length, whole and read reduced for thumbnails.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (jorvfuzz::tooLarge(size))
        return -1;
    auto bytes = jorvfuzz::copyInput(data, size);
    jorvfuzz::decodeBlock(bytes, PICTURE_FORMAT_TGA, true);
    jorvfuzz::decodeStream(bytes, PICTURE_FORMAT_TGA, true);
    return 0;
}
