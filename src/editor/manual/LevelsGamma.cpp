#include "editor/manual/LevelsGamma.h"

#include <cmath>

namespace editor {

float LevelsGamma::gammaOf(int p, Scale scale)
{
    if (p == kNeutralPosition)
        return 1.0f;
    if (p >= -50)
        return kMinimum;
    if (p > kNeutralPosition)
        return float(p) / -500.0f;
    if (p <= kMinimumPosition)
        return kMaximum;
    // Above gamma 1 the panel's scale has no offset of 1 (positions −501 … −550 fall below 1);
    // the dialog's has.
    if (scale == Scale::Panel)
        return float((p + 500) / -51.0);
    return float((-500.0 - p) / 66.666666666666667 + 1.0);
}

LevelsGamma::Placed LevelsGamma::positionOf(float g)
{
    Placed placed{0, g};
    if (g > 1 && g < 9.89f)
        placed.position = int(std::trunc(-(51 * g + 500)));
    else if (g > 0.101f && g < 1)
        placed.position = int(std::trunc(-500 * g));
    else if (g == 1)
        placed.position = kNeutralPosition;
    if (g >= 9.89f) {
        placed.value = 9.9f;
        placed.position = kMinimumPosition;
    }
    if (placed.value <= 0.101f) {
        placed.value = kMinimum;
        placed.position = 0;
    }
    return placed;
}

} // namespace editor
