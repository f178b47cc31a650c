// The missing-file search's deep search (recurseSearch) over a tree of 50,000 files for 100
// names placed deep in it, against GNU find -name (stopping at the first hit) per name.
#include "app/controller/CFileSearch.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int kTopFolders = 50;
constexpr int kSubFolders = 10;
constexpr int kFilesPerFolder = 100;
constexpr int kNames = 100;

struct Tree {
    QTemporaryDir root;
    QStringList names;
};

// 50 x 10 folders of 100 files each; the 100 wanted names replace files spread over the tree.
const Tree& tree()
{
    // The tree is built on the first call and shared by both benchmarks, which call tree() ahead
    // of their timed loops so that making the files is not measured.
    static const std::unique_ptr<Tree> shared = [] {
        auto made = std::make_unique<Tree>();
        // The fixed seed gives the same placement on every run, so results can be compared between
        // runs.
        std::mt19937 rng(7);
        // One slot per file, in the order the loops below create them; -1 marks an ordinary file,
        // 0 to 99 the wanted name to put there.
        std::vector<int> wanted(kTopFolders * kSubFolders * kFilesPerFolder);
        for (int& w : wanted)
            w = -1;
        for (int n = 0; n < kNames; ++n)
            wanted[rng() % wanted.size()] = n;
        int index = 0;
        for (int t = 0; t < kTopFolders; ++t) {
            for (int s = 0; s < kSubFolders; ++s) {
                const QString folder = made->root.path()
                    + QStringLiteral("/year%1/event%2").arg(t).arg(s);
                QDir().mkpath(folder);
                // index runs on across folders and is not reset: file 5 of year3/event2 is slot (3
                // * 10 + 2) * 100 + 5 = 3205.
                for (int f = 0; f < kFilesPerFolder; ++f, ++index) {
                    const QString name = wanted[index] >= 0
                        ? QStringLiteral("lost%1.jpg").arg(wanted[index])
                        : QStringLiteral("img%1.jpg").arg(f);
                    QFile file(folder + "/" + name);
                    file.open(QIODevice::WriteOnly);
                }
            }
        }
        for (int n = 0; n < kNames; ++n)
            made->names.append(QStringLiteral("lost%1.jpg").arg(n));
        return made;
    }();
    return *shared;
}

void BM_DeepSearch(benchmark::State& state)
{
    const Tree& t = tree();
    for (auto _ : state) {
        int found = 0;
        for (const QString& name : t.names)
            found += app::filesearch::recurseSearch(t.root.path(), name).isEmpty() ? 0 : 1;
        benchmark::DoNotOptimize(found);
    }
    // kIsRate divides the count by the measured time: 100 names in one pass of 2 s give 50 per
    // second.
    state.counters["names_per_second"] = benchmark::Counter(
        double(kNames) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DeepSearch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_GnuFindPerName(benchmark::State& state)
{
    const Tree& t = tree();
    for (auto _ : state) {
        int found = 0;
        for (const QString& name : t.names) {
            QProcess find;
            // A new process starts for each name, so its start-up is part of the figure.
            find.start(QStringLiteral("find"),
                       {t.root.path(), QStringLiteral("-name"), name, QStringLiteral("-print"),
                        QStringLiteral("-quit")});
            // -1 waits without a time limit; the default would give up after 30 s.
            find.waitForFinished(-1);
            found += find.readAllStandardOutput().isEmpty() ? 0 : 1;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["names_per_second"] = benchmark::Counter(
        double(kNames) * double(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time is needed here, as the work is done in child processes whose processor time the
// benchmark's own thread does not show.
BENCHMARK(BM_GnuFindPerName)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
