// Fuzz target: every decode with the thumbnail flag, as the thumbnail browser and the gallery
// read pictures of every format (code 0 is the page-file trailer reader).
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (jorvfuzz::tooLarge(size))
        return -1;
    auto bytes = jorvfuzz::copyInput(data, size);
    const std::string key = jorvfuzz::defaultPassword();
    for (std::uint32_t code = PICTURE_FORMAT_UNKNOWN; code <= PICTURE_FORMAT_JRV; ++code)
        jorvfuzz::decodeStream(bytes, code, true, &key);
    return 0;
}
