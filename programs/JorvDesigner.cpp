// The album designer's entry: one copy per user, the designer's assembly, the event loop.
#include "app/controller/DesignerAssembly.h"
#include "ordering/wizard/OrderingWizard.h"
#include "ordering/wizard/PaymentStepsModule.h"

#include "platform/Fs.h"
#include "platform/Places.h"
#include "platform/ProgramStart.h"

#include <QApplication>
#include <QIcon>

#include <unistd.h>

int main(int argc, char** argv)
{
    // The GL context that the ordering's web views share is made as an order loads their module
    // (ordering/wizard/SharedGLContext.h), not by the toolkit at start (Qt::AA_ShareOpenGLContexts,
    // not asked for here): a quarter of the time to the first window went there.
    QApplication app(argc, argv);
    // The designer quits through its quit command, never because a page window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ProgramStart start(platform::ProgramNames::kDesigner);
    // The desktop matches the windows with the installed entry and shows our icon.
    const QString desktopName = start.facts().desktopName();
    QGuiApplication::setDesktopFileName(desktopName);
    QApplication::setWindowIcon(QIcon(platform::Places::path(platform::Place::Resources)
                                      + QLatin1Char('/') + desktopName + QStringLiteral(".png")));
    // An album handed over by the desktop (a double click, "Open With"); the designer opens one.
    const QStringList files = QCoreApplication::arguments().mid(1, 1);
    // A second copy never runs: the first one keeps the user's album, comes forward and opens the
    // album handed over, as its own File > Open Album would.
    if (!start.isFirstCopy(files))
        return start.secondCopyExitCode();

    DesignerAssembly designer;
    designer.setOrderingWizardFactory([] {
        // The browser engine of the payment pages will not run its sandbox for the superuser and
        // ends the whole program when it starts without: run as root, the designer offers only
        // the disc order, unless the sandbox was switched off on purpose. The engine comes with
        // the payment steps' module, loaded here, as the order dialog opens.
        const bool browserRuns = ::geteuid() != 0
            || qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") == 1;
        return std::make_shared<ordering::OrderingWizard>(
            browserRuns ? ordering::loadPaymentSteps(platform::Fs::programsFolder()) : nullptr);
    });
    if (!designer.init())
        return 1;
    designer.launch();
    // The album handed over opens once the event loop runs, as an album chosen in File > Open
    // Album does.
    if (!files.isEmpty())
        QMetaObject::invokeMethod(
            &designer.controller(),
            [&designer, file = files.first()] { designer.controller().applicationOpenFile(file); },
            Qt::QueuedConnection);
    return app.exec();
}
