#include "UndoPageServices.h"

namespace {

struct Installed {
    std::shared_ptr<IUndoPageRecords> records;
    std::shared_ptr<IUsedFileLists> fileLists;
};

Installed& installed()
{
    static Installed state;
    return state;
}

} // namespace

void UndoPageServices::installRecords(std::shared_ptr<IUndoPageRecords> records)
{
    installed().records = std::move(records);
}

IUndoPageRecords* UndoPageServices::records()
{
    return installed().records.get();
}

void UndoPageServices::installFileLists(std::shared_ptr<IUsedFileLists> lists)
{
    installed().fileLists = std::move(lists);
}

IUsedFileLists* UndoPageServices::fileLists()
{
    return installed().fileLists.get();
}
