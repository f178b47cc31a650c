// The viewer's launches.
#include "viewer/LaunchTable.h"

#include "platform/DistributedNotificationCenter.h"
#include "platform/HandOverFiles.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramLauncher.h"

namespace viewer {

// Starts other programs by name after checking that they are installed; a missing one ends the
// call with false before a file is written or a notification posted. Both methods leave their
// message first, the selection file or the notification, and launch second. Their answer is that
// of the launch alone.
bool LaunchTable::launchWithHandOver(const LaunchRow& row, const QStringList& selectedPaths)
{
    const QString program = QString::fromLatin1(row.bundleName);
    if (!platform::ProgramLauncher::isInstalled(program))
        return false;
    // A failed hand-over is not reported; the program starts all the same.
    if (!selectedPaths.isEmpty())
        platform::HandOverFiles::writePaths(QString::fromLatin1(row.handOverFile), selectedPaths);
    // Reached with an empty selection too; the hand-over file is then left as it was.
    return platform::ProgramLauncher::launchApplication(program);
}

bool LaunchTable::switchToDesigner()
{
    const QString designer = platform::ProgramFacts::name(platform::ProgramNames::kDesigner);
    if (!platform::ProgramLauncher::isInstalled(designer))
        return false;
    platform::DistributedNotificationCenter::postNotification(
        QStringLiteral("SwitchToQUBFromViewer"), QStringLiteral("myObj"));
    return platform::ProgramLauncher::launchApplication(designer);
}

} // namespace viewer
