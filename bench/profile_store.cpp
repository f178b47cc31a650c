// Timings of the profile store with 5,000 entries: 10,000 gets (served from the cache that the
// file's identity invalidates) and 2,000 sets (each a locked read-modify-write of the whole domain
// with an atomic, flushed replace).
#include "platform/CProfileStore.h"

#include "platform/PreferencesStore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kEntries = 5000;
constexpr int kGets = 10000;
constexpr int kSets = 2000;

QString entryName(int i)
{
    return QStringLiteral("Entry %1").arg(i);
}

// A store whose profile holds kEntries integer entries in "Preferences" after a few other sections.
struct Fixture {
    Fixture()
    {
        QJsonObject preferences{{"_name", "Preferences"}};
        for (int i = 0; i < kEntries; ++i)
            preferences.insert(entryName(i), i);
        const QJsonArray sections{
            QJsonObject{{"_name", "Dorvain"}, {"ConfigPath", ""}},
            QJsonObject{{"_name", "WorkingBitmapFileName"}, {"LastWorkingBitmapNo", 0}},
            preferences};
        store.setValue(CProfileStore::kDomain, CProfileStore::kValueKey, sections);
    }

    QTemporaryDir dir;
    platform::PreferencesStore store{dir.path() + "/prefs"};
    CProfileStore profile{store};
};

void BM_ProfileGets(benchmark::State& state)
{
    Fixture fixture;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, kEntries - 1);
    std::vector<QString> names;
    for (int i = 0; i < kGets; ++i)
        names.push_back(entryName(pick(rng)));
    for (auto _ : state) {
        long long sum = 0;
        for (const QString& name : names)
            sum += fixture.profile.getProfileInt("Preferences", name, -1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kGets);
}
BENCHMARK(BM_ProfileGets)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProfileSets(benchmark::State& state)
{
    Fixture fixture;
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pick(0, kEntries - 1);
    for (auto _ : state) {
        for (int i = 0; i < kSets; ++i) {
            if (!fixture.profile.writeProfileInt("preferences", entryName(pick(rng)), i))
                state.SkipWithError("write failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_ProfileSets)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
