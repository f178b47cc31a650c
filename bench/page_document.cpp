// The page document's files: reading and writing a side file of 20 blocks of 2000 x 2000 RGBA
// (320 MB) beside `cat` of the same file to the null device (warm cache) and beside plain writes of
// the same bytes to a new file, and loading and saving
// the XML page file of a page with 200 objects that carry every effect record.
#include "pageview/document/QUBDocument.h"

#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"

#include "UndoManager/core/CUndoManager.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace P = EffectProperty;

constexpr int kBlocks = 20;
constexpr long kSide = 2000;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString sidePath()
{
    return folder().filePath(QStringLiteral("Bench.xbi"));
}

// Photos named as empty frames keep the pixels they read (no picture file to compare with).
void fillWithBlocks(QUBDocument& doc, bool withPixels)
{
    doc.setCanvasData(std::make_shared<CCanvasData>());
    for (int i = 0; i < kBlocks; ++i) {
        auto photo = std::make_shared<CPaintPhoto>(platform::Rect{0, 0, 100, 100});
        photo->setPhotoFileName(QStringLiteral("XXX"));
        if (withPixels) {
            auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, kSide, kSide, 8, 4, true,
                                                               kSide * 4, 32);
            std::memset(bitmap->bitmapData(), i * 11, bitmap->byteCount());
            photo->setBmpImage(std::move(bitmap));
        }
        doc.Add(photo, false);
    }
}

// The pictures of the side-file benchmarks, made once for all their repetitions: the repetitions
// are single saves and loads whose median is reported, and making 320 MB of pixels again for each
// would disturb the memory the next one measures.
struct BlockDocuments {
    QUBDocument withPixels;
    QUBDocument withoutPixels;
    BlockDocuments()
    {
        fillWithBlocks(withPixels, true);
        fillWithBlocks(withoutPixels, false);
    }
};

BlockDocuments* g_blocks = nullptr;

void SideFileWrite(benchmark::State& state)
{
    for (auto _ : state) {
        if (!g_blocks->withPixels.readWriteImageDataInDocFile(sidePath(), true))
            state.SkipWithError("side file not written");
    }
    state.SetBytesProcessed(state.iterations() * kBlocks * kSide * kSide * 4);
}

void SideFileRead(benchmark::State& state)
{
    if (!QFile::exists(sidePath()))
        g_blocks->withPixels.readWriteImageDataInDocFile(sidePath(), true);
    for (auto _ : state) {
        if (!g_blocks->withoutPixels.readWriteImageDataInDocFile(sidePath(), false))
            state.SkipWithError("side file not read");
    }
    state.SetBytesProcessed(state.iterations() * kBlocks * kSide * kSide * 4);
}

// cat file > /dev/null, as a process of its own.
void CatToNull(benchmark::State& state)
{
    const QByteArray path = sidePath().toLocal8Bit();
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        char cat[] = "cat";
        char* argv[] = {cat, const_cast<char*>(path.constData()), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0)
            state.SkipWithError("cat did not start");
        int status = 0;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    state.SetBytesProcessed(state.iterations() * kBlocks * kSide * kSide * 4);
}

// The floor of writing: the same bytes, from the same pixel blocks (the library keeps large blocks
// on huge pages; other memory would time the processor's page walks as well), written to a new
// file with plain write() calls, as an atomic replace must (a new file every time). Removing the
// previous file, which frees its pages, is not timed: only the writing is the floor.
void PlainWriteToNewFile(benchmark::State& state)
{
    const QByteArray path = folder().filePath(QStringLiteral("Plain.bin")).toLocal8Bit();
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(path.constData());
        state.ResumeTiming();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        for (const undo::PaintObjPtr& object : g_blocks->withPixels.getObjects()) {
            const QUBMacCMBitmap* block = object->getBmpImage();
            if (fd < 0
                || ::write(fd, block->bitmapData(), block->byteCount())
                    != ssize_t(block->byteCount()))
                state.SkipWithError("short write");
        }
        if (fd >= 0)
            ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * kBlocks * kSide * kSide * 4);
}

