// The bitmap button of the panels: a picture with an on and an off look and three kinds (push,
// on/off toggle, radio-like), whose state a program sets only while the button is enabled.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <cstdint>

class QUBuBitmapButton : public QAbstractButton {
    Q_OBJECT
public:
    enum Kind : std::uint16_t { PushButton = 0, ToggleButton = 1, RadioButton = 2 };

    explicit QUBuBitmapButton(QWidget* parent = nullptr);

    // setButtonType: 0 push, 1 toggle (a click flips the state before the action is sent),
    // 2 radio-like (a click sets the state on).
    void setButtonType(std::uint16_t kind);
    std::uint16_t buttonType() const { return m_kind; }
    // The picture for the off state and, optionally, one for the on state (else the off picture
    // on a pressed-in bezel).
    void setImages(const QPixmap& off, const QPixmap& on = QPixmap());
    // setState: takes effect only on an enabled button that is not a push button.
    void setState(int state);
    int state() const { return isChecked() ? 1 : 0; }

    QSize sizeHint() const override;

protected:
    void nextCheckState() override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::uint16_t m_kind = PushButton;
    QPixmap m_off;
    QPixmap m_on;
    bool m_hovered = false;
};
