// Page object base: building the object bitmap and the layered canvas, burning into the page,
// outlines and the painted area.
#include "pageobjects/CPaintObj.h"

#include "pageobjects/OffScreenDrawing.h"
#include "pageobjects/OutlineTransform.h"

#include "effects/AppServices.h"
#include "effects/services/CCommonInterface.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/BitmapContext.h"
#include "platform/Pixel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace P = EffectProperty;

namespace {

// Premultiplies a straight 32-bit bitmap in place; one already premultiplied stays as it is.
void premultiplyInPlace(QUBMacCMBitmap* bitmap)
{
    if (!bitmap || bitmap->isNull() || bitmap->samplesPerPixel() != 4
        || bitmap->isAlphaPremultiplied())
        return;
    platform::premultiplyRGBA8888(bitmap->pixels());
    bitmap->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::Default);
}

// Draws a bitmap into another at a rectangle of its user space (y up), optionally from a
// source rectangle of the picture.
void drawInto(QUBMacCMBitmap& target, const QUBMacCMBitmap& picture, const platform::Rect& rect,
              double fraction, const platform::Rect& source = platform::Rect())
{
    QImage view = target.imageView();
    platform::BitmapContext context(view);
    if (!context.isValid())
        return;
    context.drawImage(picture.imageView(), rect, source, platform::CompositingOperation::SourceOver,
                      fraction);
}

// The rotation record turns a picture in its bitmap's user space (y up). A bitmap held bottom row
// first lies mirrored there, so its turn shows on the page (y down) as the turn of the outline,
// the handles and the rotation handle; a bitmap held top row first lies upright there and is
// turned by the opposite angle to show the same turn.
int bitmapTurnAngle(const CRotationData& rotation, bool bottomRowFirst)
{
    const int angle = rotation.getIntPropertyValue(P::RotationAngle);
    return bottomRowFirst ? angle : -angle;
}

int widthOf(const COutLineData* record)
{
    return record ? record->getIntPropertyValue(P::CenterOutlineWidth) : 0;
}

// Whether the base rectangle moved further than single-precision rounding of the coordinates it
// was computed from (a few units in their last place) can account for.
bool movedBeyondRounding(const platform::Rect& before, const platform::Rect& after,
                         const platform::Rect& position)
{
    const double scale = std::max({1.0, std::abs(position.x()), std::abs(position.y()),
                                   position.width(), position.height(), std::abs(before.x()),
                                   std::abs(before.y())});
    const double rounding = 8.0 * double(std::numeric_limits<float>::epsilon()) * scale;
    return std::abs(after.x() - before.x()) > rounding
        || std::abs(after.y() - before.y()) > rounding;
}

} // namespace

// ---- Building ----

bool CPaintObj::getBitmap(int, IPageView*, int)
{
    return false;
}

