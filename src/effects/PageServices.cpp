// The installed page-document and page-object services.
#include "effects/PageServices.h"

#include <mutex>

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<IDocumentController> documents;
    std::shared_ptr<IPageObjects> objects;
    std::shared_ptr<IPageDocumentFactory> factory;
};

Installed& installed()
{
    static Installed state;
    return state;
}

} // namespace

void PageServices::installDocumentController(std::shared_ptr<IDocumentController> controller)
{
    const std::lock_guard lock(installed().mutex);
    installed().documents = std::move(controller);
}

std::shared_ptr<IDocumentController> PageServices::documentController()
{
    const std::lock_guard lock(installed().mutex);
    return installed().documents;
}

void PageServices::installPageObjects(std::shared_ptr<IPageObjects> objects)
{
    const std::lock_guard lock(installed().mutex);
    installed().objects = std::move(objects);
}

std::shared_ptr<IPageObjects> PageServices::pageObjects()
{
    const std::lock_guard lock(installed().mutex);
    return installed().objects;
}

void PageServices::installDocumentFactory(std::shared_ptr<IPageDocumentFactory> factory)
{
    const std::lock_guard lock(installed().mutex);
    installed().factory = std::move(factory);
}

std::shared_ptr<IPageDocumentFactory> PageServices::documentFactory()
{
    const std::lock_guard lock(installed().mutex);
    return installed().factory;
}

IPageDocument* PageServices::currentDocument()
{
    const auto controller = documentController();
    return controller ? controller->currentDocument() : nullptr;
}
