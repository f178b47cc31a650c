// The typed route from the page interfaces that the lower floors hand around (IPageDocument,
// PageServices::currentDocument()) to this floor's page view: the parts above pageview (gallery,
// panels, album setup, the designer) ask it instead of casting. The page document's own route is
// QUBDocument::fromPage and QUBDocument::current. GUI thread.
#pragma once

class QUBDocument;
class QUBDrawView;

namespace pageview {

// The page view of the document's page window (what QUBDocument::drawView shows), or null: no
// document, no window, or its window not loaded yet.
QUBDrawView* viewOf(const QUBDocument* document);
// The current page document's view, or null.
QUBDrawView* currentView();
// Shows the document's page window as the page the user sees (QUBDrawWindowController::
// showWindow): the page becomes current at once, other page windows go out of sight. Nothing
// without a page window.
void showPage(const QUBDocument* document);

} // namespace pageview
