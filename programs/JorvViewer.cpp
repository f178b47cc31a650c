// The image viewer's entry: one copy per user (a second start brings the running copy forward),
// the screen check, the window on the folder last shown, the event loop.
#include "viewer/QUBMac_Vr_AppDelegate.h"
#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "platform/Alert.h"
#include "platform/MessageChannel.h"
#include "platform/ProgramFacts.h"
#include "platform/SingleInstanceLock.h"

#include <QApplication>

namespace {

// The question a second start asks the running copy: reopen (come forward).
const QByteArray kReopenClass("aevt");
const QByteArray kReopenId("rapp");
// The designer's registry asks a running copy to quit.
const QByteArray kQuitId("quit");

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Jorv Viewer"));
    QApplication::setQuitOnLastWindowClosed(false);

    const auto facts = platform::ProgramFacts::forBundle(QStringLiteral("Jorv Viewer.app"));
    if (!facts || !facts->multipleInstancesProhibited)
        return 0;
    platform::SingleInstanceLock instance(facts->bundleIdentifier);
    if (!instance.isOwner()) {
        platform::MessageClient::ask(facts->bundleIdentifier, kReopenClass, kReopenId, {}, 5000);
        return 0;
    }
    if (!viewer::QUBMac_Vr_WinCtrller::checkScreenResolution()) {
        platform::Alert::run(platform::AlertStyle::Critical, QStringLiteral("IDS_VIEWER"),
                             QStringLiteral("IDS_LOW_RESOLUTION"), QStringLiteral("OK"));
        return 0;
    }

    viewer::QUBMac_Vr_AppDelegate delegate;
    viewer::QUBMac_Vr_WinCtrller window(delegate);
    window.awakeFromNib();
    window.show();

    platform::MessageServer server(facts->bundleIdentifier);
    server.setQuestionHandler(kReopenClass, kReopenId, [&window](const QByteArray&) {
        window.showNormal();
        window.raise();
        window.activateWindow();
        return QByteArray("ok");
    });
    server.setQuestionHandler(kReopenClass, kQuitId, [](const QByteArray&) {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QByteArray("ok");
    });
    server.listen();
    // The first preview waits until the window is up.
    QMetaObject::invokeMethod(
        &window, [&window] { window.deferPreview(); }, Qt::QueuedConnection);
    return app.exec();
}
