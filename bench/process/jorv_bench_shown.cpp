// Times a whole program from its start to what the user sees on the X screen, for scripts/bench:
//   jorv_bench_shown photo|window <limit-ms> <program> [argument ...]
// starts the program and watches the screen (the toolkit's grab of the root window, about every
// 3 ms) until it shows
//   photo   a photo: a square of 16 x 16 pixels with at least 120 different colours, which the
//           noisy benchmark photos give at any zoom and no control, text or gradient does;
//   window  a window: any pixel other than those the screen showed before the start;
// then prints the seconds from the start of the program and ends it (SIGTERM, SIGKILL after 2 s).
// The exit status is 0 when it was seen within the limit, 1 when not, 2 for a wrong call. Run it
// on the X screen the program is to use (DISPLAY); the watcher itself is best kept off the cores
// the program is pinned to.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <unordered_set>

namespace {

constexpr int kPatch = 16;
constexpr std::size_t kPhotoColours = 120;

QImage grabScreen(QScreen& screen)
{
    return screen.grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether a patch whose corner lies at (x, y) holds a photo's many colours.
bool noisyPatch(const QImage& image, int x, int y)
{
    std::unordered_set<QRgb> colours;
    for (int dy = 0; dy < kPatch; ++dy) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y + dy)) + x;
        for (int dx = 0; dx < kPatch; ++dx)
            colours.insert(row[dx] & 0xFFFFFF);
    }
    return colours.size() >= kPhotoColours;
}

bool showsPhoto(const QImage& image)
{
    for (int y = 0; y + kPatch <= image.height(); y += 2 * kPatch)
        for (int x = 0; x + kPatch <= image.width(); x += 2 * kPatch)
            if (noisyPatch(image, x, y))
                return true;
    return false;
}

bool showsWindow(const QImage& image, const QImage& before)
{
    return image.size() == before.size() && image != before;
}

void endProgram(QProcess& program)
{
    program.terminate();
    if (!program.waitForFinished(2000)) {
        program.kill();
        program.waitForFinished(2000);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool photo = argc > 3 && std::strcmp(argv[1], "photo") == 0;
    const bool window = argc > 3 && std::strcmp(argv[1], "window") == 0;
    if (!photo && !window) {
        std::fprintf(stderr, "usage: photo|window <limit-ms> <program> [argument ...]\n");
        return 2;
    }
    const int limitMs = std::atoi(argv[2]);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 2;
    const QImage before = grabScreen(*screen);
    QStringList arguments;
    for (int i = 4; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    const auto started = std::chrono::steady_clock::now();
    program.start(QString::fromLocal8Bit(argv[3]), arguments);
    if (!program.waitForStarted(5000))
        return 1;
    const auto limit = started + std::chrono::milliseconds(limitMs);
    while (std::chrono::steady_clock::now() < limit && program.state() == QProcess::Running) {
        const QImage now = grabScreen(*screen);
        const auto seen = std::chrono::steady_clock::now();
        if (photo ? showsPhoto(now) : showsWindow(now, before)) {
            // The grab began before `seen`: the moment is known to within one grab.
            std::printf("%.4f\n", std::chrono::duration<double>(seen - started).count());
            endProgram(program);
            return 0;
        }
        QThread::msleep(3);
    }
    endProgram(program);
    return 1;
}
