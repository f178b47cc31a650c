// The glow record's rendering: which glow renders, the outer glow's canvas and rectangle, and
// the bitmaps it hands out.
#include "effects/records/CGlowData.h"

#include "effects/records/CGlowDataHelpers.h"
#include "effects/services/IPaintObjectHost.h"
#include "effects/services/OutlinePathSense.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/Pixel.h"

#include <algorithm>
#include <optional>

void CGlowData::applyGlow(const QUBMacCMBitmap* bitmap, const IPaintObjectHost& paintObj,
                          int hB4Rot, int wB4Rot, std::uint8_t fExport)
{
    // With a size of 0 or less, or no bitmap, the renderer is not called, and the output it
    // already holds stays as it is.
    const auto renderInner = [&] {
        if (m_stInnerGlowParameters.Size > 0 && bitmap)
            applyInnerGlow(*bitmap, paintObj, hB4Rot, wB4Rot, fExport);
    };
    const auto renderOuter = [&] {
        if (m_stOuterGlowParameters.Size > 0 && bitmap)
            applyOuterGlow(*bitmap, paintObj, hB4Rot, wB4Rot, fExport);
    };

    // Each glow is compared with its own snapshot, so changing just the inner settings renders
    // just the inner glow. A second call with the same settings finds both equal and renders both.
    const bool innerChanged = m_stInnerGlowParameters != m_stPrevInnerGlowParameters;
    if (innerChanged) {
        // The snapshot is taken even if renderInner then skips the work, so a glow switched to
        // size 0 counts as changed once and not on every later call.
        m_stPrevInnerGlowParameters = m_stInnerGlowParameters;
        renderInner();
    }
    const bool outerChanged = m_stOuterGlowParameters != m_stPrevOuterGlowParameters;
    if (outerChanged) {
        m_stPrevOuterGlowParameters = m_stOuterGlowParameters;
        renderOuter();
    }
    // Nothing changed: the object itself did (new picture, size, effects), so both render.
    if (!innerChanged && !outerChanged) {
        renderInner();
        renderOuter();
    }
    m_bGlowValueChanged = false;
}

namespace {

// The owner's outline in the picture's y-up space, hB4Rot pixels high: a text's glyph outline,
// laid out y down, is turned over; traced outlines are y up already.
std::optional<platform::BezierPath> outlineInPictureSpace(const IPaintObjectHost& paintObj,
                                                          int hB4Rot)
{
    std::optional<platform::BezierPath> path = paintObj.getPath();
    // The matrix maps y to hB4Rot - y and leaves x alone: in a picture 100 pixels high, y = 30
    // becomes 70. Applying it to a traced outline would turn that upside down.
    if (path && effects::outlineIsGlyphPath(paintObj))
        path->transform(platform::AffineTransform{1, 0, 0, -1, 0, double(hB4Rot)});
    return path;
}

} // namespace

void CGlowData::applyInnerGlow(const QUBMacCMBitmap& bitmap, const IPaintObjectHost& paintObj,
                               int hB4Rot, int wB4Rot, std::uint8_t bExport)
{
    // The member holds the outline just for this rendering and is reset afterwards. An owner
    // without a path ends the call before the renderer runs, so its earlier output remains.
    m_pOutlineGrPath = outlineInPictureSpace(paintObj, hB4Rot);
    if (!m_pOutlineGrPath)
        return;
    m_poInnerGlow->applyInnerGlow(bitmap, m_stInnerGlowParameters, paintObj, *m_pOutlineGrPath,
                                  hB4Rot, wB4Rot, bExport);
    m_pOutlineGrPath.reset();
}

void CGlowData::applyOuterGlow(const QUBMacCMBitmap& bitmap, const IPaintObjectHost& paintObj,
                               int hB4Rot, int wB4Rot, std::uint8_t bExport)
{
    m_pOutlineGrPath = outlineInPictureSpace(paintObj, hB4Rot);
    if (!m_pOutlineGrPath || bitmap.isNull())
        return;
    // The renderer reads only the canvas's alpha, which it takes from the bitmap and the margin:
    // the canvas itself (the bitmap drawn with a transparent margin) is never made.
    m_poOuterGlow->applyOuterGlowAround(bitmap, m_stOuterGlowParameters, paintObj,
                                        *m_pOutlineGrPath, hB4Rot, wB4Rot, bExport,
                                        outerGlowMargin(hB4Rot, wB4Rot));
    m_pOutlineGrPath.reset();
}

void CGlowData::constructExpandedInputBitmapForOuterGlow(QUBMacCMBitmap& target,
                                                         const QUBMacCMBitmap& orgIPBitmap,
                                                         int incW, int incH)
{
    COuterGlow::constructExpandedInputBitmapForOuterGlow(target, orgIPBitmap, incW, incH);
}

int CGlowData::outerGlowMargin(int hB4Rot, int wB4Rot)
{
    // A 300 x 201 picture gets a margin of 101. The lower bound of 0 keeps a negative size from
    // producing a negative margin.
    return std::max(0, int(effects::glow::halfSmallerSide(double(hB4Rot), double(wB4Rot))));
}

const QUBMacCMBitmap* CGlowData::getInnerGlowOutputBitmap() const
{
    return m_poInnerGlow->getOutputBitmap();
}

