// Helpers of the own-format tests: patterned pictures, encoding to bytes, reading the directory.
#pragma once

#include "CodecTestSupport.h"
#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/ownformats/CDes.h"
#include "PictureLib/picture/CPicture.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace jorv::test::ownformat_test {

using Bytes = std::vector<std::uint8_t>;

// A 24-bit picture whose every byte differs from its neighbours, optionally with an alpha channel.
inline std::unique_ptr<CPicture> makePicture(int width, int height, bool alpha = false,
                                             int seed = 1)
{
    auto image = std::make_unique<CPicture>(static_cast<std::uint32_t>(width),
                                            static_cast<std::uint32_t>(height), 24u, 0u);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image->GetBits(static_cast<std::uint32_t>(y));
        for (int i = 0; i < width * 3; ++i)
            row[i] = static_cast<std::uint8_t>(i * 7 + y * 13 + seed * 31);
    }
    if (alpha) {
        image->AlphaCreate();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image->AlphaSet(x, y, static_cast<std::uint8_t>(x * 5 + y * 3 + seed));
    }
    image->SetXDPI(300);
    image->SetYDPI(150);
    return image;
}

inline void setKey(CPicture& image, const char* key, std::uint32_t version = 1,
                   bool encipher = true)
{
    std::memset(image.info.key, 0, sizeof image.info.key);
    image.SetEncrptionKey(key);
    image.info.nImgVersion = version;
    image.info.encption = encipher ? 1 : 0;
}

// Encodes through the format dispatch into memory; empty on failure.
inline Bytes encode(CPicture& image, std::uint32_t type)
{
    CPicMemFile file;
    file.Open();
    // The memory stream grows in 4096-byte steps; room up front keeps large pictures quick.
    file.Alloc(2 * image.GetSize() + 65536);
    if (!image.Encode(&file, type))
        return {};
    return Bytes(file.pBuffer, file.pBuffer + file.nSize);
}

// Decodes through the format dispatch; the image's key and version are used.
inline bool decode(CPicture& image, Bytes& bytes, std::uint32_t type, bool thumbnail = false)
{
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return image.Decode(&file, type, thumbnail);
}

using codectest::le16;
using codectest::le32;
using codectest::put32;

struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::uint32_t value;
    std::size_t offset; // where the entry lies in the file
};

inline std::vector<Entry> directory(const Bytes& b)
{
    std::vector<Entry> entries;
    const std::uint16_t n = le16(b, 12);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = 14 + 12 * i;
        entries.push_back({le16(b, at), le16(b, at + 2), le32(b, at + 4), le32(b, at + 8), at});
    }
    return entries;
}

inline std::optional<Entry> findTag(const Bytes& b, std::uint16_t tag)
{
    for (const Entry& e : directory(b))
        if (e.tag == tag)
            return e;
    return std::nullopt;
}

// The bytes of image row y, width x pixelBytes long, as the row body stores them.
inline Bytes imageRow(CPicture& image, int y, std::size_t length)
{
    const std::uint8_t* row = image.GetBits(static_cast<std::uint32_t>(y));
    return Bytes(row, row + length);
}

// A 9-byte key field holding the text.
inline std::array<char, 9> keyField(const char* text)
{
    std::array<char, 9> field{};
    for (std::size_t i = 0; i < 8 && text[i]; ++i)
        field[i] = text[i];
    return field;
}

// DES in electronic-codebook mode over whole blocks of `data` with an already prepared key.
inline Bytes desEcb(Bytes data, const std::array<char, 9>& key, bool encipher = true)
{
    CDes des;
    des.initkey(key.data());
    if (encipher)
        des.encryptMac(reinterpret_cast<char*>(data.data()), static_cast<int>(data.size()));
    else
        des.decrypt(reinterpret_cast<char*>(data.data()), static_cast<int>(data.size()));
    return data;
}

inline bool samePixels(CPicture& a, CPicture& b)
{
    if (a.head.biWidth != b.head.biWidth || a.head.biHeight != b.head.biHeight
        || a.head.biBitCount != b.head.biBitCount)
        return false;
    const std::size_t length = static_cast<std::size_t>(a.head.biWidth) * a.head.biBitCount / 8;
    for (int y = 0; y < a.head.biHeight; ++y) {
        if (std::memcmp(a.GetBits(static_cast<std::uint32_t>(y)),
                        b.GetBits(static_cast<std::uint32_t>(y)), length)
            != 0)
            return false;
    }
    return true;
}

} // namespace jorv::test::ownformat_test
