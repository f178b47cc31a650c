#include "UndoManager/UndoPageServices.h"

namespace {

std::shared_ptr<IUsedFileLists>& installedFileLists()
{
    static std::shared_ptr<IUsedFileLists> lists;
    return lists;
}

} // namespace

void UndoPageServices::installFileLists(std::shared_ptr<IUsedFileLists> lists)
{
    installedFileLists() = std::move(lists);
}

IUsedFileLists* UndoPageServices::fileLists()
{
    return installedFileLists().get();
}
