#include "UndoManager/UndoPageServices.h"

#include "platform/ServiceSlot.h"

namespace {

platform::ServiceSlot<IUsedFileLists> usedFileListsSlot;

} // namespace

void UndoPageServices::installFileLists(std::shared_ptr<IUsedFileLists> lists)
{
    usedFileListsSlot.install(std::move(lists));
}

IUsedFileLists* UndoPageServices::fileLists()
{
    // The slot keeps the lists alive until the next install.
    return usedFileListsSlot.get().get();
}
