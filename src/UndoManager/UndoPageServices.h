// The services the page actions use beyond their view and document, installed by the
// subsystems that provide them. Main thread only, like the actions.
#pragma once

#include "UndoManager/IUndoPhotoObjects.h"
#include "UndoManager/IUsedFileLists.h"

#include <memory>

class UndoPageServices {
public:
    static void installPhotoObjects(std::shared_ptr<IUndoPhotoObjects> photos);
    // The installed photo services, or null (then no picture is checked).
    static IUndoPhotoObjects* photoObjects();
    static void installFileLists(std::shared_ptr<IUsedFileLists> lists);
    // The installed used-file bookkeeping, or null (then the actions keep no lists).
    static IUsedFileLists* fileLists();
};
