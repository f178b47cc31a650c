/*
 * Narrows a spin box to its arrows: the constructor hides the line edit, and the size hint leaves
 * out its width.
 */
#include "panels/widgets/Stepper.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

Stepper::Stepper(QWidget* parent)
    : QSpinBox(parent)
{
    lineEdit()->hide();
    lineEdit()->setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Stepper::sizeHint() const
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // Only the width is used: an arrow 16 wide and a frame of 2 give 18.
    const QRect up = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp,
                                             this);
    const int frame = style()->pixelMetric(QStyle::PM_SpinBoxFrameWidth, &option, this);
    // The buttons sit inside the right-hand frame; the left-hand frame closes the box.
    return {up.width() + frame, QSpinBox::sizeHint().height()};
}
