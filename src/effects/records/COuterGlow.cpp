// The outer glow renderer: stroke a ring on the outline, blur it outward, cut the shape away.
#include "effects/records/COuterGlow.h"

#include "effects/records/CGlowDataHelpers.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IPaintObjectHost.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/BitmapContext.h"

#include <algorithm>
#include <numbers>

using namespace effects::glow;

// Renders a halo around an object's outline into a bitmap of the canvas's size. The public entry
// points differ only in how they fill the shared alpha source; each then goes through render,
// which derives the sizes and borrows the object and path for the duration of the call. The
// outline is turned, shifted by the margin and stroked in white, and the ring is then blurred,
// reduced where the object lies and coloured in place. The sizes have to be set before the bitmap
// is built, since the stroke, the shift and the blur radius are read from members.
COuterGlow::COuterGlow()
    : m_stOuterGlowParameters{0, 0, 0, platform::Color()}
{
}

COuterGlow::~COuterGlow() = default;

void COuterGlow::applyOuterGlow(const QUBMacCMBitmap& canvas, tagOUTERGLOWPARAMETERS param,
                                const IPaintObjectHost& paintObj, platform::BezierPath& path,
                                int hB4Rot, int wB4Rot, std::uint8_t /*data: same for export*/,
                                int incrSize)
{
    if (m_inputAlpha.init(canvas, 0, int(canvas.pixelsWide()), int(canvas.pixelsHigh())))
        render(paintObj, path, param, hB4Rot, wB4Rot, incrSize);
}

void COuterGlow::applyOuterGlow(std::unique_ptr<QUBMacCMBitmap> canvas,
                                tagOUTERGLOWPARAMETERS param, const IPaintObjectHost& paintObj,
                                platform::BezierPath& path, int hB4Rot, int wB4Rot,
                                std::uint8_t data, int incrSize)
{
    if (!canvas)
        return;
    // The member owns the canvas for the whole rendering, because the alpha source may borrow from
    // it; it is released only after the call below has returned.
    m_pInputBitmap = std::move(canvas);
    // Passing the dereferenced member selects the const reference overload, so this does not call
    // itself.
    applyOuterGlow(*m_pInputBitmap, param, paintObj, path, hB4Rot, wB4Rot, data, incrSize);
    m_pInputBitmap.reset();
}

void COuterGlow::applyOuterGlowAround(const QUBMacCMBitmap& picture, tagOUTERGLOWPARAMETERS param,
                                      const IPaintObjectHost& paintObj, platform::BezierPath& path,
                                      int hB4Rot, int wB4Rot,
                                      std::uint8_t /*data: same for export*/, int incrSize)
{
    // The sum is formed in long and checked before it is narrowed to int below. A 300 x 200
    // picture with a margin of 20 gives 340 x 240.
    const long width = picture.pixelsWide() + 2L * incrSize;
    const long height = picture.pixelsHigh() + 2L * incrSize;
    // A canvas the bridge could not hold renders nothing, as when it is made.
    if (!scratchSizeFits(width, height))
        return;
    if (m_inputAlpha.init(picture, incrSize, int(width), int(height)))
        render(paintObj, path, param, hB4Rot, wB4Rot, incrSize);
}

