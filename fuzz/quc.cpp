// Fuzz target: QUC pictures read with the default password, whole and their stored thumbnail.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (jorvfuzz::tooLarge(size))
        return -1;
    auto bytes = jorvfuzz::copyInput(data, size);
    const std::string key = jorvfuzz::defaultPassword();
    jorvfuzz::decodeBlock(bytes, PICTURE_FORMAT_QUC, true, &key);
    jorvfuzz::decodeStream(bytes, PICTURE_FORMAT_QUC, true, &key);
    return 0;
}
