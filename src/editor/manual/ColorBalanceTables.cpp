#include "editor/manual/ColorBalanceTables.h"

#include <cmath>

namespace editor {

namespace {

int balanceLevel(double value)
{
    const double t = std::trunc(value);
    if (t <= -1)
        return 0;
    if (t >= 256)
        return 255;
    // What is left lies in 0 … 255 (−0.x truncates to 0).
    return int(t);
}

} // namespace

ColorBalanceTables::ColorBalanceTables()
{
    InitSMH();
    CreateRGBLUT();
}

void ColorBalanceTables::InitSMH()
{
    // The curves are evaluated at k + 1 and stored at k.
    for (int k = 0; k < 256; ++k) {
        const double rising = 1.075 - 1 / ((k + 1) * 0.0625 + 1);
        highlights_add[std::size_t(k)] = rising;
        shadows_sub[std::size_t(255 - k)] = rising;
        const double m = ((k + 1) - 128) * 0.0078125;
        midtones_add[std::size_t(k)] = midtones_sub[std::size_t(k)] = (1 - m * m) * 0.667;
        const double falling = 1.075 - (1.075 - 1 / ((254 - k) * 0.0625 + 1));
        shadows_add[std::size_t(k)] = highlights_sub[std::size_t(k)] = falling;
    }
}

void ColorBalanceTables::channelTable(const std::array<double, 3>& v,
                                      std::array<int, 256>& table) const
{
    const auto& S = v[Shadows] > 0 ? shadows_add : shadows_sub;
    const auto& M = v[Midtones] > 0 ? midtones_add : midtones_sub;
    const auto& H = v[Highlights] > 0 ? highlights_add : highlights_sub;
    for (int i = 0; i < 256; ++i) {
        const int a = balanceLevel(i + v[Shadows] * S[std::size_t(i)]);
        const int b = balanceLevel(a + v[Midtones] * M[std::size_t(a)]);
        table[std::size_t(i)] = balanceLevel(b + v[Highlights] * H[std::size_t(b)]);
    }
}

void ColorBalanceTables::CreateRGBLUT()
{
    channelTable(cyan_red, r_lookup);
    channelTable(magenta_green, g_lookup);
    channelTable(yellow_blue, b_lookup);
}

} // namespace editor
