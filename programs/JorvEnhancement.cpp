// The photo enhancement tool's entry: one copy per user (a second start brings the running copy
// forward; two copies would share "tempfile"), the delegate's start-up, the event loop.
#include "enhancement/QUBMacEnhancementController.h"

#include "platform/MessageChannel.h"
#include "platform/ProgramFacts.h"
#include "platform/SingleInstanceLock.h"

#include <QApplication>

namespace {

// The question a second start asks the running copy: reopen (come forward).
const QByteArray kReopenClass("aevt");
const QByteArray kReopenId("rapp");
const QByteArray kQuitId("quit");

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Jorv Enhancement"));
    QApplication::setQuitOnLastWindowClosed(false);

    const auto facts = platform::ProgramFacts::forBundle(QStringLiteral("Jorv Enhancement.app"));
    platform::SingleInstanceLock instance(facts->bundleIdentifier);
    if (!instance.isOwner()) {
        platform::MessageClient::ask(facts->bundleIdentifier, kReopenClass, kReopenId, {}, 5000);
        return 0;
    }

    enhancement::QUBMacEnhancementController controller;
    if (!controller.applicationWillFinishLaunching())
        return 0;
    controller.applicationDidFinishLaunching();

    platform::MessageServer server(facts->bundleIdentifier);
    server.setQuestionHandler(kReopenClass, kReopenId, [&controller](const QByteArray&) {
        controller.bringDocumentWindowForward();
        return QByteArray("ok");
    });
    server.setQuestionHandler(kReopenClass, kQuitId, [](const QByteArray&) {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QByteArray("ok");
    });
    server.listen();
    return app.exec();
}
