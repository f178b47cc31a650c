// The picture button of the programs: it shows one of five looks cut from a strip named by its
// title (hover, disabled, pressed, on, normal), chosen by its kind (push, toggle, radio), its
// on/off state, its own enabled flag and the mouse.
#pragma once

#include "panels/widgets/BitmapButtonBuild.h"
#include "panels/widgets/BitmapStrip.h"

#include <QAbstractButton>
#include <QPixmap>

#include <cstdint>
#include <memory>

class QUBuBitmapButton : public QAbstractButton {
    Q_OBJECT
public:
    enum Kind : std::uint16_t { PushButton = 0, ToggleButton = 1, RadioButton = 2 };
    enum Look { Hover = 0, Disabled = 1, Pressed = 2, On = 3, Normal = 4 };

    explicit QUBuBitmapButton(QWidget* parent = nullptr);

    // The program's build of the button, for every button made afterwards.
    static void setBuild(BitmapButtonBuild build);
    static const BitmapButtonBuild& build();

    // setButtonType: 0 push, 1 toggle (a click flips the state), 2 radio (a click turns it on;
    // only its owner turns it off). Any other kind ignores presses.
    void setButtonType(std::uint16_t kind);
    std::uint16_t buttonType() const { return m_kind; }
    // The strip is the image named by the title; the bordered strip of a radio button the one
    // named by the alternate title.
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    void setAlternateTitle(const QString& title) { m_alternateTitle = title; }
    // A strip made of an off and an on picture on the panels' bezels.
    void setImages(const QPixmap& off, const QPixmap& on = QPixmap());
    // setState: only for an enabled toggle or radio button.
    void setState(int state);
    int state() const { return isChecked() ? 1 : 0; }
    // The button's own enabled flag; a disabled toggle is off.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // setBorder: only for an enabled radio button: the bordered strip (alternate title) or the
    // plain one.
    void setBorder(bool border);
    bool showsBorder() const { return m_showBorder; }
    // A radio button that is on still takes clicks.
    void setRespondFlag(bool respond) { m_respondWhenOn = respond; }
    bool respondFlag() const { return m_respondWhenOn; }
    // Shows look n (useBitmapImageType:); nothing changes without a strip.
    void useBitmapImageType(int look);
    int look() const { return m_look; }
    // The picture shown, null without a strip.
    QImage shownImage() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Whether mouse events reach the rules: enabled and, in the enhancement tool, not capturing.
    bool takesMouse() const;
    // Push buttons, and toggle and radio buttons while off, follow the pointer.
    bool followsPointer() const;
    bool performKeyEquivalent() const;
    void setStrip(std::shared_ptr<const BitmapStrip> strip);
    // The look of a state change: on or normal.
    void showStateLook();
    void showPushLook();

    std::uint16_t m_kind = PushButton;
    bool m_prevPtInside = false;
    bool m_showBorder = false;
    bool m_enabled = true;
    bool m_respondWhenOn = false;
    // A press the rules took: its release may act.
    bool m_tracking = false;
    int m_look = Normal;
    QString m_title;
    QString m_alternateTitle;
    std::shared_ptr<const BitmapStrip> m_strip;
    BitmapButtonBuild m_build;
};
