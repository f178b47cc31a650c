// The property table of the page object.
#include "pageobjects/PaintObjPropertyTable.h"

#include "effects/records/CShadowData.h"
#include "effects/records/EffectPropertyIds.h"

#include <array>

namespace pageobjects {

namespace {

namespace P = EffectProperty;
namespace K = EffectKey;
using Kind = PropertyKind;
// Rows with this key have no effect record behind them, so a caller must test for it before
// looking a record up by key.
constexpr int kItself = PaintObjProperty::kObjectItself;

// Leaves the colour fields at their defaults. For example, Opacity without an Alpha record reads
// as 100, fully opaque, while AlphaFeather reads as 0.
PaintObjProperty integer(unsigned id, int key, int defaultValue)
{
    return {id, Kind::Int, key, defaultValue};
}

// The 0 merely fills defaultValue, which precedes the colour fields in the struct. For ShadowColor
// without a record, the preference "PreviousColorForShadow" is the first choice and the fixed
// black the second.
PaintObjProperty colour(unsigned id, int key, const char* previous, platform::Color fixed)
{
    return {id, Kind::Color, key, 0, previous, fixed};
}

// Text rows carry no default of their own: defaultValue stays 0 and previousColorKey null, so
// check the kind before using either.
PaintObjProperty text(unsigned id, int key)
{
    return {id, Kind::String, key};
}

// A function-local table, so it exists before any caller during program load.
const auto& properties()
{
    // Built on the first call, with its length deduced from the rows, so a new property needs just
    // a new row here. Each row's helper sets the kind and must match the type of the property's
    // value. Several rows may share a record key, as AlphaSoftness and Opacity do, but an ID
    // should appear once, since the search stops at its first row.
    static const std::array table = {
        // Alpha: mask softness and feather; the opacity of the whole object.
        integer(P::AlphaSoftness, K::Alpha, 0),
        integer(P::AlphaFeather, K::Alpha, 0),
        integer(P::Opacity, K::Alpha, 100),
        text(P::AlphaMaskFile, K::Alpha),
        text(P::FrameFile, K::Frame),
        integer(P::BlurSharpAmount, K::BlurSharp, 0),
        integer(P::BlurType, K::BlurSharp, 0),
        integer(P::ColorCyanRed, K::ColorBalance, 0),
        integer(P::ColorMagentaGreen, K::ColorBalance, 0),
        integer(P::ColorYellowBlue, K::ColorBalance, 0),
        integer(P::ColorBrightness, K::ColorBalance, 0),
        integer(P::ColorContrast, K::ColorBalance, 0),
        integer(P::ColorGamma, K::ColorBalance, 0),
        integer(P::ColorGreyscale, K::ColorBalance, 0),
        integer(P::RotationAngle, K::Rotation, 0),
        integer(P::ShadowDepth, K::Shadow, 0),
        integer(P::ShadowSoftness, K::Shadow, 0),
        integer(P::ShadowOpacity, K::Shadow, 100),
        integer(P::ShadowDirection, K::Shadow, CShadowData::kDefaultDirection),
        colour(P::ShadowColor, K::Shadow, "PreviousColorForShadow", platform::Color(0, 0, 0, 1)),
        integer(P::InnerGlowSize, K::Glow, 0),
        integer(P::InnerGlowSpread, K::Glow, 100),
        integer(P::InnerGlowOpacity, K::Glow, 100),
        integer(P::OuterGlowSize, K::Glow, 0),
        integer(P::OuterGlowSpread, K::Glow, 100),
        integer(P::OuterGlowOpacity, K::Glow, 100),
        // The glow record's reset marker (1 inner, 2 outer): written, always reported as 0.
        integer(P::GlowKind, K::Glow, 0),
        colour(P::InnerGlowColor, K::Glow, "PreviousColorInnerGlow", platform::Color(0, 0, 1, 1)),
        colour(P::OuterGlowColor, K::Glow, "PreviousColorOuterGlow", platform::Color(1, 0, 0, 1)),
        integer(P::CenterOutlineWidth, K::CenterOutline, 0),
        integer(P::CenterOutlineOpacity, K::CenterOutline, 100),
        colour(P::CenterOutlineColor, K::CenterOutline, "PrevCenterOutLineColor",
               platform::Color(0, 0, 1, 1)),
        integer(P::InnerOutlineWidth, K::InnerOutline, 0),
        integer(P::InnerOutlineOpacity, K::InnerOutline, 100),
        colour(P::InnerOutlineColor, K::InnerOutline, "PrevInnerOutLineColor",
               platform::Color(1, 0, 0, 1)),
        integer(P::OuterOutlineWidth, K::OuterOutline, 0),
        integer(P::OuterOutlineOpacity, K::OuterOutline, 100),
        colour(P::OuterOutlineColor, K::OuterOutline, "PrevOuterOutLineColor",
               platform::Color(0, 0, 0, 1)),
        integer(P::SkewDeltaX, K::SkewPerspective, 0),
        integer(P::SkewDeltaY, K::SkewPerspective, 0),
        // The line's own settings (CPaintLine) and the shape's texture (CPaintShape).
        integer(P::LineOpacity, kItself, 0),
        integer(P::LineSize, kItself, 0),
        text(P::ShapeTextureFile, kItself),
    };
    // Returned by reference, so the pointers findPaintObjProperty hands out point into the static
    // table and not into a copy.
    return table;
}

} // namespace

// Looking up ShadowOpacity, for instance, gives an Int row with the Shadow key and default 100.
// The caller does not own the row and must not free it.
const PaintObjProperty* findPaintObjProperty(unsigned id)
{
    // A linear search, so the rows can be grouped by record and need not be sorted by ID.
    for (const PaintObjProperty& property : properties())
        if (property.id == id)
            return &property;
    // An unlisted ID is an ordinary outcome here, so callers must test the result before reading
    // it.
    return nullptr;
}

} // namespace pageobjects
