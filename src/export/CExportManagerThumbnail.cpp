// Page thumbnails and slide-show frames (createThumbnailImage): the page's own objects drawn as the
// page window draws them, at a reduced size, fitted into the requested frame between black bars.
#include "export/CExportManager.h"

#include "export/ComposedPicture.h"
#include "export/EmptyFrames.h"
#include "export/ExportRenderView.h"

#include "effects/services/CCommonInterface.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/PageDrawing.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The 24-bit page copied into a black w x h frame at (ox, oy), rows top first.
std::unique_ptr<QUBMacCMBitmap> framed(const QUBMacCMBitmap& page, int w, int h, int ox, int oy)
{
    auto frame = QUBMacCMBitmap::createBitmapImageRep(nullptr, w, h, 8, 3, false, 3L * w, 24);
    if (!frame)
        return nullptr;
    // The copy is cut to what fits right of ox and below oy, so a row never runs past the frame's
    // buffer. Both offsets must not be negative.
    const long rows = std::min<long>(page.pixelsHigh(), h - oy);
    const long columns = std::min<long>(page.pixelsWide(), w - ox);
    // Rows are copied singly because the two bitmaps may differ in bytes per row. A negative
    // column count would become a huge size_t, hence the test.
    for (long y = 0; y < rows && columns > 0; ++y)
        std::memcpy(frame->bitmapData() + (oy + y) * frame->bytesPerRow() + 3L * ox,
                    page.bitmapData() + y * page.bytesPerRow(), std::size_t(3 * columns));
    frame->setSize({double(w), double(h)});
    return frame;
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
    // Shared with exportPage, which sets it to true; the value stays false after this call
    // returns.
    m_bExportFlag = false;
    const int w = int(std::trunc(size.width));
    const int h = int(std::trunc(size.height));
    const platform::Size S = data.getCanvasSize();
    // The negated comparisons also reject a canvas size that is not a number.
    if (w < 1 || h < 1 || !(S.width >= 1.0) || !(S.height >= 1.0) || !data.getShapeObj()) {
        qCWarning(exportlib::lcExport())
            << "no thumbnail of" << w << "x" << h << "for a page of" << S.width << "x" << S.height;
        return nullptr;
    }
    platform::Size fit{double(w), double(h)};
    platform::Point remainder;
    // The size goes in as the whole frame and is read back as the part the page occupies.
    g_CommonInterface.PersistRatio(S, fit, remainder);
    const int fw = int(std::trunc(fit.width));
    const int fh = int(std::trunc(fit.height));
    // A very long, narrow page can leave a side below one pixel after truncation, for which make
    // returns null.
    auto picture = exportlib::ComposedPicture::make(fw, fh);
    if (!picture)
        return nullptr;
    // A picture of 200 x 151 in a frame of 200 x 200 gets ox = 0 and oy = floor(24.5) = 24, so the
    // odd row goes to the lower bar.
    const int ox = int(std::floor((w - fw) * 0.5));
    const int oy = int(std::floor((h - fh) * 0.5));
    exportlib::ExportRenderView view(data.getDPI(), false);
    const PagePlacement placement{pagedrawing::pageOntoPicture(S, {double(fw), double(fh)}),
                                  data.getCanvasRect(),
                                  {double(fw), double(fh)}};

    // A borrowed pointer, set only while the canvas, the objects in list order and finally the
    // page edge are drawn. It is cleared before finish, since picture owns the bitmap and dies
    // with this call.
    tempBMP = &picture->bitmap();
    drawCanvas(data, view, placement);
    for (CPaintObj* object : objList) {
        // A slide shows no stock picture for a photo not yet chosen.
        if (!object || (isThmbForSlideShow && exportlib::isEmptyFrame(*object)))
            continue;
        drawObject(*object, view, placement, waterMark, true);
    }
    drawPageEdge(data, view, placement);
    tempBMP = nullptr;
    const auto page = picture->finish();
    return page ? framed(*page, w, h, ox, oy) : nullptr;
}
