// The export run of a 20-page album to JPEG page files: seconds per page through the whole run
// (page copy or load, missing-file check, naming, log, the worker's hand-over) with a composer
// that renders each page flat at its canvas size, and the process's peak memory.
#include "app/controller/QUBController.h"

#include "effects/PageServices.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Alert.h"

#include "fakes/AppFakes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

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

void BM_ExportAlbumToJpeg(benchmark::State& state)
{
    QTemporaryDir folder;
    QUBController::Options options;
    options.listen = false;
    options.withWindows = false;
    options.screenSize = QSize(1440, 900);
    QUBController controller(options);
    if (!controller.init()) {
        state.SkipWithError("start-up refused");
        return;
    }
    platform::AlertTestHook alerts;
    auto windows = std::make_unique<jorv::test::FakePageWindows>();
    jorv::test::FakePageWindows* pageWindows = windows.get();
    controller.parts().pageWindows = std::move(windows);
    controller.exportParts().makeExportManager = [] {
        return std::make_unique<jorv::test::FlatPageComposer>(
            std::make_shared<jorv::test::FlatPageComposer::Shared>(), gradientPage, 90);
    };
    PageServices::installDocumentFactory(std::make_shared<jorv::test::PageFileFactory>());

    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    photo.save(folder.path() + "/photo.jpg", "JPG");
    auto album = std::make_unique<CAlbumManager>();
    album->setProjPath(folder.path());
    album->setProjName("Bench");
    album->setAlbumSize({double(kWidth), double(kHeight)});
    QDir().mkpath(folder.path() + "/Bench");
    std::unique_ptr<QUBDocument> current;
    for (int i = 0; i < kPages; ++i) {
        auto document = std::make_unique<QUBDocument>();
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize({double(kWidth), double(kHeight)});
        canvas->setDPI(300);
        document->setCanvasData(canvas);
        for (int p = 0; p < 4; ++p) {
            auto object = std::make_shared<CPaintPhoto>(
                platform::Rect{-1400.0 + 700 * p, -500, 600, 400});
            object->setPhotoFileName(folder.path() + "/photo.jpg");
            document->Add(object, false);
        }
        if (i == 0) {
            album->addActiveDoc(document.get(), 0);
            pageWindows->external = document.get();
            current = std::move(document);
        } else {
            album->addActiveDoc(nullptr, i);
            document->onSaveDocument(album->getPagePath(i, ".xpg"));
        }
    }
    controller.setAlbumData(std::move(album));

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
        controller.exportState().m_nDlgForExport = ExportMode::Export;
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

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    const QByteArray root = home.path().toUtf8();
    for (const char* sub : {"/config", "/cache", "/data", "/runtime", "/programs"})
        QDir().mkpath(home.path() + sub);
    QFile::setPermissions(home.path() + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv("HOME", root.constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    ::setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    ::setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root + "/runtime").constData(), 1);
    ::setenv("JORV_PROGRAMS_DIR", (root + "/programs").constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QUBUnarchiver::initXmlLibrary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