bool CPaintObj::createBitmapOfObject(IPageView* pView, bool bExport, int iMapMode)
{
    deleteBitmapImages(false);
    const bool made = getBitmap(bExport ? 1 : 0, pView, iMapMode);
    // A photo whose picture cannot be loaded is never built, not even for export.
    if (!made && (!bExport || isPhoto()))
        return false;
    iImageBPP = m_pBmpImage ? int(m_pBmpImage->bitsPerPixel()) : 0;

    if (m_pBmpImage && !mirrorsInLoader()) {
        if (m_iFlipH == 1)
            m_pBmpImage->rotateFlip(4);
        if (m_iFlipV == 1)
            m_pBmpImage->rotateFlip(6);
    }
    if (m_pColorData && m_pBmpImage) {
        m_pColorData->InitSMH();
        m_pColorData->ApplyColordata(*m_pBmpImage);
    }
    if (m_pBlurSharpData && m_pBmpImage)
        m_pBlurSharpData->applyBlurSharp(m_pBmpImage, bExport);
    if (m_pAlphaData) {
        m_pAlphaData->m_bIsForPhoto = isPhoto() || isText();
        if (m_pBmpImage && m_pBmpImage->pixelsWide() != 0 && m_pBmpImage->pixelsHigh() != 0)
            if (auto masked = m_pAlphaData->processAlpha(m_pBmpImage.get(), bExport))
                m_pBmpImage = std::move(masked);
    }

    const bool hasOutlineOrGlow = m_pCenterOutlineData || m_pInnerOutlineData || m_pOuterOutlineData
        || m_pGlowData;
    // A path kept from an earlier build is in the pixels of that build's bitmap (the sizes before
    // rotation): a bitmap made at another size (a turned shape is made at full size, an unturned
    // one at the working size) needs its outline traced anew. A skew maps the path itself.
    const auto outlineOutOfStep = [this, hasOutlineOrGlow] {
        return hasOutlineOrGlow && m_pOutlineGrPath && m_pBmpImage && !m_pSkewPerspectiveObj
            && (m_pBmpImage->pixelsWide() != m_iBmpWidth_B4_Rotation
                || m_pBmpImage->pixelsHigh() != m_iBmpHeight_B4_Rotation);
    };
    const bool traceAfterFrame = m_pSkewPerspectiveObj || m_pFrameData;
    if (!traceAfterFrame && ((hasOutlineOrGlow && m_bOutlineValueChanged) || outlineOutOfStep()))
        detectOutline();
    const bool deferredTrace = traceAfterFrame && hasOutlineOrGlow && m_bOutlineValueChanged;
    if (isText() && m_pAlphaData && getIntPropertyValue(P::Opacity) <= 99)
        m_pAlphaData->applyOpacity(m_pBmpImage);
    if (m_pFrameData) {
        m_pFrameData->m_bIsForPhoto = isPhoto();
        if (m_pBmpImage)
            m_pFrameData->applyFrame(m_pBmpImage, bExport);
    }
    if (deferredTrace || outlineOutOfStep())
        detectOutline();
    if (m_pSkewPerspectiveObj) {
        const bool outlined = hasOutlineOrGlow;
        // The skew remembers the object's size at its first render as its model. That is the
        // unturned size, which the base rectangle keeps and the page file stores; the position
        // is the turned bounds once a page is reopened, and would give a photo's outline another
        // model than the one it was saved with.
        const platform::Rect modelRect = m_rcBaseRect;
        m_pBmpImage = m_pSkewPerspectiveObj->applySkewPerspective(
            m_pBmpImage.get(), &modelRect, &m_rcBaseRect, &m_pOutlineGrPath,
            outlined && (isText() || isShape()), outlined && isPhoto());
        m_rcPosition = floatRect(m_rcPosition);
        m_rcBaseRect = floatRect(m_rcBaseRect);
        m_bOutlineValueChanged = false;
        if (!isText()) {
            // Centred on the position again, the base rectangle of a turned object moves only by
            // rounding unless the position moved: a position read back from a page file (six
            // decimals) would otherwise shift it at every save of an unchanged page.
            const platform::Rect before = m_rcBaseRect;
            updateBaseRect();
            if (!movedBeyondRounding(before, m_rcBaseRect, m_rcPosition))
                m_rcBaseRect = before;
        }
    }
    if (isText() && m_pOutlineGrPath) {
        if (m_iFlipH == 1)
            flipGraphicsHorizontalPath(*m_pOutlineGrPath);
        if (m_iFlipV == 1)
            flipGraphicsPath(*m_pOutlineGrPath);
    }
    if (isText() && m_pBmpImage && m_pBmpImage->bitsPerPixel() == 32
        && getIntPropertyValue(P::Opacity) <= 99)
        premultiplyInPlace(m_pBmpImage.get());
    if (m_pRotationData) {
        m_pRotationData->m_bIsForPhoto = isPhoto();
        m_iBmpHeight_B4_Rotation = m_pBmpImage ? int(m_pBmpImage->pixelsHigh()) : 0;
        m_iBmpWidth_B4_Rotation = m_pBmpImage ? int(m_pBmpImage->pixelsWide()) : 0;
        if (isText()) {
            m_pRotationData->applyRotationForText(m_pBmpImage, &m_rcPosition, m_rcBaseRect);
        } else {
            CRotationData turn;
            turn.setProperty(P::RotationAngle,
                             bitmapTurnAngle(*m_pRotationData, holdsBottomRowFirst()));
            if (auto turned = turn.applyRotation(m_pBmpImage.get(), &m_rcPosition, m_rcBaseRect))
                m_pBmpImage = std::move(turned);
        }
        m_rcPosition = floatRect(m_rcPosition);
        if (m_bRotation && getIntPropertyValue(P::RotationAngle) == 0)
            m_bRotation = false;
    }
    if (isShape() && getIntPropertyValue(P::RotationAngle) == 0)
        m_bRotation = false;
    if (!isText())
        pImage = ImageSource::Object;
    // Whatever the kind, the bitmap kept is premultiplied: it is drawn so, and it is what the
    // page's side file gives back on reopening (a shape's soft edge leaves it straight).
    if (m_pBmpImage && m_pBmpImage->bitsPerPixel() == 32)
        premultiplyInPlace(m_pBmpImage.get());

    const auto controller = AppServices::controller();
    const bool exporting = controller && controller->exportOn();
    const IPageDocument* document = PageServices::currentDocument();
    const bool cropMode = document && document->getEditMode() == kEditModeCrop;
    if (!exporting && !cropMode && pView && pView->selectionCount() > 0) {
        const int opacity = getIntPropertyValue(P::Opacity);
        if (isPhotoOfType0())
            m_bIsImage32Bit = (m_pBmpImage && m_pBmpImage->bitsPerPixel() == 32) || opacity <= 99;
        else if (isShape())
            m_bIsImage32Bit = opacity != 0;
        else
            m_bIsImage32Bit = true;
        Select();
    }
    return true;
}

