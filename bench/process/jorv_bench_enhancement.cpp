// The enhancement tool's start, repaint and save as whole processes, for scripts/bench to time
// against the JPEG tools on the same photo (windows offscreen):
//   open <photo.jpg> <folder>             from "tempfile" to the first painted photo; exits 0
//   bare <folder>                         the start without a photo: the program's parts, the
//                                         modes and the palette painted once
//   repaint <photo.jpg> <folder>          opens at fit zoom, prints the milliseconds of one
//                                         repaint of the drawing view (median of 15)
//   save <photo.jpg> <out.jrv> <folder>   opens, then saves as JRV as the palette's save does;
//                                         prints the seconds of the save alone
// <folder> takes "tempfile" and the working folder.
#include "enhancement/CEnhancementApp.h"
#include "enhancement/EnhancementAssembly.h"
#include "enhancement/QUBMacEnhancementController.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/palette/QUBMacEnhancementToolbarController.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"
#include "platform/EnhancementTempFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool openPhoto(enhancement::QUBMacEnhancementController& controller, const QString& folder,
               const QString& photo)
{
    if (!platform::EnhancementTempFile::write(photo, folder))
        return false;
    if (!controller.applicationWillFinishLaunching())
        return false;
    controller.documentWindow()->resize(1440, 800);
    return !controller.documentWindow()->grab().isNull();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString job = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const bool known = (job == "open" && argc == 4) || (job == "bare" && argc == 3)
        || (job == "repaint" && argc == 4) || (job == "save" && argc == 5);
    if (!known) {
        std::fprintf(stderr,
                     "usage: open|repaint <photo> <folder> | bare <folder> | "
                     "save <photo> <out.jrv> <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
    qputenv("XDG_CACHE_HOME", folder.toLocal8Bit());
    enhancement::EnhancementAssembly assembly(folder, folder, folder);
    enhancement::QUBMacEnhancementController& controller = assembly.controller();
    if (job == "bare") {
        assembly.app().InitInstance();
        return controller.palette()->grab().isNull() ? 1 : 0;
    }
    if (!openPhoto(controller, folder, QString::fromLocal8Bit(argv[2])))
        return 1;
    if (job == "open")
        return 0;
    if (job == "repaint") {
        enhancement::QUBDrawView* view = controller.documentWindow()->otlDrawView();
        view->DoZoomFitToScreen(1.25f);
        QImage target(view->size(), QImage::Format_RGB32);
        {
            QPainter first(&target);
            view->render(&first);
        }
        std::vector<double> times;
        for (int i = 0; i < 15; ++i) {
            QElapsedTimer timer;
            timer.start();
            QPainter painter(&target);
            view->render(&painter);
            painter.end();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        std::printf("%.3f\n", times[times.size() / 2]);
        return 0;
    }
    const QString out = QString::fromLocal8Bit(argv[3]);
    controller.setSavePanelRunner([out](const QString&) { return std::optional<QString>(out); });
    QElapsedTimer timer;
    timer.start();
    if (!assembly.app().GetModeManager().OnSave())
        return 1;
    std::printf("%.4f\n", double(timer.nsecsElapsed()) / 1e9);
    return 0;
}
