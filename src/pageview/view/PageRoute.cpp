/*
 * Reaches a document's page view or shows its window through QUBDrawWindowController::of(), with a
 * missing window ending in null or in nothing done.
 */
#include "pageview/view/PageRoute.h"

#include "pageview/document/QUBDocument.h"
#include "pageview/view/QUBDrawWindowController.h"

namespace pageview {

QUBDrawView* viewOf(const QUBDocument* document)
{
    QUBDrawWindowController* window = QUBDrawWindowController::of(document);
    return window ? window->drawView() : nullptr;
}

QUBDrawView* currentView()
{
    return viewOf(QUBDocument::current());
}

void showPage(const QUBDocument* document)
{
    if (QUBDrawWindowController* window = QUBDrawWindowController::of(document))
        window->showWindow();
}

} // namespace pageview
