// The enhancement tool's start, repaint and save as whole processes, for scripts/bench to time
// against the JPEG tools on the same photo (windows offscreen):
//   open <photo.jpg> <folder>             from "tempfile" to the first painted photo; exits 0
//   bare <folder>                         the start without a photo: the program's parts, the
//                                         modes and the palette painted once
//   repaint <photo.jpg> <folder>          opens at fit zoom, prints the milliseconds of one
//                                         repaint of the drawing view (median of 15)
//   save <photo.jpg> <out.jrv> <folder>   opens, then saves as JRV as the palette's save does;
//                                         prints the seconds of the save alone
//   close <photo.jpg> <folder>            opens at fit zoom, draws a colour-correction region of
//                                         3000 x 2000 pixels with the pen and closes it on its
//                                         first node: prints the milliseconds from the closing
//                                         press until its release was handled, then until the
//                                         view's next paint was done (the tool answering again),
//                                         then until the region photos made aside were drawn, and
//                                         the milliseconds of that last paint alone; with
//                                         JORV_BENCH_CLOSE_PICTURE set, the view as last painted
//                                         is saved there
// <folder> takes "tempfile" and the working folder.
#include "enhancement/CEnhancementApp.h"
#include "enhancement/EnhancementAssembly.h"
#include "enhancement/QUBMacEnhancementController.h"
#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/palette/QUBMacEnhancementToolbarController.h"
#include "enhancement/tools/CToolTypes.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"
#include "platform/EnhancementTempFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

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

// A click of the left button at the photo point, as the window system hands it to the view:
// the press, then the release.
void clickAt(enhancement::QUBDrawView& view, const QPointF& photoPoint)
{
    const QPointF at = photoPoint * view.mZoomScale();
    const QPointF global = view.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&view, &release);
}

// The pen's region closed on its first node, timed from the closing press.
int closeRegion(enhancement::CEnhancementApp& program, enhancement::QUBDrawView& view)
{
    view.DoZoomFitToScreen(1.25f);
    QImage target(view.size(), QImage::Format_RGB32);
    const auto paint = [&view, &target] {
        // The settings panel that comes with a region may change the zoom.
        if (target.size() != view.size())
            target = QImage(view.size(), QImage::Format_RGB32);
        QPainter painter(&target);
        view.render(&painter);
    };
    paint();
    if (program.GetModeManager().currentKind() != enhancement::CAppModeManager::kColorCorrect)
        return 1;
    program.GetModeManager().SelectTool(enhancement::pen);
    const QPointF corners[] = {{1500, 1000}, {4500, 1000}, {4500, 3000}, {1500, 3000}};
    for (const QPointF& corner : corners)
        clickAt(view, corner);
    QApplication::processEvents();
    paint();
    QElapsedTimer timer;
    timer.start();
    clickAt(view, corners[0]);
    const double handled = double(timer.nsecsElapsed()) / 1e6;
    QApplication::processEvents();
    paint();
    const double painted = double(timer.nsecsElapsed()) / 1e6;
    const enhancement::QUBMacEnhancementDocument* document = view.enhancementDocument();
    if (!document)
        return 1;
    // Every region photo has its working bitmap (made aside, or in the paint before).
    const auto made = [document] {
        return std::all_of(
            document->getObjects().begin(), document->getObjects().end(), [](const auto& object) {
                const enhancement::CDrawPhoto* photo = enhancement::regionPhotoOf(object.get());
                return !photo || photo->workingBitmap();
            });
    };
    while (!made()) {
        if (timer.elapsed() > 60000)
            return 1;
        QApplication::processEvents();
        QThread::msleep(1);
    }
    const double built = double(timer.nsecsElapsed()) / 1e6;
    paint();
    const double shown = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%.3f %.3f %.3f %.3f\n", handled, painted, shown, shown - built);
    // What the view shows in the end, for comparing builds.
    const QString picture = qEnvironmentVariable("JORV_BENCH_CLOSE_PICTURE");
    return picture.isEmpty() || target.save(picture) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString job = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const bool known = (job == "open" && argc == 4) || (job == "bare" && argc == 3)
        || (job == "repaint" && argc == 4) || (job == "save" && argc == 5)
        || (job == "close" && argc == 4);
    if (!known) {
        std::fprintf(stderr,
                     "usage: open|repaint|close <photo> <folder> | bare <folder> | "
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
    if (job == "close") {
        // The rest of the start: the working folder the region pictures are written to.
        controller.applicationDidFinishLaunching();
        return closeRegion(assembly.app(), *controller.documentWindow()->otlDrawView());
    }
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
