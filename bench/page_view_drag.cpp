// Drag-moves of selected objects over a 3600 x 3600, 300 DPI page of 500 objects (half photos,
// half shapes) in a real page window at fit zoom: every mouse move goes to the page view as a
// synthetic event, and the view repaints what the move made dirty before the next one, as the
// event loop would between two moves. Reported: moves per second and the p50 / p95 of one move
// with its repaint, for one and for 25 selected objects.
#include "PageViewBench.h"

#include "PanelFakes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWindow>

namespace {

constexpr int kObjects = 500;

// The page window of the tool tests (fakes around a real document, window controller and page
// view), on a page of the benchmark's size and objects.
struct DragWindow {
    explicit DragWindow(int selected)
    {
        jorv::test::pagewin::Environment& env = panels.env;
        env.album.setAlbumWidth(int(pagebench::kPage));
        env.album.setAlbumHeight(int(pagebench::kPage));
        document = std::make_unique<QUBDocument>();
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize({pagebench::kPage, pagebench::kPage});
        canvas->setDPI(300);
        canvas->setCanvasLeftMargin(75);
        canvas->setCanvasTopMargin(75);
        canvas->setPatternTypeForFill(0);
        canvas->setPatternArgumentForFill(platform::Color::white());
        document->setCanvasData(canvas);
        document->makeWindowControllers();
        controller = dynamic_cast<QUBDrawWindowController*>(document->getWindowController());
        env.documents->current = document.get();
        env.album.addActiveDoc(document.get(), 0);
        controller->window()->resize(1440, 900);
        controller->showWindow();
        QElapsedTimer clock;
        clock.start();
        while (!controller->window()->windowHandle()->isExposed() && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        view = controller->drawView();
        for (const undo::PaintObjPtr& object : pagebench::gridOfObjects(kObjects))
            document->Add(object, false);
        view->doZoomFitToScreen();
        view->setActive(true);
        QObject::connect(view, &QUBDrawView::pageDrawn, [this] { ++paints; });
        // The first paint builds every object's bitmap.
        view->repaint();
        // Shapes: a press inside a selected photo would pan its picture instead.
        const undo::PaintObjList& objects = document->getObjects();
        for (int i = 0; i < selected && 2 * i + 1 < int(objects.size()); ++i)
            view->select(objects[std::size_t(2 * i + 1)], i > 0);
        QApplication::processEvents();
    }
    ~DragWindow()
    {
        if (document)
            document->close();
    }

    QPoint at(const platform::Point& page) const
    {
        const platform::Point w = view->toWidget(page);
        return {int(std::lround(w.x)), int(std::lround(w.y))};
    }
    // A mouse event of the left button (press, move with the button held, release).
    void mouse(QEvent::Type type, const QPoint& where, Qt::KeyboardModifiers modifiers)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                         : Qt::LeftButton;
        QMouseEvent event(type, where, view->mapToGlobal(where), button, held, modifiers);
        QApplication::sendEvent(view, &event);
    }

    jorv::test::pagewin::PanelEnvironment panels;
    std::unique_ptr<QUBDocument> document;
    QUBDrawWindowController* controller = nullptr;
    QUBDrawView* view = nullptr;
    int paints = 0;
};

void BM_DragMove(benchmark::State& state)
{
    DragWindow window(int(state.range(0)));
    const QPoint from = window.at(window.view->selection().front()->getPosition().mid());
    // Shift keeps a selection of several under the press (and moves along x only).
    const Qt::KeyboardModifiers modifiers = state.range(0) > 1 ? Qt::ShiftModifier : Qt::NoModifier;
    window.mouse(QEvent::MouseButtonPress, from, modifiers);
    const int paintsBefore = window.paints;
    int step = 0;
    const auto start = std::chrono::steady_clock::now();
    pagebench::timePaints(state, [&] {
        // Right and back over 40 pixels, so that the objects stay in view.
        const int phase = step++ % 40;
        window.mouse(QEvent::MouseMove,
                     from + QPoint(phase < 20 ? 2 * phase : 80 - 2 * phase, phase / 4), modifiers);
        QApplication::processEvents();
        return window.paints;
    });
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    window.mouse(QEvent::MouseButtonRelease, from, modifiers);
    state.counters["moves_per_s"] = seconds > 0.0 ? double(state.iterations()) / seconds : 0.0;
    state.counters["paints_per_move"] = state.iterations() > 0
        ? double(window.paints - paintsBefore) / double(state.iterations())
        : 0.0;
}

} // namespace

BENCHMARK(BM_DragMove)->Arg(1)->Arg(25)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return pagebench::runBenchmarks(argc, argv);
}

// Closing note (RelWithDebInfo, the shared 8-core machine at a load of about 3, fit zoom 22 %):
// dragging one shape runs at 1,150 to 1,550 moves per second (p50 0.64 to 0.90 ms per move with
// its repaint), 25 selected shapes at 140 to 180 moves per second (p50 5.4 to 6.2 ms); one paint
// per move. The page paint's copies of outlines and bands change little here: a drag repaints
// only its own small dirty region, where the raster engine's fills stay below the size it
// hands to worker threads.
