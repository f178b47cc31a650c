// The full composition of a page (composeFinalPage): clones of the canvas and the objects drawn
// at the page's own pixel size or at a resolution asked for, with stop checks and progress ticks
// for the export run.
#include "export/CExportManager.h"

#include "export/ComposedPicture.h"
#include "export/EmptyFrames.h"
#include "export/ExportRenderView.h"
#include "export/PageMapping.h"
#include "export/ReducedPhotos.h"

#include "pageview/document/QUBDocument.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QLoggingCategory>

#include <algorithm>

namespace P = EffectProperty;
using platform::Rect;

namespace {

bool hasOutlineOrGlow(const CPaintObj& object)
{
    return object.centerOutlineData() || object.innerOutlineData() || object.outerOutlineData()
        || object.glowData();
}

} // namespace

std::unique_ptr<QUBMacCMBitmap> CExportManager::composeFinalPage(QUBDocument& document,
                                                                 const QString&, const QString&,
                                                                 bool bWaterMark, bool, bool, bool)
{
    return composePageAt(document, bWaterMark, 0);
}

std::unique_ptr<QUBMacCMBitmap> CExportManager::composePageAt(QUBDocument& document,
                                                              bool bWaterMark, int nDPI)
{
    const std::shared_ptr<CCanvasData> canvas = document.getCanvasData();
    if (!canvas)
        return nullptr;
    std::vector<CPaintObj*> objects;
    for (const undo::PaintObjPtr& object : document.getObjects())
        objects.push_back(object.get());
    return composeFinalPage(objects, *canvas, bWaterMark, nDPI);
}

std::unique_ptr<QUBMacCMBitmap> CExportManager::composeFinalPage(QUBDocument& document,
                                                                 bool bWaterMark, bool bForPrint)
{
    return composeFinalPage(document, QString(), QString(), bWaterMark, false, false, bForPrint);
}

std::unique_ptr<QUBMacCMBitmap> CExportManager::composeFinalPage(
    const std::vector<CPaintObj*>& objects, const CCanvasData& canvas, bool bWaterMark)
{
    return composeFinalPage(objects, canvas, bWaterMark, 0);
}

std::unique_ptr<QUBMacCMBitmap> CExportManager::composeFinalPage(
    const std::vector<CPaintObj*>& objects, const CCanvasData& canvas, bool bWaterMark, int nDPI)
{
    // Clones only: the page's own objects and canvas keep their pictures and settings.
    std::vector<std::unique_ptr<CPaintObj>> work;
    work.reserve(objects.size());
    for (CPaintObj* object : objects) {
        if (!object || (m_facts.emptyFramesLeftOut && exportlib::isEmptyFrame(*object)))
            continue;
        if (auto clone = object->Clone1()) {
            clone->m_bValueChanged = true;
            work.push_back(std::move(clone));
        }
    }
    const std::unique_ptr<CCanvasData> page = canvas.clone1();
    const platform::Size S = page->getCanvasSize();
    const int dpi = page->getDPI();
    const int w = page->getWidth();
    const int h = page->getHeight();
    if (w <= 0 || h <= 0 || dpi <= 0) {
        qCWarning(exportlib::lcExport())
            << "page of" << w << "x" << h << "at" << dpi << "dpi cannot be composed";
        tick();
        return nullptr;
    }
    // The page's size at the resolution asked for; at its own resolution that is w x h itself
    // (computed through floats it could come out a rounding step above w and add a column the
    // page does not have).
    const int W = exportlib::pixelsAt(w, dpi, nDPI);
    const int H = exportlib::pixelsAt(h, dpi, nDPI);
    auto picture = exportlib::ComposedPicture::make(W, H);
    if (!picture) {
        tick();
        return nullptr;
    }
    tempBMP = &picture->bitmap();
    const auto abandon = [this] {
        tempBMP = nullptr;
        tick();
        return nullptr;
    };
    if (stopped())
        return abandon();

    page->setCanvasSize({double(W), double(H)});
    exportlib::ExportRenderView view(dpi, m_bExportFlag);
    drawCanvasShapes(*page, view, W, H, true);
    // The canvas pictures are as large as the page: they go before the objects are made.
    for (CPaintShape* shape : {page->getShapeObj(), page->getShapeObjRight()})
        if (shape)
            shape->deleteBitmapImages(true);
    tick();

    // A page drawn smaller than its own size loads its photos only as large as they are drawn.
    const double scale = std::min(double(W) / double(w), double(H) / double(h));
    for (auto& object : work)
        if (auto* photo = dynamic_cast<CPaintPhoto*>(object.get()))
            photo->setExportDivisor(exportlib::photoDivisor(*photo, scale));

    const exportlib::PageMapping mapping = exportlib::PageMapping::forPage(S, W, H, w, h);
    const platform::Size size{double(W), double(H)};
    // Page pixels per composed pixel: the text blocks' type shrinks with the page.
    const float fontScale = 0.5f * (float(w) / float(W) + float(h) / float(H));
    for (auto& object : work) {
        if (object->isMultiLineTextObject()) {
            drawTextBlock(static_cast<const CPaintMultiLineText&>(*object), mapping, fontScale,
                          false);
        } else if (object->isLineObject()) {
            const auto& line = static_cast<const CPaintLine&>(*object);
            drawLine(line, mapping, line.lineSize());
        } else if (!drawFinalObject(*object, mapping, view, bWaterMark, size)) {
            return abandon();
        }
        // The object's pictures go with it before the next one is made.
        object.reset();
    }
    CPaintShape* left = page->getShapeObj();
    if (left && left->innerOutlineData() && left->getIntPropertyValue(P::InnerOutlineWidth) != 0)
        drawOutLineForCanvas(Rect(0, 0, W, H), *left, *left->innerOutlineData(),
                             CPaintObj::kOutlineInner, true);
    tempBMP = nullptr;
    tick();
    return picture->finish();
}

