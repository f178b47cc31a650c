#include "UndoPageServices.h"

namespace {

struct Installed {
    std::shared_ptr<IUndoPhotoObjects> photos;
    std::shared_ptr<IUsedFileLists> fileLists;
};

Installed& installed()
{
    static Installed state;
    return state;
}

} // namespace

void UndoPageServices::installPhotoObjects(std::shared_ptr<IUndoPhotoObjects> photos)
{
    installed().photos = std::move(photos);
}

IUndoPhotoObjects* UndoPageServices::photoObjects()
{
    return installed().photos.get();
}

void UndoPageServices::installFileLists(std::shared_ptr<IUsedFileLists> lists)
{
    installed().fileLists = std::move(lists);
}

IUsedFileLists* UndoPageServices::fileLists()
{
    return installed().fileLists.get();
}
