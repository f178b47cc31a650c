// Fuzz target: the header-only reads of every format that has one.
#include "FuzzSupport.h"
#include "PictureLib/codecs/PictureCodecRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Returning -1 keeps the input out of libFuzzer's corpus.
    if (jorvfuzz::tooLarge(size))
        return -1;
    auto bytes = jorvfuzz::copyInput(data, size);
    // No byte of the input chooses a format: the same bytes go to each header reader in turn.
    for (std::uint32_t code = PICTURE_FORMAT_BMP; code <= PICTURE_FORMAT_JRV; ++code) {
        const PictureCodecOps* ops = FindPictureCodec(code);
        if (!ops || !ops->decodeHeader)
            continue;
        // Made anew for each format, so no reader starts from another's fields or file position.
        CPicture image(code);
        tagPictureHeader header;
        header.imagetype = code;
        CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        ops->decodeHeader(image, &file, header);
    }
    return 0;
}
