/*
 * Passes thumbnail requests on to the composer that DocumentServices has installed at the time of
 * the call, and answers null while there is none, so callers must check the result.
 */
#include "export/NullExportParts.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "pageview/DocumentServices.h"

std::unique_ptr<QUBMacCMBitmap> NullExportManager::createThumbnailImage(
    int width, int height, const std::vector<CPaintObj*>& objects, CCanvasData& canvas,
    bool isThmbForSlideShow, bool waterMark)
{
    const auto composer = DocumentServices::composer();
    if (!composer)
        return nullptr;
    return composer->createThumbnailImage({double(width), double(height)}, objects, canvas,
                                          isThmbForSlideShow, waterMark);
}
