// The program's colour balance: the transfer tables of the three tonal zones, built once at start,
// and the three channel lookup tables the region photos' tone pass runs colours through. One set
// for the whole program, used on the GUI thread only.
#pragma once

#include <array>
#include <cstdint>

namespace enhancement {

using ZoneTable = std::array<double, 256>;
using ChannelTable = std::array<std::int32_t, 256>;

// The transfer tables for positive (_add) and non-positive (_sub) shifts of each zone.
extern ZoneTable shadows_add, shadows_sub, midtones_add, midtones_sub, highlights_add,
    highlights_sub;
// The shifts of the three colour axes as shadows, midtones, highlights.
extern std::array<double, 3> cyan_red, magenta_green, yellow_blue;
// The integer shifts the tone pass hands over (only the midtones are ever written).
extern std::array<std::int32_t, 3> crsval, mgsval, ysbval;
// The channel lookup tables of the last colour balance.
extern ChannelTable r_lookup, g_lookup, b_lookup;

// Fills the six transfer tables (the midtone curve divides by 127: 0 at 0 and 254).
void InitSMH();
// Takes the three axes' shifts (shadows, midtones, highlights each) and rebuilds the lookups.
void UpdateCRMGYB(const std::int32_t* cr, const std::int32_t* mg, const std::int32_t* yb);
// Builds r_lookup, g_lookup and b_lookup from the current shifts.
void CreateRGBLUT();

} // namespace enhancement
