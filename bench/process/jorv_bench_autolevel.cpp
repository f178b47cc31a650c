// The editor's one-click auto level on a 24 MP photo held in memory (count, tables, apply; one
// thread) against the image tool's histogram and lookup-table map of the same picture on one
// thread, with the tool's plain copy timed as the floor of its whole-process cost; ImageMagick's
// auto level for information.
//   jorv_bench_autolevel <scratch folder>
// Prints each time (best of several runs) and the ratios; exits 2 when a peer tool is missing.
#include "editor/histogram/QUBMac_Edtr_Histogramdata.h"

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
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// 6000 x 4000 is 24 million pixels, 72,000,000 bytes at three samples each. The printed heading
// says 24 MP as fixed text, so it has to change along with these.
constexpr long kWidth = 6000;
constexpr long kHeight = 4000;
constexpr int kRounds = 5;

// Best of three whole-process runs, so start-up, reading and writing the result all count. After a
// failed run the remaining rounds skip the tool and take almost no time, but that false best is
// never returned, because the program ends with status 2 first.
double toolTime(const QString& program, const QStringList& arguments)
{
    bool ok = true;
    const double ms = bench::bestOf(
        3, [&] { ok = ok && bench::runSingleThreaded(program, arguments); });
    if (!ok) {
        std::fprintf(stderr, "%s %s failed\n", qPrintable(program),
                     qPrintable(arguments.join(QLatin1Char(' '))));
        std::exit(2);
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: jorv_bench_autolevel <scratch folder>\n");
        return 2;
    }
    // Looked up before the picture is made, so a missing tool ends the run before any costly work.
    for (const char* tool : {"vips", "convert"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            std::fprintf(stderr, "%s is missing (scripts/setup installs it)\n", tool);
            return 2;
        }
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const auto pristine = bench::photoLikeBitmap(kWidth, kHeight);
    QUBMacCMBitmap picture(*pristine);
    editor::QUBMac_Edtr_Histogramdata histogram;
    double ours = std::numeric_limits<double>::max();
    for (int i = 0; i < kRounds; ++i) {
        // Each round starts from the unlevelled pixels, otherwise the second would measure a
        // picture already levelled. The restore stays outside the timed call, which is why bestOf
        // gets a single round and the minimum is kept here.
        std::memcpy(picture.bitmapData(), pristine->bitmapData(), pristine->byteCount());
        ours = std::min(ours, bench::bestOf(1, [&] {
                            histogram.calcHistData(picture);
                            histogram.AutoLevel();
                            histogram.CalculateLUT();
                            histogram.Update_RGBImage(picture);
                        }));
    }

    // The same pixels for the peers: the tool's own uncompressed format and a PPM.
    const QString raw = folder + QStringLiteral("/photo.rgb");
    const QString ppm = folder + QStringLiteral("/photo.ppm");
    {
        // The inner scope closes both files, and so flushes them, before a peer tool opens them.
        QFile file(raw);
        QFile portable(ppm);
        if (!file.open(QIODevice::WriteOnly) || !portable.open(QIODevice::WriteOnly))
            return 2;
        // Wraps the picture's memory without copying it, so pristine must outlive this array.
        const auto bytes = QByteArray::fromRawData(
            reinterpret_cast<const char*>(pristine->bitmapData()),
            qsizetype(pristine->byteCount()));
        file.write(bytes);
        portable.write(QByteArray("P6\n") + QByteArray::number(qlonglong(kWidth)) + ' '
                       + QByteArray::number(qlonglong(kHeight)) + "\n255\n");
        portable.write(bytes);
    }
    const QString vipsPhoto = folder + QStringLiteral("/photo.v");
    const QString lut = folder + QStringLiteral("/lut.v");
    // Untimed preparation. The raw file has no header, so width, height and the three bands are
    // passed along. The identity table maps each value to itself, but a lookup costs the same
    // whatever the table holds.
    if (!bench::runSingleThreaded(QStringLiteral("vips"),
                                  {QStringLiteral("rawload"), raw, vipsPhoto,
                                   QString::number(kWidth), QString::number(kHeight),
                                   QStringLiteral("3")})
        || !bench::runSingleThreaded(QStringLiteral("vips"), {QStringLiteral("identity"), lut}))
        return 2;
    const double hist = toolTime(
        QStringLiteral("vips"),
        {QStringLiteral("hist_find"), vipsPhoto, folder + QStringLiteral("/hist.v")});
    const double map = toolTime(
        QStringLiteral("vips"),
        {QStringLiteral("maplut"), vipsPhoto, folder + QStringLiteral("/mapped.v"), lut});
    const double copy = toolTime(
        QStringLiteral("vips"),
        {QStringLiteral("copy"), vipsPhoto, folder + QStringLiteral("/copy.v")});
    // The thread limit is given as an argument because the environment variable set by
    // runSingleThreaded is read by vips only.
    const double magick = toolTime(QStringLiteral("convert"),
                                   {QStringLiteral("-limit"), QStringLiteral("thread"),
                                    QStringLiteral("1"), ppm, QStringLiteral("-auto-level"),
                                    folder + QStringLiteral("/magick.ppm")});
    // Counting and mapping are two processes, so their sum carries the start-up and file cost
    // twice, hence the two copies taken off in the second ratio. With 120 + 150 ms, a copy of 60
    // and ours at 180, the ratios are 0.67 and 1.20.
    const double peer = hist + map;
    std::printf("auto level, 24 MP in memory, one thread\n");
    std::printf("  jorv (count, tables, apply)      %8.1f ms\n", ours);
    std::printf("  vips hist_find                   %8.1f ms\n", hist);
    std::printf("  vips maplut                      %8.1f ms\n", map);
    std::printf("  vips copy (floor of one run)     %8.1f ms\n", copy);
    std::printf("  convert -auto-level (for info)   %8.1f ms\n", magick);
    std::printf("  ratio jorv / (hist_find + maplut)             %5.2f  (target <= 1.5)\n",
                ours / peer);
    // The lower bound keeps the divisor positive when two copies take as long as both jobs
    // together.
    std::printf("  ratio jorv / (hist_find + maplut - 2 x copy)  %5.2f\n",
                ours / std::max(1e-3, peer - 2 * copy));
    // Must name every scratch file written above.
    for (const char* name : {"photo.rgb", "photo.ppm", "photo.v", "lut.v", "hist.v", "mapped.v",
                             "copy.v", "magick.ppm"})
        QFile::remove(folder + QLatin1Char('/') + QLatin1String(name));
    // Only the first ratio decides the status: 0 within the target, 1 above it.
    return ours <= 1.5 * peer ? 0 : 1;
}
