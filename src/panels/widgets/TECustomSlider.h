// The slider of the property panels: a right click on the knob, or a Control-click (Meta in Qt),
// puts it back to its cutoff; "MouseUpOnSlider" on the default notification centre says the
// user has finished with it; its knob carries a ring coloured by the value's side of the cutoff.
#pragma once

#include <QColor>
#include <QRectF>
#include <QSlider>

#include <optional>

class TECustomSlider : public QSlider {
    Q_OBJECT
public:
    static constexpr const char* kMouseUpNotification = "MouseUpOnSlider";

    explicit TECustomSlider(Qt::Orientation orientation = Qt::Horizontal,
                            QWidget* parent = nullptr);

    // The ring colour above the cutoff, the one below it, and the cutoff.
    bool setSliderAttributes(const QColor& above, const QColor& below, float cutoff);
    void setSliderCustomColor(const QColor& color) { m_customColor = color; }
    void setSliderDefaultColor(const QColor& color) { m_defaultColor = color; }
    QColor sliderCustomColor() const { return m_customColor; }
    QColor sliderDefaultColor() const { return m_defaultColor; }
    float cutoff() const { return m_threshold; }
    // Plain presses track without a notification; Control-clicks reset only on the knob.
    void setContinuos() { m_continuous = true; }
    bool isContinuos() const { return m_continuous; }
    // Redisplays the knob after the value was changed from outside.
    void updateSlider() { update(); }

    // The knob rectangle last drawn (rcKnobPos), in the slider's coordinates; the hit area of
    // reset clicks.
    QRectF knobRect() const { return m_knobRect; }
    // The ring the knob shows at the current value: none at the cutoff or without a colour.
    std::optional<QColor> ringColor() const;
    // Puts the slider back to the cutoff, sends the action and posts "MouseUpOnSlider".
    void resetToCutoff();

signals:
    // The slider's action: the user changed the value (tracking, keys, a reset).
    void action();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void drawKnob(QPainter& painter, const QRectF& knob);
    void postMouseUp();

    float m_threshold = 0;
    QColor m_customColor = QColor::fromRgbF(0, 0, 1, 1);
    QColor m_defaultColor = QColor::fromRgbF(1, 0, 0, 1);
    bool m_continuous = false;
    QRectF m_knobRect;
    // Between a left press the slider tracks and its release; whether it was a Control-click.
    bool m_tracking = false;
    bool m_controlClick = false;
    // A user action moved the value: its change is the slider's action.
    bool m_userChange = false;
};