bool CPaintObj::constructLayeredCanvasBitmapOfObject(IPageView*, bool, int)
{
    const double f = m_pFrameData ? 1.0 : getIntPropertyValue(P::Opacity) / 100.0;
    const long w = m_pBmpImage ? m_pBmpImage->pixelsWide() : 0;
    const long h = m_pBmpImage ? m_pBmpImage->pixelsHigh() : 0;

    // The object bitmap serves as canvas. With an opacity below 100 the canvas is a faded copy:
    // fading the object bitmap itself would fade it again at every rebuild of the canvas (a
    // glow change rebuilds the canvas alone) and would fade the shadow made from it twice.
    const auto objectAsCanvas = [this] {
        setBmpCanvasImage(nullptr);
        m_bCanvasIsObjectBitmap = true;
        if (m_pAlphaData && getIntPropertyValue(P::Opacity) <= 99 && m_pBmpImage) {
            auto faded = std::make_unique<QUBMacCMBitmap>(*m_pBmpImage);
            m_pAlphaData->applyOpacity(faded);
            premultiplyInPlace(faded.get());
            setBmpCanvasImage(std::move(faded));
            if (!isText())
                pImage = ImageSource::Canvas;
        }
    };

    if (!m_pGlowData) {
        objectAsCanvas();
        return true;
    }
    if (m_pGlowData->m_bGlowValueChanged)
        m_pGlowData->applyGlow(m_pBmpImage.get(), *this, m_iBmpHeight_B4_Rotation,
                               m_iBmpWidth_B4_Rotation, 0);

    int m = 0;
    std::unique_ptr<QUBMacCMBitmap> outer = getIntPropertyValue(P::OuterGlowSize) != 0
        ? m_pGlowData->getOuterGlowOutputBitmap()
        : nullptr;
    if (outer) {
        auto canvas = CEffectRecord::newRGBABitmap(outer->pixelsWide(), outer->pixelsHigh());
        if (canvas) {
            drawInto(*canvas, *outer,
                     {0, 0, double(outer->pixelsWide()), double(outer->pixelsHigh())}, 1.0);
            m = CGlowData::outerGlowMargin(m_iBmpHeight_B4_Rotation, m_iBmpWidth_B4_Rotation);
            if (m_pBmpImage)
                drawInto(*canvas, *m_pBmpImage, {double(m), double(m), double(w), double(h)}, f);
        }
        setBmpCanvasImage(std::move(canvas));
    } else {
        objectAsCanvas();
    }

    const QUBMacCMBitmap* inner = getIntPropertyValue(P::InnerGlowSize) != 0
        ? m_pGlowData->getInnerGlowOutputBitmap()
        : nullptr;
    if (inner && getBmpCanvasImage()) {
        // The inner glow goes onto a canvas of its own, so that the object bitmap stays clean
        // for the next time the canvas is built.
        std::unique_ptr<QUBMacCMBitmap> canvas = m_bCanvasIsObjectBitmap
            ? std::make_unique<QUBMacCMBitmap>(*m_pBmpImage)
            : std::move(m_pBmpCanvasImage);
        if (canvas->bitsPerPixel() < 32)
            if (auto wide = QUBMacCMBitmap::convert24Bppto32Bpp(
                    canvas.get(), true, int(canvas->pixelsWide()), int(canvas->pixelsHigh())))
                canvas = std::move(wide);
        const double wi = double(inner->pixelsWide());
        const double hi = double(inner->pixelsHigh());
        if (m != 0)
            drawInto(*canvas, *inner, {double(m), double(m), wi, hi}, 1.0);
        else
            drawInto(*canvas, *inner, {0, 0, wi, hi}, 1.0, {0, 0, double(w), double(h)});
        setBmpCanvasImage(std::move(canvas));
    }
    return true;
}

