// The alpha of the glow renderers' input: the object's picture placed on a transparent canvas.
#pragma once

#include <cstdint>
#include <memory>

class QUBMacCMBitmap;

// The glows use nothing of their input copy but its alpha, a row at a time. A 32-bit picture with
// alpha (drawn source-over onto transparent black, it keeps its alpha) and a 24-bit one (opaque)
// are read where they are, so no canvas-sized copy is made; other layouts are drawn into a
// scratch canvas first, as the renderers always did. Holds the picture by reference: it must
// outlive this object.
class GlowObjectAlpha {
public:
    GlowObjectAlpha();
    ~GlowObjectAlpha();
    GlowObjectAlpha(const GlowObjectAlpha&) = delete;
    GlowObjectAlpha& operator=(const GlowObjectAlpha&) = delete;

    // The picture at (offset, offset) of a width x height canvas, the margin transparent. False
    // when the picture has no pixels, does not fit, or a scratch canvas could not be made.
    bool init(const QUBMacCMBitmap& picture, int offset, int width, int height);

    // Forgets the picture and frees the scratch canvas.
    void reset();

    bool valid() const { return m_source != nullptr; }
    // Whether the alpha is read where the picture is (no scratch canvas).
    bool readInPlace() const { return valid() && !m_canvas; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Canvas row y's alpha, `width` bytes, into out.
    void row(int y, std::uint8_t* out) const;

private:
    const QUBMacCMBitmap* m_source = nullptr; // the picture, or the scratch canvas
    std::unique_ptr<QUBMacCMBitmap> m_canvas;
    int m_offset = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_opaque = false; // 24-bit: alpha 255 wherever the picture lies
};
