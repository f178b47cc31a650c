// Page thumbnails and slide-show frames (createThumbnailImage): the page's own objects drawn at a
// reduced size, fitted into the requested frame between black bars.
#include "export/CExportManager.h"

#include "export/ComposedPicture.h"
#include "export/EmptyFrames.h"
#include "export/ExportRenderView.h"
#include "export/PageMapping.h"

#include "effects/services/CCommonInterface.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintShape.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace P = EffectProperty;
using platform::Rect;

namespace {

// The 24-bit page copied into a black w x h frame at (ox, oy), rows top first.
std::unique_ptr<QUBMacCMBitmap> framed(const QUBMacCMBitmap& page, int w, int h, int ox, int oy)
{
    auto frame = QUBMacCMBitmap::createBitmapImageRep(nullptr, w, h, 8, 3, false, 3L * w, 24);
    if (!frame)
        return nullptr;
    const long rows = std::min<long>(page.pixelsHigh(), h - oy);
    const long columns = std::min<long>(page.pixelsWide(), w - ox);
    for (long y = 0; y < rows && columns > 0; ++y)
        std::memcpy(frame->bitmapData() + (oy + y) * frame->bytesPerRow() + 3L * ox,
                    page.bitmapData() + y * page.bytesPerRow(), std::size_t(3 * columns));
    frame->setSize({double(w), double(h)});
    return frame;
}

int widthOf(const CPaintObj& object, unsigned id)
{
    return object.getIntPropertyValue(id);
}

} // namespace

std::unique_ptr<QUBMacCMBitmap> CExportManager::createThumbnailImage(
    int width, int height, const std::vector<CPaintObj*>& objects, CCanvasData& canvas,
    bool isThmbForSlideShow, bool waterMark)
{
    return createThumbnailImage(platform::Size{double(width), double(height)}, objects, canvas,
                                isThmbForSlideShow, waterMark);
}

std::unique_ptr<QUBMacCMBitmap> CExportManager::createThumbnailImage(
    const platform::Size& size, const std::vector<CPaintObj*>& objList, CCanvasData& data,
    bool isThmbForSlideShow, bool waterMark)
{
    m_bExportFlag = false;
    const int w = int(std::trunc(size.width));
    const int h = int(std::trunc(size.height));
    const platform::Size S = data.getCanvasSize();
    if (w < 1 || h < 1 || !(S.width >= 1.0) || !(S.height >= 1.0) || !data.getShapeObj()) {
        qCWarning(exportlib::lcExport())
            << "no thumbnail of" << w << "x" << h << "for a page of" << S.width << "x" << S.height;
        return nullptr;
    }
    platform::Size fit{double(w), double(h)};
    platform::Point remainder;
    g_CommonInterface.PersistRatio(S, fit, remainder);
    const int fw = int(std::trunc(fit.width));
    const int fh = int(std::trunc(fit.height));
    auto picture = exportlib::ComposedPicture::make(fw, fh);
    if (!picture)
        return nullptr;
    const int ox = int(std::floor((w - fw) * 0.5));
    const int oy = int(std::floor((h - fh) * 0.5));
    const exportlib::PageMapping mapping = exportlib::PageMapping::forThumbnail(S, fw, fh, w, h);
    exportlib::ExportRenderView view(data.getDPI(), false);

    tempBMP = &picture->bitmap();
    drawCanvasShapes(data, view, fw, fh, false);
    CPaintShape* left = data.getShapeObj();
    if (!left->getPath())
        if (auto path = COutLineData::prepareOutlinePath(
                left->getBmpImage(), left, left->getBmpWdB4Rotation(), left->getBmpHtB4Rotation()))
            left->setPath(*path);

    const float fontScale = 0.5f * (float(S.width) / float(fw) + float(S.height) / float(fh));
    for (CPaintObj* object : objList) {
        // A slide shows no stock picture for a photo not yet chosen.
        if (!object || (isThmbForSlideShow && exportlib::isEmptyFrame(*object)))
            continue;
        if (object->isMultiLineTextObject()) {
            drawTextBlock(static_cast<const CPaintMultiLineText&>(*object), mapping, fontScale,
                          true);
        } else if (object->isLineObject()) {
            const auto& line = static_cast<const CPaintLine&>(*object);
            drawLine(line, mapping, fw * line.lineSize() / std::max(1, int(std::trunc(S.width))));
        } else {
            drawThumbObject(*object, mapping, view, waterMark);
        }
    }
    if (left->innerOutlineData() && widthOf(*left, P::InnerOutlineWidth) != 0)
        drawOutLineForCanvas(Rect(0, 0, fw, fh), *left, *left->innerOutlineData(),
                             CPaintObj::kOutlineInner, false);
    tempBMP = nullptr;
    const auto page = picture->finish();
    return page ? framed(*page, w, h, ox, oy) : nullptr;
}