// 200 objects in turn photo, shape, line and text, each with every effect record.
void fillWithEffects(QUBDocument& doc)
{
    auto canvas = std::make_shared<CCanvasData>();
    canvas->setCanvasSize({2400, 1800});
    canvas->setDPI(300);
    doc.setCanvasData(canvas);
    for (int i = 0; i < 200; ++i) {
        const platform::Rect r{double(i % 20) * 100.0, double(i / 20) * 100.0, 90.0, 80.0};
        undo::PaintObjPtr object;
        switch (i % 4) {
        case 0: object = std::make_shared<CPaintPhoto>(r); break;
        case 1:
            object = std::make_shared<CPaintShape>();
            object->moveTo(r);
            break;
        case 2: object = std::make_shared<CPaintLine>(r); break;
        default: {
            auto text = std::make_shared<CPaintText>(r);
            text->setTextString(QStringLiteral("Page text %1").arg(i));
            object = text;
        }
        }
        const std::pair<unsigned, int> values[] = {
            {P::AlphaSoftness, 10},    {P::AlphaFeather, 4},      {P::Opacity, 80},
            {P::BlurSharpAmount, -3},  {P::ColorBrightness, 5},   {P::ColorContrast, 5},
            {P::InnerOutlineWidth, 2}, {P::OuterOutlineWidth, 3}, {P::CenterOutlineWidth, 1},
            {P::RotationAngle, 7},     {P::ShadowDepth, 4},       {P::ShadowOpacity, 60},
            {P::InnerGlowSize, 4},     {P::OuterGlowSize, 6},     {P::SkewDeltaX, 3},
            {P::SkewDeltaY, 2},
        };
        for (const auto& [id, value] : values)
            object->setProperty(id, value);
        doc.Add(object, false);
    }
}

void XmlPageSave(benchmark::State& state)
{
    QUBDocument doc;
    fillWithEffects(doc);
    const QString path = folder().filePath(QStringLiteral("Effects.xpg"));
    QUBArchiver writer;
    for (auto _ : state) {
        if (!writer.archivePage(path, &doc.archiveDocument()))
            state.SkipWithError("page not written");
    }
}

void XmlPageLoad(benchmark::State& state)
{
    const QString path = folder().filePath(QStringLiteral("Effects.xpg"));
    {
        QUBDocument doc;
        fillWithEffects(doc);
        QUBArchiver().archivePage(path, &doc.archiveDocument());
    }
    const QByteArray utf8 = path.toUtf8();
    for (auto _ : state) {
        QUBDocument doc;
        doc.setCanvasData(std::make_shared<CCanvasData>());
        QUBUnarchiver reader;
        if (!reader.unarchivePage(utf8.constData(), &doc.archiveDocument()))
            state.SkipWithError("page not read");
        state.counters["objects"] = double(doc.getObjects().size());
    }
}

// Single operations, repeated: on a shared machine (and in a virtual machine, where memory the
// kernel takes for the page cache may first have to be backed by the host) a few of them take
// many times the usual time, so the median of the repetitions tells what a save or a load costs.
// The repetitions of the four are interleaved at random, so that a slow spell of the machine
// falls on all of them alike.
constexpr int kRepetitions = 15;
BENCHMARK(SideFileRead)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(CatToNull)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(SideFileWrite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(PlainWriteToNewFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(XmlPageSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(XmlPageLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CUndoManager::createGlobal();
    // Interleaved unless the command line says otherwise (a later flag wins).
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    auto blocks = std::make_unique<BlockDocuments>();
    g_blocks = blocks.get();
    benchmark::RunSpecifiedBenchmarks();
    g_blocks = nullptr;
    blocks.reset();
    benchmark::Shutdown();
    CUndoManager::destroyGlobal();
    return 0;
}
