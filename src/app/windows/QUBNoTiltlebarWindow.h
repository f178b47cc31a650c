// The borderless floating panel of the designer's tool windows: no title bar, no shadow, kept
// above the backdrop window, able to take keyboard input, moved by dragging its background.
#pragma once

#include <QPoint>
#include <QWidget>

class QUBNoTiltlebarWindow : public QWidget {
    Q_OBJECT
public:
    // The requested style is ignored: every such panel is borderless. above is the window the
    // panel floats above (the backdrop), or null; it does not own the panel, and the panel's
    // level, not the window system's ownership, keeps it in front.
    explicit QUBNoTiltlebarWindow(QWidget* above = nullptr);

    bool canBecomeKeyWindow() const { return true; }
    // The device grey of the panels (0.74).
    static QColor panelGrey();
    // Gives the panel a plain background of the colour.
    void setBackgroundColor(const QColor& colour);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_dragOffset;
    bool m_dragging = false;
};
