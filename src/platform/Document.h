// The document half of the toolkit's document architecture: a document with a file path, a change
// count and its window controllers, and the shared document controller that knows which documents
// are open and which one is current.
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace platform {

class Document;

// What a document keeps of each of its windows: the window's controller, owned by the document.
class WindowController {
public:
    virtual ~WindowController() = default;
    Document* document() const { return m_document; }
    // Set by Document::addWindowController and cleared when the document lets the window go.
    void setDocument(Document* document) { m_document = document; }
    // Closes the controller's window; called once while its document closes.
    virtual void close() {}

private:
    Document* m_document = nullptr;
};

// The change codes of updateChangeCount.
enum DocumentChange : int {
    ChangeDone = 0,    // an edit: the document is edited
    ChangeUndone = 1,  // an edit taken back
    ChangeCleared = 2, // saved or reverted: the document is clean
};

class Document {
public:
    // The document is not registered anywhere yet; DocumentController::addDocument does that.
    Document();
    // Forgets the document in the shared controller and closes its windows.
    virtual ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Edits count up (ChangeDone), taken-back edits down (ChangeUndone); ChangeCleared makes the
    // document clean. Unknown codes change nothing.
    virtual void updateChangeCount(int change);
    // There are unsaved edits: the change count is not 0.
    virtual bool isDocumentEdited() const { return m_changeCount != 0; }

    // The path the document was read from or last saved to (setFileURL:); empty for a new one.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& path) { m_fileName = path; }

    // The document takes ownership of the controller and becomes its document.
    void addWindowController(std::unique_ptr<WindowController> controller);
    const std::vector<std::unique_ptr<WindowController>>& windowControllers() const
    {
        return m_windowControllers;
    }
    // Closes and destroys the window controllers and removes the document from the shared
    // document controller (close). The document itself stays alive for its owner.
    virtual void close();

private:
    int m_changeCount = 0;
    QString m_fileName;
    std::vector<std::unique_ptr<WindowController>> m_windowControllers;
};

// The shared document controller: the open documents in the order they were added and the current
// one. It does not own documents; a document leaves the list when it closes or is destroyed.
// Used on the GUI thread.
class DocumentController {
public:
    static DocumentController& sharedDocumentController();

    // Adds the document once; it becomes the current document.
    void addDocument(Document* document);
    // Forgets the document; when it was current, the most recently added remaining one becomes
    // current (none when the list is empty).
    void removeDocument(const Document* document);
    const std::vector<Document*>& documents() const { return m_documents; }
    // The current document (the one whose window is the main window), or null.
    Document* currentDocument() const { return m_current; }
    // A document of the list becomes current; anything else (null included) clears it.
    void setCurrentDocument(Document* document);

private:
    std::vector<Document*> m_documents;
    Document* m_current = nullptr;
};

} // namespace platform
