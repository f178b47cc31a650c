/*
 * Keeps one slot each for the document host, the panels and the page composer, and builds the path
 * of a page's report file. Installers move the caller's shared pointer into its slot, and
 * accessors return a shared pointer, so a caller holds a share in the service while using it.
 */
#include "pageview/DocumentServices.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/Fs.h"
#include "platform/ServiceSlot.h"

QString IDocumentHost::pageReportPath(const QString& pageName) const
{
    const QString folder = reportFolder();
    // The name must stay one component inside the folder: "/r" and "P1" give "/r/P1.inf", while
    // "a/b", "." and ".." give an empty string.
    if (folder.isEmpty() || pageName.isEmpty() || pageName.contains(QLatin1Char('/'))
        || pageName == QLatin1String("..") || pageName == QLatin1String("."))
        return {};
    return folder + QLatin1Char('/') + pageName + QStringLiteral(".inf");
}

namespace {

platform::ServiceSlot<IDocumentHost> hostSlot;
platform::ServiceSlot<IDocumentPanels> panelsSlot;
platform::ServiceSlot<IPageComposer> composerSlot;

} // namespace

void DocumentServices::installHost(std::shared_ptr<IDocumentHost> host)
{
    hostSlot.install(std::move(host));
}
std::shared_ptr<IDocumentHost> DocumentServices::host()
{
    return hostSlot.get();
}
void DocumentServices::installPanels(std::shared_ptr<IDocumentPanels> panels)
{
    panelsSlot.install(std::move(panels));
}
std::shared_ptr<IDocumentPanels> DocumentServices::panels()
{
    return panelsSlot.get();
}
void DocumentServices::installComposer(std::shared_ptr<IPageComposer> composer)
{
    composerSlot.install(std::move(composer));
}
std::shared_ptr<IPageComposer> DocumentServices::composer()
{
    return composerSlot.get();
}