// ---- Burning ----

void CPaintObj::drawBitmapInRect(const QUBMacCMBitmap& bitmap, const platform::Rect& rect,
                                 double fraction, bool lowQuality) const
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context || bitmap.isNull())
        return;
    context->saveGraphicsState();
    context->setImageInterpolation(lowQuality ? platform::ImageInterpolation::Low
                                              : platform::ImageInterpolation::High);
    // Page coordinates point down: the picture's top row goes to the rectangle's top (minimum
    // y). Mirroring the rectangle onto itself keeps the drawing free of a flipped copy. A
    // bitmap holding its bottom row first is upright on the page as it lies.
    if (context->ctm().determinant() < 0.0 && !holdsBottomRowFirst()) {
        context->translateCTM(0, rect.minY() + rect.maxY());
        context->scaleCTM(1, -1);
    }
    // A fast drawing during a drag resamples coarsely; it is not kept. Nor is the drawing of a
    // picture of the page, whose size is not the page window's.
    if (lowQuality || fraction < 1.0 || offscreen::active()
        || !m_scaledBitmaps.draw(*context, bitmap, rect))
        context->drawImage(bitmap.imageView(), rect, platform::Rect(),
                           platform::CompositingOperation::SourceOver, fraction, false);
    context->restoreGraphicsState();
}

bool CPaintObj::clippCanvasArea(IPageView*)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    const IPageDocument* document = PageServices::currentDocument();
    if (context)
        context->clipToRect(document ? document->getCanvasRect() : platform::Rect());
    return true;
}

bool CPaintObj::Draw(IPageView* pView)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (context)
        context->saveGraphicsState();
    clippCanvasArea(pView);
    const bool burnt = Burn(pView, kScreenMapMode);
    if (context)
        context->restoreGraphicsState();
    return burnt;
}

