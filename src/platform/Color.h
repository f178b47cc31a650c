// An RGBA colour of four floats (0..1, straight alpha), the stand-in for the Mac's NSColor.
#pragma once

#include <QColor>

#include <cstdint>

namespace platform {

struct Color {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f)
        : red(r)
        , green(g)
        , blue(b)
        , alpha(a)
    {
    }

    // From 0..255 samples (straight alpha).
    static Color fromRGBA8(int r, int g, int b, int a = 255);
    // A grey of the given white level, as the Mac's colorWithCalibratedWhite:alpha:.
    static Color fromWhite(float white, float alpha = 1.0f);
    // Inline, so that only code that draws (and links the toolkit's Gui) uses Gui's code.
    static Color fromQColor(const QColor& c)
    {
        const QColor rgb = c.toRgb();
        return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
    }

    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    QColor toQColor() const
    {
        const Color c = clamped();
        return QColor::fromRgbF(c.red, c.green, c.blue, c.alpha);
    }

    // The component rounded to 0..255 after clamping to 0..1.
    static std::uint8_t toByte(float component);
    std::uint8_t red8() const { return toByte(red); }
    std::uint8_t green8() const { return toByte(green); }
    std::uint8_t blue8() const { return toByte(blue); }
    std::uint8_t alpha8() const { return toByte(alpha); }

    // All components clamped to 0..1.
    Color clamped() const;
    Color withAlpha(float a) const { return {red, green, blue, a}; }
    // fraction 0 gives this colour, 1 the other, in between a linear mix of all four components
    // (the Mac's blendedColorWithFraction:ofColor:).
    Color blended(float fraction, const Color& other) const;

    // Every component within tolerance of the other's.
    bool isClose(const Color& other, float tolerance = 1.0f / 512.0f) const;

    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace platform
