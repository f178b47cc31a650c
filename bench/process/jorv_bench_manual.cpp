// One accepted step of each of the editor's manual tools (levels, curves, colour balance) on a
// 24 MP photo held decoded: the tables, the map from the held reference picture into a new
// picture, and for levels the histogram recount; against the image tool's lookup-table map and
// histogram of the same picture on one thread (its plain copy timed as the floor of one run).
// Then a 30-step levels drag, in applied steps a second.
//   jorv_bench_manual <scratch folder>
// Prints each time (best of several runs) and the ratios; exits 2 when the peer tool is missing,
// 1 when a target is missed.
#include "editor/histogram/QUBMac_Edtr_Histogramdata.h"
#include "editor/manual/ChannelTables.h"
#include "editor/manual/ColorBalanceTables.h"
#include "editor/manual/SplineCurve.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "BenchPhotoTools.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr long kPhotoWidth = 6000;
constexpr long kPhotoHeight = 4000;
constexpr int kDragSteps = 30;

bool vips(const QStringList& arguments, double* ms = nullptr)
{
    bool ok = true;
    const double best = bench::bestOf(
        3, [&] { ok = ok && bench::runSingleThreaded(QStringLiteral("vips"), arguments); });
    if (ms)
        *ms = best;
    return ok;
}

// One accepted levels step: the tables of the settings, the map, the recount.
std::unique_ptr<QUBMacCMBitmap> levelsStep(const QUBMacCMBitmap& reference,
                                           editor::QUBMac_Edtr_Histogramdata& histogram,
                                           int blackInput)
{
    histogram.low_input_level[0] = blackInput;
    histogram.fGamma[1] = 1.3f;
    histogram.CalculateLUT();
    const auto& lut = histogram.LUT;
    auto picture
        = editor::ChannelTables::compose(lut[0], lut[1], lut[2], lut[3]).applied(reference);
    for (auto& counts : histogram.freq)
        std::fill(std::begin(counts), std::end(counts), 0.0);
    histogram.bpp = 24;
    histogram.calculateFreq(picture->bitmapData(), picture->pixelsWide(), picture->pixelsHigh(),
                            picture->bytesPerRow());
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: jorv_bench_manual <scratch folder>\n");
        return 2;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("vips")).isEmpty()) {
        std::fprintf(stderr, "vips is missing (scripts/setup installs it)\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const auto reference = bench::photoLikeBitmap(kPhotoWidth, kPhotoHeight);

    editor::QUBMac_Edtr_Histogramdata histogram;
    histogram.InitData();
    const double levels = bench::bestOf(5, [&] { levelsStep(*reference, histogram, 20); });

    editor::SplineCurve master;
    editor::SplineCurve red;
    editor::SplineCurve neutral;
    master.mouseDown(QPointF(128, 127));
    const double curves = bench::bestOf(5, [&] {
        master.mouseDragged(QPointF(128, 100));
        red.recompute();
        editor::ChannelTables::compose(master.table().data(), red.table().data(),
                                       neutral.table().data(), neutral.table().data())
            .applied(*reference);
    });

    editor::ColorBalanceTables balance;
    const double colour = bench::bestOf(5, [&] {
        balance.cyan_red[1] = 40;
        balance.yellow_blue[0] = -25;
        balance.CreateRGBLUT();
        editor::ChannelTables::compose(balance.r_lookup.data(), balance.g_lookup.data(),
                                       balance.b_lookup.data())
            .applied(*reference);
    });

    QElapsedTimer dragTimer;
    dragTimer.start();
    for (int step = 0; step < kDragSteps; ++step)
        levelsStep(*reference, histogram, step * 3);
    const double dragSeconds = double(dragTimer.nsecsElapsed()) / 1e9;
    const double stepsPerSecond = kDragSteps / dragSeconds;

    // The same pixels for the peer, in its own uncompressed format.
    const QString raw = folder + QStringLiteral("/manual.rgb");
    const QString photo = folder + QStringLiteral("/manual.v");
    const QString lut = folder + QStringLiteral("/manual-lut.v");
    {
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        file.write(reinterpret_cast<const char*>(reference->bitmapData()),
                   qint64(reference->byteCount()));
    }
    double map = 0, hist = 0, copy = 0;
    if (!vips({QStringLiteral("rawload"), raw, photo, QString::number(kPhotoWidth),
               QString::number(kPhotoHeight), QStringLiteral("3")})
        || !vips({QStringLiteral("identity"), lut})
        || !vips({QStringLiteral("maplut"), photo, folder + QStringLiteral("/manual-map.v"), lut},
                 &map)
        || !vips({QStringLiteral("hist_find"), photo, folder + QStringLiteral("/manual-hist.v")},
                 &hist)
        || !vips({QStringLiteral("copy"), photo, folder + QStringLiteral("/manual-copy.v")},
                 &copy)) {
        std::fprintf(stderr, "vips failed\n");
        return 2;
    }
    const double peer = map + hist;
    std::printf("manual tools, one accepted step, 24 MP held decoded, one thread\n");
    std::printf("  levels (tables, map, recount)     %8.1f ms   ratio %5.2f\n", levels,
                levels / peer);
    std::printf("  curves (curve, tables, map)       %8.1f ms   ratio %5.2f\n", curves,
                curves / peer);
    std::printf("  colour balance (tables, map)      %8.1f ms   ratio %5.2f\n", colour,
                colour / peer);
    std::printf("  vips maplut                       %8.1f ms\n", map);
    std::printf("  vips hist_find                    %8.1f ms\n", hist);
    std::printf("  vips copy (floor of one run)      %8.1f ms\n", copy);
    std::printf("  ratios against (maplut + hist_find), target <= 1.5\n");
    std::printf("  levels ratio against (maplut + hist_find - 2 x copy)  %5.2f\n",
                levels / std::max(1e-3, peer - 2 * copy));
    std::printf("  30-step levels drag: %.1f applied steps a second (target >= 10)\n",
                stepsPerSecond);
    for (const char* name : {"manual.rgb", "manual.v", "manual-lut.v", "manual-map.v",
                             "manual-hist.v", "manual-copy.v"})
        QFile::remove(folder + QLatin1Char('/') + QLatin1String(name));
    const double worst = std::max({levels, curves, colour});
    return worst <= 1.5 * peer && stepsPerSecond >= 10 ? 0 : 1;
}
