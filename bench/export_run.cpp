// The export run of a 20-page album: to JPEG page files with a composer that renders each page
// flat at its canvas size (seconds per page through the whole run: page copy or load,
// missing-file check, naming, log, the worker's hand-over), and to JRV page files with the
// designer's composer from pages of 24 MP photos, measured side by side with the floor of the
// same work done by the system's JPEG tools (djpeg of the page's photos, cjpeg of a page picture
// of the page's size); the process's peak memory for both.
#include "app/controller/QUBController.h"

#include "export/ExportInstall.h"

#include "effects/PageServices.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Alert.h"
#include "platform/Places.h"

#include "fakes/AppFakes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "PrivateHome.h"
#include "ProcessStatus.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kPages = 20;
constexpr int kWidth = 3000;
constexpr int kHeight = 2000;

// A page of the canvas size in a gradient, so the JPEG writer has real work.
QImage gradientPage(const platform::Size& size)
{
    QImage page(int(size.width), int(size.height), QImage::Format_RGB888);
    for (int y = 0; y < page.height(); ++y) {
        uchar* row = page.scanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            row[3 * x] = uchar(x);
            row[3 * x + 1] = uchar(y);
            row[3 * x + 2] = uchar(x + y);
        }
    }
    return page;
}

// The designer without windows or listener, its page windows a fake the benchmark fills.
struct HeadlessDesigner {
    static QUBController::Options options()
    {
        QUBController::Options options;
        options.listen = false;
        options.withWindows = false;
        options.screenSize = QSize(1440, 900);
        return options;
    }

    jorv::test::FakePageWindows* installPageWindows()
    {
        auto windows = std::make_unique<jorv::test::FakePageWindows>();
        jorv::test::FakePageWindows* raw = windows.get();
        controller.parts().pageWindows = std::move(windows);
        return raw;
    }

    QUBController controller{options()};
};

// A photo placed on every page of a benchmark album.
struct PlacedPhoto {
    platform::Rect frame;
    QString file;
};

// An album of kPages pages of kWidth × kHeight at 300 DPI named name in folder, each page holding
// the photos: the first page stays open as the page windows' current document (returned), the
// others are saved as page files. The album goes to the controller.
std::unique_ptr<QUBDocument> makePhotoAlbum(QUBController& controller,
                                            jorv::test::FakePageWindows& pageWindows,
                                            const QString& folder, const QString& name,
                                            const std::vector<PlacedPhoto>& photos,
                                            std::optional<int> albumDpi)
{
    auto album = std::make_unique<CAlbumManager>();
    album->setProjPath(folder);
    album->setProjName(name);
    album->setAlbumSize({double(kWidth), double(kHeight)});
    if (albumDpi)
        album->setDPI(*albumDpi);
    QDir().mkpath(folder + "/" + name);
    std::unique_ptr<QUBDocument> current;
    for (int i = 0; i < kPages; ++i) {
        auto document = std::make_unique<QUBDocument>();
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize({double(kWidth), double(kHeight)});
        canvas->setDPI(300);
        document->setCanvasData(canvas);
        for (const PlacedPhoto& photo : photos) {
            auto object = std::make_shared<CPaintPhoto>(photo.frame);
            object->setPhotoFileName(photo.file);
            document->Add(object, false);
        }
        if (i == 0) {
            album->addActiveDoc(document.get(), 0);
            pageWindows.external = document.get();
            current = std::move(document);
        } else {
            album->addActiveDoc(nullptr, i);
            document->onSaveDocument(album->getPagePath(i, ".xpg"));
        }
    }
    controller.setAlbumData(std::move(album));
    return current;
}

void BM_ExportAlbumToJpeg(benchmark::State& state)
{
    QTemporaryDir folder;
    HeadlessDesigner designer;
    if (!designer.controller.init()) {
        state.SkipWithError("start-up refused");
        return;
    }
    platform::AlertTestHook alerts;
    QUBController& controller = designer.controller;
    jorv::test::FakePageWindows* pageWindows = designer.installPageWindows();
    controller.exportParts().makeExportManager = [] {
        return std::make_unique<jorv::test::FlatPageComposer>(
            std::make_shared<jorv::test::FlatPageComposer::Shared>(), gradientPage, 90);
    };
    PageServices::installDocumentFactory(std::make_shared<jorv::test::PageFileFactory>());

    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    photo.save(folder.path() + "/photo.jpg", "JPG");
    std::vector<PlacedPhoto> placed;
    for (int p = 0; p < 4; ++p)
        placed.push_back(
            {platform::Rect{-1400.0 + 700 * p, -500, 600, 400}, folder.path() + "/photo.jpg"});
    const std::unique_ptr<QUBDocument> current = makePhotoAlbum(
        controller, *pageWindows, folder.path(), "Bench", placed, std::nullopt);

    jorv::test::FakeExportDialog dialog;
    dialog.values.szExt = "jpg";
    dialog.values.m_szFileType = "image/jpeg";
    dialog.values.m_nDPI = 300;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dialog.values.filePath = folder.path() + QStringLiteral("/out%1").arg(run++);
        QDir().mkpath(dialog.values.filePath);
        state.ResumeTiming();
        controller.exportState().m_nDlgForExport = app::ExportMode::Export;
        controller.exportPages(&dialog);
        controller.waitForExport();
    }
    state.counters["seconds_per_page"] = benchmark::Counter(
        double(kPages) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
    controller.setAlbumData(nullptr);
    PageServices::installDocumentFactory(nullptr);
}
BENCHMARK(BM_ExportAlbumToJpeg)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

constexpr int kPhotosPerPage = 2;
constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;

