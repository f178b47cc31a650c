// One photo's manual corrections: what the Levels, Curve and Color tools show for it, the tables
// each tool made of that, and the one-off corrections made on the photo since (the one-click
// corrections, the Image menu's dialogs). The photo shown is its base picture mapped through the
// levels, the curves, the colour balance and then the one-off tables, so a tool's change replaces
// that tool's earlier one and keeps everything else.
#pragma once

#include "editor/manual/ChannelTables.h"
#include "editor/manual/LevelsGamma.h"
#include "editor/manual/SplineCurve.h"

#include <array>

namespace editor {

// The level settings of the four channels (0 master, 1 red, 2 green, 3 blue).
struct LevelSettings {
    std::array<int, 4> lowInput{0, 0, 0, 0};
    std::array<int, 4> highInput{255, 255, 255, 255};
    std::array<int, 4> lowOutput{0, 0, 0, 0};
    std::array<int, 4> highOutput{255, 255, 255, 255};
    std::array<float, 4> gamma{1, 1, 1, 1};
    // The gamma slider's position each gamma was taken from.
    std::array<int, 4> gammaPosition{LevelsGamma::kNeutralPosition, LevelsGamma::kNeutralPosition,
                                     LevelsGamma::kNeutralPosition, LevelsGamma::kNeutralPosition};
};

struct ManualCorrections {
    LevelSettings levels;
    // The tone curves: master, red, green, blue.
    std::array<SplineCurve, 4> curves;
    // The colour balance per axis (cyan-red, magenta-green, yellow-blue) and tone range
    // (shadows, midtones, highlights).
    std::array<std::array<int, 3>, 3> balance{};
    ChannelTables levelTables;
    ChannelTables curveTables;
    ChannelTables balanceTables;
    // The one-off corrections, in the order they were made.
    ChannelTables afterTables;

    // All of them in one: levels, curves, colour balance, the one-off corrections.
    ChannelTables combined() const
    {
        return levelTables.then(curveTables).then(balanceTables).then(afterTables);
    }
};

} // namespace editor
