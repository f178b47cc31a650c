// The disc image of a disc order: 1 GB of unit files turned into an image the way the export
// dialog does it (the order folder filled from the export folder, the image made beside its
// place and renamed, the order folder removed), against the disc tool run by hand on the same
// folder. The counter "ratio" is ours over the plain tool's median; the goal is at most 1.2.
#include "export/DiscRecorder.h"
#include "export/order/OrderFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kFiles = 64;
constexpr qint64 kFileBytes = 16ll << 20;

// The export folder of a large album: 64 unit files of 16 MB each, noise so nothing compresses.
QString unitFolder(const QTemporaryDir& root)
{
    const QString folder = root.filePath(QStringLiteral("Big_export"));
    QDir().mkpath(folder);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (int n = 1; n <= kFiles; ++n) {
        QFile file(folder + QStringLiteral("/Page%1.jrv").arg(n, 3, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        for (qint64 written = 0; written < kFileBytes; written += chunk.size()) {
            random.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
            file.write(chunk);
        }
    }
    return folder;
}

double plainTool(const QString& folder, const QString& iso)
{
    QFile::remove(iso);
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(disc::DiscRecorder::toolPath(),
                      {QStringLiteral("-outdev"), QStringLiteral("stdio:") + iso,
                       QStringLiteral("-volid"), QStringLiteral("Jorv Order"),
                       QStringLiteral("-joliet"), QStringLiteral("on"), QStringLiteral("-map"),
                       folder, QStringLiteral("/"), QStringLiteral("-commit")});
    return timer.nsecsElapsed() / 1e9;
}

double orderImage(const QString& folder, const QString& iso)
{
    QFile::remove(iso);
    QElapsedTimer timer;
    timer.start();
    OrderFolders::fillOrderFolder(folder);
    const disc::ToolResult result = disc::DiscRecorder().makeImage(OrderFolders::orderFolder(),
                                                                   iso);
    OrderFolders::removeOrderFolder();
    const double seconds = timer.nsecsElapsed() / 1e9;
    return result.ok() ? seconds : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_DiscImageOfOneGigabyte(benchmark::State& state)
{
    if (disc::DiscRecorder::toolPath().isEmpty()) {
        state.SkipWithError("xorriso is not installed");
        return;
    }
    QTemporaryDir root;
    // The staging folder lives in the per-user data folder: one of this run's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
    const QString folder = unitFolder(root);
    const QString iso = root.filePath(QStringLiteral("image.iso"));
    std::vector<double> ours;
    std::vector<double> plain;
    for (auto _ : state) {
        // Alternate the order each round so the page cache favours neither.
        if (ours.size() % 2 == 0) {
            plain.push_back(plainTool(folder, iso));
            ours.push_back(orderImage(folder, iso));
        } else {
            ours.push_back(orderImage(folder, iso));
            plain.push_back(plainTool(folder, iso));
        }
        if (ours.back() < 0) {
            state.SkipWithError("the order image failed");
            return;
        }
        state.SetIterationTime(ours.back());
    }
    state.counters["ours_s"] = median(ours);
    state.counters["plain_s"] = median(plain);
    state.counters["ratio"] = median(ours) / median(plain);
}

BENCHMARK(BM_DiscImageOfOneGigabyte)->UseManualTime()->Iterations(5)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
