// Rearranging a page of 50 photos of 24 megapixels each (6000 x 4000 JPEG files) for a page of
// other proportions: every photo is refitted from its picture's size, which is read from the
// file's header alone.
#include "pageview/document/QUBDocument.h"

#include "UndoManager/core/CUndoManager.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotos = 50;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Fifty copies of one 24-megapixel JPEG, written once.
const QStringList& pictures()
{
    static const QStringList paths = [] {
        QStringList list;
        QImage image(6000, 4000, QImage::Format_RGB32);
        image.fill(QColor(120, 160, 200));
        const QString first = folder().filePath(QStringLiteral("photo0.jpg"));
        image.save(first, "JPEG", 90);
        list << first;
        for (int i = 1; i < kPhotos; ++i) {
            const QString path = folder().filePath(QStringLiteral("photo%1.jpg").arg(i));
            QFile::copy(first, path);
            list << path;
        }
        return list;
    }();
    return paths;
}

void fill(QUBDocument& document)
{
    document.setCanvasData(std::make_shared<CCanvasData>());
    document.setObjects({});
    for (int i = 0; i < kPhotos; ++i) {
        auto photo = std::make_shared<CPaintPhoto>(
            platform::Rect{double(i % 10) * 100, double(i / 10) * 100, 90, 60});
        photo->setPhotoFileName(pictures().at(i));
        photo->setShapeRect({0, 0, 6000, 4000});
        photo->m_iShape = 1;
        document.Add(photo, false);
    }
}

void RearrangeFiftyPhotos(benchmark::State& state)
{
    QUBDocument document;
    for (auto _ : state) {
        state.PauseTiming();
        fill(document);
        state.ResumeTiming();
        // Same height, double width: every photo frame changes proportions and is refitted.
        if (!document.rearrangeAllObjsForNewPageSize({1000, 500}, {2000, 500}))
            state.SkipWithError("not rearranged");
    }
    // A 180 x 60 frame over a 6000 x 4000 picture: the full width, 2000 rows in the middle.
    if (document.getObjects().front()->getShapeRect() != platform::Rect(0, 1000, 6000, 2000))
        state.SkipWithError("the picture size was not read from the header");
    state.SetItemsProcessed(state.iterations() * kPhotos);
}

} // namespace

BENCHMARK(RearrangeFiftyPhotos)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CUndoManager::createGlobal();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CUndoManager::destroyGlobal();
    return 0;
}
