/*
 * Looks up what belongs to the current document, anew at each call. Each step builds on the one
 * before: document, drawing view, window, capture flag. A missing link gives null, which
 * currentCapture turns into 0, so capturing is false without a window.
 */
#include "enhancement/view/DocumentRoute.h"

#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"

namespace enhancement::route {

CEnhancementApp* currentApp()
{
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    return document ? &document->app() : nullptr;
}

QUBDrawView* currentDrawView()
{
    const QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    return document ? document->drawView() : nullptr;
}

QUBMacEnhancementDrawWindowController* currentDrawWindow()
{
    const QUBDrawView* view = currentDrawView();
    return view ? view->enhancementWindowController() : nullptr;
}

int currentCapture()
{
    const QUBMacEnhancementDrawWindowController* window = currentDrawWindow();
    return window ? window->otlCapture() : 0;
}

bool capturing()
{
    return currentCapture() != 0;
}

} // namespace enhancement::route
