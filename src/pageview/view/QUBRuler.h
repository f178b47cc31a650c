// The page window's rulers: ticks in inches, centimetres or millimetres, scaled to the page's DPI
// and the zoom, with the zero at the page's corner or centre.
#pragma once

#include "effects/services/CLastRulerInfo.h"
#include "platform/Geometry.h"

#include <QRectF>
#include <QWidget>

class QPainter;
class QUBZoomView;

// One ruler of a platform::ScrollView whose document view is the page view. The ruler is a
// flipped view: its coordinates are the widget's (y downwards). GUI thread only.
class QUBRuler : public QWidget {
    Q_OBJECT
public:
    // The orientations of the ruler view.
    enum Orientation { Horizontal = 0, Vertical = 1 };
    // The platform's rule thickness (points); the vertical ruler in millimetres reserves 10 more.
    static constexpr int kRuleThickness = 16;

    // initWithFrame: a ruler of the given orientation.
    explicit QUBRuler(Orientation orientation, QWidget* parent = nullptr);

    Orientation orientation() const { return m_orientation; }
    // The page view this ruler measures: its scroll view's document view, or null.
    QUBZoomView* clientView() const;

    // Plain grey while the page-properties change runs; otherwise the ruler.
    void drawRect(QPainter& painter, const platform::Rect& rect);
    // Dark grey under the ruler, then the ruler itself.
    void drawHashMarksAndLabelsInRect(QPainter& painter, const platform::Rect& rect);
    // The background, every tick and label, the unit caption; records where the ruler drew.
    void drawRulerCode(QPainter& painter);
    // One tick at p and, for counts 0 and 10, the label.
    void drawRulerLines(QPainter& painter, const platform::Point& p,
                        const platform::Rect& rulerRect, int count, long long label, bool vertical);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Ticks from origin along the ruler's axis in both directions, step apart, labelled every
    // ten ticks by units per label.
    void drawTicks(QPainter& painter, const platform::Rect& rulerRect, float origin, float step,
                   long long units);

    Orientation m_orientation;
    CLastRulerInfo m_settings;
    // Where the unit caption goes on the horizontal ruler (empty on the vertical one); no tick
    // label is drawn into it.
    QRectF m_captionBox;
};
