// Page object base: life, rectangles and moving.
#include "pageobjects/CPaintObj.h"

#include "pageobjects/PageObjectServices.h"

#include "effects/services/CCommonInterface.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QGuiApplication>

#include <cmath>

// Holds the basic state of a page object: its position, base and shape rectangles, its effect
// records and the bitmaps it owns. The rectangle setters round through floatRect, and moveTo
// updates the position first and then derives the base rectangle from it. The bitmap setters also
// discard the scaled bitmaps and reset pImage when it named the bitmap being replaced, so bitmaps
// should be changed through them and not by assigning the members.
CPaintObj::CPaintObj()
{
    pageobjects::services::ensureInstalled();
}

CPaintObj::CPaintObj(const platform::Rect& r)
    : CPaintObj()
{
    m_rcPosition = m_rcBaseRect = m_rcShapeRect = floatRect(r);
}

CPaintObj::~CPaintObj() = default;

platform::Rect CPaintObj::floatRect(const platform::Rect& r)
{
    // Each value passes through float, so equal input gives exactly equal stored rectangles and a
    // comparison with == is meaningful.
    return {double(float(r.x())), double(float(r.y())), double(float(r.width())),
            double(float(r.height()))};
}

void CPaintObj::setPosition(const platform::Rect& r)
{
    m_rcPosition = floatRect(r);
}

void CPaintObj::setBaseRect(const platform::Rect& r)
{
    m_rcBaseRect = floatRect(r);
}

void CPaintObj::setShapeRect(const platform::Rect& r)
{
    m_rcShapeRect = floatRect(r);
}

platform::Size CPaintObj::getSizeBeforeRotation() const
{
    return {double(float(m_iBmpWidth_B4_Rotation)), double(float(m_iBmpHeight_B4_Rotation))};
}

bool CPaintObj::isShiftKeyDown() const
{
    // The keyboard query needs a QGuiApplication; with a plain core application, or none at all,
    // the key counts as not pressed.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void CPaintObj::moveTo(const platform::Rect& r)
{
    // An object without a bitmap does not move at all; subclasses that draw without one override
    // this method.
    if (!m_pBmpImage || m_bLock)
        return;
    g_CommonInterface.InvalObj(this);
    m_rcPosition = floatRect(r);
    updateBaseRect();
    // During a handle drag the page view redraws the new area itself.
    if (!m_bFromMoveHandleTo)
        g_CommonInterface.InvalObj(this);
}

void CPaintObj::updateBaseRect()
{
    // A rotated object keeps the size of its base rectangle, which is only centred again in the
    // position. With position x 100 and width 200 and a base width of 120, the base x becomes 100
    // + 80 * 0.5 = 140.
    if (m_bRotation) {
        const float x = float(m_rcPosition.x())
            + (float(m_rcPosition.width()) - float(m_rcBaseRect.width())) * 0.5f;
        const float y = float(m_rcPosition.y())
            + (float(m_rcPosition.height()) - float(m_rcBaseRect.height())) * 0.5f;
        m_rcBaseRect.origin = {double(x), double(y)};
    } else {
        m_rcBaseRect = m_rcPosition;
    }
}

bool CPaintObj::Intersects(const platform::Rect& r) const
{
    return m_rcPosition.intersects(r);
}

bool CPaintObj::inRect(const platform::Rect& r) const
{
    const platform::Rect& p = m_rcPosition;
    // Touching edges count as inside, so a rectangle contains itself.
    return p.x() >= r.x() && p.x() + p.width() <= r.x() + r.width() && p.y() >= r.y()
        && p.y() + p.height() <= r.y() + r.height();
}

bool CPaintObj::isImageInProportion() const
{
    if (!m_pBmpImage || m_pBmpImage->pixelsWide() <= 0)
        return false;
    // The height that the bitmap's proportions call for at the current width. A 400 by 300 bitmap
    // shown 200 wide expects 150; after truncation a height of 155.9 still passes and 156 does
    // not.
    const float expected = float(m_pBmpImage->pixelsHigh()) / float(m_pBmpImage->pixelsWide())
        * float(m_rcPosition.width());
    const double a = std::trunc(double(expected));
    const double b = std::trunc(m_rcPosition.height());
    return std::fabs(a - b) <= 5.0;
}

void CPaintObj::updateFlipObjectFlag()
{
    // The alpha and frame data toggle their flags together with the object's, so the three change
    // in step.
    if (m_pAlphaData)
        m_pAlphaData->updateFlipObjectFlag();
    if (m_pFrameData)
        m_pFrameData->updateFlipObjectFlag();
    m_bFlipObjectFlag = !m_bFlipObjectFlag;
}

void CPaintObj::enterObjectProperty(int key, std::shared_ptr<CEffectRecord> record)
{
    // A null record removes the entry, so this method never stores a null in the map; an existing
    // record under the same key is replaced.
    if (record)
        m_MapWordToObProperties[key] = std::move(record);
    else
        m_MapWordToObProperties.erase(key);
}

// ---- Bitmap accessors ----

void CPaintObj::setBmpImage(std::unique_ptr<QUBMacCMBitmap> bitmap)
{
    m_pBmpImage = std::move(bitmap);
    m_scaledBitmaps.clear();
    if (pImage == ImageSource::Object)
        pImage = ImageSource::None;
}

const QUBMacCMBitmap* CPaintObj::getBmpCanvasImage() const
{
    // While the flag is set, the canvas is the object's own bitmap and no second one is needed.
    return m_bCanvasIsObjectBitmap ? m_pBmpImage.get() : m_pBmpCanvasImage.get();
}

void CPaintObj::setBmpCanvasImage(std::unique_ptr<QUBMacCMBitmap> bitmap)
{
    m_pBmpCanvasImage = std::move(bitmap);
    m_scaledBitmaps.clear();
    // Setting a canvas, even a null one, ends the sharing, so getBmpCanvasImage no longer falls
    // back to the object's bitmap.
    m_bCanvasIsObjectBitmap = false;
    if (pImage == ImageSource::Canvas)
        pImage = ImageSource::None;
}

const QUBMacCMBitmap* CPaintObj::getPImage() const
{
    // pImage records which bitmap is meant, not its address, so the pointer is looked up afresh on
    // each call.
    switch (pImage) {
    case ImageSource::Object: return m_pBmpImage.get();
    case ImageSource::Canvas: return getBmpCanvasImage();
    default: return nullptr;
    }
}

void CPaintObj::deleteBitmapImages(bool bShadow)
{
    // Going through both setters leaves pImage at None whether it named the object or the canvas
    // bitmap.
    setBmpImage(nullptr);
    setBmpCanvasImage(nullptr);
    if (bShadow && m_pShadowData)
        m_pShadowData->deleteShadowBitmap();
}

platform::Size CPaintObj::getShadowImageSize() const
{
    return m_pShadowData ? m_pShadowData->getShadowImageSize() : platform::Size();
}

platform::Size CPaintObj::getPhotoImageSize() const
{
    if (!m_pBmpImage)
        return {};
    return {double(m_pBmpImage->pixelsWide()), double(m_pBmpImage->pixelsHigh())};
}
