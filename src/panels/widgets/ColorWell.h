// The colour well of the panels: a click opens the shared colour panel for this well and sends
// the well's action at once, before any colour is picked. The panel is a window of its own, or
// one owned by a modal dialog (which blocks every window it does not own).
#pragma once

#include <QAbstractButton>
#include <QColor>

class QColorDialog;

class ColorWell : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColorWell(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // Opens the shared colour panel for this well (exclusive: the only active well), then sends
    // the action.
    void activate(bool exclusive);
    bool isActive() const;

    // The one colour panel of the program.
    static QColorDialog* sharedColorPanel();
    // The panel's window is owned by the host from now on, hidden until a well opens it; null
    // makes it a window of its own again. A host gives the panel back before it goes (else the
    // panel goes with it and the next well makes a new one).
    static void setPanelHost(QWidget* host);

    QSize sizeHint() const override { return {44, 24}; }

signals:
    // The well's action: sent when it is activated and when a colour is picked in the panel.
    void action();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::white;
};
