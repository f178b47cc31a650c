/*
 * Paints the counts of one levels channel as vertical bars inside a coloured border. Each paint
 * asks the levels tool afresh for its channel and counts, so nothing is cached here and a change
 * shows at the next repaint.
 */
#include "editor/histogram/QUBHistogram.h"

#include "editor/ManualToolModels.h"
#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/histogram/QUBMac_Edtr_Histogramdata.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace editor {

namespace {

// The border's and the bars' line width.
constexpr double kLineWidth = 1.1;

QColor channelColor(int channel)
{
    switch (channel) {
    case 1: return Qt::red;
    case 2: return Qt::green;
    case 3: return Qt::blue;
    default: return Qt::black;
    }
}

} // namespace

QUBHistogram::QUBHistogram(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QUBHistogram"));
}

int QUBHistogram::barHeight(double count, double peak, double height)
{
    // A height of 0 makes the scale infinite or not a number, which the test below catches along
    // with a peak of 0.
    const double scale = std::fabs(double(float(peak)) / height);
    // No counts at all: nothing to scale, no bars.
    if (scale == 0 || !std::isfinite(scale))
        return 0;
    // Rounds up for a whole height, so a small count still shows. With a peak of 200 and a height
    // of 100, a count of 31 is 15.5 points, and 100 - floor(84.5) gives 16.
    return int(height - std::floor(height - count / scale));
}

void QUBHistogram::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QUBMac_Edtr_Controller* controller = QUBMac_Edtr_Controller::shared();
    // A tool set on the view wins over the controller's panel; with neither, a white field with a
    // black border is left.
    const ILevelControl* levels = m_levels ? m_levels
        : controller                       ? controller->levelControl()
                                           : nullptr;
    const int channel = levels ? levels->getotlSelection() : 0;
    QPen pen(channelColor(channel));
    pen.setWidthF(kLineWidth);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QUBMac_Edtr_Histogramdata* histogram = levels ? levels->HistogramData() : nullptr;
    // The channel indexes the count arrays below, so a selection outside them ends the painting
    // after the border.
    if (!histogram || channel < 0 || channel >= QUBMac_Edtr_Histogramdata::kChannels)
        return;
    const double h = height();
    const double peak = histogram->high_input_freq[channel];
    // One bar per value, a point apart from the left edge, rising from the bottom edge.
    QPainterPath bars;
    for (int x = 0; x < QUBMac_Edtr_Histogramdata::kLevels; ++x) {
        const int bar = barHeight(histogram->freq[channel][x], peak, h);
        if (bar <= 0)
            continue;
        bars.moveTo(x + 0.5, h);
        bars.lineTo(x + 0.5, h - bar);
    }
    pen.setWidthF(kLineWidth);
    // The default square cap would lengthen each bar by half the line width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    painter.strokePath(bars, pen);
}

} // namespace editor
