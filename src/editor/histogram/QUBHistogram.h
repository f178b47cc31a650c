// The Levels panel's histogram: the counts of the panel's selected channel as one bar per value,
// on a white field with a border in the channel's colour.
#pragma once

#include <QWidget>

namespace editor {

class ILevelControl;

class QUBHistogram : public QWidget {
    Q_OBJECT
public:
    explicit QUBHistogram(QWidget* parent = nullptr);

    // The levels tool whose channel and counts are drawn; none: the controller's Levels panel.
    void setLevelControl(const ILevelControl* levels) { m_levels = levels; }

    // The height of the bar of `count` in a view `height` points high for a channel whose peak
    // count is `peak`: the smallest whole number not below count × height / peak. 0 when the
    // peak is 0.
    static int barHeight(double count, double peak, double height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ILevelControl* m_levels = nullptr;
};

} // namespace editor
