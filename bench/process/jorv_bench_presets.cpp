// One preset of the photo editor's "Auto" tab as a whole process, for scripts/bench to time
// against the image tool's process on the same file:
//   preset <photo.jpg> <preset file> <k>   loads the photo as the preset popup does (afresh from
//                                          its file), applies preset k of the file through the
//                                          correction engine and draws the result as the photo
//                                          window shows it (fitted into 1130 x 800); prints the
//                                          seconds of load, engine and display
// The exit status is 0 when the preset was applied.
#include "editor/ShownPicture.h"
#include "editor/pictures/PictureOperations.h"
#include "editor/presets/PCConfigPresets.h"
#include "editor/presets/PresetFile.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || std::strcmp(argv[1], "preset") != 0) {
        std::fprintf(stderr, "usage: jorv_bench_presets preset <photo.jpg> <preset file> <k>\n");
        return 2;
    }
    const auto file = editor::presets::readPresetFile(QString::fromLocal8Bit(argv[3]));
    const editor::PCConfigPresets presets(file.presets);
    const int k = std::atoi(argv[4]);

    const auto start = Clock::now();
    std::unique_ptr<QUBMacCMBitmap> picture = editor::PictureOperations::getImageFromPath(
        QString::fromLocal8Bit(argv[2]));
    if (!picture)
        return 1;
    const double load = secondsSince(start);

    const auto engineStart = Clock::now();
    if (!presets.applyPreset(k, *picture))
        return 1;
    const double engine = secondsSince(engineStart);

    const auto displayStart = Clock::now();
    const editor::ShownPicture shown(std::move(picture), true);
    QImage window(1130, 800, QImage::Format_RGB32);
    window.fill(Qt::gray);
    {
        QPainter painter(&window);
        const QSize fitted
            = QSize(shown.width(), shown.height()).scaled(window.size(), Qt::KeepAspectRatio);
        const QRect target(
            QPoint((window.width() - fitted.width()) / 2, (window.height() - fitted.height()) / 2),
            fitted);
        shown.draw(painter, target, window.rect());
    }
    const double display = secondsSince(displayStart);
    std::printf("%.6f %.6f %.6f\n", load, engine, display);
    return 0;
}
