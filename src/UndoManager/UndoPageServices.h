// The services the page actions use beyond their view and document, installed by the
// subsystems that provide them. Main thread only, like the actions.
#pragma once

#include "UndoManager/IUndoPageRecords.h"
#include "UndoManager/IUsedFileLists.h"

#include <memory>

class UndoPageServices {
public:
    static void installRecords(std::shared_ptr<IUndoPageRecords> records);
    // The installed records, or null.
    static IUndoPageRecords* records();
    static void installFileLists(std::shared_ptr<IUsedFileLists> lists);
    // The installed used-file bookkeeping, or null (then the actions keep no lists).
    static IUsedFileLists* fileLists();
};
