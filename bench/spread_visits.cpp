// The designer's memory while a user leafs through a long photo book: the real designer (as the
// program assembles it) on Qt's offscreen platform with a private home opens an album of 60
// spreads of 60 x 30 cm at 300 DPI, each filled by one of eight 24 MP photos, and every spread is
// visited twice over with Next Page, each one painted once it shows.
//
// BM_VisitSpreadsTwice: the process's resident memory after the album is open (rss_open_MiB),
// after the first and the second round (rss_round1_MiB, rss_round2_MiB), and its peak from the
// open album on (peak_MiB). What the designer keeps for the spreads it no longer shows is
// bounded: the peak stays below kCeilingMiB, else the run fails.
#include "app/controller/QUBController.h"
#include "app/windows/DesignerAlbumDialogs.h"

#include "QUBArchiving/CAlbumManager.h"

#include "QUBArchiving/QUBUnarchiver.h"
#include "pageview/view/QUBDrawView.h"
#include "platform/Alert.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>

#include "../tests/app/AlbumMaker.h"
#include "DesignerLaunch.h"
#include "PrivateHome.h"
#include "ProcessStatus.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The peak resident memory allowed from the open album on: with every visited spread kept open it
// passed 1.5 GiB; the designer keeps the seven spreads nearest the shown one (about 280 MiB).
constexpr double kCeilingMiB = 512.0;
constexpr int kPhotos = 8;
constexpr int kSpreads = 60;
constexpr int kRounds = 2;

// A 24 MP photo (6000 x 4000): a colour gradient under soft rings, different for each number.
QString writePhoto(const QString& folder, int number)
{
    QImage photo(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, photo.width(), photo.height());
    sky.setColorAt(0, QColor::fromHsv(number * 40 % 360, 200, 230));
    sky.setColorAt(1, QColor::fromHsv((number * 40 + 120) % 360, 160, 90));
    painter.fillRect(photo.rect(), sky);
    QRadialGradient rings(QPointF(1500 + 400 * number, 2000), 1800);
    rings.setSpread(QGradient::ReflectSpread);
    rings.setColorAt(0, QColor(255, 255, 255, 90));
    rings.setColorAt(0.1, QColor(0, 0, 0, 60));
    painter.fillRect(photo.rect(), rings);
    painter.end();
    const QString path = QStringLiteral("%1/photo%2.jpg").arg(folder).arg(number);
    return photo.save(path, "JPG", 90) ? path : QString();
}

QAction* menuItem(QUBController& controller, const char* selector)
{
    return controller.getMainMenu()->findChild<QAction*>(QString::fromLatin1(selector));
}

// The page shown now, painted as the window system asks for it.
void paintShownPage(QUBController& controller)
{
    QApplication::processEvents();
    IDesignerView* view = controller.currentView();
    if (auto* page = view ? qobject_cast<QUBDrawView*>(view->viewObject()) : nullptr)
        page->repaint();
    QApplication::processEvents();
}

void BM_VisitSpreadsTwice(benchmark::State& state)
{
    platform::AlertTestHook alerts;
    QTemporaryDir photoFolder;
    QStringList photos;
    for (int i = 0; i < kPhotos; ++i)
        photos << writePhoto(photoFolder.path(), i);
    if (photos.contains(QString())) {
        state.SkipWithError("the photos could not be written");
        return;
    }
    QTemporaryDir albumFolder;
    jorv::test::albummaker::AlbumPages plan;
    plan.count = kSpreads;
    plan.size = {7087, 3543};
    plan.photos = photos;
    const QString albumFile = jorv::test::albummaker::makeAlbum(albumFolder.path(), plan);
    if (albumFile.isEmpty()) {
        state.SkipWithError("the album could not be written");
        return;
    }
    for (auto _ : state) {
        QUBController::Options options;
        options.listen = false;
        DesignerAssembly designer(options);
        if (!launchDesigner(designer, state))
            return;
        QUBController& controller = designer.controller();
        auto* dialogs = dynamic_cast<DesignerAlbumDialogs*>(controller.parts().dialogs.get());
        if (!dialogs || !dialogs->openAlbum(albumFile) || !controller.album()) {
            state.SkipWithError("the album did not open");
            return;
        }
        const int pages = controller.album()->getNoOfAlbumPages();
        paintShownPage(controller);

        // The peak counts from here on.
        const int clear = ::open("/proc/self/clear_refs", O_WRONLY);
        if (clear >= 0) {
            (void)!::write(clear, "5", 1);
            ::close(clear);
        }
        state.counters["page_documents"] = pages;
        state.counters["rss_open_MiB"] = statusKiB("VmRSS") / 1024.0;
        for (int round = 1; round <= kRounds; ++round) {
            for (int visit = 0; visit < pages; ++visit) {
                menuItem(controller, "viewNextPage:")->trigger();
                paintShownPage(controller);
            }
            state.counters["rss_round" + std::to_string(round) + "_MiB"] = statusKiB("VmRSS")
                / 1024.0;
        }
        const double peak = statusKiB("VmHWM") / 1024.0;
        state.counters["peak_MiB"] = peak;
        state.counters["ceiling_MiB"] = kCeilingMiB;
        // A failed run shows no counters: the figures go to the error output as well.
        state.counters["open_documents"] = controller.album()->getOpenDocumentCount();
        std::fprintf(stderr, "resident MiB: open %.0f, round 1 %.0f, round 2 %.0f, peak %.0f\n",
                     state.counters["rss_open_MiB"].value, state.counters["rss_round1_MiB"].value,
                     state.counters["rss_round2_MiB"].value, peak);
        if (peak >= kCeilingMiB)
            state.SkipWithError("the peak memory is above the ceiling");
    }
}
BENCHMARK(BM_VisitSpreadsTwice)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    benchhome::usePrivateHome(home.path());
    benchhome::useOffscreenScreen(home.path());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString programs = home.path() + QStringLiteral("/programs");
    benchhome::preparePrograms(programs, QApplication::applicationFilePath(),
                               {"resources", "strings", "config_files", "BarCode"});
    ::setenv("JORV_PROGRAMS_DIR", QFile::encodeName(programs).constData(), 0);
    QUBUnarchiver::initXmlLibrary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
