// Start-up of the album designer to its first shown window (the backdrop with the main menu), on
// Qt's offscreen platform (or the one QT_QPA_PLATFORM names) with a private home and a private
// folder of the programs that holds the built designer's resources and string tables.
//
// BM_DesignerStartUpToFirstWindow: the controller's start-up in a running application.
// BM_DesignerProcessToFirstWindow: a whole program run, from starting the process (loading the
// libraries, making the application object) to its first window shown; the figure to hold
// under 1 s on a warm machine.
#include "app/controller/QUBController.h"

#include "QUBArchiving/QUBUnarchiver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include "DesignerLaunch.h"
#include "PrivateHome.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr const char* kChildSwitch = "--startup-child";

QString g_self;

// The backdrop window once it is exposed, or null after 5 s.
QWidget* waitForFirstWindow()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("QUBDummyWindow") && w->windowHandle()
                && w->windowHandle()->isExposed())
                return w;
        }
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return nullptr;
}

void BM_DesignerStartUpToFirstWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QUBController::Options options;
        options.listen = true;
        DesignerAssembly designer(options);
        if (!launchDesigner(designer, state))
            return;
        if (!waitForFirstWindow()) {
            state.SkipWithError("no window shown");
            return;
        }
        state.PauseTiming();
        designer.controller().applicationWillTerminate();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DesignerStartUpToFirstWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DesignerProcessToFirstWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const auto start = std::chrono::steady_clock::now();
        child.start(g_self, {QString::fromLatin1(kChildSwitch)});
        if (!child.waitForFinished(10000) || child.exitStatus() != QProcess::NormalExit
            || child.exitCode() != 0) {
            state.SkipWithError("the designer did not show its window");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_DesignerProcessToFirstWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

// The designer's own start (its main) up to the first shown window; leaves without tearing down,
// as the figure ends there.
int runChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    DesignerAssembly designer;
    if (!designer.init())
        return 1;
    designer.launch();
    const int status = waitForFirstWindow() ? 0 : 2;
    ::_exit(status);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kChildSwitch) == 0)
        return runChild(argc, argv);

    QTemporaryDir home;
    benchhome::usePrivateHome(home.path());
    benchhome::useOffscreenScreen(home.path());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    g_self = QApplication::applicationFilePath();
    const QString programs = home.path() + QStringLiteral("/programs");
    benchhome::preparePrograms(programs, g_self, {"resources", "strings"});
    ::setenv("JORV_PROGRAMS_DIR", QFile::encodeName(programs).constData(), 0);
    QUBUnarchiver::initXmlLibrary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
