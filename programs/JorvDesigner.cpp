// The album designer's entry: one copy per user, the controller's start-up, the event loop.
#include "SlideShow/SlideShowInstall.h"
#include "app/controller/QUBController.h"
#include "export/ExportDialogs.h"
#include "export/ExportInstall.h"
#include "gallery/categories/DesignerCategories.h"

#include "QUBArchiving/QUBUnarchiver.h"
#include "pageview/PageViewServices.h"
#include "platform/Places.h"
#include "platform/ProgramFacts.h"
#include "platform/SingleInstanceLock.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Jorv Designer"));
    // The designer quits through its quit command, never because a page window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    QUBUnarchiver::initXmlLibrary();

    const auto facts = platform::ProgramFacts::forBundle(QStringLiteral("Jorv Designer.app"));
    // The desktop matches the windows with the installed entry and shows our icon.
    QGuiApplication::setDesktopFileName(facts->desktopName());
    QApplication::setWindowIcon(QIcon(platform::Places::path(platform::Place::Resources)
                                      + QLatin1Char('/') + facts->desktopName()
                                      + QStringLiteral(".png")));
    platform::SingleInstanceLock instance(facts->bundleIdentifier);
    // A second copy never runs: the first one keeps the user's album.
    if (facts->multipleInstancesProhibited && !instance.isOwner())
        return 0;

    QUBController controller;
    exportlib::installExport(controller.exportParts());
    // The category lists the panels make read the controller's settings object.
    gallerycategories::installDesignerCategories(
        [&controller] { return dynamic_cast<CAppInfo*>(controller.appInfo()); },
        [] {
            const IGalleryPanel* gallery = PageViewServices::gallery();
            return gallery ? gallery->viewMode() : 0;
        });
    if (!controller.init()) {
        gallerycategories::uninstallDesignerCategories();
        return 1;
    }
    exportlib::installDialogs(controller);
    slideshow::installSlideShow(controller);
    controller.applicationWillFinishLaunching();
    controller.applicationDidFinishLaunching();
    // An album handed over by the desktop (a double click, "Open With") opens once the event loop
    // runs, as an album chosen in File > Open Album does.
    const QStringList files = QCoreApplication::arguments().mid(1);
    if (!files.isEmpty())
        QMetaObject::invokeMethod(
            &controller,
            [&controller, file = files.first()] { controller.applicationOpenFile(file); },
            Qt::QueuedConnection);
    const int result = app.exec();
    gallerycategories::uninstallDesignerCategories();
    return result;
}