void COuterGlow::render(const IPaintObjectHost& paintObj, platform::BezierPath& path,
                        tagOUTERGLOWPARAMETERS param, int hB4Rot, int wB4Rot, int incrSize)
{
    m_uiWidth = std::uint32_t(m_inputAlpha.width());
    m_uiHeight = std::uint32_t(m_inputAlpha.height());
    m_stOuterGlowParameters = param;
    m_pObj = &paintObj;
    m_pOuterOutline = &path;
    m_iBmpHeightB4Rotation = hB4Rot;
    m_iBmpWidthB4Rotation = wB4Rot;
    m_iIncrementSize = incrSize;

    // A turned canvas is larger than the object's: the glow is sized by the unturned canvas.
    const bool rotated = paintObj.getIntPropertyValue(EffectProperty::RotationAngle) != 0;
    double w = double(m_uiWidth);
    double h = double(m_uiHeight);
    if (rotated) {
        // The turned canvas's own size would make the glow grow with the angle. With e = 50, an
        // unturned 200 x 100 counts as 300 x 200, whatever the rotation.
        const double e = halfSmallerSide(double(wB4Rot), double(hB4Rot));
        w = double(wB4Rot) + 2.0 * e;
        h = double(hB4Rot) + 2.0 * e;
    }
    m_iSizeInternal = sizeInternal(param.Size, halfSmallerSide(w, h));
    // Spread divides the size between stroke and blur: a higher value gives a thinner ring and a
    // wider blur. Size 40 with Spread 25 gives t = 30, a stroke of 33 and a blur radius of 10. The
    // stroke never falls below 5, which t = 2 gives as well.
    const int t = m_iSizeInternal * (100 - int(param.Spread)) / 100;
    m_iOutlineSize = t > 1 ? t + 3 : 5;

    constructOuterGlowBitmap();

    // The object and path belong to the caller, so the pointers must not outlive the call. Once
    // they are null, the step methods that need them do nothing.
    m_inputAlpha.reset();
    m_pObj = nullptr;
    m_pOuterOutline = nullptr;
}

void COuterGlow::setOuterGlowBitmap(const QUBMacCMBitmap* bitmap)
{
    // The copy is complete before the old output is released, so the renderer's own output may be
    // passed in.
    m_pOutputBitmap = bitmap ? std::make_unique<QUBMacCMBitmap>(*bitmap) : nullptr;
}

int COuterGlow::getBlurRadius() const
{
    // The halo never blurs wider than the margin that holds it.
    return std::min(int(m_stOuterGlowParameters.Spread) * m_iSizeInternal / 100, m_iIncrementSize);
}

void COuterGlow::constructOuterGlowBitmap()
{
    if (!m_pObj || !m_pOuterOutline)
        return;
    // The previous output is handed in for reuse, so its old pixels may still be there until the
    // fill below.
    m_pOutputBitmap = reuseScratchBitmap(std::move(m_pOutputBitmap), long(m_uiWidth),
                                         long(m_uiHeight));
    if (!m_pOutputBitmap)
        return;
    const int angle = m_pObj->getIntPropertyValue(EffectProperty::RotationAngle);
    // The turn comes before the shift by the margin, because it works in the frame of the picture
    // without the margin.
    if (angle != 0)
        applyRotation(angle);

    {
        QImage view = m_pOutputBitmap->imageView();
        platform::BitmapContext context(view);
        // Copy compositing is what erases here: clear drawn source-over would leave the old pixels
        // standing.
        context.fillRect(platform::Rect(0, 0, m_uiWidth, m_uiHeight), platform::Color::clear(),
                         platform::CompositingOperation::Copy);
        context.setColor(platform::Color::white());
        m_pOuterOutline->setLineWidth(double(m_iOutlineSize));
        // This moves the caller's path itself, so a second rendering with the same path would
        // shift it again.
        m_pOuterOutline->transform(
            platform::AffineTransform::makeTranslation(m_iIncrementSize, m_iIncrementSize));
        context.strokePath(*m_pOuterOutline);
    }

    // The glow's samples come out premultiplied (colourGlow).
    if (!constructImageForGBlur(m_pOutputBitmap->bitmapData(), m_pOutputBitmap->bytesPerRow()))
        m_pOutputBitmap.reset();
}

bool COuterGlow::applyRotation(int angle)
{
    return applyRotation(m_iBmpWidthB4Rotation, m_iBmpHeightB4Rotation, angle);
}

bool COuterGlow::applyRotation(int width, int height, int angle)
{
    if (m_pObj && m_pOuterOutline)
        rotateOutline(*m_pOuterOutline, angle, width, height, m_pObj->getBaseRect());
    return true;
}

void COuterGlow::constructAlphaLayer(QUBMacCMBitmap& layer)
{
    if (!m_pObj)
        return;
    // Transparent black outside the object's shape, opaque white inside.
    effects::glow::constructAlphaLayer(layer, *m_pObj, m_inputAlpha, m_pOuterOutline,
                                       {{0, 0, 0, 0}, {255, 255, 255, 255}, false});
}

