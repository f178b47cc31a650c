/*
 * Tells whether an object's outline is its glyph path: it must be text, with both skew properties
 * zero.
 */
#include "effects/services/OutlinePathSense.h"

#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IPaintObjectHost.h"

namespace effects {

bool outlineIsGlyphPath(const IPaintObjectHost& obj)
{
    return obj.objectKind() == PaintObjectKind::Text
        && obj.getIntPropertyValue(EffectProperty::SkewDeltaX) == 0
        && obj.getIntPropertyValue(EffectProperty::SkewDeltaY) == 0;
}

} // namespace effects
