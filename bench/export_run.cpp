// The export run of a 20-page album: to JPEG page files with a composer that renders each page
// flat at its canvas size (seconds per page through the whole run: page copy or load,
// missing-file check, naming, log, the worker's hand-over), and to JRV page files with the
// designer's composer from pages of 24 MP photo-like pictures, measured side by side, in this
// process too, with the floor of the same work done by the JPEG library alone (the page's photos
// decoded, the page the export made encoded at the page files' quality), round by round in
// alternating order; the process's peak memory for both.
#include "app/controller/QUBController.h"

#include "export/ExportInstall.h"

#include "PictureLib/QUBMacCMBitmap.h"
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
#include <QTemporaryDir>

#include "PrivateHome.h"
#include "ProcessStatus.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <jpeglib.h>

namespace {

constexpr int kPages = 20;
constexpr int kWidth = 3000;
constexpr int kHeight = 2000;

// A photo-like picture: smooth shapes at several scales with grain on top (seeded), so that the
// JPEG reader and writer meet what a camera gives them rather than flat areas or gradients.
QImage photoLike(int width, int height, std::uint32_t seed)
{
    std::mt19937 random(seed);
    // Per scale, a grid of random values for each channel, read between its points bilinearly;
    // each finer scale weighs half the one before.
    struct Scale {
        int cell;
        int columns;
        std::vector<float> grid;
    };
    std::vector<Scale> scales;
    float weight = 96.0f;
    for (const int cell : {512, 128, 32, 8}) {
        Scale scale{cell, width / cell + 2, {}};
        scale.grid.resize(std::size_t(scale.columns) * std::size_t(height / cell + 2) * 3);
        std::uniform_real_distribution<float> value(-weight, weight);
        for (float& v : scale.grid)
            v = value(random);
        scales.push_back(std::move(scale));
        weight /= 2.0f;
    }
    std::normal_distribution<float> grain(0.0f, 6.0f);
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                float v = 128.0f + grain(random);
                for (const Scale& scale : scales) {
                    const int gx = x / scale.cell;
                    const int gy = y / scale.cell;
                    const float fx = float(x % scale.cell) / float(scale.cell);
                    const float fy = float(y % scale.cell) / float(scale.cell);
                    const auto at = [&](int i, int j) {
                        return scale
                            .grid[(std::size_t(j) * std::size_t(scale.columns) + std::size_t(i)) * 3
                                  + std::size_t(c)];
                    };
                    const float top = at(gx, gy) + (at(gx + 1, gy) - at(gx, gy)) * fx;
                    const float bottom = at(gx, gy + 1)
                        + (at(gx + 1, gy + 1) - at(gx, gy + 1)) * fx;
                    v += top + (bottom - top) * fy;
                }
                row[3 * x + c] = uchar(std::clamp(v, 0.0f, 255.0f));
            }
        }
    }
    return picture;
}

// The page of the flat composer: one photo-like page of the canvas size, made once.
QImage photoLikePage(const platform::Size& size)
{
    static const QImage page = photoLike(int(size.width), int(size.height), 11);
    return page.size() == QSize(int(size.width), int(size.height))
        ? page
        : photoLike(int(size.width), int(size.height), 11);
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
        // A white background, as New Album gives every page: without a fill of its own the canvas
        // would take the last fill used for shapes (red when there is none).
        canvas->setPatternTypeForFill(0);
        canvas->setPatternArgumentForFill(platform::Color::white());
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
            std::make_shared<jorv::test::FlatPageComposer::Shared>(), photoLikePage, 90);
    };
    PageServices::installDocumentFactory(std::make_shared<jorv::test::PageFileFactory>());

    photoLike(800, 600, 3).save(folder.path() + "/photo.jpg", "JPG", 90);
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

// A 24 MP photo-like picture saved as a camera would (JPEG quality 90).
QString writeBigPhoto(const QString& path, std::uint32_t seed)
{
    photoLike(kPhotoWidth, kPhotoHeight, seed).save(path, "JPG", 90);
    return path;
}

