// The designer's display and output requests of the page view by name: redraws, rulers, frame,
// zoom steps, print, export, e-mail and full screen. They change how the page is shown or where it
// goes, never the page, so they run in every edit mode.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/paint/QUBPageExport.h"
#include "pageview/paint/QUBPagePrint.h"

bool QUBDrawView::performDisplayAction(const QString& action)
{
    static const NamedCommand kCommands[] = {
        {"setNeedsDisplay:", &QUBDrawView::setNeedsDisplay},
        {"onUpdate:", &QUBDrawView::redrawWholePage},
        {"updateRulers:", &QUBDrawView::updateRulers},
        {"updateFrame:", &QUBDrawView::updateFrame},
        {"onZoomIn:", &QUBDrawView::doZoomIn},
        {"onZoomOut:", &QUBDrawView::doZoomOut},
        {"onZoomActual:", &QUBDrawView::doZoomActualSize},
        {"onZoomFitToScreen:", &QUBDrawView::doZoomFitToScreen},
        {"printPage:", &QUBDrawView::printPage},
        {"onExportImage:", &QUBDrawView::onExportImage},
        {"onEmailImage:", &QUBDrawView::onEmailImage},
        {"processFullScreen:", &QUBDrawView::processFullScreen},
    };
    return runNamedCommand(action, kCommands, false);
}

void QUBDrawView::printPage()
{
    if (QUBDocument* document = qubDocument())
        QUBPagePrint(*document, this).runPrintDialog(window());
}

void QUBDrawView::onExportImage()
{
    if (QUBDocument* document = qubDocument())
        pageview::pageexport::onExportImage(*document);
}

void QUBDrawView::onEmailImage()
{
    if (QUBDocument* document = qubDocument())
        pageview::pageexport::onEmailImage(*document);
}
