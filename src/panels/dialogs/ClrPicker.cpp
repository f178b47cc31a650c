/*
 * Converts fill record values into their stored numbers.
 */
#include "panels/dialogs/ClrPicker.h"

int gradientTypeCode(const ClrPicker& fill)
{
    if (fill.m_BrushType == kBrushRectGradient)
        return fill.m_bToCenter ? 9006 : 9005;
    switch (fill.m_linearFillMode) {
    case 0: return 9002;
    case 1: return 9001;
    case 2: return 9003;
    default: return 9004;
    }
}

// 0.5 gives 127.5 and is stored as 127; values outside 0 to 1 are not clamped.
int profileChannel(float component)
{
    return int(255.0f * component);
}
