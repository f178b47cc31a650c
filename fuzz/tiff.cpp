// Fuzz target: TIFF pictures, the first page and a later one, with and without the thumbnail flag.
#include "FuzzSupport.h"

namespace {
void decodePage(std::vector<std::uint8_t>& bytes, std::int32_t page, bool thumbnail)
{
    CPicture image(PICTURE_FORMAT_TIF);
    image.bKeepDib32 = true;
    image.info.nFrame = page;
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    if (image.Decode(&file, PICTURE_FORMAT_TIF, thumbnail))
        jorvfuzz::touchPicture(image);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (jorvfuzz::tooLarge(size))
        return -1;
    auto bytes = jorvfuzz::copyInput(data, size);
    jorvfuzz::decodeBlock(bytes, PICTURE_FORMAT_TIF, true);
    decodePage(bytes, 1, false);
    decodePage(bytes, 0, true);
    return 0;
}
