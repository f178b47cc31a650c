/*
 * Builds one affine transform from an object's outline path to the destination, chaining an
 * optional flip, the scale, the translation and an optional rotation in that order.
 */
#include "pageobjects/OutlineTransform.h"

#include "pageobjects/CPaintObj.h"

#include "effects/services/OutlinePathSense.h"

#include <cmath>

namespace P = EffectProperty;

namespace pageobjects {

// The flip maps y to H0 - y before scaling: with H0 100, sy 2 and ty 10, a traced point at y 100
// lands at 10 and one at y 0 at 210.
platform::AffineTransform outlineTransform(const CPaintObj& obj, double H0, double sx, double sy,
                                           double tx, double ty, int angle,
                                           const platform::Rect& turnAbout)
{
    using platform::AffineTransform;
    // concat applies the left transform first.
    AffineTransform t = (effects::outlineIsGlyphPath(obj) ? AffineTransform{}
                                                          : AffineTransform{1, 0, 0, -1, 0, H0})
                            .concat(AffineTransform::makeScale(sx, sy))
                            .concat(AffineTransform::makeTranslation(tx, ty));
    // The rotation comes last, so turnAbout must already be in destination coordinates.
    if (angle != 0) {
        const double cx = turnAbout.midX();
        const double cy = turnAbout.midY();
        t = t.concat(AffineTransform::makeTranslation(-cx, -cy))
                .concat(AffineTransform::makeRotation(angle * M_PI / 180.0))
                .concat(AffineTransform::makeTranslation(cx, cy));
    }
    return t;
}

} // namespace pageobjects
