// Fuzz target: GIF pictures, the first frame and a later one (which walks the frames before it).
#include "FuzzSupport.h"

namespace {
void decodeFrame(std::vector<std::uint8_t>& bytes, std::int32_t frame)
{
    CPicture image(PICTURE_FORMAT_GIF);
    image.info.nFrame = frame;
    if (image.Decode(bytes.data(), static_cast<std::uint32_t>(bytes.size()), PICTURE_FORMAT_GIF))
        jorvfuzz::touchPicture(image);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (jorvfuzz::tooLarge(size))
        return -1;
    auto bytes = jorvfuzz::copyInput(data, size);
    decodeFrame(bytes, 0);
    decodeFrame(bytes, 2);
    return 0;
}
