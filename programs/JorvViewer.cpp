// The image viewer's entry: one copy per user (a second start brings the running copy forward),
// the viewer's assembly, the event loop.
#include "viewer/ViewerAssembly.h"

#include "platform/ProgramStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ProgramStart start(platform::ProgramNames::kViewer);
    if (!start.isFirstCopy())
        return 0;
    viewer::ViewerAssembly viewer;
    if (!viewer.init())
        return 0;
    viewer.launch();
    return app.exec();
}
