// The slide show's outputs. A movie of 100 frames of 1024 x 768 written by the slide-show movie
// writer in a process of its own (this program started again with --write-movie) against the
// ffmpeg command line encoding the same frame files to the same codec and quality: whole process
// against whole process, the order swapped each round; "ratio" is the medians' ratio (the goal is
// at most 1.0 on the cores the run may use: `taskset -c 0-3` for four), with each side's range and
// the load average. The frames are pieces of the photo-like picture that scripts/bench makes
// ($JORV_BENCH_DIR/photo.ppm, default /tmp/jorv-bench); without it, noisy gradients ("photo" 0).
// The peak memory of a 200-page bundle, whose archive is written as it goes ("peak_MiB" above the
// resident size before; about one frame is the goal, not the whole archive).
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

constexpr int kMovieFrames = 100;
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

// Frames cut from the photo-like picture at spread-out places, saved as the export saves pages
// (JPEG of quality 90); empty when the picture is missing.
QStringList cutFrames(const QString& folder, int count)
{
    const QByteArray dir = qgetenv("JORV_BENCH_DIR");
    const QImage photo(QString::fromLocal8Bit(dir.isEmpty() ? QByteArray("/tmp/jorv-bench") : dir)
                       + QStringLiteral("/photo.ppm"));
    if (photo.width() < 1024 || photo.height() < 768)
        return {};
    QStringList frames;
    for (int i = 0; i < count; ++i) {
        const int x = (i * 397) % (photo.width() - 1024 + 1);
        const int y = (i * 211) % (photo.height() - 768 + 1);
        const QString path = folder
            + QStringLiteral("/frame%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        if (!photo.copy(x, y, 1024, 768).save(path, "JPEG", 90))
            return {};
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
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The load average of the last minute.
double loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? load.readAll().split(' ').value(0).toDouble() : -1;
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

// The movie writer as a program runs it: this program started again with --write-movie.
double ourMovie(const QStringList& frames, const QString& out)
{
    QFile::remove(out);
    QElapsedTimer timer;
    timer.start();
    const int code = QProcess::execute(QCoreApplication::applicationFilePath(),
                                       QStringList{"--write-movie", out} + frames);
    return code == 0 ? timer.nsecsElapsed() / 1e9 : -1;
}

// The child's side of ourMovie.
int writeMovie(const QString& out, const QStringList& frames)
{
    slideshow::MovieRequest request;
    request.frames = frames;
    request.archive = QByteArray(400, 'a');
    request.outputPath = out;
    return slideshow::writeSlideShowMovie(request).written ? 0 : 1;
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

void BM_MovieOf100Frames(benchmark::State& state)
{
    QTemporaryDir root;
    QStringList frames = cutFrames(root.path(), kMovieFrames);
    const bool photo = !frames.isEmpty();
    if (!photo)
        frames = makeFrames(root.path(), kMovieFrames);
    const QString out = root.filePath(QStringLiteral("out.mov"));
    std::vector<double> ours;
    std::vector<double> plain;
    for (auto _ : state) {
        // Alternate the order each round so that neither always runs on a warmer machine.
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
    state.counters["photo"] = photo ? 1 : 0;
    state.counters["ours_s"] = median(ours);
    state.counters["ours_min"] = *std::min_element(ours.begin(), ours.end());
    state.counters["ours_max"] = *std::max_element(ours.begin(), ours.end());
    state.counters["plain_s"] = median(plain);
    state.counters["plain_min"] = *std::min_element(plain.begin(), plain.end());
    state.counters["plain_max"] = *std::max_element(plain.begin(), plain.end());
    state.counters["ratio"] = median(ours) / median(plain);
    state.counters["load"] = loadAverage();
}

// The bundle first: its peak is measured before the movies have used any memory.
BENCHMARK(BM_BundleOf200Pages)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MovieOf100Frames)->UseManualTime()->Iterations(7)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--write-movie")
        return writeMovie(QString::fromLocal8Bit(argv[2]), app.arguments().mid(3));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// Closing note (the shared 8-core machine at a load of 8 to 13, `taskset -c 0-3`, 100 photo frames,
// whole processes in alternating rounds): the writer with one encoder thread and frames read one
// by one took 1.76 s (1.64-1.94) against ffmpeg's 1.74 s (1.38-2.51), ratio 1.01; with a slice per
// core, the next frame read during the encoding and decoded frames converted without a 24-bit
// copy, 1.26 s (0.93-1.86), ratio 0.72 (a second series at a load of 8: 1.05 before, 0.85 after).
// On one core: 2.39 s before, 2.53 s after, ffmpeg 2.78 s.
