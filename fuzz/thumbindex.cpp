// Fuzz target: the thumbnail cache's index reader. Whatever it accepts is a well-formed index,
// and writing the entries it read gives back the same bytes.
#include "FuzzSupport.h"
#include "thumbctrl/ThumbCacheIndex.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (jorvfuzz::tooLarge(size))
        return -1;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A record file that holds every offset an index of this size could name.
    const auto entries = thumbctrl::cachefile::decodeIndex(bytes, 0xFFFFFFFFull);
    if (entries && thumbctrl::cachefile::encodeIndex(*entries) != bytes)
        std::abort();
    return 0;
}
