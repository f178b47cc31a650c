// Fuzz target: the XML template file (".xtp"), read as a template is applied (template mode, an
// album open) and saved again.
#include "designer/PageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return jorvfuzz::fuzzPageFile(data, size, true);
}
