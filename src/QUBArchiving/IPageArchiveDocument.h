// What the page-file writer and reader need of an open page document (QUBDocument): its
// version, paper colour, current page, canvas record and object list.
#pragma once

#include "platform/Color.h"

#include <memory>
#include <optional>
#include <vector>

class CCanvasData;
class CPaintObj;

class IPageArchiveDocument {
public:
    virtual ~IPageArchiveDocument() = default;

    // m_nDocVersion.
    virtual int docVersion() const = 0;
    virtual void setDocVersion(int version) = 0;
    virtual platform::Color getPaperColor() const = 0;
    virtual void setPaperColor(const platform::Color& color) = 0;
    virtual int getCurrentPage() const = 0;
    virtual void setCurrentPage(int page) = 0;
    // The canvas record, or null when the document has none. The document keeps ownership.
    virtual CCanvasData* getCanvasData() = 0;
    // The page objects from the bottom of the stacking order up, or none when the document has
    // no object list. The document keeps ownership.
    virtual std::optional<std::vector<CPaintObj*>> getObjects() = 0;
    // Adds an object at the head (bottom) of the list or at its end (Add:p_blShouldAddHead:).
    virtual void Add(std::unique_ptr<CPaintObj> object, bool p_blShouldAddHead) = 0;
};
