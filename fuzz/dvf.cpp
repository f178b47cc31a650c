// Fuzz target: DVF pictures, whole and their stored thumbnail.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (jorvfuzz::tooLarge(size))
        return -1;
    auto bytes = jorvfuzz::copyInput(data, size);
    jorvfuzz::decodeBlock(bytes, PICTURE_FORMAT_DVF, true);
    jorvfuzz::decodeStream(bytes, PICTURE_FORMAT_DVF, true);
    return 0;
}
