// The helpers every page view and page document share, and the installed page-document and
// page-object services.
#include "effects/PageServices.h"

#include "platform/ServiceSlot.h"

namespace {

// Keeps one slot per service and derives page geometry from a document's canvas size. Subsystems
// fill the slots through the install calls, and readers get a shared pointer that may be null. The
// current document is looked up through the installed controller on each call, so nothing about it
// is cached here.
platform::ServiceSlot<IDocumentController> documentControllerSlot;
platform::ServiceSlot<IPageObjects> pageObjectsSlot;
platform::ServiceSlot<IPageDocumentFactory> documentFactorySlot;

} // namespace

platform::Rect IPageDocument::getCanvasRect() const
{
    // The origin is the page centre, so a 600 x 400 canvas gives x -300, y -200, width 600, height
    // 400.
    const platform::Size size = getCanvasSize();
    return {-size.width / 2.0, -size.height / 2.0, size.width, size.height};
}

platform::Point IPageDocument::getImageOrigin() const
{
    const platform::Size size = getCanvasSize();
    return {-size.width / 2.0, -size.height / 2.0};
}

void PageServices::installDocumentController(std::shared_ptr<IDocumentController> controller)
{
    documentControllerSlot.install(std::move(controller));
}

std::shared_ptr<IDocumentController> PageServices::documentController()
{
    return documentControllerSlot.get();
}

void PageServices::installPageObjects(std::shared_ptr<IPageObjects> objects)
{
    pageObjectsSlot.install(std::move(objects));
}

std::shared_ptr<IPageObjects> PageServices::pageObjects()
{
    return pageObjectsSlot.get();
}

void PageServices::installDocumentFactory(std::shared_ptr<IPageDocumentFactory> factory)
{
    documentFactorySlot.install(std::move(factory));
}

std::shared_ptr<IPageDocumentFactory> PageServices::documentFactory()
{
    return documentFactorySlot.get();
}

IPageDocument* PageServices::currentDocument()
{
    // The local shared pointer keeps the controller alive during the call, but the returned raw
    // pointer does not extend the document's life.
    const auto controller = documentController();
    return controller ? controller->currentDocument() : nullptr;
}
