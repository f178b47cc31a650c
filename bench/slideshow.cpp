// The slide show's outputs. A movie of 20 frames of 1024 x 768 written by the slide-show movie
// writer against the ffmpeg command line encoding the same frames to the same codec and quality
// ("ratio": ours over the command's median; the goal is at most 1.2). The peak memory of a
// 200-page bundle, whose archive is written as it goes ("peak_MiB" above the resident size
// before; about one frame is the goal, not the whole archive).
#include "SlideShow/SlideShowBundle.h"
#include "SlideShow/SlideShowMovie.h"

#include "ProcessStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kMovieFrames = 20;
constexpr int kBundlePages = 200;

// Frames like the export run's: 1024 x 768 JPEG of quality 75, a gradient with some noise so
// they compress like photos.
QStringList makeFrames(const QString& folder, int count)
{
    QStringList frames;
    QRandomGenerator random(11);
    for (int i = 0; i < count; ++i) {
        QImage frame(1024, 768, QImage::Format_RGB32);
        QPainter painter(&frame);
        QLinearGradient gradient(0, 0, 1024, 768);
        gradient.setColorAt(0, QColor::fromHsv((i * 37) % 360, 180, 230));
        gradient.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 90));
        painter.fillRect(frame.rect(), gradient);
        for (int n = 0; n < 400; ++n)
            painter.fillRect(random.bounded(1024), random.bounded(768), 12, 12,
                             QColor::fromRgb(random.generate()));
        painter.end();
        const QString path = folder
            + QStringLiteral("/frame%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        frame.save(path, "JPEG", 75);
        frames << path;
    }
    return frames;
}

// Resets the process's peak resident size (VmHWM) to the current one.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double plainCommand(const QString& folder, const QString& out)
{
    QFile::remove(out);
    QElapsedTimer timer;
    timer.start();
    const int code = QProcess::execute(QStringLiteral("ffmpeg"),
                                       {"-v",
                                        "error",
                                        "-y",
                                        "-framerate",
                                        "1/5",
                                        "-i",
                                        folder + QStringLiteral("/frame%03d.jpg"),
                                        "-c:v",
                                        "mpeg4",
                                        "-q:v",
                                        "2",
                                        "-bf",
                                        "0",
                                        "-g",
                                        "12",
                                        "-pix_fmt",
                                        "yuv420p",
                                        "-tag:v",
                                        "mp4v",
                                        "-f",
                                        "mov",
                                        out});
    return code == 0 ? timer.nsecsElapsed() / 1e9 : -1;
}

double ourMovie(const QStringList& frames, const QString& out)
{
    QFile::remove(out);
    QElapsedTimer timer;
    timer.start();
    slideshow::MovieRequest request;
    request.frames = frames;
    request.archive = QByteArray(400, 'a');
    request.outputPath = out;
    const bool written = slideshow::writeSlideShowMovie(request).written;
    return written ? timer.nsecsElapsed() / 1e9 : -1;
}

void BM_BundleOf200Pages(benchmark::State& state)
{
    QTemporaryDir root;
    const QString frames = root.filePath(QStringLiteral("frames"));
    QDir().mkpath(frames);
    const QStringList pages = makeFrames(frames, kBundlePages);
    const QString player = root.filePath(QStringLiteral("Jorv SlideShow.app"));
    QDir().mkpath(player + QStringLiteral("/Contents/Resources"));
    double archiveBytes = 0;
    resetPeak();
    const double before = statusKiB("VmRSS");
    for (auto _ : state) {
        slideshow::BundleRequest request;
        request.playerPath = player;
        request.bundlePath = root.filePath(QStringLiteral("Show.app"));
        for (int n = 0; n < kBundlePages; ++n)
            request.archive.addFile(
                QStringLiteral("Page%1Preview").arg(n + 1, 3, 10, QLatin1Char('0')), pages[n]);
        if (!slideshow::writeSlideShowBundle(request).archiveWritten) {
            state.SkipWithError("the bundle was not written");
            return;
        }
        archiveBytes = double(
            QFileInfo(request.bundlePath + QStringLiteral("/Contents/Resources/SS_Resource.pss"))
                .size());
    }
    state.counters["archive_MiB"] = archiveBytes / (1 << 20);
    state.counters["frame_KiB"] = double(QFileInfo(pages[0]).size()) / 1024;
    state.counters["peak_MiB"] = (statusKiB("VmHWM") - before) / 1024;
}

void BM_MovieOf20Frames(benchmark::State& state)
{
    QTemporaryDir root;
    const QStringList frames = makeFrames(root.path(), kMovieFrames);
    const QString out = root.filePath(QStringLiteral("out.mov"));
    std::vector<double> ours;
    std::vector<double> plain;
    for (auto _ : state) {
        // Alternate the order each round so the page cache favours neither.
        if (ours.size() % 2 == 0) {
            plain.push_back(plainCommand(root.path(), out));
            ours.push_back(ourMovie(frames, out));
        } else {
            ours.push_back(ourMovie(frames, out));
            plain.push_back(plainCommand(root.path(), out));
        }
        if (ours.back() < 0 || plain.back() < 0) {
            state.SkipWithError("a movie was not written (is ffmpeg installed?)");
            return;
        }
        state.SetIterationTime(ours.back());
    }
    state.counters["ours_s"] = median(ours);
    state.counters["plain_s"] = median(plain);
    state.counters["ratio"] = median(ours) / median(plain);
}

// The bundle first: its peak is measured before the movies have used any memory.
BENCHMARK(BM_BundleOf200Pages)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MovieOf20Frames)->UseManualTime()->Iterations(5)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
