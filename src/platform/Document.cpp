/*
 * Keeps a document's edit count and windows, and the shared list of open documents. A document
 * owns its window controllers, whereas the shared controller holds plain pointers to documents, so
 * close() has to take a document off that list before it dies. The shared controller's current
 * document is either null or an entry of its list.
 */
#include "platform/Document.h"

#include <algorithm>

namespace platform {

Document::Document() = default;

Document::~Document()
{
    // In a destructor this runs Document's own close(), even where a derived class overrides it.
    // After an earlier close() with nothing added since, it changes nothing.
    close();
}

void Document::updateChangeCount(int change)
{
    switch (change) {
    case ChangeDone: ++m_changeCount; break;
    case ChangeUndone: --m_changeCount; break;
    case ChangeCleared: m_changeCount = 0; break;
    default: break;
    }
}

void Document::addWindowController(std::unique_ptr<WindowController> controller)
{
    if (!controller)
        return;
    controller->setDocument(this);
    m_windowControllers.push_back(std::move(controller));
}

void Document::close()
{
    // Taken out first: a controller closing its window may ask the document about its windows.
    auto controllers = std::move(m_windowControllers);
    m_windowControllers.clear();
    for (auto& controller : controllers) {
        controller->close();
        controller->setDocument(nullptr);
    }
    DocumentController::sharedDocumentController().removeDocument(this);
}

DocumentController& DocumentController::sharedDocumentController()
{
    static DocumentController controller;
    return controller;
}

void DocumentController::addDocument(Document* document)
{
    if (!document)
        return;
    if (std::find(m_documents.begin(), m_documents.end(), document) == m_documents.end())
        m_documents.push_back(document);
    m_current = document;
}

void DocumentController::removeDocument(const Document* document)
{
    const auto it = std::find(m_documents.begin(), m_documents.end(), document);
    if (it == m_documents.end())
        return;
    m_documents.erase(it);
    // With A, B and C listed and B current, removing B makes C current, while removing A leaves B
    // current.
    if (m_current == document)
        m_current = m_documents.empty() ? nullptr : m_documents.back();
}

void DocumentController::setCurrentDocument(Document* document)
{
    const bool listed = std::find(m_documents.begin(), m_documents.end(), document)
        != m_documents.end();
    m_current = listed ? document : nullptr;
}

} // namespace platform
