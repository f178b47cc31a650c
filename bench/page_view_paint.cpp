// The page view's whole paint (desk, canvas, objects, marks, safe area, caption) of a 3600 x 3600,
// 300 DPI page with 20, 100 and 500 objects (half photos, half shapes, bitmaps cached) into a
// 1920 x 1200 view at fit zoom and at 100 %, and the 200 x 200 dirty rectangle of a drag that
// moves one photo a little on every frame; and a zoom step (in and out in turn from fit) as the
// page window lives it until its picture is sharp: the step with its quick paint (the old zoom's
// copies scaled), the slices that make the new zoom's copies between events (8 ms each, as the
// window runs them) and the sharp paint. Reported: p50 and p95 in milliseconds of every paint
// until the sharp picture (goal p95 <= 16 ms at 500 objects), of the slices ("slice_": how long
// input may wait, goal <= 33 ms) and of the time from the step to the sharp picture ("sharp_",
// goal <= 150 ms); the paints of the other benchmarks likewise.
#include "PageViewBench.h"

#include <QApplication>

namespace {

using pagebench::Page;
using pagebench::timePaints;
using pagebench::visibleWidgetRect;

void BM_PaintAtFit(benchmark::State& state)
{
    Page page(int(state.range(0)));
    timePaints(state, [&] { return page.paint(visibleWidgetRect(*page.view)); });
}

void BM_PaintAtActualSize(benchmark::State& state)
{
    Page page(int(state.range(0)));
    page.view->doZoomActualSize();
    page.paint(visibleWidgetRect(*page.view));
    timePaints(state, [&] { return page.paint(visibleWidgetRect(*page.view)); });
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

void BM_ZoomStepUntilSharp(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Page page(int(state.range(0)));
    bool in = true;
    std::vector<double> paints;
    std::vector<double> slices;
    std::vector<double> sharp;
    std::vector<double> sharpPaints;
    for (auto _ : state) {
        const Clock::time_point step = Clock::now();
        paints.push_back(pagebench::millisecondsOf([&] {
            if (in)
                page.view->doZoomIn();
            else
                page.view->doZoomOut();
            return page.paint(visibleWidgetRect(*page.view));
        }));
        in = !in;
        if (page.view->state.rebuildWanted) {
            page.view->state.rebuildWanted = false;
            for (bool done = false; !done;) {
                slices.push_back(pagebench::millisecondsOf([&] {
                    done = PageViewPainter::prepareCopies(
                        *page.view, page.view->state, *page.view, visibleWidgetRect(*page.view),
                        Clock::now() + std::chrono::milliseconds(8));
                    return done;
                }));
            }
            paints.push_back(pagebench::millisecondsOf(
                [&] { return page.paint(visibleWidgetRect(*page.view)); }));
            sharpPaints.push_back(paints.back());
        }
        sharp.push_back(std::chrono::duration<double, std::milli>(Clock::now() - step).count());
    }
    pagebench::reportPercentiles(state, std::move(paints));
    pagebench::reportPercentiles(state, std::move(slices), "slice_");
    pagebench::reportPercentiles(state, std::move(sharp), "sharp_");
    pagebench::reportPercentiles(state, std::move(sharpPaints), "sharpPaint_");
}

} // namespace

BENCHMARK(BM_PaintAtFit)->Arg(0)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintAtActualSize)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragDirtyRect)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomStepUntilSharp)->Arg(100)->Arg(500)->Iterations(60)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return pagebench::runBenchmarks(argc, argv);
}

// Closing note (RelWithDebInfo, the shared 8-core machine at a load of about 3; p50 / p95 of the
// wall time per paint, CPU time of the painting thread in brackets): an empty page paints at fit
// in 2.4 / 3.2 ms (2.5); 20 / 100 / 500 objects at fit in 4.5 / 6.1, 4.5 / 4.9 and 5.9 / 6.8 ms
// (4.4, 4.4 and 6.0); at 100 % in 10.7 / 14.8, 7.8 / 9.2 and 7.4 / 8.8 ms (6.2, 4.0 and 4.0). The
// 200 x 200 dirty rectangle of a drag paints in 1.6 / 2.2, 0.9 / 1.0 and 1.5 / 1.7 ms. Before the
// copies of outlines and bands, the whole-pixel desk fill and the plain blits, the same machine
// gave 22 / 25 ms at fit with 100 objects (16 ms of CPU): Qt's raster engine hands every fill of
// more than 96 spans to its worker threads, and waking them cost more than the fills. What is
// left at 100 % is mostly the page-sized canvas bitmap, too large for a resampled copy, blended
// anew on every paint, and the selection tracker's strokes in difference mode.
//
// The first paint after a zoom step (the same machine at a load of about 12; medians of five
// runs of 60 steps, alternating with the code before): p50 / p95 39 / 96 ms at 100 objects and
// 80 / 151 ms at 500 when every outline and picture was rasterised and resampled anew at the new
// zoom (each large fill handed to the raster engine's threads, whose waking cost more than the
// fills); 7.0 / 11.2 and 9.5 / 20.5 ms with the copies of the old zoom scaled (at a load of 7:
// 34 / 49 and 67 / 83 ms before, 6.8 / 10.0 and 8.5 / 13.0 ms after). The repaint that
// followed and rebuilt every copy at once cost what the first paint had cost before: p95 115 to
// 180 ms at 500 objects (load 5 to 12), the sharp picture some 120 ms after the step and input
// waiting behind it. With the copies made in slices of 8 ms between events and the paints
// meanwhile scaling the old ones (2 cores, load 14): every paint until the sharp picture p50 / p95
// 8.1 / 16.0 ms, slices p95 11.3 ms, the sharp picture 70 / 98 ms after the step.
// Most of a slice went into the copies' drawing: into premultiplied RGBA the raster engine
// resamples and fills through its generic path (every span converted and back, and larger
// drawings handed to its worker threads, which on 2 busy cores first have to be woken and
// scheduled); the copies are now drawn in its own ARGB layout and swizzled in place (the same
// pixels). Each paint draws into the buffer of the paint before, fills the desk once, blits the
// gutter's gradient patches kept from the paint before instead of shading them anew and keeps
// the caption's font until the zoom changes.
// 2 cores, medians of five runs alternating with the code before (p50 / p95 of every paint,
// p95 of the slices, p50 / p95 of the step to the sharp picture): quiet (load 4 to 5) 13.0 /
// 22.2, 16.6, 123 / 167 ms before, 10.7 / 13.1, 17.3, 95 / 131 ms after; loaded (the other six
// cores busy, load 5 to 8) 13.1 / 22.7, 18.2, 111 / 163 ms before, 10.4 / 13.3, 16.8, 93 / 119
// ms after (an earlier series at load 7 to 12 without the caption's font kept: 12.1 and 12.4 ms
// p95 of every paint, 102 and 110 ms p95 to the sharp picture). What is left of a paint is mostly
// blending the 500 copies and the canvas onto the view; of a slice, the photos' resampling,
// which the raster engine still hands to its threads (drawing a copy in bands would keep it on
// this thread, but moves its samples), and the canvas's copy, one slice of its own (the slices'
// p95 above 8 ms).
