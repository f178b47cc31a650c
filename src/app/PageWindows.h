// The designer's page documents and their windows, over the shared document controller: opening
// an album page into a new page document, the current one, closing.
#pragma once

#include "app/DesignerParts.h"

#include <memory>
#include <vector>

class QUBDocument;

class PageWindows : public IPageWindows {
public:
    PageWindows();
    ~PageWindows() override;

    IPageDocument* currentDocument() override;
    // The page view adapter comes with the page window; without one a document has no view.
    IDesignerView* viewOf(IPageDocument* document) override;
    // Opens the page file, or starts a new page when there is no file yet; the document becomes
    // current. Null (nothing kept) when the page cannot be made.
    IPageDocument* openDocument(const QString& path) override;
    void closeDocument(IPageDocument* document) override;
    std::vector<CPaintObj*> objectsOf(IPageDocument* document) override;
    std::vector<IPageDocument*> documents() override;

private:
    QUBDocument* find(IPageDocument* document) const;

    std::vector<std::unique_ptr<QUBDocument>> m_documents;
};
