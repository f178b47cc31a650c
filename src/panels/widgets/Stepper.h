// The little up/down arrows beside a numeric field: a spin box that shows only its arrows, since
// the field next to it already shows the number (two numbers side by side read as a mistake).
#pragma once

#include <QSpinBox>

class Stepper : public QSpinBox {
public:
    explicit Stepper(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};
