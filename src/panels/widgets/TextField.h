// The numeric text field of the panels: releasing the up or down arrow key, or turning the
// scroll wheel, steps its integer value within a range of its own, and can send its action
// (stepped) after each step. The click that brings the keyboard into the field selects its
// value, so that what the user types replaces it.
#pragma once

#include <QLineEdit>
#include <QPoint>

#include <optional>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    // setMaxMinVal: the stepping range (highest first). A field whose range was never set does
    // not step.
    void setMaxMinVal(int highest, int lowest);
    void setNeedsToSendAction(bool send) { m_sendAction = send; }
    void shouldRespondIfNotEditable(bool respond) { m_respondIfNotEditable = respond; }
    int intValue() const { return text().toInt(); }
    // Showing the value the field shows already leaves it as it is: a panel shown anew keeps
    // the selection the click into the field made, and what the user types replaces the value.
    void setIntValue(int value);

signals:
    // The field's action after a step, when setNeedsToSendAction(true) was given.
    void stepped();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool mayStep() const;
    void finishStep(int value);

    int m_max = 0;
    int m_min = 0;
    bool m_ranged = false;
    bool m_sendAction = false;
    bool m_respondIfNotEditable = false;
    // The keyboard is in the field since a click (its value was selected then).
    bool m_entered = false;
    // Where the click that selected the value went down, while its button is held.
    std::optional<QPoint> m_enteringPress;
};