bool CExportManager::drawFinalObject(CPaintObj& object, const exportlib::PageMapping& mapping,
                                     exportlib::ExportRenderView& view, bool bWaterMark,
                                     const platform::Size& page)
{
    if (object.isShape()) {
        auto& shape = static_cast<CPaintShape&>(object);
        const platform::Point r = shape.getRoundness();
        shape.setRoundness({r.x * 3.0, r.y * 3.0});
    }
    if (hasOutlineOrGlow(object))
        object.notifyOutline();
    object.createBitmapOfObject(&view, m_bExportFlag, exportlib::ExportRenderView::kMapMode);
    const QUBMacCMBitmap* picture = object.getBmpImage();
    const Rect B = mapping.mapNormalized(object.getBaseRect());

    if (CShadowData* shadow = object.shadowData();
        shadow && object.getIntPropertyValue(P::ShadowDepth) != 0) {
        if (stopped())
            return false;
        if (!shadow->getShadowBitmap()) {
            const auto path = object.getPath();
            shadow->applyShadow(picture, true, path ? &*path : nullptr,
                                object.getIntPropertyValue(P::RotationAngle));
        }
        if (const QUBMacCMBitmap* cast = shadow->getShadowBitmap())
            object.drawBitmapInRect(
                *cast, mapping.mapNormalized(shadow->getShadowRect(object.getPosition(), picture)),
                1.0, false);
    }
    if (object.isPhoto())
        fillPhotoOutline(object, B);
    if (CGlowData* glow = object.glowData();
        glow && object.getIntPropertyValue(P::OuterGlowSize) != 0) {
        if (stopped())
            return false;
        glow->applyGlow(picture, object, object.getBmpHtB4Rotation(), object.getBmpWdB4Rotation(),
                        1);
        if (const auto outer = glow->getOuterGlowOutputBitmap())
            object.drawBitmapInRect(
                *outer,
                mapping.mapNormalized(glow->getOuterGlowRect(object.getPosition(), picture)), 1.0,
                false);
    }
    if (object.isText() && object.outerOutlineData()
        && object.getIntPropertyValue(P::OuterOutlineWidth) != 0) {
        if (stopped())
            return false;
        strokeOutline(object, B, object.outerOutlineData(), CPaintObj::kOutlineOuter);
    }
    tick();

    const Rect position = mapping.mapNormalized(object.getPosition());
    if (stopped())
        return false;
    if (picture)
        object.drawBitmapInRect(*picture, position, pictureFraction(object), false);
    if (bWaterMark)
        drawPhotoNumber(object, position, page, false);
    if (CGlowData* glow = object.glowData();
        glow && object.getIntPropertyValue(P::InnerGlowSize) != 0) {
        if (stopped())
            return false;
        if (!glow->getInnerGlowOutputBitmap())
            glow->applyGlow(picture, object, object.getBmpHtB4Rotation(),
                            object.getBmpWdB4Rotation(), 1);
        if (const QUBMacCMBitmap* inner = glow->getInnerGlowOutputBitmap())
            object.drawBitmapInRect(*inner, position, 1.0, false);
    }
    const struct {
        COutLineData* record;
        unsigned widthId;
        int type;
    } strokes[] = {
        {object.isText() ? nullptr : object.outerOutlineData(), P::OuterOutlineWidth,
         CPaintObj::kOutlineOuter},
        {object.innerOutlineData(), P::InnerOutlineWidth, CPaintObj::kOutlineInner},
        {object.centerOutlineData(), P::CenterOutlineWidth, CPaintObj::kOutlineCenter},
    };
    for (const auto& stroke : strokes) {
        if (!stroke.record || object.getIntPropertyValue(stroke.widthId) == 0)
            continue;
        if (stopped())
            return false;
        strokeOutline(object, B, stroke.record, stroke.type);
    }
    return true;
}
