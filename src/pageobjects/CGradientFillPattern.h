// A two-colour gradient fill with its fill mode (9001..9008).
#pragma once

#include "pageobjects/CFillPattern.h"

#include <span>
#include <vector>

// Gradient fill modes (m_iFillMode).
namespace pageobjects::gradientfillmode {
inline constexpr int Vertical = 9001;
inline constexpr int Horizontal = 9002;
inline constexpr int ForwardDiagonal = 9003;
inline constexpr int BackwardDiagonal = 9004;
inline constexpr int FromCenter = 9005;
inline constexpr int FromCorners = 9006;
inline constexpr int RadialInside = 9007;
inline constexpr int RadialOutside = 9008;
} // namespace pageobjects::gradientfillmode

// Starts with colour 1 opaque white, colour 2 transparent black, fill mode 9006.
// Archive: the base values, then the fill mode (int32), colour 1, colour 2.
class CGradientFillPattern final : public CFillPattern {
public:
    CGradientFillPattern() = default;

    int fillType() const override { return kGradient; }
    std::unique_ptr<CFillPattern> ClonePattern() const override;
    // A linear or path gradient brush by fill mode; null for an unknown mode. With the flip flag
    // a diagonal mode exchanges itself for the other diagonal first (and keeps the change), a
    // horizontal one exchanges its colours; radial modes ignore the flag.
    std::unique_ptr<Brush> PrepareBrush(const platform::Rect& rect, bool bExport,
                                        int mappingMode) override;
    std::unique_ptr<Brush> PrepareBrushForHoriVertiDrawing(const platform::Rect& rect) const;
    std::unique_ptr<Brush> PrepareBrushForFWDAndBKWDDiagonalDrawing(const platform::Rect& rect);
    std::unique_ptr<Brush> PrepareBrushForDrawingFromCentersAndCorners(
        const platform::Rect& rect) const;
    std::unique_ptr<Brush> PrepareBrushForInsideOutsideRadialDrawing(
        const platform::Rect& rect) const;

    // Colour 1 and colour 2.
    std::vector<platform::Color> getGradientColors() const
    {
        return {m_nscGradient1, m_nscGradient2};
    }
    // Positions 0 and 1 replace colour 1 and 2; missing positions change nothing.
    void setGradientColors(std::span<const platform::Color> colors);
    int getFillMode() const { return m_iFillMode; }
    void setFillMode(int mode) { m_iFillMode = mode; }
    platform::Color color1() const { return m_nscGradient1; }
    platform::Color color2() const { return m_nscGradient2; }

private:
    CGradientFillPattern(const CGradientFillPattern&) = default;
    void encodeFields(platform::ArchiveWriter& coder) const override;
    void decodeFields(platform::ArchiveReader& coder) override;
    void resetFields() override;

    platform::Color m_nscGradient1 = platform::Color::white();
    platform::Color m_nscGradient2 = platform::Color::clear();
    int m_iFillMode = pageobjects::gradientfillmode::FromCorners;
};
