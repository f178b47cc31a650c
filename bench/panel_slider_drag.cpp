// Paint time of a property panel of 20 custom sliders and 20 bitmap buttons while one slider is
// dragged: each step moves the pressed knob by a few pixels and paints, either the whole panel or
// the dragged slider alone (the area a drag step dirties).
#include "PageViewBench.h"

#include "panels/widgets/BitmapStrip.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/TECustomSlider.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRows = 20;

QImage benchStrip()
{
    QImage strip(24, 120, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&strip);
    const QColor bands[] = {Qt::yellow, Qt::gray, Qt::red, Qt::green, Qt::blue};
    for (int look = 0; look < 5; ++look)
        painter.fillRect(0, 96 - 24 * look, 24, 24, bands[look]);
    return strip;
}

// The panel, shown, with the first slider's knob pressed.
class DraggedPanel {
public:
    DraggedPanel()
    {
        BitmapStrips::add(QStringLiteral("BenchStrip"), benchStrip());
        auto* grid = new QGridLayout(&m_panel);
        for (int row = 0; row < kRows; ++row) {
            auto* slider = new TECustomSlider(Qt::Horizontal, &m_panel);
            slider->setRange(0, 100);
            slider->setSliderAttributes(Qt::red, Qt::red, 100);
            slider->setValue(row * 5);
            auto* button = new QUBuBitmapButton(&m_panel);
            button->setTitle(QStringLiteral("BenchStrip"));
            button->setButtonType(row % 3);
            grid->addWidget(slider, row, 0);
            grid->addWidget(button, row, 1);
            m_sliders.push_back(slider);
        }
        m_panel.resize(320, 24 * kRows + 40);
        m_panel.show();
        m_canvas = QImage(m_panel.size(), QImage::Format_ARGB32_Premultiplied);
        m_sliderCanvas = QImage(m_sliders[0]->size(), QImage::Format_ARGB32_Premultiplied);
        m_panel.render(&m_canvas);
        m_at = m_sliders[0]->knobRect().center();
        send(QEvent::MouseButtonPress, m_at);
    }
    ~DraggedPanel() { send(QEvent::MouseButtonRelease, m_at); }

    // One drag step: the knob goes back and forth across the middle of the track.
    void step()
    {
        m_direction = m_at.x() > 250 ? -4 : m_at.x() < 40 ? 4 : m_direction;
        m_at.rx() += m_direction;
        send(QEvent::MouseMove, m_at);
    }
    void paintPanel() { m_panel.render(&m_canvas); }
    void paintSlider() { m_sliders[0]->render(&m_sliderCanvas); }

private:
    void send(QEvent::Type type, QPointF at)
    {
        QMouseEvent event(type, at, m_sliders[0]->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(m_sliders[0], &event);
    }

    QWidget m_panel;
    std::vector<TECustomSlider*> m_sliders;
    QImage m_canvas;
    QImage m_sliderCanvas;
    QPointF m_at;
    int m_direction = 4;
};

void BM_DragStepWholePanel(benchmark::State& state)
{
    DraggedPanel panel;
    for (auto _ : state) {
        panel.step();
        panel.paintPanel();
    }
}

void BM_DragStepDraggedSlider(benchmark::State& state)
{
    DraggedPanel panel;
    for (auto _ : state) {
        panel.step();
        panel.paintSlider();
    }
}

} // namespace

BENCHMARK(BM_DragStepWholePanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStepDraggedSlider)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return pagebench::runBenchmarks(argc, argv);
}

// Closing note (RelWithDebInfo, offscreen, the shared 8-core machine at a load of about 40; median
// of five runs, wall time per drag step with the CPU time of the painting thread in brackets): the
// whole panel of 20 sliders and 20 bitmap buttons paints in 1.6 ms (0.2 ms); the dragged slider
// alone, which is what a drag step dirties, in 0.10 ms (0.016 ms). The knob picture is drawn once
// and each button's looks are cut once per strip, so a step costs no image decoding.
