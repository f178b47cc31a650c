// Fuzz target: JRV pictures with their section container, read with the default password and
// with a wrong one, whole and their stored thumbnail.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (jorvfuzz::tooLarge(size))
        return -1;
    auto bytes = jorvfuzz::copyInput(data, size);
    const std::string key = jorvfuzz::defaultPassword();
    const std::string wrongKey = "wrong!pw";
    jorvfuzz::decodeBlock(bytes, PICTURE_FORMAT_JRV, true, &key);
    jorvfuzz::decodeBlock(bytes, PICTURE_FORMAT_JRV, true, &wrongKey);
    jorvfuzz::decodeStream(bytes, PICTURE_FORMAT_JRV, true, &key);
    return 0;
}