bool CPaintObj::Draw(IPageView* pView, const platform::Rect& page)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (context) {
        context->saveGraphicsState();
        context->clipToRect(page);
    }
    const bool burnt = Burn(pView, kScreenMapMode);
    if (context)
        context->restoreGraphicsState();
    return burnt;
}

bool CPaintObj::rebuildBitmaps(IPageView* pView, bool bExport, int iMapMode)
{
    m_bValueChanged = false;
    if (!createBitmapOfObject(pView, bExport, iMapMode))
        return false;
    if (m_pShadowData)
        m_pShadowData->m_bShadowValueChanged = true;
    setBmpCanvasImage(nullptr);
    return true;
}

bool CPaintObj::Burn(IPageView* pView, int iMapMode)
{
    // Any rebuild below may change a bitmap in place; the resampled copies go with it.
    if (m_bValueChanged || !m_pBmpImage || (m_pGlowData && m_pGlowData->m_bGlowValueChanged)
        || (m_pShadowData && m_pShadowData->m_bShadowValueChanged))
        m_scaledBitmaps.clear();
    if (!m_bValueChanged && m_pBmpImage)
        pImage = ImageSource::Object;
    else if (!rebuildBitmaps(pView, false, iMapMode))
        return false;

    if (!isText() && (!getBmpCanvasImage() || (m_pGlowData && m_pGlowData->m_bGlowValueChanged))) {
        constructLayeredCanvasBitmapOfObject(pView, false, iMapMode);
        // A glow may reach beyond the area the page window redraws; a picture of the page has
        // no window to redraw.
        if (!offscreen::active())
            g_CommonInterface.InvalObj(this);
    }
    if (isText() && m_pGlowData && m_pGlowData->m_bGlowValueChanged
        && (getIntPropertyValue(P::InnerGlowSize) != 0
            || getIntPropertyValue(P::OuterGlowSize) != 0))
        m_pGlowData->applyGlow(m_pBmpImage.get(), *this, m_iBmpHeight_B4_Rotation,
                               m_iBmpWidth_B4_Rotation, 0);

    if (m_pShadowData) {
        const int depth = getIntPropertyValue(P::ShadowDepth);
        if (m_pShadowData->m_bShadowValueChanged) {
            if (depth == 0) {
                m_pShadowData->deleteShadowBitmap();
            } else {
                const bool drawImage = isText() || !hasOutlineWidth();
                const platform::BezierPath* path = m_pOutlineGrPath ? &*m_pOutlineGrPath : nullptr;
                m_pShadowData->applyShadow(m_pBmpImage.get(), drawImage, path,
                                           getIntPropertyValue(P::RotationAngle));
            }
        }
        if (depth != 0 && m_pShadowData->getShadowBitmap())
            drawBitmapInRect(*m_pShadowData->getShadowBitmap(),
                             m_pShadowData->getShadowRect(m_rcPosition, m_pBmpImage.get()), 1.0,
                             false);
    }

    if (isText() && m_pGlowData && getIntPropertyValue(P::OuterGlowSize) != 0)
        if (auto outer = m_pGlowData->getOuterGlowOutputBitmap())
            drawBitmapInRect(*outer, m_pGlowData->getOuterGlowRect(m_rcPosition, m_pBmpImage.get()),
                             1.0, false);

    const auto traceIfNeeded = [this] {
        if (!m_pOutlineGrPath)
            detectOutline();
    };
    if (isPhoto()) {
        traceIfNeeded();
        // Only the first outline is filled beneath the picture.
        if (m_pOutlineGrPath) {
            if (widthOf(m_pInnerOutlineData.get()) != 0)
                drawOutline(*m_pOutlineGrPath, pView, *m_pInnerOutlineData, kOutlineInner, true);
            else if (widthOf(m_pCenterOutlineData.get()) != 0)
                drawOutline(*m_pOutlineGrPath, pView, *m_pCenterOutlineData, kOutlineCenter, true);
            else if (widthOf(m_pOuterOutlineData.get()) != 0)
                drawOutline(*m_pOutlineGrPath, pView, *m_pOuterOutlineData, kOutlineOuter, true);
        }
    }
    if (isText() && widthOf(m_pOuterOutlineData.get()) != 0) {
        traceIfNeeded();
        if (m_pOutlineGrPath)
            drawOutline(*m_pOutlineGrPath, pView, *m_pOuterOutlineData, kOutlineOuter, false);
    }

    const bool low = bMDrag;
    bMDrag = false;
    if (isText()) {
        if (m_pBmpImage)
            drawBitmapInRect(*m_pBmpImage, m_rcPosition, 1.0, low);
    } else if (const QUBMacCMBitmap* canvas = getBmpCanvasImage()) {
        const bool outerGlow = m_pGlowData && getIntPropertyValue(P::OuterGlowSize) != 0;
        const platform::Rect target = outerGlow
            ? m_pGlowData->getOuterGlowRect(m_rcPosition, m_pBmpImage.get())
            : m_rcPosition;
        drawBitmapInRect(*canvas, target, 1.0, low);
    }
    if (isText() && m_pGlowData && getIntPropertyValue(P::InnerGlowSize) != 0)
        if (const QUBMacCMBitmap* inner = m_pGlowData->getInnerGlowOutputBitmap())
            drawBitmapInRect(*inner, m_rcPosition, 1.0, false);

    if (widthOf(m_pInnerOutlineData.get()) != 0) {
        traceIfNeeded();
        if (m_pOutlineGrPath)
            drawOutline(*m_pOutlineGrPath, pView, *m_pInnerOutlineData, kOutlineInner, false);
    }
    if (!isText() && widthOf(m_pOuterOutlineData.get()) != 0) {
        traceIfNeeded();
        if (m_pOutlineGrPath)
            drawOutline(*m_pOutlineGrPath, pView, *m_pOuterOutlineData, kOutlineOuter, false);
    }
    if (widthOf(m_pCenterOutlineData.get()) != 0) {
        traceIfNeeded();
        if (m_pOutlineGrPath)
            drawOutline(*m_pOutlineGrPath, pView, *m_pCenterOutlineData, kOutlineCenter, false);
    }
    return true;
}

