// Fuzz target: the XML page file (".xpg"), opened and saved again.
#include "designer/PageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return jorvfuzz::fuzzPageFile(data, size, false);
}
