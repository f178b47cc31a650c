// Large pixel buffers: where they start, what they hold and what cannot be asked for.
#include "PictureLib/support/PixelBlockMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::uintptr_t kTwoMiB = std::uintptr_t(2) << 20;

} // namespace

TEST(PixelBlockMemory, LargeUnzeroedBuffersStartOnAHugePageAndHoldEveryByte)
{
    // A 24-bit 6000 x 4000 picture with its header, a size that is no multiple of a huge page,
    // and one just above the size from which huge pages are asked for.
    for (const std::size_t bytes : {std::size_t(72000040), (std::size_t(4) << 20) + 1}) {
        const picturelib::PixelBuffer buffer = picturelib::makePixelBuffer(bytes, false);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.get()) % kTwoMiB, 0u) << bytes;
        // A byte of every page and the last byte, last first as a picture's rows are written.
        const auto byteAt = [](std::size_t i) { return std::uint8_t(i * 13 + (i >> 16)); };
        buffer[bytes - 1] = byteAt(bytes - 1);
        for (std::size_t i = bytes - 1; i >= 4096; i -= 4096)
            buffer[i - 4096] = byteAt(i - 4096);
        std::size_t wrong = buffer[bytes - 1] != byteAt(bytes - 1);
        for (std::size_t i = bytes - 1; i >= 4096; i -= 4096)
            wrong += buffer[i - 4096] != byteAt(i - 4096);
        EXPECT_EQ(wrong, 0u) << bytes;
    }
}

TEST(PixelBlockMemory, ZeroedBuffersOfEverySizeAreZero)
{
    for (const std::size_t bytes : {std::size_t(100), (std::size_t(9) << 20) + 3}) {
        const picturelib::PixelBuffer buffer = picturelib::makePixelBuffer(bytes, true);
        std::size_t set = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            set += buffer[i] != 0;
        EXPECT_EQ(set, 0u) << bytes;
    }
}

TEST(PixelBlockMemory, ASizeThatCannotBeRoundedToHugePagesIsRefused)
{
    // Rounded up to whole huge pages it would wrap to a few bytes.
    EXPECT_EQ(picturelib::allocatePixelBuffer(std::numeric_limits<std::size_t>::max() - 5, false),
              nullptr);
}
