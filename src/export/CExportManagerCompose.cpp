// The full composition of a page (composeFinalPage): clones of the canvas and the objects, with the
// full pictures an export makes, drawn as the page window draws them onto the page's own pixel
// size or the size of a resolution asked for, with stop checks and progress ticks for the export
// run.
#include "export/CExportManager.h"

#include "export/ComposedPicture.h"
#include "export/EmptyFrames.h"
#include "export/ExportRenderView.h"
#include "export/PageMapping.h"
#include "export/ReducedPhotos.h"

#include "pageview/document/QUBDocument.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/PageDrawing.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QLoggingCategory>

#include <algorithm>

using platform::Rect;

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

    exportlib::ExportRenderView view(dpi, m_bExportFlag);
    const PagePlacement placement{pagedrawing::pageOntoPicture(S, {double(W), double(H)}),
                                  page->getCanvasRect(),
                                  {double(W), double(H)}};
    drawCanvas(*page, view, placement);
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

    for (auto& object : work) {
        if (stopped())
            return abandon();
        drawObject(*object, view, placement, bWaterMark, false);
        // The object's pictures go with it before the next one is made.
        object.reset();
        tick();
    }
    drawPageEdge(*page, view, placement);
    tempBMP = nullptr;
    tick();
    return picture->finish();
}
