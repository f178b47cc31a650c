// Start-up of the album designer to its first shown window (the backdrop with the main menu),
// on Qt's offscreen platform with a private home and folder of the programs.
#include "app/QUBController.h"
#include "app/QUBDummyWindowController.h"

#include "QUBArchiving/QUBUnarchiver.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWindow>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_DesignerStartUpToFirstWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QUBController::Options options;
        options.listen = true;
        QUBController controller(options);
        if (!controller.init()) {
            state.SkipWithError("start-up refused");
            return;
        }
        controller.applicationWillFinishLaunching();
        controller.applicationDidFinishLaunching();
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("QUBDummyWindow"))
                window = w;
        }
        QElapsedTimer clock;
        clock.start();
        while (window && window->windowHandle() && !window->windowHandle()->isExposed() && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!window || !window->windowHandle() || !window->windowHandle()->isExposed()) {
            state.SkipWithError("no window shown");
            return;
        }
        state.PauseTiming();
        controller.applicationWillTerminate();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DesignerStartUpToFirstWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    const QByteArray root = home.path().toUtf8();
    for (const char* sub : {"/config", "/cache", "/data", "/runtime"})
        QDir().mkpath(home.path() + sub);
    QFile::setPermissions(home.path() + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv("HOME", root.constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    ::setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    ::setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root + "/runtime").constData(), 1);
    // A 1440 x 900 screen, above the designer's minimum.
    QFile screens(home.path() + "/offscreen.json");
    if (screens.open(QIODevice::WriteOnly))
        screens.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1440, "height": 900}]})");
    screens.close();
    const QByteArray platform = "offscreen:configfile=" + QFile::encodeName(screens.fileName());
    ::setenv("QT_QPA_PLATFORM", platform.constData(), 0);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QUBUnarchiver::initXmlLibrary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
