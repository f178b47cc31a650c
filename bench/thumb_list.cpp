// The thumbnail list with 10,000 items (100 photos, each added 100 times) in a 500 x 600 box:
// a resize that changes the column count and repaints, and one scroll step of a row with its
// repaint; the same against Qt's QListView in icon mode holding the same items, pictures and
// captions (uniform item sizes, a 112-point grid). Reported per frame in milliseconds.
#include "PageViewBench.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

constexpr int kItems = 10000;
constexpr int kPhotos = 100;
constexpr int kPitch = 112;

// The 100 photos the items show, written once.
struct Photos {
    Photos()
    {
        for (int i = 0; i < kPhotos; ++i) {
            QImage picture(320, 240, QImage::Format_RGB32);
            QPainter painter(&picture);
            QLinearGradient gradient(0, 0, 320, 240);
            gradient.setColorAt(0, QColor::fromHsv(i * 3 % 360, 180, 220));
            gradient.setColorAt(1, QColor::fromHsv(i * 7 % 360, 200, 90));
            painter.fillRect(picture.rect(), gradient);
            painter.end();
            const QString path = dir.filePath(QString("Photo %1.jpg").arg(i, 3, 10, QChar('0')));
            picture.save(path, "JPEG", 85);
            paths.push_back(path);
            thumbs.push_back(picture.scaled(100, 100, Qt::KeepAspectRatio));
        }
    }
    QTemporaryDir dir;
    std::vector<QString> paths;
    std::vector<QImage> thumbs;
};

Photos& photos()
{
    static Photos shared;
    return shared;
}

struct ThumbList {
    ThumbList()
    {
        box.resize(500, 600);
        thumbctrl::_tThumbinfo info;
        info.nWidth = 100;
        info.nHeight = 100;
        info.bAppIcon = 0;
        list->createThumbsCtrl(&box, info, "_thumbs", 0);
        for (int i = 0; i < kItems; ++i)
            list->addFromDir(photos().paths[std::size_t(i % kPhotos)], -1, false, false, 0);
        box.show();
    }
    QWidget box;
    // Lies in the box; goes before it.
    std::unique_ptr<thumbctrl::QUBThumbListCtrl> list
        = std::make_unique<thumbctrl::QUBThumbListCtrl>();
};

struct IconView {
    IconView()
    {
        view.resize(500, 600);
        view.setViewMode(QListView::IconMode);
        view.setUniformItemSizes(true);
        view.setGridSize(QSize(kPitch, kPitch));
        view.setIconSize(QSize(100, 100));
        view.setResizeMode(QListView::Adjust);
        view.setMovement(QListView::Static);
        std::vector<QIcon> icons;
        for (const QImage& thumb : photos().thumbs)
            icons.emplace_back(QPixmap::fromImage(thumb));
        for (int i = 0; i < kItems; ++i)
            model.appendRow(
                new QStandardItem(icons[std::size_t(i % kPhotos)],
                                  QFileInfo(photos().paths[std::size_t(i % kPhotos)]).fileName()));
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
    }
    QStandardItemModel model;
    QListView view;
};

// One frame: lay out whatever is pending and paint the widget as the screen would.
double frame(QWidget& widget, QImage& target)
{
    QApplication::processEvents();
    widget.render(&target);
    return target.pixelColor(10, 10).redF();
}

template <typename Fixture>
void resizeFrames(benchmark::State& state, Fixture& fixture, QWidget& widget)
{
    QImage target(620, 600, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        widget.resize(step++ % 2 ? 500 : 620, 600);
        benchmark::DoNotOptimize(frame(widget, target));
    }
    (void)fixture;
}

void scrollFrames(benchmark::State& state, QScrollBar& bar, QWidget& widget)
{
    QImage target(500, 600, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        bar.setValue((step++ % 200) * kPitch);
        benchmark::DoNotOptimize(frame(widget, target));
    }
}

void BM_ThumbListResize(benchmark::State& state)
{
    ThumbList fixture;
    resizeFrames(state, fixture, fixture.box);
}

void BM_ListViewResize(benchmark::State& state)
{
    IconView fixture;
    resizeFrames(state, fixture, fixture.view);
}

void BM_ThumbListScroll(benchmark::State& state)
{
    ThumbList fixture;
    scrollFrames(state, *fixture.list->verticalScrollBar(), fixture.box);
}

void BM_ListViewScroll(benchmark::State& state)
{
    IconView fixture;
    scrollFrames(state, *fixture.view.verticalScrollBar(), fixture.view);
}

} // namespace

BENCHMARK(BM_ThumbListResize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewResize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbListScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewScroll)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return pagebench::runBenchmarks(argc, argv);
}

// Closing note (optimised build, offscreen, one core of the shared 8-core machine under a load of
// 4 to 11 while other builds ran; wall time per frame, two runs): a resize between 4 and 5 columns
// lays out and paints in 2.3 and 3.0 ms against QListView's 5.2 and 4.8 ms (ratio 0.43 and 0.64);
// a scroll step of one row paints in 1.9 and 1.8 ms against 2.2 and 1.8 ms (ratio 0.85 and 1.0).
// Cells keep their index when the column count changes, so a resize reuses every cell instead of
// making 10,000 new ones (13.6 ms before, 24.5 ms with new cell objects every time).
