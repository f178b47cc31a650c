// The designer's controller as the slide-show maker's host.
#include "app/controller/ControllerSlideShowHost.h"

#include "app/controller/QUBController.h"
#include "settings/CAppInfo.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBArchiving/CAlbumManager.h"
#include "pageview/document/QUBDocument.h"

// The mode and the dialog are written to the shared export state before the run starts, so the run
// finds slide-show mode already set.
void ControllerSlideShowHost::exportPages(IExportDialog* dialog)
{
    app::ExportState& state = m_controller.exportState();
    state.m_nDlgForExport = app::ExportMode::SlideShow;
    state.m_Exporthwnd = dialog;
    m_controller.exportPages(dialog);
}

void ControllerSlideShowHost::setWaterMark(bool on)
{
    m_controller.exportState().m_blWaterMarkOn = on;
}

CCategoryInfoGrp* ControllerSlideShowHost::slideShowCategories()
{
    return m_controller.settings().getCategoryGrp(CAppInfo::kSlideShows);
}

// Draws the page's objects into a 100 by 100 thumbnail and returns null when there is no album, no
// usable document, no canvas data or no export manager.
std::unique_ptr<QUBMacCMBitmap> ControllerSlideShowHost::pageThumbnail(int page)
{
    CAlbumManager* album = m_controller.album();
    if (!album)
        return nullptr;
    IPageDocument* document = nullptr;
    // Owns a document loaded just for this call. It stays in scope to the end because the object
    // pointers gathered below belong to that document.
    std::unique_ptr<IPageDocument> loaded;
    // The current page is taken from its open window; other pages, or a current page without a
    // document there, come from the album.
    if (page == m_controller.currentAlbIdx())
        document = m_controller.parts().pageWindows->currentDocument();
    if (!document) {
        album->returnUpdatedDocument(page, document, loaded);
        if (loaded)
            document = loaded.get();
    }
    auto* qubDocument = QUBDocument::fromPage(document);
    if (!qubDocument || !qubDocument->canvasData())
        return nullptr;
    // Borrowed pointers; the document keeps ownership of its objects.
    std::vector<CPaintObj*> objects;
    for (const auto& object : qubDocument->getObjects())
        objects.push_back(object.get());
    const auto manager = m_controller.exportParts().makeExportManager();
    if (!manager)
        return nullptr;
    auto thumbnail = manager->createThumbnailImage(100, 100, objects, *qubDocument->canvasData(),
                                                   true, false);
    // The image library keeps the bottom row first; the thumbnail file wants the top row first.
    if (thumbnail)
        thumbnail->rotateFlip(6);
    // An image with four samples per pixel is reduced to 24 bits; one with another sample count is
    // returned as it is.
    if (thumbnail && thumbnail->samplesPerPixel() == 4)
        thumbnail = QUBMacCMBitmap::convert32to24(thumbnail.get());
    return thumbnail;
}

// Without an active page the result is a default-constructed size, which callers must be ready
// for.
platform::Size ControllerSlideShowHost::activeCanvasSize()
{
    if (IPageDocument* document = m_controller.getActiveDoc())
        return document->getCanvasSize();
    return {};
}
