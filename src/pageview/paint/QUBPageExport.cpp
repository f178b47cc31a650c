#include "pageview/paint/QUBPageExport.h"

#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"

#include "platform/Alert.h"

namespace {

constexpr const char* kViewerProgram = "Jorv Viewer";

} // namespace

namespace pageview::pageexport {

void onExportImage(QUBDocument& document)
{
    if (document.getEditMode() != QUBDocument::kNormalMode)
        return;
    IDesignerController* designer = PageViewServices::designer();
    IProgramRegistry* programs = PageViewServices::programRegistry();
    const QString viewer = QString::fromLatin1(kViewerProgram);
    const bool viewerRuns = programs != nullptr && programs->isRunning(viewer);
    if (designer != nullptr)
        designer->setViewerIsRunning(viewerRuns);
    if (viewerRuns) {
        const int answer = platform::Alert::question(QStringLiteral("IDS_TITLE_EXPORT"),
                                                     QStringLiteral("IDS_VIEWER_IS_RUNNING_MSG"))
                               .run();
        if (answer != platform::Alert::DefaultReturn)
            return;
        // The viewer may ask its user first; the export goes on only once it has ended.
        if (!programs->terminate(viewer)) {
            platform::Alert::message(platform::AlertStyle::Warning,
                                     QStringLiteral("IDS_TITLE_EXPORT"),
                                     QStringLiteral("IDS_VIEWER_STILL_RUNNING"))
                .run();
            return;
        }
        if (designer != nullptr)
            designer->setViewerIsRunning(false);
    }
    IPageDialogs* dialogs = PageViewServices::dialogs();
    std::unique_ptr<IPageDialog> dialog = dialogs != nullptr ? dialogs->createExportDialog()
                                                             : nullptr;
    if (!dialog || !dialog->checkForInstallationFiles())
        return;
    dialog->runModal();
}

void onEmailImage(QUBDocument& document)
{
    if (document.getEditMode() != QUBDocument::kNormalMode)
        return;
    if (IPageDialogs* dialogs = PageViewServices::dialogs())
        if (std::unique_ptr<IPageDialog> dialog = dialogs->createEmailDialog())
            dialog->runModal();
}

} // namespace pageview::pageexport
