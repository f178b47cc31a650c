// The gamma slider of the levels tools: its position (−1000 … 0, −500 neutral) to a gamma and a
// typed gamma back to a position. The panel and the dialog differ above gamma 1.
#pragma once

namespace editor {

struct LevelsGamma {
    enum class Scale { Panel, Dialog };
    static constexpr int kNeutralPosition = -500;
    static constexpr int kMinimumPosition = -1000;
    static constexpr float kMinimum = 0.1f;
    static constexpr float kMaximum = 9.99f;

    // CalculateGamma: the gamma of a slider position.
    static float gammaOf(int position, Scale scale);

    // EditGamma: the slider position of a typed gamma, and the gamma kept for it (clamped to
    // 0.1 … 9.9 at the ends).
    struct Placed {
        int position;
        float value;
    };
    static Placed positionOf(float gamma);
};

} // namespace editor