// Seconds the JPEG library takes to read and decode the file at full size; -1 when it cannot.
double decodeSeconds(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    jpeg_decompress_struct decoder{};
    jpeg_error_mgr errors{};
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&decoder, TRUE);
    jpeg_start_decompress(&decoder);
    std::vector<unsigned char> row(std::size_t(decoder.output_width) * decoder.output_components);
    JSAMPROW rows[1] = {row.data()};
    while (decoder.output_scanline < decoder.output_height)
        jpeg_read_scanlines(&decoder, rows, 1);
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return double(timer.nsecsElapsed()) / 1e9;
}

// Seconds the JPEG library takes to encode the RGB page at the quality of the page files (100).
double encodeSeconds(const QImage& page)
{
    QElapsedTimer timer;
    timer.start();
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&encoder, &out, &outSize);
    encoder.image_width = JDIMENSION(page.width());
    encoder.image_height = JDIMENSION(page.height());
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 100, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW row = const_cast<uchar*>(page.constScanLine(int(encoder.next_scanline)));
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    std::free(out);
    return double(timer.nsecsElapsed()) / 1e9;
}

// The page an export wrote, as RGB: the floor encodes the same pixels the export encoded.
std::optional<QImage> exportedPage(const QString& pageFile)
{
    const std::unique_ptr<QUBMacCMBitmap> bitmap = QUBMacCMBitmap::fromFile(pageFile, false);
    if (!bitmap)
        return std::nullopt;
    return bitmap->imageView().convertToFormat(QImage::Format_RGB888);
}

// The floor of one page: each of its photos decoded, then the page encoded; -1 on a failure.
double floorPerPage(const QStringList& photos, const QImage& page)
{
    double seconds = 0;
    for (const QString& photo : photos) {
        const double decode = decodeSeconds(photo);
        if (decode < 0)
            return -1;
        seconds += decode;
    }
    return seconds + encodeSeconds(page);
}

// The designer with an album of kPages pages of 300 DPI, each holding kPhotosPerPage 24 MP
// photos, the first page open, and the export installed: what the page-file and the mail
// benchmarks run on.
struct PhotoAlbumDesigner {
    // False when the designer refused to start.
    bool start()
    {
        if (!designer.controller.init())
            return false;
        QUBController& controller = designer.controller;
        jorv::test::FakePageWindows* pageWindows = designer.installPageWindows();
        PageServices::installDocumentFactory(std::make_shared<jorv::test::PageFileFactory>());
        for (int p = 0; p < kPhotosPerPage; ++p)
            photos.append(writeBigPhoto(folder.path() + QStringLiteral("/photo%1.jpg").arg(p),
                                        std::uint32_t(p)));
        std::vector<PlacedPhoto> placed;
        for (int p = 0; p < kPhotosPerPage; ++p)
            placed.push_back({platform::Rect{-1450.0 + 1475 * p, -900, 1425, 950}, photos[p]});
        current = makePhotoAlbum(controller, *pageWindows, folder.path(), "Photos", placed, 300);
        exportlib::installExport(controller.exportParts());
        return true;
    }
    ~PhotoAlbumDesigner()
    {
        exportlib::uninstallExport();
        designer.controller.setAlbumData(nullptr);
        PageServices::installDocumentFactory(nullptr);
    }

    QTemporaryDir folder;
    HeadlessDesigner designer;
    platform::AlertTestHook alerts;
    QStringList photos;
    std::unique_ptr<QUBDocument> current;
};

