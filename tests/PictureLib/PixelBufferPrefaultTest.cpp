// Mapping a buffer's pages on helper threads never changes what the writer puts there.
#include "PictureLib/support/PixelBlockMemory.h"
#include "PictureLib/support/PixelBufferPrefault.h"

#include <gtest/gtest.h>

#include <cstdint>

using picturelib::PixelBufferPrefault;

TEST(PixelBufferPrefault, WritesMadeWhileMappingAreKept)
{
    // The first size is a whole number of 4096-byte pages, the second ends one byte short of one.
    for (const std::size_t bytes : {std::size_t(24) << 20, (std::size_t(9) << 20) + 4095}) {
        const picturelib::PixelBuffer buffer = picturelib::makePixelBuffer(bytes, false);
        {
            // The inner block ends the prefault before the bytes are compared. The `i >> 12` in
            // the pattern shifts it from page to page, so a page holding its neighbour's bytes
            // would show.
            PixelBufferPrefault prefault;
            prefault.start(buffer.get(), bytes);
            // Last byte first, as a picture's rows are written.
            for (std::size_t i = bytes; i-- > 0;)
                buffer[i] = std::uint8_t(i * 7 + (i >> 12));
        }
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            wrong += buffer[i] != std::uint8_t(i * 7 + (i >> 12));
        EXPECT_EQ(wrong, 0u) << bytes;
    }
}

TEST(PixelBufferPrefault, SmallOrMissingBuffersAndRepeatedStartsAreHarmless)
{
    PixelBufferPrefault none;
    none.start(nullptr, std::size_t(64) << 20);
    std::uint8_t small[4096] = {1};
    PixelBufferPrefault tiny;
    // A buffer of a single page has to keep the byte it already holds.
    tiny.start(small, sizeof(small));
    EXPECT_EQ(small[0], 1);

    const std::size_t bytes = std::size_t(16) << 20;
    const picturelib::PixelBuffer buffer = picturelib::makePixelBuffer(bytes, true);
    // `buffer` is declared before `twice` and so outlives it, however long the mapping takes.
    PixelBufferPrefault twice;
    twice.start(buffer.get(), bytes);
    twice.start(buffer.get(), bytes);
    EXPECT_EQ(buffer[bytes - 1], 0);
}
