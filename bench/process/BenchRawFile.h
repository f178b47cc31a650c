// Whole files read into pixel buffers of the library, for the benchmark programs.
#pragma once

#include "PictureLib/support/PixelBlockMemory.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace bench {

// A whole file in a pixel buffer of the library's (freed with std::free); empty when unreadable.
struct RawFile {
    std::unique_ptr<unsigned char, decltype(&std::free)> bytes{nullptr, &std::free};
    std::size_t size = 0;
};

inline RawFile readAll(const char* path)
{
    RawFile raw;
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return raw;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        std::rewind(f);
        if (size > 0) {
            raw.bytes.reset(static_cast<unsigned char*>(
                picturelib::allocatePixelBuffer(std::size_t(size), false)));
            if (raw.bytes)
                raw.size = std::fread(raw.bytes.get(), 1, std::size_t(size), f);
        }
    }
    std::fclose(f);
    return raw;
}

} // namespace bench
