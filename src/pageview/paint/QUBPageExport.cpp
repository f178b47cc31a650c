/*
 * Runs the page's export and e-mail commands, both of which do nothing outside normal edit mode.
 * Export first looks whether the viewer program is running; if so, the user must agree to its
 * quitting and it must really have ended before the export dialog opens. The designer is told of
 * the viewer's state on the way. E-mail goes straight to its dialog. The services are looked up on
 * each call, and a null one is stepped over.
 */
#include "pageview/paint/QUBPageExport.h"

#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"

#include "platform/Alert.h"
#include "platform/GuiThread.h"

namespace {

constexpr const char* kViewerProgram = "Jorv Viewer";
// The time a viewer that agreed to quit has to end.
constexpr int kViewerEndMs = 10000;

} // namespace

namespace pageview::pageexport {

void onExportImage(QUBDocument& document)
{
    if (document.getEditMode() != QUBDocument::kNormalMode)
        return;
    IDesignerController* designer = PageViewServices::designer();
    IProgramRegistry* programs = PageViewServices::programRegistry();
    const QString viewer = QString::fromLatin1(kViewerProgram);
    // Without a program registry the viewer counts as not running, so the branch below can use
    // programs without a null check.
    const bool viewerRuns = programs != nullptr && programs->isRunning(viewer);
    if (designer != nullptr)
        designer->setViewerIsRunning(viewerRuns);
    if (viewerRuns) {
        const int answer = platform::Alert::question(QStringLiteral("IDS_TITLE_EXPORT"),
                                                     QStringLiteral("IDS_VIEWER_IS_RUNNING_MSG"))
                               .run();
        if (answer != platform::Alert::DefaultReturn)
            return;
        // The viewer asks its user first; the export goes on only once it has ended (it writes
        // its thumbnail index as it goes).
        const auto ended = [programs, &viewer] { return !programs->isRunning(viewer); };
        // The wait is reached only when terminate answered Ends; with another answer the warning
        // comes at once instead of after kViewerEndMs, that is 10 seconds.
        if (programs->terminate(viewer) != IProgramRegistry::QuitAnswer::Ends
            || !platform::guithread::waitWithoutInput(ended, kViewerEndMs)) {
            platform::Alert::message(platform::AlertStyle::Warning,
                                     QStringLiteral("IDS_TITLE_EXPORT"),
                                     QStringLiteral("IDS_VIEWER_STILL_RUNNING"))
                .run();
            return;
        }
        // Clears what was reported above, now that the viewer has ended; the returns before this
        // point leave the designer with the running state.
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
