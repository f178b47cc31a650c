// Page documents owned by the designer and registered with the shared document controller.
#include "app/PageWindows.h"

#include "pageview/QUBDocument.h"
#include "platform/Document.h"
#include "platform/Fs.h"

#include <algorithm>

// Owns the page documents in a vector of unique pointers, while the shared document controller is
// given their raw pointers and decides which is current. openDocument adds to both, closeDocument
// closes and then destroys. A pointer handed out is therefore good only until its document is
// closed here or this object is destroyed.
PageWindows::PageWindows() = default;

PageWindows::~PageWindows()
{
    for (const auto& document : m_documents)
        document->close();
}

QUBDocument* PageWindows::find(IPageDocument* document) const
{
    for (const auto& owned : m_documents) {
        // Compared as interface pointers; null or a document owned elsewhere matches nothing.
        if (static_cast<IPageDocument*>(owned.get()) == document)
            return owned.get();
    }
    return nullptr;
}

IPageDocument* PageWindows::currentDocument()
{
    platform::Document* current = platform::DocumentController::sharedDocumentController().currentDocument();
    for (const auto& owned : m_documents) {
        if (owned.get() == current)
            return owned.get();
    }
    return nullptr;
}

IDesignerView* PageWindows::viewOf(IPageDocument*)
{
    return nullptr;
}

IPageDocument* PageWindows::openDocument(const QString& path)
{
    auto document = std::make_unique<QUBDocument>();
    // A failure returns before the document is registered, and the unique pointer then destroys
    // it.
    const bool made = platform::Fs::exists(path) ? document->onOpenDocument(path) : document->onNewDocument();
    if (!made)
        return nullptr;
    document->makeWindowControllers();
    platform::DocumentController::sharedDocumentController().addDocument(document.get());
    // The move leaves the document at its address, so the pointer just registered stays valid even
    // when the vector grows.
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

void PageWindows::closeDocument(IPageDocument* document)
{
    QUBDocument* owned = find(document);
    if (!owned)
        return;
    // Closing comes first, because the erase below destroys the document and leaves owned
    // dangling.
    owned->close();
    std::erase_if(m_documents, [owned](const auto& d) { return d.get() == owned; });
}

std::vector<CPaintObj*> PageWindows::objectsOf(IPageDocument* document)
{
    std::vector<CPaintObj*> objects;
    if (QUBDocument* owned = find(document)) {
        for (const auto& object : owned->getObjects())
            objects.push_back(object.get());
    }
    return objects;
}

std::vector<IPageDocument*> PageWindows::documents()
{
    std::vector<IPageDocument*> list;
    for (const auto& document : m_documents)
        list.push_back(document.get());
    return list;
}
