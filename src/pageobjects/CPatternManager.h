// Makes fill patterns by fill type and hands out their brushes.
#pragma once

#include "pageobjects/CFillPattern.h"

#include <memory>

class CPatternManager {
public:
    // Fill type of the next pattern: 0 solid, 1 gradient, 2 texture.
    int m_enumFillType = 0;

    // A new pattern of m_enumFillType into pattern; another type leaves it untouched.
    void CreatePattern(std::unique_ptr<CFillPattern>& pattern) const;
    // Records the type, drops the held pattern and creates the new one.
    void setFillPattern(std::unique_ptr<CFillPattern>& pattern, int fillType);
    // A new brush, or null: a solid pattern for the rectangle as given; a gradient or texture
    // pattern in tiled mode for (0, 0, tile width, tile height).
    static std::unique_ptr<Brush> GetPatternBrush(const platform::Rect& rect, CFillPattern* pattern,
                                                  int fillType, bool bExport, int mappingMode);
};
