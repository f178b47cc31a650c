// The fill of a shape, line, text, page background or outline: its brush mode, tile size and
// flip flag, the sequential archive, and the brush it prepares for a painting.
#pragma once

#include "pageobjects/Brush.h"

#include "effects/services/IFillPattern.h"

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <QString>

#include <memory>
#include <optional>

// Brush modes (m_iBrushMode).
namespace pageobjects::brushmode {
inline constexpr int Copied = 9021;    // drawn like Stretched
inline constexpr int Stretched = 9022; // default of every new pattern
inline constexpr int Tiled = 9023;     // gradient and texture brushes prepared for the tile size
} // namespace pageobjects::brushmode

// Base of CSolidFillPattern, CGradientFillPattern and CTextureFillPattern. The flip flag is run
// time state only: neither cloned nor archived.
//
// Archive (sequential): brush mode, tile height, tile width as int32, then the kind's fields.
class CFillPattern : public IFillPattern {
public:
    ~CFillPattern() override = default;

    std::optional<platform::Color> getSolidColor() const override { return std::nullopt; }
    void setSolidColor(const platform::Color& color) override { (void)color; }
    std::unique_ptr<IFillPattern> Clone() const override { return ClonePattern(); }
    // Clone with the pattern's own base type: same class, brush mode, tile and the kind's fields,
    // flip flag off.
    virtual std::unique_ptr<CFillPattern> ClonePattern() const = 0;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    // Re-runs the plain initialiser, then reads the fields; false on malformed data.
    bool initWithCoder(platform::ArchiveReader& coder) override;

    // A new brush for the rectangle, or null (the base and unknown settings).
    virtual std::unique_ptr<Brush> PrepareBrush(const platform::Rect& rect, bool bExport,
                                                int mappingMode);
    void UpdateFlipShapeFillingFlag() { m_bFlipFillingFlag = !m_bFlipFillingFlag; }
    bool getFlipFillingFlag() const { return m_bFlipFillingFlag; }

    int getBrushMode() const { return m_iBrushMode; }
    void setBrushMode(int mode) { m_iBrushMode = mode; }
    int getTiledWidth() const { return m_iTiledWidth; }
    int getTiledHeight() const { return m_iTiledHeight; }
    void setTiledSize(int width, int height)
    {
        m_iTiledWidth = width;
        m_iTiledHeight = height;
    }

    // A new, initialised pattern of a fill type (0, 1, 2); null for another type.
    static std::unique_ptr<CFillPattern> make(int fillType);

    // An object's gradient and texture arguments (setPatternArgumentForFill of shapes, lines and
    // texts): applied only when the pattern is of that kind, otherwise nothing changes.
    static void setGradientArguments(CFillPattern* pattern, int fillMode,
                                     const platform::Color& color1, const platform::Color& color2,
                                     int brushMode, int tiledWidth, int tiledHeight);
    static void setTextureArguments(CFillPattern* pattern, const QString& fileName, int brushMode,
                                    int tiledWidth, int tiledHeight);

protected:
    CFillPattern() = default;
    CFillPattern(const CFillPattern& other);
    CFillPattern& operator=(const CFillPattern&) = delete;
    // The kind's own fields, after the base ones.
    virtual void encodeFields(platform::ArchiveWriter& coder) const = 0;
    virtual void decodeFields(platform::ArchiveReader& coder) = 0;
    virtual void resetFields() = 0;

    int m_iBrushMode = pageobjects::brushmode::Stretched;
    int m_iTiledHeight = 0;
    int m_iTiledWidth = 0;
    bool m_bFlipFillingFlag = false;
};
