/*
 * Connects page composition to the page documents and to the export run. The documents get one
 * shared composer that holds no state and makes a manager for each request, while the run gets a
 * factory and makes its own managers.
 */
#include "export/ExportInstall.h"

#include "export/CExportManager.h"

#include "PictureLib/QUBMacCMBitmap.h"

namespace exportlib {
namespace {

// The page documents' composer: a fresh manager per request, so no request sees another's state.
class FreshManagerComposer final : public IPageComposer {
public:
    std::unique_ptr<QUBMacCMBitmap> createThumbnailImage(const platform::Size& size,
                                                         const std::vector<CPaintObj*>& objects,
                                                         CCanvasData& canvas,
                                                         bool isThmbForSlideShow,
                                                         bool waterMark) override
    {
        // The temporary manager lives until the call has returned; the caller then owns the bitmap
        // alone.
        return CExportManager().createThumbnailImage(size, objects, canvas, isThmbForSlideShow,
                                                     waterMark);
    }
    std::unique_ptr<QUBMacCMBitmap> composeFinalPage(QUBDocument& document, bool bWaterMark,
                                                     bool bForPrint) override
    {
        return CExportManager().composeFinalPage(document, bWaterMark, bForPrint);
    }
};

} // namespace

void installExport(ExportParts& parts)
{
    DocumentServices::installComposer(std::make_shared<FreshManagerComposer>());
    // The lambda captures nothing, so the factory depends on no object's lifetime.
    parts.makeExportManager = [] { return std::make_unique<CExportManager>(); };
}

void uninstallExport()
{
    // Only the documents' composer is cleared; a factory already placed in the parts stays there.
    DocumentServices::installComposer(nullptr);
}

} // namespace exportlib
