// The album designer's entry: one copy per user, the controller's start-up, the event loop.
#include "app/QUBController.h"

#include "QUBArchiving/QUBUnarchiver.h"
#include "platform/ProgramFacts.h"
#include "platform/SingleInstanceLock.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Jorv Designer"));
    // The designer quits through its quit command, never because a page window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    QUBUnarchiver::initXmlLibrary();

    const auto facts = platform::ProgramFacts::forBundle(QStringLiteral("Jorv Designer.app"));
    platform::SingleInstanceLock instance(facts->bundleIdentifier);
    // A second copy never runs: the first one keeps the user's album.
    if (facts->multipleInstancesProhibited && !instance.isOwner())
        return 0;

    QUBController controller;
    if (!controller.init())
        return 1;
    controller.applicationWillFinishLaunching();
    controller.applicationDidFinishLaunching();
    return app.exec();
}
