// Helpers the fuzz targets share: owned copies of the input, decoding through the format
// dispatch, and a walk over a decoded picture's buffers that lets the sanitizers see a header
// promising more than was allocated.
#pragma once

#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "PictureLib/picture/CPicture.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace jorvfuzz {

// libFuzzer's block is read-only; the decoders take a writable one. An exact-size heap copy
// keeps AddressSanitizer's red zone right behind the last byte.
inline std::vector<std::uint8_t> copyInput(const std::uint8_t* data, std::size_t size)
{
    return std::vector<std::uint8_t>(data, data + size);
}

// The memory streams count in 32 bits; larger inputs are not meaningful for any reader.
inline bool tooLarge(std::size_t size)
{
    return size > 64u * 1024u * 1024u;
}

// Reads the first and last byte of the pixel rows, of the alpha and selection masks and of the
// 32-bit copy. The decoders' output is not checked (they are lenient on purpose), only that every
// buffer really is as large as the header says; the rows between lie inside those bounds.
inline void touchPicture(CPicture& image)
{
    volatile std::uint8_t sink = 0;
    if (!image.pDibBlock)
        return;
    const std::int32_t height = image.head.biHeight;
    const std::int32_t width = image.head.biWidth;
    const std::uint32_t rowBytes = image.info.dwEffWidth;
    if (height > 0 && rowBytes > 0) {
        const std::uint8_t* first = image.GetBits(0);
        const std::uint8_t* last = image.GetBits(static_cast<std::uint32_t>(height - 1));
        if (first && last)
            sink = sink + first[0] + last[rowBytes - 1];
    }
    const std::uint64_t pixels = std::uint64_t(width > 0 ? width : 0)
        * std::uint64_t(height > 0 ? height : 0);
    if (pixels > 0) {
        if (image.pAlphaMask)
            sink = sink + image.pAlphaMask[0] + image.pAlphaMask[pixels - 1];
        if (image.pSelectionMask)
            sink = sink + image.pSelectionMask[0] + image.pSelectionMask[pixels - 1];
        if (image.pDib32) {
            const auto* bits = static_cast<const std::uint8_t*>(image.pDib32)
                + sizeof(tagBITMAPINFOHEADER);
            sink = sink + bits[0] + bits[pixels * 4 - 1];
        }
    }
    if (tagRGBQUAD* palette = image.GetPalette()) {
        const std::uint32_t entries = image.GetPaletteSize() / sizeof(tagRGBQUAD);
        if (entries > 0)
            sink = sink + palette[entries - 1].rgbBlue;
    }
    (void)sink;
}

// The own formats' key and version as a loading caller sets them before a decode.
inline void setOwnFormatKey(CPicture& image, const std::string& key, std::uint32_t version = 1)
{
    std::memset(image.info.key, 0, sizeof(image.info.key));
    image.SetEncrptionKey(key.c_str());
    image.info.nImgVersion = version;
}

// The password own-format pictures are written with unless the user gives another.
inline std::string defaultPassword()
{
    return OwnFormatKeys::firstFormatPassword();
}

// One decode through the memory-block entry (thumbnail flag off) or through a memory stream
// (any flag), as the programs call them.
inline void decodeBlock(std::vector<std::uint8_t>& bytes, std::uint32_t code, bool keep32 = false,
                        const std::string* key = nullptr)
{
    CPicture image(code);
    image.bKeepDib32 = keep32;
    if (key)
        setOwnFormatKey(image, *key);
    if (image.Decode(bytes.data(), static_cast<std::uint32_t>(bytes.size()), code))
        touchPicture(image);
}

inline void decodeStream(std::vector<std::uint8_t>& bytes, std::uint32_t code, bool thumbnail,
                         const std::string* key = nullptr)
{
    CPicture image(code);
    if (key)
        setOwnFormatKey(image, *key);
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    if (image.Decode(&file, code, thumbnail))
        touchPicture(image);
}

} // namespace jorvfuzz
