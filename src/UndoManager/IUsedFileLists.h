// The application controller's bookkeeping of the album's used files and used-photo marks,
// which the page actions keep in step with their changes.
#pragma once

#include <QString>

class CPaintObj;

class IUsedFileLists {
public:
    virtual ~IUsedFileLists() = default;
    // An object left the page (removed, may be null) and one entered it (added, may be null);
    // isDelete: the removed object was deleted.
    virtual void updateFilListFromUndoManager(const CPaintObj* removed, const CPaintObj* added,
                                              bool isDelete)
        = 0;
    // Adds the first file and removes the second, each when not empty, as non-photo files.
    virtual void updateFilListFromUndoManager(const QString& add, const QString& remove) = 0;
};