void BM_ExportAlbumToPageFiles(benchmark::State& state)
{
    PhotoAlbumDesigner album;
    if (!album.start()) {
        state.SkipWithError("start-up refused");
        return;
    }
    QUBController& controller = album.designer.controller;
    const QTemporaryDir& folder = album.folder;
    const QStringList& photos = album.photos;

    jorv::test::FakeExportDialog dialog;
    dialog.values.szExt = "jrv";
    dialog.values.m_szFileType = "image/jrv";
    dialog.values.m_nDPI = 300;
    int run = 0;
    double exportSeconds = 0;
    double floorSeconds = 0;
    int floorRounds = 0;
    // The peak counts from here: the photos written above and the page files' album are behind.
    const int clear = ::open("/proc/self/clear_refs", O_WRONLY);
    if (clear >= 0) {
        (void)!::write(clear, "5", 1);
        ::close(clear);
    }
    const double before = statusKiB("VmRSS");
    std::optional<QImage> page;
    for (auto _ : state) {
        state.PauseTiming();
        dialog.values.filePath = folder.path() + QStringLiteral("/out%1").arg(run);
        QDir().mkpath(dialog.values.filePath);
        // The floor of the pages: before the export in odd rounds, after it in even ones, so that
        // neither side always runs on the warmer caches. The first round has no page yet.
        const auto measureFloor = [&]() -> bool {
            if (!page)
                return true;
            double pagesFloor = 0;
            for (int i = 0; i < kPages; ++i) {
                const double one = floorPerPage(photos, *page);
                if (one < 0)
                    return false;
                pagesFloor += one;
            }
            floorSeconds += pagesFloor / kPages;
            ++floorRounds;
            return true;
        };
        if (run % 2 == 1 && !measureFloor()) {
            state.SkipWithError("the JPEG library could not decode a photo");
            break;
        }
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        controller.exportState().m_nDlgForExport = app::ExportMode::Export;
        controller.exportPages(&dialog);
        controller.waitForExport();
        exportSeconds += double(timer.nsecsElapsed()) / 1e9 / kPages;
        state.PauseTiming();
        const QStringList written
            = QDir(dialog.values.filePath).entryList({"*.jrv"}, QDir::Files, QDir::Name);
        if (written.size() != kPages) {
            QFile log(platform::Places::path(platform::Place::ExportLog));
            if (log.open(QIODevice::ReadOnly))
                std::fprintf(stderr, "%s\n", log.readAll().constData());
            state.SkipWithError("not every page file was written");
            break;
        }
        if (!page) {
            page = exportedPage(dialog.values.filePath + "/" + written.front());
            if (!page) {
                state.SkipWithError("the page file written could not be read back");
                break;
            }
        }
        if (run % 2 == 0 && !measureFloor()) {
            state.SkipWithError("the JPEG library could not decode a photo");
            break;
        }
        ++run;
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    state.counters["seconds_per_page"] = exportSeconds / iterations;
    state.counters["floor_seconds_per_page"] = floorRounds > 0 ? floorSeconds / floorRounds : 0;
    state.counters["ratio_to_floor"] = floorSeconds > 0
        ? (exportSeconds / iterations) / (floorSeconds / floorRounds)
        : 0;
    state.counters["peak_MiB"] = statusKiB("VmHWM") / 1024.0;
    state.counters["peak_added_MiB"] = (statusKiB("VmHWM") - before) / 1024.0;
}
BENCHMARK(BM_ExportAlbumToPageFiles)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

constexpr int kMailedPages = 4;

// Four pages of the same album mailed at 72 DPI as the e-mail dialog sends them (JPEG pictures,
// the photos numbered): the seconds from the start of the run to the last picture written, when
// the dialog hands them to the mail program. Each page shows its photos in a few hundred pixels.
void BM_MailFourPagesAt72Dpi(benchmark::State& state)
{
    PhotoAlbumDesigner album;
    if (!album.start()) {
        state.SkipWithError("start-up refused");
        return;
    }
    QUBController& controller = album.designer.controller;
    jorv::test::FakeExportDialog dialog;
    dialog.values.szExt = "jpg";
    dialog.values.m_szFileType = "image/jpeg";
    dialog.values.m_nDPI = 72;
    for (int i = 0; i < kPages; ++i)
        dialog.values.pageList.push_back({QString(), i < kMailedPages});
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dialog.values.filePath = album.folder.path() + QStringLiteral("/mail%1").arg(run++);
        QDir().mkpath(dialog.values.filePath);
        app::ExportState& mail = controller.exportState();
        mail.m_nDlgForExport = app::ExportMode::Email;
        mail.oFlagEmailPage = true;
        mail.oFlagExportEmail = true;
        mail.m_blWaterMarkOn = true;
        state.ResumeTiming();
        controller.exportPages(&dialog);
        controller.waitForExport();
        state.PauseTiming();
        if (QDir(dialog.values.filePath).entryList({"*.jpg"}, QDir::Files).size() != kMailedPages) {
            state.SkipWithError("not every mailed page was written");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["seconds_per_page"] = benchmark::Counter(
        double(kMailedPages) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MailFourPagesAt72Dpi)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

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
