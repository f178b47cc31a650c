// The photo editor's entry: one copy per user (a second start brings the running copy forward,
// which then reads the hand-over), the screen check, the controller, the event loop.
#include "editor/QUBMac_Edtr_Controller.h"

#include "platform/MessageChannel.h"
#include "platform/ProgramStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ProgramStart start(platform::ProgramNames::kEditor);
    if (!start.isFirstCopy())
        return 0;

    editor::QUBMac_Edtr_Controller controller;
    if (!controller.awakeFromNib())
        return 0;
    controller.applicationWillFinishLaunching();

    platform::MessageServer server(start.facts().bundleIdentifier);
    platform::ProgramStart::answerQuestions(
        server,
        {[&controller] { controller.applicationDidBecomeActive(); },
         [] { QCoreApplication::quit(); },
         [&controller](const QString& path) { controller.applicationOpenFile(path); }});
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
