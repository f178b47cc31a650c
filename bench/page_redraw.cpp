// Redrawing a page of 30 shapes whose bitmaps are cached, into a 1920 x 1080 image, and the
// 200 x 200 dirty rectangle of a drag, in frames per second; beside each the floor of plain
// QPainter::drawImage of the same prepared bitmaps into the same rectangles.
#include "pageobjects/CPaintShape.h"

#include "effects/AppServices.h"
#include "effects/PageServices.h"

#include "platform/BitmapContext.h"

#include "fakes/EffectsFakes.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The page: 30 shapes of the three kinds with gradient and solid fills and outlines, spread
// over the canvas (centred on the origin), each built once.
struct Page {
    Page()
    {
        view.recordRedraws = false;
        document.view = &view;
        document.canvas = {kWidth, kHeight};
        documents->current = &document;
        PageServices::installDocumentController(documents);
        for (int i = 0; i < 30; ++i) {
            const double x = -kWidth / 2.0 + 20 + (i % 6) * 310;
            const double y = -kHeight / 2.0 + 20 + (i / 6) * 210;
            auto shape = std::make_unique<CPaintShape>(platform::Rect(x, y, 280, 180), false);
            shape->setEnumShape(i % 3);
            shape->setProperty(EffectProperty::Opacity, 100);
            if (i % 2 == 0) {
                shape->setPatternTypeForFill(1);
                shape->setPatternArgumentForFill(9001 + i % 8, platform::Color(1, 0.5f, 0, 1),
                                                 platform::Color(0, 0.2f, 1, 1), 9022, 0, 0);
            }
            shape->m_bValueChanged = true;
            shapes.push_back(std::move(shape));
        }
        QImage image(kWidth, kHeight, QImage::Format_RGBA8888_Premultiplied);
        render(image, platform::Rect(-kWidth / 2.0, -kHeight / 2.0, kWidth, kHeight), false);
    }

    // Draws every shape that meets the area, as the page view's redraw does.
    void render(QImage& image, const platform::Rect& area, bool dragging)
    {
        platform::BitmapContext context(image);
        platform::CurrentContextScope scope(context);
        // Page coordinates: y down, origin in the middle.
        context.translateCTM(kWidth / 2.0, kHeight / 2.0);
        context.scaleCTM(1, -1);
        context.clipToRect(area);
        context.fillRect(area, platform::Color(1, 1, 1, 1));
        for (auto& shape : shapes) {
            if (!shape->getObjPaintRect().intersects(area))
                continue;
            shape->bMDrag = dragging;
            shape->Draw(&view);
        }
    }

    // The floor: the prepared canvas bitmaps drawn with QPainter alone.
    void renderPlain(QImage& image, const platform::Rect& area)
    {
        QPainter painter(&image);
        painter.translate(kWidth / 2.0, kHeight / 2.0);
        painter.setClipRect(platform::toQt(area));
        painter.fillRect(platform::toQt(area), Qt::white);
        for (const auto& shape : shapes) {
            if (!shape->getObjPaintRect().intersects(area))
                continue;
            painter.drawImage(platform::toQt(shape->getPosition()),
                              shape->getBmpCanvasImage()->imageView());
        }
    }

    jorv::test::FakeView view;
    jorv::test::FakeDocument document;
    std::shared_ptr<jorv::test::FakeDocuments> documents
        = std::make_shared<jorv::test::FakeDocuments>();
    std::vector<std::unique_ptr<CPaintShape>> shapes;
};

Page& page()
{
    static Page shared;
    return shared;
}

const platform::Rect kWhole(-kWidth / 2.0, -kHeight / 2.0, kWidth, kHeight);
const platform::Rect kDirty(-100, -100, 200, 200);

void fps(benchmark::State& state)
{
    state.counters["fps"] = benchmark::Counter(double(state.iterations()),
                                               benchmark::Counter::kIsRate);
}

void BM_PageRedraw(benchmark::State& state)
{
    Page& p = page();
    QImage image(kWidth, kHeight, QImage::Format_RGBA8888_Premultiplied);
    for (auto _ : state)
        p.render(image, kWhole, false);
    fps(state);
}

void BM_PageRedrawPlainDrawImage(benchmark::State& state)
{
    Page& p = page();
    QImage image(kWidth, kHeight, QImage::Format_RGBA8888_Premultiplied);
    for (auto _ : state)
        p.renderPlain(image, kWhole);
    fps(state);
}

void BM_DragDirtyRect(benchmark::State& state)
{
    Page& p = page();
    QImage image(kWidth, kHeight, QImage::Format_RGBA8888_Premultiplied);
    for (auto _ : state)
        p.render(image, kDirty, true);
    fps(state);
}

void BM_DragDirtyRectPlainDrawImage(benchmark::State& state)
{
    Page& p = page();
    QImage image(kWidth, kHeight, QImage::Format_RGBA8888_Premultiplied);
    for (auto _ : state)
        p.renderPlain(image, kDirty);
    fps(state);
}

} // namespace

BENCHMARK(BM_PageRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageRedrawPlainDrawImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragDirtyRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragDirtyRectPlainDrawImage)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Closing note (RelWithDebInfo, a shared 8-core machine under a load of about 70, CPU time):
// the whole page of 30 cached shapes redraws at about 80 frames per second against about 540
// for the plain drawImage floor; a 200 x 200 dirty rectangle during a drag at about 800 against
// about 27000. The page path costs more than the floor because every object is clipped to the
// canvas, drawn with high-quality interpolation from its one-third working bitmap (low while
// dragged) and stroked with its outer outline on every redraw.
