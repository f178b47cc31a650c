// A fill pattern for the outline tests, and a scope that installs its factory.
#pragma once

#include "effects/services/IFillPattern.h"

namespace jorv::test::effectfakes {

// Archives its fill type and, for a solid pattern, its colour (when it has one).
class FakeFillPattern : public IFillPattern {
public:
    explicit FakeFillPattern(int type)
        : type(type)
    {
    }

    int fillType() const override { return type; }
    std::optional<platform::Color> getSolidColor() const override
    {
        return type == kSolid ? colour : std::nullopt;
    }
    void setSolidColor(const platform::Color& c) override
    {
        if (type == kSolid)
            colour = c;
    }
    std::unique_ptr<IFillPattern> Clone() const override
    {
        return std::make_unique<FakeFillPattern>(*this);
    }
    void encodeWithCoder(platform::ArchiveWriter& coder) const override
    {
        coder.encodeBool(colour.has_value());
        coder.encodeColor(colour.value_or(platform::Color()));
    }
    bool initWithCoder(platform::ArchiveReader& coder) override
    {
        const bool hasColour = coder.decodeBool();
        const platform::Color c = coder.decodeColor();
        if (coder.failed())
            return false;
        colour = hasColour ? std::optional(c) : std::nullopt;
        return true;
    }

    int type;
    std::optional<platform::Color> colour;
};

// Installs a factory of fake patterns for the scope's lifetime.
class FillPatternFactoryScope {
public:
    FillPatternFactoryScope()
    {
        IFillPattern::installFactory(
            [](int type) { return std::make_unique<FakeFillPattern>(type); });
    }
    ~FillPatternFactoryScope() { IFillPattern::installFactory({}); }
    FillPatternFactoryScope(const FillPatternFactoryScope&) = delete;
    FillPatternFactoryScope& operator=(const FillPatternFactoryScope&) = delete;
};

} // namespace jorv::test::effectfakes
