// The image viewer's entry: one copy per user (a second start brings the running copy forward),
// the screen check, the window on the folder last shown, the event loop.
#include "viewer/QUBMac_Vr_AppDelegate.h"
#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "platform/Alert.h"
#include "platform/MessageChannel.h"
#include "platform/ProgramStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ProgramStart start(platform::ProgramNames::kViewer);
    if (!start.isFirstCopy())
        return 0;
    if (!viewer::QUBMac_Vr_WinCtrller::checkScreenResolution()) {
        platform::Alert::run(platform::AlertStyle::Critical, QStringLiteral("IDS_VIEWER"),
                             QStringLiteral("IDS_LOW_RESOLUTION"), QStringLiteral("OK"));
        return 0;
    }

    viewer::QUBMac_Vr_AppDelegate delegate;
    viewer::QUBMac_Vr_WinCtrller window(delegate);
    window.awakeFromNib();
    window.show();

    platform::MessageServer server(start.facts().bundleIdentifier);
    platform::ProgramStart::answerQuestions(server,
                                            {[&window] {
                                                 window.showNormal();
                                                 window.raise();
                                                 window.activateWindow();
                                             },
                                             [] { QCoreApplication::quit(); },
                                             {}});
    server.listen();
    // The first preview waits until the window is up.
    QMetaObject::invokeMethod(
        &window, [&window] { window.deferPreview(); }, Qt::QueuedConnection);
    return app.exec();
}