bool COuterGlow::constructImageForGBlur(std::uint8_t* data, long stride)
{
    // The samples must be the output's own buffer with its own stride, since the layer is drawn in
    // that bitmap and the halo ends up there.
    if (!data || !m_pObj || !m_inputAlpha.valid() || !m_pOutputBitmap
        || data != m_pOutputBitmap->bitmapData() || stride != m_pOutputBitmap->bytesPerRow())
        return false;
    const bool outline = hasOutline(*m_pObj);
    const int w = int(m_uiWidth);
    const int h = int(m_uiHeight);

    // Only the layer's red samples are used, and the mask plane only with an outline.
    std::uint8_t* const red = layerPlane(
        *m_pOutputBitmap, m_pInputBitmapData, outline,
        [this](QUBMacCMBitmap& layer) { constructAlphaLayer(layer); },
        [](std::uint8_t l) { return l; });
    if (!red)
        return false;
    unsigned char** const M = outline ? m_pInputBitmapData->Alpha : nullptr;

    const int radius = getBlurRadius();
    // Integer division can make the radius 0, as with Spread 2 and size 40 (80 / 100); the ring
    // then keeps its hard edge.
    if (radius != 0 && m_stOuterGlowParameters.Size != 0)
        blurPlane(red, w, h, radius);

    const float f = opacityFactor(m_stOuterGlowParameters.Opacity);
    const bool translucentObject = objectOpacity(*m_pObj) != 100;
    colourGlow(data, red, w, h, glowColorBytes(m_stOuterGlowParameters.GlowColor), M,
               !outline && translucentObject ? &m_inputAlpha : nullptr,
               [&](std::uint8_t r, std::uint8_t m, std::uint8_t p) {
                   int a = r;
                   // The AND is bitwise, not a product: m = 0 keeps r and m = 255 clears it, but m
                   // = 55 with r = 100 gives 200 & 100 = 64.
                   if (outline)
                       a = (255 - m) & r;
                   else if (translucentObject)
                       a = std::max(int(r) - int(p), 0);
                   return std::uint8_t(float(a) * f);
               });
    // M points into these planes, so they are released only after colouring.
    m_pInputBitmapData.reset();
    return true;
}

void COuterGlow::drawOuterOutline()
{
    // The sizes are divisors below, so zero must be turned away.
    if (!m_pObj || !m_pOuterOutline || m_iBmpWidthB4Rotation <= 0 || m_iBmpHeightB4Rotation <= 0)
        return;
    const double w = m_iBmpWidthB4Rotation;
    const double h = m_iBmpHeightB4Rotation;
    const int angle = m_pObj->getIntPropertyValue(EffectProperty::RotationAngle);
    // For 200 x 100 and a halo width of 20 the factors are 1.1 and 1.2, so the outline grows by 20
    // in both directions.
    m_pOuterOutline->transform(
        platform::AffineTransform::makeScale((w + m_iOutlineSize) / w, (h + m_iOutlineSize) / h)
            .concat(platform::AffineTransform::makeRotation(-double(angle) * std::numbers::pi
                                                            / 180.0)));
}

void COuterGlow::constructExpandedInputBitmapForOuterGlow(QUBMacCMBitmap& target,
                                                          const QUBMacCMBitmap& orgIPBmp,
                                                          int incInW, int inIncH)
{
    if (target.isNull() || orgIPBmp.isNull())
        return;
    drawBitmapAt(target, orgIPBmp, double(incInW), double(inIncH));
}

std::unique_ptr<QUBMacCMBitmap> COuterGlow::convert24to32(std::unique_ptr<QUBMacCMBitmap> bitmap,
                                                          bool alpha)
{
    // The qualification is needed: inside the class the plain name finds this method and would
    // recurse without end.
    return effects::glow::convert24to32(std::move(bitmap), alpha);
}

void COuterGlow::constructBitmapFromArray(QUBMacCMBitmap& bitmap, unsigned char** data, int choice,
                                          double vert, double horz)
{
    effects::glow::constructBitmapFromArray(bitmap, data, choice, vert, horz);
}
