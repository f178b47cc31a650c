// The fill pattern an outline record holds (the page object model's CFillPattern family), as an
// interface with the factory through which archived outlines make their pattern again.
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Color.h"

#include <functional>
#include <memory>
#include <optional>

// A solid (CSolidFillPattern), gradient (CGradientFillPattern) or texture (CTextureFillPattern)
// fill. Patterns are shared between an outline record and its owner (std::shared_ptr), used by
// one thread at a time.
class IFillPattern {
public:
    // Fill types, as the outline record's m_enumFillType numbers them.
    static constexpr int kSolid = 0;
    static constexpr int kGradient = 1;
    static constexpr int kTexture = 2;

    virtual ~IFillPattern() = default;

    virtual int fillType() const = 0;
    // A solid pattern's colour (m_clSolidColor); none for the other kinds.
    virtual std::optional<platform::Color> getSolidColor() const = 0;
    // Sets a solid pattern's colour; the other kinds ignore it.
    virtual void setSolidColor(const platform::Color& color) = 0;
    // A new pattern with the same settings (Clone).
    virtual std::unique_ptr<IFillPattern> Clone() const = 0;
    // The pattern's own sequential archive; initWithCoder reads it into a pattern made by
    // make() and answers false on malformed data.
    virtual void encodeWithCoder(platform::ArchiveWriter& coder) const = 0;
    virtual bool initWithCoder(platform::ArchiveReader& coder) = 0;

    // Makes a new, initialised pattern of a fill type (`init` of its class).
    using Factory = std::function<std::unique_ptr<IFillPattern>(int fillType)>;
    // The page object model installs its factory at start-up (an empty one removes it).
    // Thread-safe.
    static void installFactory(Factory factory);
    // A new pattern of the fill type, or null for another type or while no factory is installed.
    static std::unique_ptr<IFillPattern> make(int fillType);
};
