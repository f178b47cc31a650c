// Fuzz target: the correction engine's entry. The first bytes choose the picture's size and
// layout and the entry's arguments (fuzz/make-seeds writes seeds in this layout), the rest are its
// samples; local contrast, sharpening and skin tone are switched by bits of one byte, with the
// sharpening amount and skin-tone level from the next two. Beyond "no crash": a call inside the engine's contract answers 0, one outside it -1
// with the picture untouched, and neither touches alpha bytes or row padding.
#include "editor/engine/Comprehensive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    int signedByte() { return static_cast<std::int8_t>(byte()); }
    int word()
    {
        const int low = byte();
        return static_cast<std::int16_t>(low | (byte() << 8));
    }
};

void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 20)
        return -1;
    Input in{data, size};
    const int width = 2 + in.byte() % 63;
    const int height = 2 + in.byte() % 63;
    const int layout = in.byte();
    const int pixelBytes = 3 + (layout & 1);
    const int rowBytes = width * pixelBytes + ((layout >> 1) & 7);
    const int switches = in.byte();
    const int tintType = in.signedByte();
    const int aggressiveness = in.signedByte();
    const int percentile = in.signedByte();
    const int knee = in.word();
    int strength = in.word();
    const int limit = in.word();
    const int contrastMode = in.signedByte();
    const int contrastLevel = in.word();
    const float tintStrength = float(in.byte()) / 255.0f;
    const int passes = in.byte(); // local contrast, sharpening, skin tone, bias curve
    const float sharpenAmount = float(in.signedByte()) / 16.0f;
    const float skinLevel = float(in.byte()) / 64.0f;

    std::vector<std::uint8_t> picture(std::size_t(rowBytes) * std::size_t(height));
    const std::size_t samplesAt = in.at;
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = samplesAt < size ? data[samplesAt + i % (size - samplesAt)]
                                      : static_cast<std::uint8_t>(i * 7);
    const std::vector<std::uint8_t> before = picture;

    std::uint8_t* p = picture.data();
    ZovezarirIvoduImageTransfer image{0, width, height, rowBytes, pixelBytes, p, p + 1, p + 2};
    const int strengthBefore = strength;
    const int status = ZovezarirIvoduComprehensive(
        &image, switches & 1, tintType, tintStrength, knee, (switches >> 1) & 1, percentile,
        &strength, passes & 1, CONTRASTMODE(contrastMode), contrastLevel,
        BIASCURVE((passes >> 3) & 1), 0.5f, (passes >> 1) & 1, sharpenAmount, (switches >> 2) & 1,
        aggressiveness, limit, (passes >> 2) & 1, skinLevel, (switches >> 3) & 1,
        (switches >> 4) & 1, DCFMODE((switches >> 5) & 1));

    const bool refused = tintType < 0 || tintType > 3 || aggressiveness < 0 || aggressiveness > 2
        || (passes & 8) != 0; // bias curves are not built
    check(status == (refused ? -1 : 0));
    if (refused) {
        check(picture == before && strength == strengthBefore);
        return 0;
    }
    for (int y = 0; y < height; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(rowBytes);
        for (int x = 0; x < width; ++x)
            for (int b = 3; b < pixelBytes; ++b)
                check(picture[row + std::size_t(x * pixelBytes + b)]
                      == before[row + std::size_t(x * pixelBytes + b)]);
        for (int b = width * pixelBytes; b < rowBytes; ++b)
            check(picture[row + std::size_t(b)] == before[row + std::size_t(b)]);
    }
    check((switches >> 2) & 1 ? strength <= limit : strength == strengthBefore);
    return 0;
}
