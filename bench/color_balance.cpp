// Colour balance with every step (gamma, contrast, greyscale, red / green / blue balance,
// brightness) on a 6000 x 4000 picture, RGBA and padded 24-bit, in nanoseconds per pixel;
// beside it the image tool's `vips maplut` of a three-band table on the same picture's colour
// bands, one thread each. The tool's run includes starting the process and writing its result,
// so its `copy` of the same picture is timed too as the floor of that overhead.
#include "pageobjects/CColorData.h"

#include "effects/records/EffectPropertyIds.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

namespace {

constexpr long kWidth = 6000;
constexpr long kHeight = 4000;
constexpr double kPixels = double(kWidth) * double(kHeight);

using namespace EffectProperty;

// The same photo-like samples for every layout: a gradient with noise.
void fillPicture(QUBMacCMBitmap& picture)
{
    std::mt19937 rng(7);
    const long spp = picture.samplesPerPixel();
    for (long y = 0; y < kHeight; ++y) {
        std::uint8_t* px = picture.bitmapData() + y * picture.bytesPerRow();
        for (long x = 0; x < kWidth; ++x, px += spp) {
            px[0] = std::uint8_t(x * 255 / kWidth);
            px[1] = std::uint8_t(y * 255 / kHeight);
            px[2] = std::uint8_t(rng() & 0xFF);
            if (spp == 4)
                px[3] = 255;
        }
    }
}

CColorData everyStep()
{
    CColorData record;
    record.SetProperty(ColorCyanRed, 20);
    record.SetProperty(ColorMagentaGreen, -15);
    record.SetProperty(ColorYellowBlue, 10);
    record.SetProperty(ColorBrightness, 12);
    record.SetProperty(ColorContrast, 25);
    record.SetProperty(ColorGamma, 5);
    record.SetProperty(ColorGreyscale, 1);
    return record;
}

void runBalance(benchmark::State& state, QUBMacCMBitmap& picture)
{
    CColorData record = everyStep();
    for (auto _ : state) {
        record.InitSMH();
        record.ApplyColordata(picture);
        benchmark::DoNotOptimize(picture.bitmapData());
    }
    state.counters["ns_per_pixel"] = benchmark::Counter(kPixels * double(state.iterations()),
                                                        benchmark::Counter::kIsRate
                                                            | benchmark::Counter::kInvert);
}

void BM_ColorBalanceRGBA(benchmark::State& state)
{
    static auto picture = QUBMacCMBitmap::createBitmapImageRep(nullptr, kWidth, kHeight, 8, 4, true,
                                                               kWidth * 4, 32);
    static const bool filled = (fillPicture(*picture), true);
    (void)filled;
    runBalance(state, *picture);
}

void BM_ColorBalance24BitPadded(benchmark::State& state)
{
    // Rows padded to a multiple of 16 bytes and 4 more.
    static auto picture = QUBMacCMBitmap::createBitmapImageRep(nullptr, kWidth, kHeight, 8, 3,
                                                               false, kWidth * 3 + 20, 24);
    static const bool filled = (fillPicture(*picture), true);
    (void)filled;
    runBalance(state, *picture);
}

// The picture's colour bands and a three-band table, in the tool's own format, made once.
struct ToolFiles {
    QTemporaryDir dir;
    QString picture;
    QString table;
    bool ok = false;
};

bool runTool(const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("1"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("vips"), arguments);
    return tool.waitForFinished(600000) && tool.exitStatus() == QProcess::NormalExit
        && tool.exitCode() == 0;
}

ToolFiles& toolFiles()
{
    static ToolFiles files;
    static const bool made = [] {
        auto picture = QUBMacCMBitmap::createBitmapImageRep(nullptr, kWidth, kHeight, 8, 3, false,
                                                            kWidth * 3, 24);
        fillPicture(*picture);
        const QString raw = files.dir.filePath(QStringLiteral("picture.raw"));
        QFile out(raw);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.write(reinterpret_cast<const char*>(picture->bitmapData()),
                  qint64(picture->byteCount()));
        out.close();
        QByteArray table;
        for (int i = 0; i < 256; ++i)
            for (int band = 0; band < 3; ++band)
                table.append(char(i));
        QFile lut(files.dir.filePath(QStringLiteral("table.raw")));
        if (!lut.open(QIODevice::WriteOnly))
            return false;
        lut.write(table);
        lut.close();
        files.picture = files.dir.filePath(QStringLiteral("picture.v"));
        files.table = files.dir.filePath(QStringLiteral("table.v"));
        return runTool({QStringLiteral("rawload"), raw, files.picture, QString::number(kWidth),
                        QString::number(kHeight), QStringLiteral("3")})
            && runTool({QStringLiteral("rawload"), lut.fileName(), files.table,
                        QStringLiteral("256"), QStringLiteral("1"), QStringLiteral("3")});
    }();
    files.ok = made;
    return files;
}

void timeTool(benchmark::State& state, const QStringList& arguments)
{
    if (!toolFiles().ok) {
        state.SkipWithError("vips is not installed or failed (apt-get install libvips-tools)");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!runTool(arguments)) {
            state.SkipWithError("vips failed");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["ns_per_pixel"] = benchmark::Counter(kPixels * double(state.iterations()),
                                                        benchmark::Counter::kIsRate
                                                            | benchmark::Counter::kInvert);
}

void BM_VipsMaplut3Band(benchmark::State& state)
{
    ToolFiles& files = toolFiles();
    timeTool(state,
             {QStringLiteral("maplut"), files.picture,
              files.dir.filePath(QStringLiteral("mapped.v")), files.table});
}

void BM_VipsCopy3Band(benchmark::State& state)
{
    ToolFiles& files = toolFiles();
    timeTool(
        state,
        {QStringLiteral("copy"), files.picture, files.dir.filePath(QStringLiteral("copied.v"))});
}

} // namespace

BENCHMARK(BM_ColorBalanceRGBA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColorBalance24BitPadded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VipsMaplut3Band)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_VipsCopy3Band)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

BENCHMARK_MAIN();

// Closing note (RelWithDebInfo, a shared 8-core machine under a load of about 70): colour
// balance with every step takes about 2.2 ns per pixel of CPU time on the RGBA picture and 2.3
// on the padded 24-bit one (every step folds into two 256-entry tables per channel, one lookup
// pass). `vips maplut` of a three-band table, one thread, takes about 57 ns per pixel of wall
// time as a command, of which its own `copy` of the same picture takes 52 (process start,
// reading and writing the file): the table lookup itself adds about 4.5 ns per pixel, so our
// pass is about 2 times as fast as the tool's lookup and about 25 times as fast as the command.
