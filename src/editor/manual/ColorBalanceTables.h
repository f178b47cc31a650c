// The colour balance tool's tables: three axes (cyan–red, magenta–green, yellow–blue) each with a
// value −100 … 100 for the shadows, the midtones and the highlights, turned into a red, a green
// and a blue table through six transfer curves.
#pragma once

#include <array>

namespace editor {

class ColorBalanceTables {
public:
    enum Range { Shadows = 0, Midtones = 1, Highlights = 2 };

    ColorBalanceTables();

    // InitSMH: the six transfer curves.
    void InitSMH();
    // CreateRGBLUT: the three tables from the nine values.
    void CreateRGBLUT();

    std::array<double, 3> cyan_red{};
    std::array<double, 3> magenta_green{};
    std::array<double, 3> yellow_blue{};

    std::array<double, 256> highlights_add{}, midtones_add{}, shadows_add{};
    std::array<double, 256> highlights_sub{}, midtones_sub{}, shadows_sub{};

    std::array<int, 256> r_lookup{}, g_lookup{}, b_lookup{};

private:
    void channelTable(const std::array<double, 3>& values, std::array<int, 256>& table) const;
};

} // namespace editor
