// The page of the page view benchmarks: a 3600 x 3600, 300 DPI page of count objects in a grid
// (half photos with working bitmaps of a third of their frame, half solid shapes) shown by a
// page view that is its own paint host (the tests' painting view), in a 1920 x 1200 scroll
// view; and the timing of paints as median and 95th percentile.
#pragma once

#include "pageview/view/QUBZoomView.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBArchiving/CAlbumManager.h"
#include "effects/PageServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "platform/ScrollView.h"

#include "fakes/PageviewFakes.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace pagebench {

constexpr double kPage = 3600.0;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1200;

// The part of the view the clip view shows, in widget coordinates.
inline QRect visibleWidgetRect(const QUBZoomView& view)
{
    const platform::Rect f = view.frame();
    return QRect(int(-f.x()), int(-f.y()), kViewWidth, kViewHeight).intersected(view.rect());
}

inline std::unique_ptr<QUBMacCMBitmap> picture(int width, int height, int seed)
{
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true,
                                                       4 * width, 32);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* px = bitmap->bitmapData() + y * bitmap->bytesPerRow();
        for (int x = 0; x < width; ++x, px += 4) {
            px[0] = std::uint8_t(x * 255 / width);
            px[1] = std::uint8_t(y * 255 / height);
            px[2] = std::uint8_t(seed * 37);
            px[3] = 255;
        }
    }
    return bitmap;
}

// count objects in a grid over the page (origin at its centre), half photos with working
// bitmaps of a third of their frame, half solid shapes with the default outline.
inline undo::PaintObjList gridOfObjects(int count)
{
    undo::PaintObjList objects;
    int columns = 1;
    while (columns * columns < count)
        ++columns;
    const double cell = kPage / columns;
    for (int i = 0; i < count; ++i) {
        const platform::Rect r(-kPage / 2 + (i % columns) * cell + cell * 0.05,
                               -kPage / 2 + (i / columns) * cell + cell * 0.05, cell * 0.9,
                               cell * 0.7);
        if (i % 2 == 0) {
            auto photo = std::make_shared<CPaintPhoto>(r);
            photo->setPhotoFileName(QStringLiteral("/photos/p%1.jpg").arg(i));
            photo->setBmpImage(
                picture(std::max(1, int(r.width() / 3)), std::max(1, int(r.height() / 3)), i));
            photo->m_bValueChanged = false;
            objects.push_back(photo);
        } else {
            auto shape = std::make_shared<CPaintShape>(r, false);
            shape->setProperty(EffectProperty::Opacity, 100);
            shape->setPatternTypeForFill(0);
            shape->setPatternArgumentForFill(platform::Color(0.2f, 0.5f, 0.8f, 1.0f));
            shape->m_bValueChanged = true;
            objects.push_back(shape);
        }
    }
    return objects;
}

// A page of count objects in a grid, shown in the scroll view; the first paint builds every bitmap.
struct Page {
    explicit Page(int count)
    {
        AppServices::install(controller);
        PageViewHostServices::install(controller);
        PageServices::installDocumentController(documents);
        controller->album->setCenterMargin(60);
        document.canvas = std::make_shared<CCanvasData>();
        document.canvas->setCanvasSize({kPage, kPage});
        document.canvas->setCanvasLeftMargin(75);
        document.canvas->setCanvasTopMargin(75);
        document.canvas->setPatternTypeForFill(0);
        document.canvas->setPatternArgumentForFill(platform::Color::white());
        controller->album->addActiveDoc(&document, 0);
        documents->current = &document;

        document.objects = gridOfObjects(count);
        scroll.resize(kViewWidth, kViewHeight);
        view = new jorv::test::FakePaintView;
        view->document = &document;
        view->pageAlbum = controller->album;
        view->repaints = false;
        view->shownArea = [v = view] { return visibleWidgetRect(*v); };
        document.shownView = view;
        scroll.setDocumentView(view);
        scroll.show();
        view->setDocumentSize({kPage, kPage});
        if (!document.objects.empty())
            view->selected = {document.objects.front()};
        paint(visibleWidgetRect(*view));
    }
    ~Page()
    {
        PageServices::installDocumentController(nullptr);
        PageViewHostServices::install(nullptr);
        AppServices::install(nullptr);
    }

    QImage paint(const QRect& rect) { return view->renderRect(rect); }

    std::shared_ptr<jorv::test::FakeViewHost> controller
        = std::make_shared<jorv::test::FakeViewHost>();
    std::shared_ptr<jorv::test::FakeDocuments> documents
        = std::make_shared<jorv::test::FakeDocuments>();
    jorv::test::FakeUndoPageDocument document{{kPage, kPage}, 300};
    platform::ScrollView scroll;
    jorv::test::FakePaintView* view = nullptr;
};

// Reports the median and the 95th percentile of paint times (ms) as <prefix>p50_ms, <prefix>p95_ms.
inline void reportPercentiles(benchmark::State& state, std::vector<double> ms,
                              const std::string& prefix = {})
{
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) {
        return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))];
    };
    state.counters[prefix + "p50_ms"] = at(0.50);
    state.counters[prefix + "p95_ms"] = at(0.95);
}

// The milliseconds a call takes.
template <class Call>
double millisecondsOf(Call&& call)
{
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(call());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Times each paint and reports the median and the 95th percentile.
template <class Paint>
void timePaints(benchmark::State& state, Paint&& paint)
{
    std::vector<double> ms;
    for (auto _ : state)
        ms.push_back(millisecondsOf(paint));
    reportPercentiles(state, std::move(ms));
}

// The main() of a page-view benchmark: the widgets need an application, offscreen.
inline int runBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace pagebench
