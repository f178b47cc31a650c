// The outer glow renderer: a halo of the glow colour around a page object's outline, strongest
// at the outline and fading outward.
#pragma once

#include "effects/kernels/CArgb2DImage.h"
#include "effects/records/CGlowDataTypes.h"
#include "effects/records/GlowObjectAlpha.h"

#include "platform/BezierPath.h"

#include <cstdint>
#include <memory>

class IPaintObjectHost;
class QUBMacCMBitmap;

// Owned by the glow record, which prepares the enlarged canvas (the object's picture with a
// transparent margin of inc pixels on every side) and calls applyOuterGlow when the outer glow
// must be rendered again. The output has the canvas's size, premultiplied RGBA; the page object
// draws it behind the object. Between renderings only the output and the numbers of the last
// rendering are kept. One thread at a time.
class COuterGlow {
public:
    COuterGlow();
    ~COuterGlow();
    COuterGlow(const COuterGlow&) = delete;
    COuterGlow& operator=(const COuterGlow&) = delete;

    // Renders the halo for the enlarged canvas. `path` is the record's copy of the owner's
    // outline in the frame of the object's picture without the margin; it is changed in place.
    // `data` (the export flag) does not change the result; incrSize is the margin inc. A canvas
    // without pixels renders nothing and keeps the previous output.
    void applyOuterGlow(const QUBMacCMBitmap& canvas, tagOUTERGLOWPARAMETERS param,
                        const IPaintObjectHost& paintObj, platform::BezierPath& path, int hB4Rot,
                        int wB4Rot, std::uint8_t data, int incrSize);
    // The same for a canvas the caller gives up: a 32-bit premultiplied canvas is used as it is
    // instead of being drawn into a copy (which would hold the same pixels).
    void applyOuterGlow(std::unique_ptr<QUBMacCMBitmap> canvas, tagOUTERGLOWPARAMETERS param,
                        const IPaintObjectHost& paintObj, platform::BezierPath& path, int hB4Rot,
                        int wB4Rot, std::uint8_t data, int incrSize);
    // The same for the canvas that `picture` with a transparent margin of incrSize pixels would
    // make, without making it: the same output from the picture's own alpha.
    void applyOuterGlowAround(const QUBMacCMBitmap& picture, tagOUTERGLOWPARAMETERS param,
                              const IPaintObjectHost& paintObj, platform::BezierPath& path,
                              int hB4Rot, int wB4Rot, std::uint8_t data, int incrSize);

    // The output, owned by the renderer; null before the first rendering.
    const QUBMacCMBitmap* getOutputBitmap() const { return m_pOutputBitmap.get(); }
    // Replaces the output by a copy of the given bitmap (null: no output).
    void setOuterGlowBitmap(const QUBMacCMBitmap* bitmap);

    // The parameters, glow size, halo width and margin of the last rendering, and the blur radius
    // they give (Spread x size / 100, at most the margin).
    tagOUTERGLOWPARAMETERS getOuterGlowParameters() const { return m_stOuterGlowParameters; }
    int getSizeInternal() const { return m_iSizeInternal; }
    int getOutlineSize() const { return m_iOutlineSize; }
    int getIncrementSize() const { return m_iIncrementSize; }
    int getBlurRadius() const;

    // Steps of a rendering; they act only while applyOuterGlow runs (owner and path set).
    void constructOuterGlowBitmap();
    // The outline rotation with this renderer's sizes before rotation. Answers true.
    bool applyRotation(int angle);
    // The same with the unturned width and height given.
    bool applyRotation(int width, int height, int angle);
    // Draws the layer into a cleared bitmap of the scratch size: white inside the object's
    // shape, black outside.
    void constructAlphaLayer(QUBMacCMBitmap& layer);
    // Turns the stroked ring in the output (`data`, its samples) into the halo, using the
    // output's buffer for the layer on the way; false (and the output released) when memory runs
    // out.
    bool constructImageForGBlur(std::uint8_t* data, long stride);
    // Scales the outline by ((W + halo width) / W, (H + halo width) / H) for the unturned size
    // and turns it by minus the owner's angle.
    void drawOuterOutline();

    // Draws orgIPBmp at its own size at (incInW, inIncH) of target (y up), source-over.
    static void constructExpandedInputBitmapForOuterGlow(QUBMacCMBitmap& target,
                                                         const QUBMacCMBitmap& orgIPBmp, int incInW,
                                                         int inIncH);
    // The shared helpers under their selector names (effects::glow).
    static std::unique_ptr<QUBMacCMBitmap> convert24to32(std::unique_ptr<QUBMacCMBitmap> bitmap,
                                                         bool alpha);
    static void constructBitmapFromArray(QUBMacCMBitmap& bitmap, unsigned char** data, int choice,
                                         double vert, double horz);

private:
    // Renders from m_inputAlpha, which holds the canvas's alpha.
    void render(const IPaintObjectHost& paintObj, platform::BezierPath& path,
                tagOUTERGLOWPARAMETERS param, int hB4Rot, int wB4Rot, int incrSize);

    std::uint32_t m_uiHeight = 0;
    std::uint32_t m_uiWidth = 0;
    tagOUTERGLOWPARAMETERS m_stOuterGlowParameters;
    // A canvas handed over by the caller, kept for the rendering; the glow reads only its alpha.
    std::unique_ptr<QUBMacCMBitmap> m_pInputBitmap;
    // The canvas's alpha (from m_pInputBitmap, a borrowed canvas or the picture itself).
    GlowObjectAlpha m_inputAlpha;
    std::unique_ptr<CArgb2DImage> m_pInputBitmapData;
    std::unique_ptr<QUBMacCMBitmap> m_pOutputBitmap;
    const IPaintObjectHost* m_pObj = nullptr;
    platform::BezierPath* m_pOuterOutline = nullptr;
    std::int32_t m_iOutlineSize = 0;
    std::int32_t m_iIncrementSize = 0;
    std::int32_t m_iSizeInternal = 0;
    std::int32_t m_iBmpHeightB4Rotation = 0;
    std::int32_t m_iBmpWidthB4Rotation = 0;
};