void CExportManager::drawThumbObject(CPaintObj& object, const exportlib::PageMapping& mapping,
                                     exportlib::ExportRenderView& view, bool waterMark)
{
    if (object.m_bValueChanged || !object.getBmpImage())
        object.createBitmapOfObject(&view, false, exportlib::ExportRenderView::kMapMode);
    const QUBMacCMBitmap* picture = object.getBmpImage();
    const Rect position = mapping.mapNormalized(object.getPosition());
    const Rect B = mapping.mapNormalized(object.getBaseRect());

    if (CShadowData* shadow = object.shadowData(); shadow && widthOf(object, P::ShadowDepth) != 0) {
        const bool outlined = widthOf(object, P::InnerOutlineWidth) > 0
            || widthOf(object, P::OuterOutlineWidth) > 0
            || widthOf(object, P::CenterOutlineWidth) > 0;
        const auto path = object.getPath();
        shadow->applyShadow(picture, object.isText() || !outlined, path ? &*path : nullptr,
                            object.getIntPropertyValue(P::RotationAngle));
        if (const QUBMacCMBitmap* cast = shadow->getShadowBitmap())
            object.drawBitmapInRect(
                *cast, mapping.map(shadow->getShadowRect(object.getPosition(), picture)), 1.0,
                false);
    }
    if (object.isPhoto())
        fillPhotoOutline(object, B);
    if (CGlowData* glow = object.glowData(); glow && widthOf(object, P::OuterGlowSize) != 0) {
        auto outer = glow->getOuterGlowOutputBitmap();
        if (!outer) {
            glow->applyGlow(picture, object, object.getBmpHtB4Rotation(),
                            object.getBmpWdB4Rotation(), 0);
            outer = glow->getOuterGlowOutputBitmap();
        }
        if (outer)
            object.drawBitmapInRect(
                *outer, mapping.map(glow->getOuterGlowRect(object.getPosition(), picture)), 1.0,
                false);
    }
    if (object.outerOutlineData() && widthOf(object, P::OuterOutlineWidth) != 0)
        strokeOutline(object, B, object.outerOutlineData(), CPaintObj::kOutlineOuter);
    if (picture)
        object.drawBitmapInRect(*picture, position, pictureFraction(object), false);
    if (waterMark)
        drawPhotoNumber(object, position, mapping.target, true);
    if (CGlowData* glow = object.glowData(); glow && widthOf(object, P::InnerGlowSize) != 0) {
        if (!glow->getInnerGlowOutputBitmap())
            glow->applyGlow(picture, object, object.getBmpHtB4Rotation(),
                            object.getBmpWdB4Rotation(), 0);
        if (const QUBMacCMBitmap* inner = glow->getInnerGlowOutputBitmap())
            object.drawBitmapInRect(*inner, position, 1.0, false);
    }
    if (object.innerOutlineData() && widthOf(object, P::InnerOutlineWidth) > 0)
        strokeOutline(object, B, object.innerOutlineData(), CPaintObj::kOutlineInner);
    if (object.centerOutlineData() && widthOf(object, P::CenterOutlineWidth) > 0)
        strokeOutline(object, B, object.centerOutlineData(), CPaintObj::kOutlineCenter);
}
