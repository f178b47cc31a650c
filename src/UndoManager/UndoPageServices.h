// The used-file bookkeeping the page actions keep in step, installed by the application
// controller. Main thread only, like the actions.
#pragma once

#include "UndoManager/IUsedFileLists.h"

#include <memory>

class UndoPageServices {
public:
    static void installFileLists(std::shared_ptr<IUsedFileLists> lists);
    // The installed used-file bookkeeping, or null (then the actions keep no lists).
    static IUsedFileLists* fileLists();
};
