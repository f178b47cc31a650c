// The numeric text field of the panels: releasing the up or down arrow key, or turning the
// scroll wheel, steps its integer value within a range of its own, and can send its action
// (stepped) after each step.
#pragma once

#include <QLineEdit>

class QKeyEvent;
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
    void setIntValue(int value) { setText(QString::number(value)); }

signals:
    // The field's action after a step, when setNeedsToSendAction(true) was given.
    void stepped();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool mayStep() const;
    void finishStep(int value);

    int m_max = 0;
    int m_min = 0;
    bool m_ranged = false;
    bool m_sendAction = false;
    bool m_respondIfNotEditable = false;
};
