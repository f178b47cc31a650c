// The designer's page documents and their windows, over the shared document controller: opening
// an album page into a new page document shown in its page window, the current one, closing.
#pragma once

#include "app/DesignerParts.h"

#include <map>
#include <memory>
#include <vector>

class QUBDocument;
class QUBDrawViewAdapter;
class QWidget;

class PageWindows : public IPageWindows {
public:
    PageWindows();
    ~PageWindows() override;

    IPageDocument* currentDocument() override;
    // The adapter over the page view of the document's window; null without a window.
    IDesignerView* viewOf(IPageDocument* document) override;
    // Opens the page file, or starts a new page when there is no file yet; the document becomes
    // current. With page windows installed the page is read as its window loads, and the window
    // is shown over the backdrop. Null (nothing kept) when the page cannot be made.
    IPageDocument* openDocument(const QString& path) override;
    void closeDocument(IPageDocument* document) override;
    void windowShouldClose(IPageDocument* document) override;
    std::vector<CPaintObj*> objectsOf(IPageDocument* document) override;
    std::vector<IPageDocument*> documents() override;

    // Where a new page window goes: over the backdrop's area below its menu bar.
    static void placeOverBackdrop(QWidget& window);

private:
    QUBDocument* find(IPageDocument* document) const;
    // The page was read (or made) and, with an album, taken into it.
    static bool wasFilled(QUBDocument& document);
    // The open album has a page at the controller's current index.
    static bool albumListsCurrentPage();

    std::vector<std::unique_ptr<QUBDocument>> m_documents;
    // Documents closed while one of them is being asked to close: the question may close the
    // whole album, the asked document with it, so they are destroyed once the question is over.
    std::vector<std::unique_ptr<QUBDocument>> m_closing;
    int m_asking = 0;
    std::map<const QUBDocument*, std::unique_ptr<QUBDrawViewAdapter>> m_adapters;
};