// ---- Outlines ----

namespace {

// The outline path moved onto the page (y down), rotated with the object about its base
// rectangle's centre.
platform::BezierPath mapOutline(const CPaintObj& obj, const platform::BezierPath& path, double H0,
                                double sx, double sy, double tx, double ty)
{
    platform::BezierPath mapped = path;
    mapped.transform(pageobjects::outlineTransform(
        obj, H0, sx, sy, tx, ty, obj.getIntPropertyValue(P::RotationAngle), obj.getBaseRect()));
    return mapped;
}

} // namespace

void CPaintObj::drawOutline(const platform::BezierPath& path, IPageView*, COutLineData& outline,
                            int outlinetype, bool bFill)
{
    if (isText()) {
        drawTextOutline(path, outline, outlinetype);
        return;
    }
    platform::BitmapContext* context = platform::BitmapContext::current();
    const double W0 = m_iBmpWidth_B4_Rotation;
    const double H0 = m_iBmpHeight_B4_Rotation;
    if (!context || W0 <= 0 || H0 <= 0)
        return;
    const platform::Rect& B = m_rcBaseRect;
    const int k = outline.getIntPropertyValue(P::CenterOutlineWidth);
    double sx = B.width() / W0, sy = B.height() / H0, tx = B.x(), ty = B.y();
    if (outlinetype == kOutlineOuter) {
        sx = (k + B.width()) / W0;
        sy = (k + B.height()) / H0;
        tx = B.x() - k / 2;
        ty = B.y() - k / 2;
    } else if (outlinetype == kOutlineInner) {
        sx = (B.width() - k) / W0;
        sy = (B.height() - k) / H0;
        tx = B.x() + std::trunc(k * 0.5);
        ty = B.y() + std::trunc(k * 0.5);
    }
    const auto colour = outline.getPatternBrush(B, false);
    if (!colour)
        return;
    platform::BezierPath mapped = mapOutline(*this, path, H0, sx, sy, tx, ty);
    mapped.setLineWidth(k >= 1 ? k + 5 : k);
    context->saveGraphicsState();
    const int slot = 2 * outlinetype + (bFill ? 1 : 0);
    if (offscreen::active()) {
        if (bFill)
            context->fillPath(mapped, *colour);
        else
            context->strokePath(mapped, *colour);
    } else if (bFill) {
        m_outlineRasters.fillPath(*context, mapped, *colour, slot);
    } else {
        m_outlineRasters.strokePath(*context, mapped, *colour, slot);
    }
    context->restoreGraphicsState();
}

