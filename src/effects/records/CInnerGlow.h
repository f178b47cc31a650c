// The inner glow renderer: a band of the glow colour along the inside of a page object's
// outline, strongest at the outline and fading inward.
#pragma once

#include "effects/kernels/CArgb2DImage.h"
#include "effects/records/CGlowDataTypes.h"
#include "effects/records/GlowObjectAlpha.h"

#include "platform/BezierPath.h"

#include <cstdint>
#include <memory>

class IPaintObjectHost;
class QUBMacCMBitmap;

// Owned by the glow record, which calls applyInnerGlow when the inner glow must be rendered
// again and hands getOutputBitmap() to the page object, which draws it over the object. The
// output has the object bitmap's pixel size, premultiplied RGBA, and is transparent outside the
// object's shape. Between renderings only the output and the numbers of the last rendering are
// kept; the owner and path are borrowed for one call. One thread at a time.
class CInnerGlow {
public:
    CInnerGlow();
    ~CInnerGlow();
    CInnerGlow(const CInnerGlow&) = delete;
    CInnerGlow& operator=(const CInnerGlow&) = delete;

    // Renders the inner glow of the object whose picture is `bitmap` into the output. `path` is
    // the record's copy of the owner's outline (in the unturned bitmap's pixel frame, y up); it
    // is changed in place (line width, turn). hB4Rot / wB4Rot are the picture's size before
    // rotation; `data` (the export flag) does not change the result. A bitmap without pixels
    // renders nothing and keeps the previous output.
    void applyInnerGlow(const QUBMacCMBitmap& bitmap, tagINNERGLOWPARAMETERS parameters,
                        const IPaintObjectHost& paintObj, platform::BezierPath& path, int hB4Rot,
                        int wB4Rot, std::uint8_t data);

    // The output, owned by the renderer; null before the first rendering.
    const QUBMacCMBitmap* getOutputBitmap() const { return m_pOutputBitmap.get(); }
    // Replaces the output by a copy of the given bitmap (null: no output).
    void setInnerGlowBitmap(const QUBMacCMBitmap* bitmap);

    // The parameters, glow size and band half-width of the last rendering, and the blur radius
    // they give (Spread x size / 100).
    tagINNERGLOWPARAMETERS getInnerGlowParameters() const { return m_stInnerGlowParameters; }
    int getSizeInternal() const { return m_iSizeInternal; }
    float getOutlineSize() const { return m_iOutlineSize; }
    int getBlurRadius() const;

    // Steps of a rendering; they act only while applyInnerGlow runs (owner and path set).
    void constructInnerGlowBitmap();
    // Fits the outline to the turned bitmap (effects::glow::rotateOutline). Answers true.
    bool applyRotation(int angle);
    // Draws the layer into a cleared bitmap of the scratch size: white outside the object's
    // shape, black inside.
    void constructAlphaLayer(QUBMacCMBitmap& layer);
    // Turns the stroked band in the output (`data`, its samples) into the glow, using the
    // output's buffer for the layer on the way; false (and the output released) when memory runs
    // out.
    bool constructImageForGBlur(std::uint8_t* data, long stride);
    // Turns the outline path by minus the owner's angle.
    void drawInnerOutline();

    // The shared helpers under their selector names (effects::glow).
    static std::unique_ptr<QUBMacCMBitmap> convert24to32(std::unique_ptr<QUBMacCMBitmap> bitmap,
                                                         bool alpha);
    static void constructBitmapFromArray(QUBMacCMBitmap& bitmap, unsigned char** data, int choice,
                                         double vert, double horz);

private:
    std::uint32_t m_uiHeight = 0;
    std::uint32_t m_uiWidth = 0;
    tagINNERGLOWPARAMETERS m_stInnerGlowParameters;
    // The alpha of the object's picture, the only part of its input copy the glow reads.
    GlowObjectAlpha m_inputAlpha;
    std::unique_ptr<CArgb2DImage> m_pInputBitmapData;
    std::unique_ptr<QUBMacCMBitmap> m_pOutputBitmap;
    const IPaintObjectHost* m_pObj = nullptr;
    platform::BezierPath* m_pInnerOutline = nullptr;
    float m_iOutlineSize = 0.0f;
    std::int32_t m_iSizeInternal = 0;
    std::int32_t m_iBmpHeightB4Rotation = 0;
    std::int32_t m_iBmpWidthB4Rotation = 0;
};
