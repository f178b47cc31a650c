// The thumbnail list's folder scan as a user meets it, one job per process (offscreen):
//   jorv_bench_thumbscan scan <folder>   setFolder in a 500 x 600 list: the seconds until it
//                                        returned, until the first screen of thumbnails was shown
//                                        and painted, and until the whole folder was shown
//   jorv_bench_thumbscan list <folder>   the seconds setFolder took (the listing alone)
//   jorv_bench_thumbscan show <folder> <ms>  the scanned list with a selection and a rubber band
//                                        held on the screen for a while (for a look under a
//                                        virtual screen; QT_QPA_PLATFORM chooses the screen)
// The exit status is 0 when every step succeeded.
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

using thumbctrl::QUBThumbListCtrl;

namespace {

struct Fixture {
    Fixture()
    {
        box.resize(500, 600);
        thumbctrl::_tThumbinfo info;
        info.nWidth = 100;
        info.nHeight = 100;
        info.bAppIcon = 0;
        list->createThumbsCtrl(&box, info, QStringLiteral("_thumbs"), 0);
        box.show();
        QApplication::processEvents();
    }
    QWidget box;
    std::unique_ptr<QUBThumbListCtrl> list = std::make_unique<QUBThumbListCtrl>();
};

int scan(const QString& folder)
{
    Fixture f;
    QElapsedTimer clock;
    clock.start();
    const int count = f.list->setFolder(folder, false, 0);
    const double returned = clock.nsecsElapsed() / 1e9;
    if (count <= 0)
        return 1;
    // The first screen: the items of the rows the viewport shows.
    const int pitch = f.list->itemSize().height() + 4;
    const int rows = (f.list->viewport()->height() + pitch - 1) / pitch;
    const int firstScreen = std::min(count, rows * f.list->columnCount());
    std::set<int> waiting;
    for (int i = 0; i < firstScreen; ++i)
        waiting.insert(i);
    double screen = -1;
    QImage target(500, 600, QImage::Format_ARGB32_Premultiplied);
    auto paintScreen = [&] {
        if (screen >= 0)
            return;
        f.box.render(&target);
        screen = clock.nsecsElapsed() / 1e9;
    };
    // The GUI thread waits in its event loop as a program's does: a busy loop here would take
    // the core from the scan.
    QEventLoop loop;
    QObject::connect(f.list.get(), &QUBThumbListCtrl::thumbnailShown, [&](int index) {
        waiting.erase(index);
        if (waiting.empty())
            paintScreen();
    });
    QObject::connect(f.list.get(), &QUBThumbListCtrl::folderScanned, &loop, &QEventLoop::quit);
    QTimer::singleShot(600000, &loop, [&] { loop.exit(1); });
    if (loop.exec() != 0)
        return 1;
    paintScreen();
    const double all = clock.nsecsElapsed() / 1e9;
    int loaded = 0;
    for (const _tag_FILESLIST* item : f.list->m_Cache().items)
        loaded += item->bLoaded ? 1 : 0;
    std::printf("%.4f %.4f %.4f\n", returned, screen, all);
    return loaded == count ? 0 : 1;
}

int list(const QString& folder)
{
    Fixture f;
    QElapsedTimer clock;
    clock.start();
    const int count = f.list->setFolder(folder, false, 0);
    std::printf("%.4f\n", clock.nsecsElapsed() / 1e9);
    return count > 0 ? 0 : 1;
}

void press(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::ShiftModifier);
    QApplication::sendEvent(target, &event);
}

int show(const QString& folder, int ms)
{
    Fixture f;
    f.box.resize(480, 600);
    f.box.setWindowTitle(QStringLiteral("Thumbnail list"));
    if (f.list->setFolder(folder, false, 0) <= 0)
        return 1;
    QElapsedTimer clock;
    clock.start();
    while (f.list->isWorkerThreadRunning() && clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    f.list->selectItem(1, 2, false);
    QWidget* viewport = f.list->viewport();
    const QPoint start(viewport->width() - 8, 150);
    press(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    press(viewport, QEvent::MouseMove, QPoint(200, 300), Qt::LeftButton);
    clock.restart();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return f.list->isItemSelected(7) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "scan") == 0)
        return scan(QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && std::strcmp(argv[1], "list") == 0)
        return list(QString::fromLocal8Bit(argv[2]));
    if (argc >= 4 && std::strcmp(argv[1], "show") == 0)
        return show(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: jorv_bench_thumbscan scan|list <folder> | show <folder> <ms>\n");
    return 2;
}
