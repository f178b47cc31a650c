// Deleting shapes (the view's delete command): the shapes and their places in the list, so undo
// puts each back where it was.
#pragma once

#include "enhancement/actions/CMAction.h"

#include <memory>
#include <vector>

namespace enhancement {

class CDrawObj;

// The place of the shape in the list by identity, or 0 when it is not there.
long GetObjectPosition(const std::vector<std::unique_ptr<CDrawObj>>& objects,
                       const CDrawObj* object);

class CDeleteAction : public CMAction {
public:
    CDeleteAction(QUBDrawView* view, std::uint32_t id, const std::vector<CDrawObj*>& objects);
    ~CDeleteAction() override;

    void Do() override;
    // Puts the shapes back in ascending order of their places, into the list as Do left it.
    void Undo() override;
    void Redo() override;

    bool isDeleted() const { return m_deleted; }

private:
    void PerformOperation();

    struct Entry {
        CDrawObj* object;
        long place;
        // The shape while it is out of the document.
        std::unique_ptr<CDrawObj> owned;
    };
    std::vector<Entry> m_entries;
    bool m_deleted = false;
};

} // namespace enhancement
