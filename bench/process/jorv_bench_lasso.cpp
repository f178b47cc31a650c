// The lasso tools at 24 MP (6000 x 4000), one job per run, each printing its figures on one line:
//   wand <picture.rgb> <x> <y> <tolerance>: the magic wand's plane set-up and one fill from the
//     seed (x, y from the top) of the raw RGB picture (rows top first): set-up ms, fill ms,
//     selected pixels, peak MB above the loaded picture.
//   trace <mask.grey>: the tracing of a raw grey mask (rows top first, non-zero selected) into
//     sorted outlines: ms, segments, peak MB above the loaded mask.
//   ants <zoom>: one marching-ants tick with 200 000 outline segments, the repaint of the outline's
//     area in a 1440 x 800 window included (offscreen): median ms of 21 ticks, then the slowest.
#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/tools/CMagicWandTool.h"
#include "enhancement/view/QUBDrawView.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/kernels/CBoundryMaker.h"
#include "platform/Document.h"

#include "EnhancementFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace enhancement;

namespace {

constexpr long kWidth = 6000;
constexpr long kHeight = 4000;

// The process's peak resident memory so far, in MB (VmHWM).
double peakMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

// Reads a raw file of rows top first into a bitmap of `samples` samples, rows as the program
// keeps them: the photo bottom first, the mask top first.
std::unique_ptr<QUBMacCMBitmap> readRaw(const char* path, int samples, bool bottomFirst)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, kWidth, kHeight, 8, 3, false,
                                                       kWidth * 3, 24);
    std::vector<char> row(std::size_t(kWidth * samples));
    for (long y = 0; y < kHeight; ++y) {
        if (file.read(row.data(), qint64(row.size())) != qint64(row.size()))
            return nullptr;
        std::uint8_t* to = bitmap->bitmapData() + (bottomFirst ? kHeight - 1 - y : y) * kWidth * 3;
        for (long x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                to[x * 3 + c] = std::uint8_t(
                    row[std::size_t(x * samples + (samples == 3 ? c : 0))]);
    }
    return bitmap;
}

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

int wand(char** argv)
{
    const auto photo = readRaw(argv[2], 3, true);
    if (!photo)
        return 1;
    auto mask = QUBMacCMBitmap::createBitmapImageRep(nullptr, kWidth, kHeight, 8, 3, false,
                                                     kWidth * 3, 24);
    const double before = peakMb();
    jorv::test::FakeEnhancementPanels panels;
    CMagicWandTool tool(panels.sidebar, panels.tolerance);
    QElapsedTimer timer;
    timer.start();
    tool.setToolParams(photo->bitmapData(), kHeight, kWidth, std::int32_t(photo->bytesPerRow()), 24,
                       std::atoi(argv[5]));
    const double setUp = msSince(timer);
    const long x = std::atol(argv[3]);
    const long y = std::atol(argv[4]);
    // The reference is the colour under the seed, as the move before the click samples it.
    const std::uint8_t* seed = photo->bitmapData() + (kHeight - 1 - y) * kWidth * 3 + x * 3;
    tool.setPointAtLBDColor(seed[2], seed[1], seed[0]);
    tool.setSeed({double(x), double(kHeight - 1 - y)});
    timer.restart();
    const std::uint8_t status = tool.findSelImage(*mask);
    const double fill = msSince(timer);
    long selected = 0;
    for (long i = 0; i < kWidth * kHeight; ++i)
        selected += mask->bitmapData()[i * 3] != 0;
    std::printf("%.1f %.1f %ld %.0f %d\n", setUp, fill, selected, peakMb() - before, int(status));
    return status == 0 ? 0 : 1;
}

int trace(char** argv)
{
    const auto mask = readRaw(argv[2], 1, false);
    if (!mask)
        return 1;
    const double before = peakMb();
    QElapsedTimer timer;
    timer.start();
    CBoundryMaker tracer;
    const CBoundryMaker::Bitmap bitmap{mask->bitmapData(), int(kWidth), int(kHeight), 24,
                                       int(mask->bytesPerRow())};
    int count = 0;
    int groups = 0;
    _BoundSeg* traced = tracer.find_mask_boundary(&bitmap, 0, &count, 0, 0, int(kWidth),
                                                  int(kHeight));
    _BoundSeg* sorted = traced ? tracer.sort_boundary(traced, count, &groups) : nullptr;
    const double ms = msSince(timer);
    std::printf("%.1f %d %d %.0f\n", ms, count, groups, peakMb() - before);
    std::free(traced);
    std::free(sorted);
    return sorted ? 0 : 1;
}

int ants(int argc, char** argv)
{
    const double zoom = std::atof(argv[2]);
    QApplication app(argc, argv);
    int result = 0;
    {
        auto photo = QUBMacCMBitmap::createBitmapImageRep(nullptr, kWidth, kHeight, 8, 3, false,
                                                          kWidth * 3, 24);
        std::memset(photo->bitmapData(), 120, std::size_t(kWidth * kHeight * 3));
        enhancementtest::ProgramParts program;
        QUBMacEnhancementDocument& document = program.open(std::move(photo), {});
        // 50 000 squares of 8 pixels, 4 segments each, spread over the photo.
        CSelRegionManager regions;
        for (int i = 0; i < 50000; ++i) {
            const double x = 10 + (i % 250) * 23.9;
            const double y = 10 + (i / 250) * 19.9;
            regions.push_back({{x, y},
                               {x + 8, y},
                               {x + 8, y},
                               {x + 8, y + 8},
                               {x + 8, y + 8},
                               {x, y + 8},
                               {x, y + 8},
                               {x, y}});
        }
        document.setRegions(std::move(regions));
        QUBDrawView view(program.app);
        view.setDocument(&document);
        view.setZoomScale(zoom);
        QImage window(1440, 800, QImage::Format_RGB32);
        {
            QPainter first(&window);
            view.render(&first, QPoint(), QRegion(0, 0, 1440, 800));
        }
        std::vector<double> times;
        for (int i = 0; i < 21; ++i) {
            QElapsedTimer timer;
            timer.start();
            view.onTimer();
            // What the tick asks to be drawn again, as much of it as the window shows.
            QPainter painter(&window);
            view.render(&painter, QPoint(), QRegion(0, 0, 1440, 800));
            painter.end();
            times.push_back(msSince(timer));
        }
        std::sort(times.begin(), times.end());
        std::printf("%.2f %.2f\n", times[times.size() / 2], times.back());
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string job = argc > 1 ? argv[1] : "";
    if (job == "wand" && argc == 6)
        return wand(argv);
    if (job == "trace" && argc == 3)
        return trace(argv);
    if (job == "ants" && argc == 3) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return ants(argc, argv);
    }
    std::fprintf(stderr, "usage: jorv_bench_lasso wand|trace|ants ...\n");
    return 2;
}
