// A target that counts its changes like a document (the designer's page document): the default
// notifier tells it whether it still equals its clean state.
#pragma once

#include "UndoManager/core/UMTarget.h"

class UMDocumentTarget : public UMTarget {
public:
    // The document's change counting: 0 marks it edited, 2 marks it clean.
    virtual void updateChangeCount(int change) = 0;
};
