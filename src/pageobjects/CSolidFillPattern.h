// A fill of one colour.
#pragma once

#include "pageobjects/CFillPattern.h"

// Starts opaque white. Archive: the base values, then the colour.
class CSolidFillPattern final : public CFillPattern {
public:
    CSolidFillPattern() = default;

    int fillType() const override { return kSolid; }
    std::optional<platform::Color> getSolidColor() const override { return m_clSolidColor; }
    void setSolidColor(const platform::Color& color) override { m_clSolidColor = color; }
    std::unique_ptr<CFillPattern> ClonePattern() const override;
    // A solid brush of the colour; the rectangle and the export flag play no part.
    std::unique_ptr<Brush> PrepareBrush(const platform::Rect& rect, bool bExport,
                                        int mappingMode) override;
    platform::Color solidColor() const { return m_clSolidColor; }

private:
    CSolidFillPattern(const CSolidFillPattern&) = default;
    void encodeFields(platform::ArchiveWriter& coder) const override;
    void decodeFields(platform::ArchiveReader& coder) override;
    void resetFields() override { m_clSolidColor = platform::Color::white(); }

    platform::Color m_clSolidColor = platform::Color::white();
};
