/*
 * Holds the two installed services in file-wide slots, where a later install replaces the earlier
 * one, and hands out plain pointers.
 */
#include "UndoManager/UndoPageServices.h"

#include "platform/ServiceSlot.h"

namespace {

platform::ServiceSlot<IUsedFileLists> usedFileListsSlot;
platform::ServiceSlot<IUndoDocumentRoute> documentRouteSlot;

} // namespace

void UndoPageServices::installFileLists(std::shared_ptr<IUsedFileLists> lists)
{
    usedFileListsSlot.install(std::move(lists));
}

// The caller gets no share in ownership, so the pointer must not be stored across an install.
IUsedFileLists* UndoPageServices::fileLists()
{
    // The slot keeps the lists alive until the next install.
    return usedFileListsSlot.get().get();
}

void UndoPageServices::installDocumentRoute(std::shared_ptr<IUndoDocumentRoute> route)
{
    documentRouteSlot.install(std::move(route));
}

IUndoPageDocument* UndoPageServices::currentDocument()
{
    // The local shared pointer keeps the route alive for the length of the call.
    const std::shared_ptr<IUndoDocumentRoute> route = documentRouteSlot.get();
    return route ? route->currentUndoDocument() : nullptr;
}