// A 24 MP photo with detail everywhere (gradients and rings), so decoding has real work.
QString writeBigPhoto(const QString& path)
{
    QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB888);
    for (int y = 0; y < kPhotoHeight; ++y) {
        uchar* row = photo.scanLine(y);
        for (int x = 0; x < kPhotoWidth; ++x) {
            row[3 * x] = uchar(x / 24 + y / 16);
            row[3 * x + 1] = uchar((x * x + y * y) / 4096);
            row[3 * x + 2] = uchar(y / 16);
        }
    }
    photo.save(path, "JPG", 90);
    return path;
}

// Seconds the command takes; -1 when it cannot be run or fails.
double timedRun(const QString& program, const QStringList& arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

// The floor of one page: djpeg of each of its photos, then cjpeg of a page picture of the page's
// size at the quality of the page files (100).
double floorPerPage(const QString& folder, const QStringList& photos, const QString& pagePpm)
{
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    const QString cjpeg = QStandardPaths::findExecutable(QStringLiteral("cjpeg"));
    if (djpeg.isEmpty() || cjpeg.isEmpty())
        return -1;
    double seconds = 0;
    for (const QString& photo : photos) {
        const double decode = timedRun(djpeg, {"-outfile", folder + "/decoded.ppm", photo});
        if (decode < 0)
            return -1;
        seconds += decode;
    }
    const double encode = timedRun(cjpeg,
                                   {"-quality", "100", "-outfile", folder + "/page.jpg", pagePpm});
    return encode < 0 ? -1 : seconds + encode;
}

void BM_ExportAlbumToPageFiles(benchmark::State& state)
{
    QTemporaryDir folder;
    HeadlessDesigner designer;
    if (!designer.controller.init()) {
        state.SkipWithError("start-up refused");
        return;
    }
    platform::AlertTestHook alerts;
    QUBController& controller = designer.controller;
    jorv::test::FakePageWindows* pageWindows = designer.installPageWindows();
    PageServices::installDocumentFactory(std::make_shared<jorv::test::PageFileFactory>());

    QStringList photos;
    for (int p = 0; p < kPhotosPerPage; ++p)
        photos.append(writeBigPhoto(folder.path() + QStringLiteral("/photo%1.jpg").arg(p)));
    // The floor's page picture: a page of the same size with the same kind of content.
    const QString pagePpm = folder.path() + "/page.ppm";
    gradientPage({double(kWidth), double(kHeight)}).save(pagePpm, "PPM");

    std::vector<PlacedPhoto> placed;
    for (int p = 0; p < kPhotosPerPage; ++p)
        placed.push_back({platform::Rect{-1450.0 + 1475 * p, -900, 1425, 950}, photos[p]});
    const std::unique_ptr<QUBDocument> current = makePhotoAlbum(
        controller, *pageWindows, folder.path(), "Photos", placed, 300);
    exportlib::installExport(controller.exportParts());

    jorv::test::FakeExportDialog dialog;
    dialog.values.szExt = "jrv";
    dialog.values.m_szFileType = "image/jrv";
    dialog.values.m_nDPI = 300;
    int run = 0;
    double exportSeconds = 0;
    double floorSeconds = 0;
    // The peak counts from here: the photos written above and the page files' album are behind.
    const int clear = ::open("/proc/self/clear_refs", O_WRONLY);
    if (clear >= 0) {
        (void)!::write(clear, "5", 1);
        ::close(clear);
    }
    const double before = statusKiB("VmRSS");
    for (auto _ : state) {
        state.PauseTiming();
        dialog.values.filePath = folder.path() + QStringLiteral("/out%1").arg(run++);
        QDir().mkpath(dialog.values.filePath);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        controller.exportState().m_nDlgForExport = app::ExportMode::Export;
        controller.exportPages(&dialog);
        controller.waitForExport();
        exportSeconds += double(timer.nsecsElapsed()) / 1e9 / kPages;
        state.PauseTiming();
        if (QDir(dialog.values.filePath).entryList({"*.jrv"}, QDir::Files).size() != kPages) {
            QFile log(platform::Places::path(platform::Place::ExportLog));
            if (log.open(QIODevice::ReadOnly))
                std::fprintf(stderr, "%s\n", log.readAll().constData());
            state.SkipWithError("not every page file was written");
            break;
        }
        // The floor, measured right after the run under the same load.
        double pageFloor = 0;
        for (int i = 0; i < kPages; ++i) {
            const double one = floorPerPage(folder.path(), photos, pagePpm);
            if (one < 0)
                break;
            pageFloor += one;
        }
        if (pageFloor <= 0) {
            state.SkipWithError("djpeg or cjpeg missing or failed");
            break;
        }
        floorSeconds += pageFloor / kPages;
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    state.counters["seconds_per_page"] = exportSeconds / iterations;
    state.counters["floor_seconds_per_page"] = floorSeconds / iterations;
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? exportSeconds / floorSeconds : 0;
    state.counters["peak_MiB"] = statusKiB("VmHWM") / 1024.0;
    state.counters["peak_added_MiB"] = (statusKiB("VmHWM") - before) / 1024.0;
    exportlib::uninstallExport();
    controller.setAlbumData(nullptr);
    PageServices::installDocumentFactory(nullptr);
}
BENCHMARK(BM_ExportAlbumToPageFiles)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    const QByteArray root = home.path().toUtf8();
    QDir().mkpath(home.path() + "/programs");
    benchhome::usePrivateHome(home.path());
    ::setenv("JORV_PROGRAMS_DIR", (root + "/programs").constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QUBUnarchiver::initXmlLibrary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
