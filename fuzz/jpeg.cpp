// Fuzz target: JPEG pictures with their EXIF block, through the dispatch and the EXIF reader alone.
#include "FuzzSupport.h"
#include "PictureLib/codecs/CPicExifInfo.h"

namespace {
// The EXIF thumbnail the reader points at must lie inside the data it kept.
void readExif(std::vector<std::uint8_t>& bytes)
{
    tag_ExifInfo exif{};
    CPicExifInfo reader(&exif);
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    if (reader.DecodeExif(&file) && exif.ThumbnailPointer && exif.ThumbnailSize > 0) {
        volatile std::uint8_t sink = exif.ThumbnailPointer[0];
        sink = sink + exif.ThumbnailPointer[exif.ThumbnailSize - 1];
        (void)sink;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (jorvfuzz::tooLarge(size))
        return -1;
    auto bytes = jorvfuzz::copyInput(data, size);
    jorvfuzz::decodeBlock(bytes, PICTURE_FORMAT_JPG, true);
    readExif(bytes);
    return 0;
}
