// The photo enhancement tool's entry: one copy per user (a second start brings the running copy
// forward; two copies would share the hand-over file), the delegate's start-up, the event loop.
#include "enhancement/EnhancementAssembly.h"
#include "enhancement/QUBMacEnhancementController.h"

#include "platform/MessageChannel.h"
#include "platform/ProgramStart.h"
#include "platform/QuitQuestion.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ProgramStart start(platform::ProgramNames::kEnhancement);
    if (!start.isFirstCopy())
        return 0;

    enhancement::EnhancementAssembly assembly;
    if (!assembly.applicationWillFinishLaunching())
        return 0;
    assembly.applicationDidFinishLaunching();
    enhancement::QUBMacEnhancementController& controller = assembly.controller();

    platform::MessageServer server(start.facts().bundleIdentifier);
    platform::ProgramStart::answerQuestions(
        server, {[&controller] { controller.bringDocumentWindowForward(); }, {}, {}, {}, {}});
    // Asked by the designer as it quits: the user saves or drops the retouched photo first, or
    // keeps the tool (and the designer) running; the answer tells the designer which.
    platform::QuitQuestion::answer(server, [&controller] { return controller.quitOnRequest(); });
    server.listen();
    return app.exec();
}
