// Page documents owned by the designer, registered with the shared document controller and
// shown in their page windows.
#include "app/windows/PageWindows.h"

#include "app/windows/QUBDrawViewAdapter.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/QUBDrawWindowController.h"
#include "platform/Document.h"
#include "platform/Fs.h"

#include <QMainWindow>
#include <QWidget>

#include <algorithm>

namespace {

// The gap between the backdrop's edges and a page window placed over it.
constexpr int kBackdropMargin = 8;

} // namespace

PageWindows::PageWindows() = default;

PageWindows::~PageWindows()
{
    m_adapters.clear();
    for (const auto& document : m_documents)
        document->close();
}

QUBDocument* PageWindows::find(IPageDocument* document) const
{
    for (const auto& owned : m_documents) {
        if (static_cast<IPageDocument*>(owned.get()) == document)
            return owned.get();
    }
    return nullptr;
}

IPageDocument* PageWindows::currentDocument()
{
    platform::Document* current
        = platform::DocumentController::sharedDocumentController().currentDocument();
    for (const auto& owned : m_documents) {
        if (owned.get() == current)
            return owned.get();
    }
    return nullptr;
}

IDesignerView* PageWindows::viewOf(IPageDocument* document)
{
    QUBDocument* owned = find(document);
    QUBDrawWindowController* window = owned ? QUBDrawWindowController::of(owned) : nullptr;
    QUBDrawView* view = window ? window->drawView() : nullptr;
    if (!view)
        return nullptr;
    auto& adapter = m_adapters[owned];
    if (!adapter || adapter->drawView() != view)
        adapter = std::make_unique<QUBDrawViewAdapter>(view);
    return adapter.get();
}

void PageWindows::placeOverBackdrop(QWidget& window)
{
    const IDesignerController* designer = PageViewServices::designer();
    const auto* backdrop = qobject_cast<const QMainWindow*>(designer ? designer->backdropWindow()
                                                                     : nullptr);
    const QWidget* area = backdrop ? backdrop->centralWidget() : nullptr;
    if (!area || !backdrop->isVisible())
        return;
    const QRect global(area->mapToGlobal(QPoint(0, 0)), area->size());
    window.setGeometry(
        global.adjusted(kBackdropMargin, kBackdropMargin, -kBackdropMargin, -kBackdropMargin));
}

bool PageWindows::albumListsCurrentPage()
{
    const auto controller = AppServices::controller();
    const CAlbumManager* album = QUBDocument::album();
    return album && controller && album->getActiveAlbumPage(controller->currentAlbIdx()) != nullptr;
}

bool PageWindows::wasFilled(QUBDocument& document)
{
    const CAlbumManager* album = QUBDocument::album();
    return album ? album->getIndex(&document) >= 0 : document.getCanvasData() != nullptr;
}

IPageDocument* PageWindows::openDocument(const QString& path)
{
    auto document = std::make_unique<QUBDocument>();
    const bool exists = platform::Fs::exists(path);
    // A page the album does not list yet starts as a new page; a listed page whose file is
    // missing opens empty in its place, and the album stays as it is.
    const auto host = DocumentServices::host();
    if (!exists && host && !albumListsCurrentPage())
        host->setIsNew(true);
    platform::DocumentController::sharedDocumentController().addDocument(document.get());
    document->makeWindowControllers(pageview::PageOpening{path, host && host->isNew()});
    bool made = false;
    QUBDrawWindowController* window = QUBDrawWindowController::of(document.get());
    if (window) {
        // Loading the window reads the page (or makes the new one) into the document.
        placeOverBackdrop(*window->window());
        made = wasFilled(*document);
    } else {
        made = exists ? document->onOpenDocument(path) : document->onNewDocument();
    }
    if (!made) {
        document->close();
        return nullptr;
    }
    // Listed before its window shows: the arrangement that showing it starts finds it as the
    // current page's window and places it with the others.
    m_documents.push_back(std::move(document));
    if (window) {
        window->showWindow();
        // Shown, the scroll view has its real size: the page fits into it from the start.
        if (QUBDrawView* view = window->drawView())
            view->doZoomFitToScreen();
    }
    return m_documents.back().get();
}

void PageWindows::closeDocument(IPageDocument* document)
{
    QUBDocument* owned = find(document);
    if (!owned)
        return;
    m_adapters.erase(owned);
    owned->close();
    const auto it = std::find_if(m_documents.begin(), m_documents.end(),
                                 [owned](const auto& d) { return d.get() == owned; });
    if (m_asking > 0)
        m_closing.push_back(std::move(*it));
    m_documents.erase(it);
}

void PageWindows::windowShouldClose(IPageDocument* document)
{
    QUBDocument* owned = find(document);
    if (!owned)
        return;
    ++m_asking;
    owned->canCloseDocumentWithDelegate([this](QUBDocument& asked, bool shouldClose) {
        // Closing the album on the way has closed the page already.
        if (!shouldClose || !find(&asked))
            return;
        // A page the question let go without closing it (crop mode's "Don't Save") closes now.
        const auto& open = platform::DocumentController::sharedDocumentController().documents();
        if (std::find(open.begin(), open.end(), &asked) != open.end())
            asked.onCloseDocument();
        if (CAlbumManager* album = QUBDocument::album()) {
            const int index = album->getIndex(&asked);
            if (index >= 0)
                album->removeDocument(index);
        }
        closeDocument(&asked);
    });
    if (--m_asking == 0)
        m_closing.clear();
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
