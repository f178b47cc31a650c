// The hover button of the designer's windows: a push button that answers the first click even
// in an inactive window, shows a flat bezel while the pointer is over it, and can widen itself
// by a fixed amount to the left and narrow back.
#pragma once

#include <QPushButton>

class QUBButton : public QPushButton {
    Q_OBJECT
public:
    // Bezel styles: flat while the pointer is inside, thick square when it leaves.
    static constexpr int kShadowlessSquareBezel = 6;
    static constexpr int kThickSquareBezel = 3;
    static constexpr int kWidening = 10;

    // initWithFrame:andTitle: (the title is not used).
    explicit QUBButton(const QRect& frame = QRect(), const QString& title = QString(),
                       QWidget* parent = nullptr);
    ~QUBButton() override;

    int bezelStyle() const { return m_bezelStyle; }
    void setBezelStyle(int style);
    // The tag of the hover area, 0 while there is none; a new one after every frame change.
    int qubTrackingTag() const { return m_qubTrackingTag; }

    void setClicked(int clicked) { m_iClicked = clicked; }
    int iClicked() const { return m_iClicked; }
    // Widens the button by 10 units to the left (its right edge stays), once.
    void increaseWidth();
    // Narrows a widened button back.
    void decreaseWidth();

    void mouseEntered();
    void mouseExited();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // buttonFrameChanged: the hover area follows the frame.
    void buttonFrameChanged();
    void redisplayInParent(const QRect& area);

    int m_qubTrackingTag = 0;
    int m_iClicked = 0;
    int m_bezelStyle = kThickSquareBezel;
};
