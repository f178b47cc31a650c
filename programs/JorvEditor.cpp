// The photo editor's entry: one copy per user (a second start brings the running copy forward,
// which then reads the hand-over), the screen check, the controller, the event loop.
#include "editor/QUBMac_Edtr_Controller.h"

#include "platform/Fs.h"
#include "platform/MessageChannel.h"
#include "platform/ProgramFacts.h"
#include "platform/SingleInstanceLock.h"

#include <QApplication>
#include <QDir>

namespace {

// The question a second start asks the running copy: reopen (come forward).
const QByteArray kReopenClass("aevt");
const QByteArray kReopenId("rapp");
// The designer's registry asks a running copy to quit or to open a photo.
const QByteArray kQuitId("quit");
const QByteArray kOpenDocumentId("odoc");

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Jorv Editor"));
    QApplication::setQuitOnLastWindowClosed(false);

    const auto facts = platform::ProgramFacts::forBundle(QStringLiteral("Jorv Editor.app"));
    platform::SingleInstanceLock instance(facts->bundleIdentifier);
    if (!facts->multipleInstancesProhibited)
        return 0;
    if (!instance.isOwner()) {
        platform::MessageClient::ask(facts->bundleIdentifier, kReopenClass, kReopenId, {}, 5000);
        return 0;
    }

    editor::QUBMac_Edtr_Controller controller;
    if (!controller.awakeFromNib())
        return 0;
    controller.applicationWillFinishLaunching();

    platform::MessageServer server(facts->bundleIdentifier);
    server.setQuestionHandler(kReopenClass, kReopenId, [&controller](const QByteArray&) {
        controller.applicationDidBecomeActive();
        return QByteArray("ok");
    });
    server.setQuestionHandler(kReopenClass, kQuitId, [](const QByteArray&) {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QByteArray("ok");
    });
    server.setQuestionHandler(kReopenClass, kOpenDocumentId, [&controller](const QByteArray& data) {
        // Only an absolute path of a regular file, in UTF-8, is opened.
        const auto path = platform::decodeUtf8Strict(data);
        if (!path || !QDir::isAbsolutePath(*path) || !platform::Fs::isRegularFile(*path))
            return QByteArray("no");
        QMetaObject::invokeMethod(
            &controller, [&controller, file = *path] { controller.applicationOpenFile(file); },
            Qt::QueuedConnection);
        return QByteArray("ok");
    });
    server.listen();
    // The hand-over is read at start, on a second start's request and on activation, so no
    // launch depends on the window manager's focus.
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &controller,
                     [&controller](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             controller.applicationDidBecomeActive();
                     });
    QMetaObject::invokeMethod(
        &controller,
        [&controller] {
            controller.applicationDidBecomeActive();
            for (const QString& path : QCoreApplication::arguments().mid(1))
                controller.applicationOpenFile(path);
        },
        Qt::QueuedConnection);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &controller,
                     [&controller] { controller.applicationWillTerminate(); });
    return app.exec();
}
