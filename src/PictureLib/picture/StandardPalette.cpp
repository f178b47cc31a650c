// The 16- and 256-colour standard palettes that SetStdPalette installs.
#include "PictureLib/picture/StandardPalette.h"

namespace picturelib {
namespace {

// Supplies two fixed colour tables by reference. The 16-colour one is a compile-time constant; the
// 256-colour one is computed on first request, from its first eight colours, two extra tones, 18
// ramps of 12 colours, a grey run and ten fixed entries. The running index must land exactly on
// 246 before the fixed tail is written.
constexpr tagRGBQUAD rgb(int red, int green, int blue)
{
    return tagRGBQUAD{static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green),
                      static_cast<std::uint8_t>(red), 0};
}

constexpr std::array<tagRGBQUAD, 16> kPalette16 = {
    rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
    rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
    rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};

// Full hues of the 18 ramps, in order.
constexpr int kHues[18][3] = {
    {255, 170, 0}, {255, 85, 0}, {254, 0, 0}, {255, 0, 85}, {255, 0, 170}, {254, 0, 254},
    {170, 0, 255}, {85, 0, 255}, {0, 0, 254}, {0, 85, 255}, {0, 170, 255}, {0, 254, 254},
    {0, 255, 170}, {0, 255, 85}, {0, 254, 0}, {85, 255, 0}, {170, 255, 0}, {254, 254, 0}};

// The first ramp as it has always been shipped; the others follow its character.
constexpr int kFirstRamp[12][3] = {{255, 240, 212}, {255, 226, 177}, {255, 212, 142},
                                   {255, 198, 107}, {255, 184, 72},  {255, 170, 37},
                                   {255, 170, 0},   {220, 146, 0},   {185, 122, 0},
                                   {150, 98, 0},    {115, 74, 0},    {80, 50, 0}};

// Tint k (0 = lightest) of a component: six steps from near white toward the full hue.
int tint(int hue, int k)
{
    // Adding 18, half the divisor, rounds to nearest. A hue of 0 gives 213 at k = 0 and 35 at k =
    // 5; 255 stays 255.
    return hue + ((255 - hue) * (6 - k) * 5 + 18) / 36;
}

// Shade j (1 = lightest) of a component: five even steps toward black.
int shade(int hue, int j)
{
    // The step is rounded up: hue 170 gives 24, so five steps end at 50, while 255 steps by 35 and
    // ends at 80.
    const int step = (hue * 35 + 254) / 255;
    const int value = hue - step * j;
    return value < 0 ? 0 : value;
}

std::array<tagRGBQUAD, 256> buildPalette256()
{
    std::array<tagRGBQUAD, 256> palette{};
    for (int i = 0; i < 8; ++i)
        palette[i] = kPalette16[i];
    palette[8] = rgb(192, 220, 192);
    palette[9] = rgb(166, 202, 240);
    int n = 10;
    for (int ramp = 0; ramp < 18; ++ramp) {
        const int* hue = kHues[ramp];
        for (int k = 0; k < 12; ++k, ++n) {
            if (ramp == 0) {
                palette[n] = rgb(kFirstRamp[k][0], kFirstRamp[k][1], kFirstRamp[k][2]);
            } else if (k < 6) {
                palette[n] = rgb(tint(hue[0], k), tint(hue[1], k), tint(hue[2], k));
            } else {
                // j = 0 leaves the hue unchanged, so the seventh colour of a ramp is the full hue.
                const int j = k - 6;
                palette[n] = rgb(shade(hue[0], j), shade(hue[1], j), shade(hue[2], j));
            }
        }
    }
    // The ramps end at index 225, and these 20 greys, 242 down to 14, fill 226 to 245.
    for (int grey = 242; grey >= 14; grey -= 12, ++n)
        palette[n] = rgb(grey, grey, grey);
    palette[246] = rgb(255, 251, 240);
    palette[247] = rgb(160, 160, 164);
    // From here to 255 the entries equal kPalette16[8] to kPalette16[15].
    palette[248] = rgb(128, 128, 128);
    palette[249] = rgb(255, 0, 0);
    palette[250] = rgb(0, 255, 0);
    palette[251] = rgb(255, 255, 0);
    palette[252] = rgb(0, 0, 255);
    palette[253] = rgb(255, 0, 255);
    palette[254] = rgb(0, 255, 255);
    palette[255] = rgb(255, 255, 255);
    return palette;
}

} // namespace

const std::array<tagRGBQUAD, 16>& standardPalette16()
{
    return kPalette16;
}

const std::array<tagRGBQUAD, 256>& standardPalette256()
{
    // Built once, even when threads race on the first call; the reference stays valid until static
    // destruction.
    static const std::array<tagRGBQUAD, 256> palette = buildPalette256();
    return palette;
}

} // namespace picturelib
