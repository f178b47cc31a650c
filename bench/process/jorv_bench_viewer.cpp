// The image viewer's start as a user meets it, one start per process (offscreen, a 1440 x 900
// window), for scripts/bench to time against the thumbnail and JPEG tools:
//   jorv_bench_viewer start <folder> <launched>   <launched>: the seconds since the epoch at which
//       the caller started this process. The viewer opens on <folder> (its preference), as the
//       program does, and the line printed gives: the number of thumbnails on the first screen,
//       then the seconds from the launch until the first screen of thumbnails was shown and
//       painted, until the first preview was shown and painted, and until the whole folder was
//       shown; then the seconds of the first preview alone (the picture read and drawn) and the
//       size it was drawn at. The thumbnail index is written at the end, as quitting writes it.
// The exit status is 0 when every step succeeded.
#include "viewer/PreviewView.h"
#include "viewer/QUBMac_Vr_AppDelegate.h"
#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "platform/PreferencesStore.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>

namespace {

double secondsSinceEpoch()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int start(const QString& folder, double launched)
{
    auto since = [launched] { return secondsSinceEpoch() - launched; };
    platform::PreferencesStore::shared().setValue(
        QString::fromLatin1(viewer::QUBMac_Vr_AppDelegate::kDomain),
        QString::fromLatin1(viewer::QUBMac_Vr_AppDelegate::kKey),
        QJsonObject{
            {QString::fromLatin1(viewer::QUBMac_Vr_AppDelegate::kLastSelectedPath), folder}});
    viewer::QUBMac_Vr_AppDelegate delegate;
    viewer::QUBMac_Vr_WinCtrller window(delegate);
    window.resize(1440, 900);
    window.awakeFromNib();
    window.show();
    thumbctrl::QUBThumbListCtrl* list = window.getThumbControl();
    auto* preview = window.findChild<viewer::PreviewView*>();
    const int count = list ? list->getTotalCount() : 0;
    if (count <= 0 || !preview)
        return 1;

    double screen = -1;
    double shown = -1;
    double previewCall = -1;
    // The first preview, as the program asks for it once the window is up.
    QMetaObject::invokeMethod(
        &window,
        [&] {
            QElapsedTimer call;
            call.start();
            window.deferPreview();
            preview->grab();
            previewCall = double(call.nsecsElapsed()) / 1e9;
            shown = since();
        },
        Qt::QueuedConnection);
    auto paintScreen = [&] {
        if (screen >= 0)
            return;
        list->grab();
        screen = since();
    };
    // The first screen: the items of the rows the list's viewport shows, known once laid out.
    int firstScreen = -1;
    std::set<int> done;
    auto check = [&] {
        if (firstScreen < 0 || screen >= 0)
            return;
        for (int i = 0; i < firstScreen; ++i) {
            if (!done.count(i))
                return;
        }
        paintScreen();
    };
    // The GUI thread waits in its event loop as the program's does.
    QEventLoop loop;
    bool scanned = !list->isWorkerThreadRunning();
    QObject::connect(list, &thumbctrl::QUBThumbListCtrl::thumbnailShown, &loop, [&](int index) {
        done.insert(index);
        check();
    });
    QObject::connect(list, &thumbctrl::QUBThumbListCtrl::folderScanned, &loop, [&] {
        scanned = true;
        loop.quit();
    });
    QApplication::processEvents();
    const int pitch = list->itemSize().height() + 4;
    const int rows = (list->viewport()->height() + pitch - 1) / pitch;
    firstScreen = std::min(count, rows * std::max(1, list->columnCount()));
    check();
    QTimer::singleShot(900000, &loop, [&] { loop.exit(1); });
    if (!scanned && list->isWorkerThreadRunning() && loop.exec() != 0)
        return 1;
    paintScreen();
    QApplication::processEvents();
    const double whole = since();
    list->m_Cache().WriteIndexFile(QString(), QString());
    if (shown < 0 || window.currentItem() != 0)
        return 1;
    std::printf("%d %.4f %.4f %.4f %.4f %d %d\n", firstScreen, screen, shown, whole, previewCall,
                preview->width(), preview->height());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Jorv Viewer"));
    if (argc == 4 && std::strcmp(argv[1], "start") == 0)
        return start(QString::fromLocal8Bit(argv[2]), std::atof(argv[3]));
    std::fprintf(stderr, "usage: jorv_bench_viewer start <folder> <launched>\n");
    return 2;
}
