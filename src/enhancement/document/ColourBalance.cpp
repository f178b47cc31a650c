/*
 * Turns colour-balance shifts into one 256-entry lookup table per channel. InitSMH fills the six
 * zone tables, UpdateCRMGYB stores the nine shifts, and CreateRGBLUT passes each level through the
 * three zones in turn. InitSMH has to run first: the tables start at zero, and with zero tables
 * each lookup maps a level to itself.
 */
#include "enhancement/document/ColourBalance.h"

#include <algorithm>
#include <cmath>

namespace enhancement {

ZoneTable shadows_add{}, shadows_sub{}, midtones_add{}, midtones_sub{}, highlights_add{},
    highlights_sub{};
std::array<double, 3> cyan_red{}, magenta_green{}, yellow_blue{};
std::array<std::int32_t, 3> crsval{}, mgsval{}, ysbval{};
ChannelTable r_lookup{}, g_lookup{}, b_lookup{};

namespace {

ChannelTable lookupFor(const std::array<double, 3>& shifts)
{
    const std::array<const ZoneTable*, 3> adds{&shadows_add, &midtones_add, &highlights_add};
    const std::array<const ZoneTable*, 3> subs{&shadows_sub, &midtones_sub, &highlights_sub};
    ChannelTable lookup{};
    for (int i = 0; i < 256; ++i) {
        int v = i;
        for (std::size_t zone = 0; zone < 3; ++zone) {
            const double s = shifts[zone];
            // A shift of 0 picks the _sub table, but the product is 0 and the level passes
            // unchanged.
            const ZoneTable& table = s > 0 ? *adds[zone] : *subs[zone];
            // Truncated toward zero, then clamped; the next zone indexes with the clamped value.
            v = std::clamp(int(std::trunc(v + s * table[std::size_t(v)])), 0, 255);
        }
        lookup[std::size_t(i)] = v;
    }
    return lookup;
}

} // namespace

void InitSMH()
{
    for (int i = 0; i < 256; ++i) {
        const auto at = std::size_t(i);
        const double high = 1.075 - 1 / (i * 0.0625 + 1);
        // Rises from 0.075 at level 0 to about 1.016 at 255; shadows_sub is its mirror image,
        // strongest at level 0.
        highlights_add[at] = high;
        shadows_sub[255 - at] = high;
        const double centred = (i - 127) / 127.0;
        midtones_add[at] = midtones_sub[at] = 0.667 * (1 - centred * centred);
        // Runs from about 0.059 at level 0 up to 1 at 255.
        shadows_add[at] = highlights_sub[at] = 1 / ((255 - i) * 0.0625 + 1);
    }
}

void UpdateCRMGYB(const std::int32_t* cr, const std::int32_t* mg, const std::int32_t* yb)
{
    for (std::size_t zone = 0; zone < 3; ++zone) {
        cyan_red[zone] = cr[zone];
        magenta_green[zone] = mg[zone];
        yellow_blue[zone] = yb[zone];
    }
    CreateRGBLUT();
}

void CreateRGBLUT()
{
    r_lookup = lookupFor(cyan_red);
    g_lookup = lookupFor(magenta_green);
    b_lookup = lookupFor(yellow_blue);
}

} // namespace enhancement
