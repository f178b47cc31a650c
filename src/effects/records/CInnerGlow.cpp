// The inner glow renderer: stroke a band inside the outline, blur it inward, colour it.
#include "effects/records/CInnerGlow.h"

#include "effects/records/CGlowDataHelpers.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IPaintObjectHost.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/BitmapContext.h"

#include <numbers>

using namespace effects::glow;

CInnerGlow::CInnerGlow()
    : m_stInnerGlowParameters{0, 0, 0, platform::Color()}
{
}

CInnerGlow::~CInnerGlow() = default;

void CInnerGlow::applyInnerGlow(const QUBMacCMBitmap& bitmap, tagINNERGLOWPARAMETERS parameters,
                                const IPaintObjectHost& paintObj, platform::BezierPath& path,
                                int hB4Rot, int wB4Rot, std::uint8_t /*data: same for export*/)
{
    if (!m_inputAlpha.init(bitmap, 0, int(bitmap.pixelsWide()), int(bitmap.pixelsHigh())))
        return;
    m_uiWidth = std::uint32_t(m_inputAlpha.width());
    m_uiHeight = std::uint32_t(m_inputAlpha.height());
    m_stInnerGlowParameters = parameters;
    m_pObj = &paintObj;
    m_pInnerOutline = &path;
    m_iBmpHeightB4Rotation = hB4Rot;
    m_iBmpWidthB4Rotation = wB4Rot;

    // A turned picture is larger than the object: the glow is sized by the unturned picture.
    const bool rotated = paintObj.getIntPropertyValue(EffectProperty::RotationAngle) != 0;
    const double w = rotated ? double(wB4Rot) : double(m_uiWidth);
    const double h = rotated ? double(hB4Rot) : double(m_uiHeight);
    m_iSizeInternal = sizeInternal(parameters.Size, halfSmallerSide(w, h));
    const float t = float(m_iSizeInternal * (100 - int(parameters.Spread))) / 100.0f;
    m_iOutlineSize = t > 1.0f ? t + 3.0f : 5.0f;

    constructInnerGlowBitmap();

    m_inputAlpha.reset();
    m_pObj = nullptr;
    m_pInnerOutline = nullptr;
}

void CInnerGlow::setInnerGlowBitmap(const QUBMacCMBitmap* bitmap)
{
    m_pOutputBitmap = bitmap ? std::make_unique<QUBMacCMBitmap>(*bitmap) : nullptr;
}

int CInnerGlow::getBlurRadius() const
{
    return int(m_stInnerGlowParameters.Spread) * m_iSizeInternal / 100;
}

void CInnerGlow::constructInnerGlowBitmap()
{
    if (!m_pObj || !m_pInnerOutline)
        return;
    // A new output is made before the old one goes, as a replacement, unless the old one is
    // drawn into again.
    m_pOutputBitmap = reuseScratchBitmap(std::move(m_pOutputBitmap), long(m_uiWidth),
                                         long(m_uiHeight));
    if (!m_pOutputBitmap)
        return;
    m_pInnerOutline->setLineWidth(2.0 * double(m_iOutlineSize));
    const int angle = m_pObj->getIntPropertyValue(EffectProperty::RotationAngle);
    if (angle != 0)
        applyRotation(angle);

    {
        QImage view = m_pOutputBitmap->imageView();
        platform::BitmapContext context(view);
        const platform::Rect all(0, 0, m_uiWidth, m_uiHeight);
        context.fillRect(all, platform::Color::clear(), platform::CompositingOperation::SourceOver);
        context.setColor(platform::Color::white());
        // Clipped to the shape, only the inner half of the stroke remains: a band of
        // m_iOutlineSize pixels. A photo's shape is its alpha, so its whole stroke stays.
        if (!photoRule(*m_pObj))
            context.clipToPath(*m_pInnerOutline);
        context.strokePath(*m_pInnerOutline);
    }

    // The glow's samples come out premultiplied (colourGlow).
    if (!constructImageForGBlur(m_pOutputBitmap->bitmapData(), m_pOutputBitmap->bytesPerRow()))
        m_pOutputBitmap.reset();
}

bool CInnerGlow::applyRotation(int angle)
{
    if (m_pObj && m_pInnerOutline)
        rotateOutline(*m_pInnerOutline, angle, m_iBmpWidthB4Rotation, m_iBmpHeightB4Rotation,
                      m_pObj->getBaseRect());
    return true;
}

void CInnerGlow::constructAlphaLayer(QUBMacCMBitmap& layer)
{
    if (!m_pObj)
        return;
    // White outside the object's shape, black inside, opaque throughout.
    effects::glow::constructAlphaLayer(layer, *m_pObj, m_inputAlpha, m_pInnerOutline,
                                       {{255, 255, 255, 255}, {0, 0, 0, 255}, true});
}

bool CInnerGlow::constructImageForGBlur(std::uint8_t* data, long stride)
{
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
        [](std::uint8_t l) { return std::uint8_t(255 - l); });
    if (!red)
        return false;
    unsigned char** const M = outline ? m_pInputBitmapData->Alpha : nullptr;

    const int radius = getBlurRadius();
    if (radius != 0 && m_stInnerGlowParameters.Size != 0)
        blurPlane(red, w, h, radius);

    const float f = opacityFactor(m_stInnerGlowParameters.Opacity);
    colourGlow(data, red, w, h, glowColorBytes(m_stInnerGlowParameters.GlowColor), M,
               outline ? nullptr : &m_inputAlpha,
               [&](std::uint8_t r, std::uint8_t m, std::uint8_t p) {
                   const std::uint8_t a = std::uint8_t(float(r) * f);
                   if (outline)
                       return std::uint8_t(m & a);
                   // Without an outline the mask is whether the object's alpha is non-zero.
                   if (p < a)
                       return p;
                   return std::uint8_t((p ? 255 : 0) & a);
               });
    m_pInputBitmapData.reset();
    return true;
}

void CInnerGlow::drawInnerOutline()
{
    if (!m_pObj || !m_pInnerOutline)
        return;
    const int angle = m_pObj->getIntPropertyValue(EffectProperty::RotationAngle);
    m_pInnerOutline->transform(
        platform::AffineTransform::makeRotation(-double(angle) * std::numbers::pi / 180.0));
}

std::unique_ptr<QUBMacCMBitmap> CInnerGlow::convert24to32(std::unique_ptr<QUBMacCMBitmap> bitmap,
                                                          bool alpha)
{
    return effects::glow::convert24to32(std::move(bitmap), alpha);
}

void CInnerGlow::constructBitmapFromArray(QUBMacCMBitmap& bitmap, unsigned char** data, int choice,
                                          double vert, double horz)
{
    effects::glow::constructBitmapFromArray(bitmap, data, choice, vert, horz);
}
