// The short-lived brushes a fill pattern prepares for one painting: a solid colour, a texture
// bitmap, or a linear or path gradient with its drawing mode.
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <memory>

class QUBMacCMBitmap;

// Base of the brushes: the drawing mode (0..5 for gradients, 0 otherwise) and the rectangle a
// gradient was prepared for. The drawing primitives tell the kinds apart by kind().
class Brush {
public:
    enum class Kind { Solid, Texture, LinearGradient, PathGradient };

    virtual ~Brush() = default;
    virtual Kind kind() const = 0;
    int modeOfDrawing() const { return m_lModeOfDrawing; }
    platform::Rect drawRect() const { return m_rcDrawRect; }

protected:
    int m_lModeOfDrawing = 0;
    platform::Rect m_rcDrawRect;
};

class SolidBrush final : public Brush {
public:
    Kind kind() const override { return Kind::Solid; }
    void setColor(const platform::Color& color) { m_nscSolidColor = color; }
    platform::Color solidColor() const { return m_nscSolidColor; }

private:
    platform::Color m_nscSolidColor;
};

// Holds its texture bitmap for its own life; a brush without one paints nothing.
class TextureBrush final : public Brush {
public:
    TextureBrush();
    ~TextureBrush() override;
    Kind kind() const override { return Kind::Texture; }
    void setTexturePath(std::unique_ptr<QUBMacCMBitmap> imageRep);
    const QUBMacCMBitmap* getTextureImageRep() const { return imageRep.get(); }

private:
    std::unique_ptr<QUBMacCMBitmap> imageRep;
};

// The two gradient brushes share their fields; the class only decides which drawing modes
// occur (0..3 linear, 4..5 path).
class GradientBrush : public Brush {
public:
    platform::Color gradientColor1() const { return m_nscgradientColor1; }
    platform::Color gradientColor2() const { return m_nscgradientColor2; }

protected:
    void store(const platform::Color& color1, const platform::Color& color2,
               const platform::Rect& rect, int fillMode)
    {
        m_nscgradientColor1 = color1;
        m_nscgradientColor2 = color2;
        m_rcDrawRect = rect;
        m_lModeOfDrawing = fillMode;
    }

private:
    platform::Color m_nscgradientColor1;
    platform::Color m_nscgradientColor2;
};

class LinearGradientBrush final : public GradientBrush {
public:
    Kind kind() const override { return Kind::LinearGradient; }
    void linGrBrush(const platform::Color& color1, const platform::Color& color2,
                    const platform::Rect& rect, int fillMode)
    {
        store(color1, color2, rect, fillMode);
    }
};

class PathGradientBrush final : public GradientBrush {
public:
    Kind kind() const override { return Kind::PathGradient; }
    void pathGrBrush(const platform::Color& color1, const platform::Color& color2,
                     const platform::Rect& rect, int fillMode)
    {
        store(color1, color2, rect, fillMode);
    }
};
