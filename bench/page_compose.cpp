// The full composition of a 300 DPI page (3000 x 2000) holding 10 effects-heavy photos (shadow,
// inner and outer glow, the three outlines and an alpha mask): seconds per page and the peak
// resident memory the composition adds, against the bytes of the 24-bit page it gives.
#include "export/CExportManager.h"

#include "effects/AppServices.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "ProcessStatus.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

namespace P = EffectProperty;

constexpr int kWidth = 3000;
constexpr int kHeight = 2000;
constexpr int kObjects = 10;

// Peak resident memory counts from here on.
void resetPeak()
{
    // The write sets VmHWM back to the present resident size. Where the file cannot be opened, the
    // peak stays as it was and still holds earlier highs.
    const int clear = ::open("/proc/self/clear_refs", O_WRONLY);
    if (clear >= 0) {
        (void)!::write(clear, "5", 1);
        ::close(clear);
    }
}

QString writePicture(const QString& path, int w, int h, bool mask)
{
    QImage image(w, h, QImage::Format_RGB888);
    QPainter painter(&image);
    if (mask) {
        image.fill(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(w * 0.05, h * 0.05, w * 0.9, h * 0.9));
    } else {
        QLinearGradient sky(0, 0, w, h);
        sky.setColorAt(0, QColor(40, 90, 200));
        sky.setColorAt(1, QColor(230, 200, 120));
        painter.fillRect(image.rect(), sky);
    }
    painter.end();
    image.save(path);
    return path;
}

void BM_ComposeEffectsHeavyPage(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString photo = writePicture(folder.filePath("photo.jpg"), 800, 600, false);
    const QString mask = writePicture(folder.filePath("mask.png"), 400, 300, true);
    CCanvasData canvas;
    canvas.setDPI(300);
    canvas.setCanvasSize({kWidth, kHeight});
    canvas.setPatternTypeForFill(0);
    canvas.setPatternArgumentForFill(platform::Color(0.95f, 0.92f, 0.8f, 1));
    // photos owns the objects and objects lends them to the composition as plain pointers, so
    // photos must live until the loop ends.
    std::vector<std::unique_ptr<CPaintPhoto>> photos;
    std::vector<CPaintObj*> objects;
    for (int i = 0; i < kObjects; ++i) {
        // Coordinates count from the page centre, five photos to a row. For i = 7 (column 2, row
        // 1) x = -1500 + 100 + 1120 = -280 and y = -1000 + 150 + 900 = 50; columns 560 apart leave
        // 80 between photos 480 wide.
        const double x = -kWidth / 2 + 100 + (i % 5) * 560;
        const double y = -kHeight / 2 + 150 + (i / 5) * 900;
        auto object = std::make_unique<CPaintPhoto>(platform::Rect(x, y, 480, 360));
        object->setPhotoFileName(photo);
        object->setProperty(P::ShadowDepth, 10);
        object->setProperty(P::ShadowSoftness, 50);
        object->setProperty(P::OuterGlowSize, 60);
        object->setProperty(P::InnerGlowSize, 40);
        object->setProperty(P::OuterOutlineWidth, 8);
        object->setProperty(P::InnerOutlineWidth, 4);
        object->setProperty(P::CenterOutlineWidth, 2);
        object->setProperty(P::AlphaMaskFile, mask);
        objects.push_back(object.get());
        photos.push_back(std::move(object));
    }
    const double outputMiB = double(kWidth) * kHeight * 3 / (1024.0 * 1024.0);
    double peakMiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The peak is reset and the baseline read before composing, with the clock stopped so that
        // reading /proc is not timed.
        resetPeak();
        const double before = statusKiB("VmRSS");
        state.ResumeTiming();
        CExportManager manager;
        auto page = manager.composeFinalPage(objects, canvas, false);
        benchmark::DoNotOptimize(page.get());
        state.PauseTiming();
        // The highest of the iterations is kept. A baseline of 204800 KiB and a peak of 307200 KiB
        // give 100 MiB.
        peakMiB = std::max(peakMiB, (statusKiB("VmHWM") - before) / 1024.0);
        if (!page)
            state.SkipWithError("no page");
        // The page is released with the clock stopped and before the next baseline is read.
        page.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = peakMiB;
    state.counters["output_MiB"] = outputMiB;
    // The output is 18,000,000 bytes, about 17.17 MiB, so an added peak of 51.5 MiB would give a
    // ratio of about 3.
    state.counters["peak_per_output"] = peakMiB / outputMiB;
}
BENCHMARK(BM_ComposeEffectsHeavyPage)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The platform is picked in this constructor, so QT_QPA_PLATFORM has to be set before it; the
    // 0 above keeps a value the user has already set.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
