// The used-file bookkeeping the page actions keep in step, and the route to the current page as
// an undo target, installed by the application controller. Main thread only, like the actions.
#pragma once

#include "UndoManager/IUsedFileLists.h"

#include <memory>

class IUndoPageDocument;

// The current page document as the target of page actions.
class IUndoDocumentRoute {
public:
    virtual ~IUndoDocumentRoute() = default;
    // The current page document, or null when no page is open.
    virtual IUndoPageDocument* currentUndoDocument() = 0;
};

class UndoPageServices {
public:
    static void installDocumentRoute(std::shared_ptr<IUndoDocumentRoute> route);
    // The current page document, or null (no route installed, or no page open).
    static IUndoPageDocument* currentDocument();
    static void installFileLists(std::shared_ptr<IUsedFileLists> lists);
    // The installed used-file bookkeeping, or null (then the actions keep no lists).
    static IUsedFileLists* fileLists();
};
