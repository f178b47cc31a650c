// The gallery's quarter turn of library files: 20 twelve-megapixel JPEGs each decoded, turned
// clockwise and written back at quality 100 in place; beside it the image tool's `vips rot`
// of the same files to new files at quality 100, one process per file and one thread each, as
// the floor a dedicated tool reaches.
#include "gallery/GalleryLibraryFiles.h"

#include "PictureLib/picture/CPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace {

constexpr int kFiles = 20;
constexpr std::int32_t kWidth = 4000;
constexpr std::int32_t kHeight = 3000;

// The source JPEGs, made once: a photo-like gradient with noise at quality 90.
struct Sources {
    QTemporaryDir dir;
    QStringList paths;
    bool ok = false;
};

Sources& sources()
{
    static Sources files;
    static const bool made = [] {
        CPicture picture(std::uint32_t(kWidth), std::uint32_t(kHeight), 24, 0);
        std::mt19937 rng(11);
        for (std::int32_t y = 0; y < kHeight; ++y) {
            std::uint8_t* row = picture.GetBits(0) + std::size_t(y) * picture.info.dwEffWidth;
            for (std::int32_t x = 0; x < kWidth; ++x) {
                row[x * 3] = std::uint8_t(x * 255 / kWidth + rng() % 16);
                row[x * 3 + 1] = std::uint8_t(y * 255 / kHeight + rng() % 16);
                row[x * 3 + 2] = std::uint8_t((x + y) % 256);
            }
        }
        picture.info.nQuality = 90;
        const std::uint32_t jpeg = CPicture::FindType(std::string_view("jpg"));
        for (int i = 0; i < kFiles; ++i) {
            const QString path = files.dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
            if (!picture.Save(QFile::encodeName(path).constData(), jpeg))
                return false;
            files.paths << path;
        }
        return true;
    }();
    files.ok = made;
    return files;
}

// Fresh copies of the sources in a work folder (outside the timing).
QStringList copies(const QTemporaryDir& work)
{
    QStringList paths;
    for (const QString& source : sources().paths) {
        const QString target = work.filePath(QFileInfo(source).fileName());
        QFile::remove(target);
        QFile::copy(source, target);
        paths << target;
    }
    return paths;
}

void BM_GalleryQuarterTurns(benchmark::State& state)
{
    if (!sources().ok) {
        state.SkipWithError("the source JPEGs could not be written");
        return;
    }
    QTemporaryDir work;
    for (auto _ : state) {
        state.PauseTiming();
        const QStringList paths = copies(work);
        state.ResumeTiming();
        for (const QString& path : paths) {
            if (!gallery::GalleryLibraryFiles::rotateFile(path, true)) {
                state.SkipWithError("a turn failed");
                return;
            }
        }
    }
    state.counters["files"] = kFiles;
}
BENCHMARK(BM_GalleryQuarterTurns)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_VipsRot(benchmark::State& state)
{
    if (!sources().ok) {
        state.SkipWithError("the source JPEGs could not be written");
        return;
    }
    QTemporaryDir work;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("1"));
    for (auto _ : state) {
        for (const QString& source : sources().paths) {
            QProcess tool;
            tool.setProcessEnvironment(env);
            const QString target = work.filePath(QFileInfo(source).fileName())
                + QStringLiteral("[Q=100]");
            tool.start(QStringLiteral("vips"),
                       {QStringLiteral("rot"), source, target, QStringLiteral("d90")});
            if (!tool.waitForFinished(600000) || tool.exitStatus() != QProcess::NormalExit
                || tool.exitCode() != 0) {
                state.SkipWithError("vips is not installed or failed (libvips-tools)");
                return;
            }
        }
    }
    state.counters["files"] = kFiles;
}
BENCHMARK(BM_VipsRot)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
