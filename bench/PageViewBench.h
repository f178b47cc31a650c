// The page of the page view benchmarks: a 3600 x 3600, 300 DPI page of count objects in a grid
// (half photos with working bitmaps of a third of their frame, half solid shapes) shown by a
// page view that is its own paint host, in a 1920 x 1200 scroll view; and the timing of paints
// as median and 95th percentile.
#pragma once

#include "pageview/paint/PageObjectsPass.h"
#include "pageview/paint/PageViewPainter.h"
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
#include <vector>

namespace pagebench {

constexpr double kPage = 3600.0;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1200;

class View;

class Document : public IUndoPageDocument {
public:
    IUndoPageView* drawView() override;
    platform::Size getCanvasSize() const override { return {kPage, kPage}; }
    int getDPI() const override { return 300; }
    void updateChangeCount(int) override {}
    undo::PaintObjList& getObjects() override { return objects; }
    void Add(const undo::PaintObjPtr& object, bool) override { objects.push_back(object); }
    bool Remove(const CPaintObj*) override { return true; }
    bool removeObjectFromList(const CPaintObj*) override { return true; }
    void addGridLine(const std::shared_ptr<GridLine>&) override {}
    void removeGridLine(const GridLine*) override {}
    std::shared_ptr<CCanvasData> getCanvasData() override { return canvas; }
    CCanvasData* canvasData() override { return canvas.get(); }

    undo::PaintObjList objects;
    std::shared_ptr<CCanvasData> canvas;
    View* view = nullptr;
};

// The page view: its own paint host, with one selected photo.
class View : public QUBZoomView, public IUndoPageView, public IPageViewPaintHost {
public:
    IPageDocument* qubDocument() const override { return document; }
    bool isActive() const override { return true; }
    bool isSelected(const CPaintObj* object) const override
    {
        return std::any_of(selected.begin(), selected.end(),
                           [object](const undo::PaintObjPtr& p) { return p.get() == object; });
    }
    float zoomScale() const override { return QUBZoomView::zoomScale(); }
    void setNeedsDisplayInRect(const platform::Rect&) override {}
    int selectionCount() const override { return int(selected.size()); }
    platform::Rect bounds() const override { return QUBZoomView::bounds(); }
    IUndoPageDocument* getActionTarget() override { return document; }
    CMAction* lastAction() const override { return nullptr; }
    void setLastAction(CMAction*) override {}
    undo::PaintObjList& selection() override { return selected; }
    void select(const undo::PaintObjPtr& object, bool add) override
    {
        if (!add)
            selected.clear();
        selected.push_back(object);
    }
    void InvalObj(const CPaintObj&) override {}
    void onActivateView(bool) override {}
    bool canPasteNative() const override { return false; }
    void pasteNative() override {}
    void makeWindowKey() override {}
    void redraw() override {}

    IUndoPageView& pageView() override { return *this; }
    IUndoPageDocument* paintDocument() override { return document; }
    CAlbumManager* album() const override { return pageAlbum; }
    platform::Rect visibleRect() const override
    {
        return platform::fromQt(pageTransform().inverted().mapRect(QRectF(visibleWidgetRect())));
    }
    void drawObjects(const platform::Rect& clip) override { pass.draw(*document, *this, clip); }

    // The part of the view the clip view shows.
    QRect visibleWidgetRect() const
    {
        const platform::Rect f = frame();
        return QRect(int(-f.x()), int(-f.y()), kViewWidth, kViewHeight).intersected(rect());
    }

    Document* document = nullptr;
    CAlbumManager* pageAlbum = nullptr;
    undo::PaintObjList selected;
    pageview::PageViewPaintState state;
    PageObjectsPass pass;
};

inline IUndoPageView* Document::drawView()
{
    return view;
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
        view = new View;
        view->document = &document;
        view->pageAlbum = controller->album;
        document.view = view;
        scroll.setDocumentView(view);
        scroll.show();
        view->setDocumentSize({kPage, kPage});
        if (!document.objects.empty())
            view->selected = {document.objects.front()};
        paint(view->visibleWidgetRect());
    }
    ~Page()
    {
        PageServices::installDocumentController(nullptr);
        PageViewHostServices::install(nullptr);
        AppServices::install(nullptr);
    }

    QImage paint(const QRect& rect)
    {
        return PageViewPainter::render(*view, view->state, *view, rect);
    }

    std::shared_ptr<jorv::test::FakeViewHost> controller
        = std::make_shared<jorv::test::FakeViewHost>();
    std::shared_ptr<jorv::test::FakeDocuments> documents
        = std::make_shared<jorv::test::FakeDocuments>();
    Document document;
    platform::ScrollView scroll;
    View* view = nullptr;
};

// Times each paint and reports the median and the 95th percentile.
template <class Paint>
void timePaints(benchmark::State& state, Paint&& paint)
{
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(paint());
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) {
        return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p95_ms"] = at(0.95);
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