std::unique_ptr<QUBMacCMBitmap> CGlowData::getOuterGlowOutputBitmap()
{
    const QUBMacCMBitmap* output = m_poOuterGlow->getOutputBitmap();
    // Without an output the remembered size is dropped too, so getOuterGlowRect goes back to
    // returning its rectangle unchanged.
    if (!output || output->isNull()) {
        m_poOuterGlowBitmap.reset();
        return nullptr;
    }
    // Only the size is kept here, for getOuterGlowRect, which must therefore be called after this
    // method to match the current output. The caller owns the returned copy, while the renderer
    // keeps its own bitmap.
    m_poOuterGlowBitmap = BitmapSize{output->pixelsWide(), output->pixelsHigh()};
    return std::make_unique<QUBMacCMBitmap>(*output);
}

platform::Rect CGlowData::getOuterGlowRect(const platform::Rect& rect,
                                           const QUBMacCMBitmap* bitmap) const
{
    // The bitmap's sides are divisors below, so they must be positive.
    if (!m_poOuterGlowBitmap || !bitmap || bitmap->pixelsWide() <= 0 || bitmap->pixelsHigh() <= 0)
        return rect;
    const float x = float(rect.x());
    const float y = float(rect.y());
    const float w = float(rect.width());
    const float h = float(rect.height());
    // The glow is scaled by the ratio between the rectangle and the object's bitmap, then centred
    // on the rectangle. With a bitmap 200 wide, a glow 400 wide and a rectangle at x = 10 of width
    // 100, glowW is 200 and the new x is 10 - (200 - 100) / 2 = -40.
    const float glowW = float(m_poOuterGlowBitmap->width) * w / float(bitmap->pixelsWide());
    const float glowH = float(m_poOuterGlowBitmap->height) * h / float(bitmap->pixelsHigh());
    return platform::Rect(x - (glowW - w) / 2.0f, y - (glowH - h) / 2.0f, glowW, glowH);
}

bool CGlowData::ReconstructGlow(const QUBMacCMBitmap* /*innerGlowBmp*/,
                                const QUBMacCMBitmap* /*outerGlowBmp*/, int /*hB4Rotation*/,
                                int /*wB4Rotation*/) const
{
    return false;
}

void CGlowData::readWriteImageData(platform::ArchiveWriter& coder) const
{
    const QUBMacCMBitmap* inner = m_poInnerGlow->getOutputBitmap();
    const QUBMacCMBitmap* outer = m_poOuterGlow->getOutputBitmap();
    // The order is inner width, inner height, outer width, outer height, and the reader below
    // depends on it. A glow without an output is stored as 0 x 0, so four integers are written in
    // every case.
    coder.encodeInt32(inner ? qint32(inner->pixelsWide()) : 0);
    coder.encodeInt32(inner ? qint32(inner->pixelsHigh()) : 0);
    coder.encodeInt32(outer ? qint32(outer->pixelsWide()) : 0);
    coder.encodeInt32(outer ? qint32(outer->pixelsHigh()) : 0);
}

std::optional<CGlowData::GlowBitmapSizes> CGlowData::readWriteImageData(
    platform::ArchiveReader& coder) const
{
    GlowBitmapSizes sizes;
    sizes.innerWidth = coder.decodeInt32();
    sizes.innerHeight = coder.decodeInt32();
    sizes.outerWidth = coder.decodeInt32();
    sizes.outerHeight = coder.decodeInt32();
    // Failure is checked once after all four reads, and no size is handed out unless the whole
    // group is good. Zero is accepted, since the writer uses it for a glow without a bitmap.
    if (coder.failed() || sizes.innerWidth < 0 || sizes.innerHeight < 0 || sizes.outerWidth < 0
        || sizes.outerHeight < 0)
        return std::nullopt;
    return sizes;
}

std::unique_ptr<QUBMacCMBitmap> CGlowData::revertOpacity(const QUBMacCMBitmap& bitmap, int opacity)
{
    auto result = effects::glow::copyIntoScratch(bitmap);
    // An opacity of 0 or less cannot be divided out, so the plain copy is returned. A null result
    // means that copyIntoScratch made no bitmap.
    if (!result || opacity <= 0)
        return result;
    const double factor = opacity / 100.0;
    const std::size_t w = std::size_t(result->pixelsWide());
    for (long y = 0; y < result->pixelsHigh(); ++y) {
        std::uint8_t* px = result->bitmapData()
            + std::size_t(y) * std::size_t(result->bytesPerRow());
        for (std::size_t x = 0; x < w; ++x, px += 4) {
            const unsigned a = px[3];
            // A fully transparent pixel has no alpha to scale up and no colour to recover by
            // dividing by it.
            if (a == 0)
                continue;
            // At opacity 50 the factor is 0.5, so alpha 100 becomes 200, while alpha 200 would
            // become 400 and stops at 255. The cap keeps the value within a byte.
            const unsigned restored = unsigned(std::min(255.0, double(a) / factor));
            // Samples are premultiplied: the colour follows its alpha.
            for (int c = 0; c < 3; ++c)
                px[c] = platform::premultiplyValue(platform::unpremultiplyValue(px[c], a),
                                                   restored);
            px[3] = std::uint8_t(restored);
        }
    }
    return result;
}

std::unique_ptr<QUBMacCMBitmap> CGlowData::convert24to32(std::unique_ptr<QUBMacCMBitmap> bitmap,
                                                         bool alpha)
{
    return effects::glow::convert24to32(std::move(bitmap), alpha);
}
