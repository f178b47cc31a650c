// The numeric text field of the panels: the arrow keys and the scroll wheel step its integer
// value within a range of its own.
#pragma once

#include <QLineEdit>

class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    // setMaxMinVal: the stepping range (highest first).
    void setMaxMinVal(int highest, int lowest);
    int intValue() const { return text().toInt(); }
    void setIntValue(int value) { setText(QString::number(value)); }

signals:
    // The value was stepped (arrow key or wheel).
    void stepped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void step(int delta);

    int m_max = 0;
    int m_min = 0;
    bool m_ranged = false;
};
