// The page view's whole paint (desk, canvas, objects, marks, safe area, caption) of a 3600 x 3600,
// 300 DPI page with 20, 100 and 500 objects (half photos, half shapes, bitmaps cached) into a
// 1920 x 1200 view at fit zoom and at 100 %, and the 200 x 200 dirty rectangle of a drag that
// moves one photo a little on every frame. Reported per paint: p50 and p95 in milliseconds.
#include "PageViewBench.h"

#include <QApplication>

namespace {

using pagebench::Page;
using pagebench::timePaints;

void BM_PaintAtFit(benchmark::State& state)
{
    Page page(int(state.range(0)));
    timePaints(state, [&] { return page.paint(page.view->visibleWidgetRect()); });
}

void BM_PaintAtActualSize(benchmark::State& state)
{
    Page page(int(state.range(0)));
    page.view->doZoomActualSize();
    page.paint(page.view->visibleWidgetRect());
    timePaints(state, [&] { return page.paint(page.view->visibleWidgetRect()); });
}

void BM_DragDirtyRect(benchmark::State& state)
{
    Page page(int(state.range(0)));
    page.view->doZoomActualSize();
    CPaintObj& dragged = *page.document.objects.front();
    const platform::Rect start = dragged.getPosition();
    int step = 0;
    timePaints(state, [&] {
        platform::Rect r = start;
        r.origin.x += (step++ % 20);
        dragged.setPosition(r);
        const platform::Point centre = page.view->toWidget(r.mid());
        return page.paint(QRect(int(centre.x) - 100, int(centre.y) - 100, 200, 200));
    });
}

} // namespace

BENCHMARK(BM_PaintAtFit)->Arg(0)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintAtActualSize)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragDirtyRect)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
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

// Closing note (RelWithDebInfo, a shared 8-core machine under a load of about 55; p50 / p95 of the
// wall time per paint, CPU time of the painting thread in brackets): an empty page paints at fit
// in 42 / 81 ms (13 ms); 20 / 100 / 500 objects at fit in 142 / 227, 205 / 317 and 401 / 709 ms
// (35, 48 and 125 ms); at 100 % in 74 / 122, 79 / 135 and 226 / 274 ms (18, 18 and 52 ms). The
// 200 x 200 dirty rectangle of a drag paints in 1.7 / 14, 2.3 / 14 and 7.1 / 27 ms (1.4, 1.9 and
// 2.8 ms). The whole paint is above the 16 ms goal for 100 objects: most of it is the objects'
// own drawing (CPaintObj::Draw and Burn: clip, smooth scaling of each cached bitmap, outline
// strokes) and the canvas background's smooth downscaling, whose worker threads wait on the
// loaded machine (a profile of the fit paint with 100 objects: objects 70 %, safe area 18 % of
// the painting thread's samples). The safe area's cost is its gutter shade: the platform's
// shading rebuilds its 4097-entry colour table for every band of 128 rows; marks, bands and
// caption are small beside it.