void CPaintObj::drawTextOutline(const platform::BezierPath& path, COutLineData& outline,
                                int outlinetype)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    const double W0 = m_iBmpWidth_B4_Rotation;
    const double H0 = m_iBmpHeight_B4_Rotation;
    if (!context || W0 <= 0 || H0 <= 0)
        return;
    const platform::Rect& B = m_rcBaseRect;
    const int k = outline.getIntPropertyValue(P::CenterOutlineWidth);
    const auto colour = outline.getPatternBrush(B, false);
    if (!colour)
        return;
    platform::BezierPath mapped = mapOutline(*this, path, H0, B.width() / W0, B.height() / H0,
                                             B.x(), B.y());
    if (outlinetype == kOutlineCenter)
        mapped.setLineWidth(k >= 1 ? k + 5 : k);
    else
        mapped.setLineWidth(k > 0 ? 2 * k + 10 : 2 * k);
    mapped.setLineCapStyle(platform::LineCapStyle::Round);
    mapped.setLineJoinStyle(platform::LineJoinStyle::Round);
    context->saveGraphicsState();
    if (outlinetype == kOutlineInner) {
        context->clipToPath(mapped);
    } else if (outlinetype == kOutlineOuter) {
        // Only the half of the stroke outside the glyphs stays: clip to everything but them.
        const platform::Rect around = mapped.bounds().insetBy(-(2.0 * k + 20), -(2.0 * k + 20));
        platform::BezierPath outside = platform::BezierPath::withRect(around);
        outside.appendPath(mapped);
        outside.setWindingRule(platform::WindingRule::EvenOdd);
        context->clipToPath(outside);
    }
    context->strokePath(mapped, *colour);
    context->restoreGraphicsState();
}

// ---- The painted area ----

platform::Rect CPaintObj::getObjPaintRect() const
{
    platform::Rect r = m_rcPosition;
    platform::Rect e;
    if (m_pShadowData && m_pShadowData->getShadowBitmap())
        e = m_pShadowData->getShadowRect(m_rcPosition, m_pBmpImage.get());
    if (m_pGlowData && m_pGlowData->outerGlow().getOutputBitmap()) {
        const platform::Rect g = m_pGlowData->getOuterGlowRect(m_rcPosition, m_pBmpImage.get());
        e = e.isEmpty() ? g : e.unionWith(g);
    }
    if (m_pCenterOutlineData || m_pOuterOutlineData) {
        const int cw = widthOf(m_pCenterOutlineData.get());
        const int ow = widthOf(m_pOuterOutlineData.get());
        const int c = cw > 0 ? cw + 5 : 0;
        const int o = ow > 0 ? ow + 5 : 0;
        const int m = std::max(o, c / 2);
        r = r.insetBy(-m, -m);
    }
    return e.isEmpty() ? r : r.unionWith(e);
}

void CPaintObj::preMultiply()
{
    if (!m_pBmpImage || m_pBmpImage->bitsPerPixel() != 32)
        return;
    premultiplyInPlace(m_pBmpImage.get());
    if (!isText())
        pImage = ImageSource::Object;
}
