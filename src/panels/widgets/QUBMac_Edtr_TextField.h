// The number field of the editor's correction panels and the enhancement tool's palette: the up
// and down arrow keys step its value by a step size, the scroll wheel by its own delta, within a
// range; each step shows the value and sends the field's action at once.
#pragma once

#include <QLineEdit>

#include <optional>

class QUBMac_Edtr_TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit QUBMac_Edtr_TextField(QWidget* parent = nullptr);

    // The range, the arrow step and whether stepped values show as floats (else truncated
    // integers).
    void setMyState(float fMin, float fMax, float fStep, bool bType);
    float floatValue() const;

    // The value after an arrow step (up or down) from `value`.
    static float arrowStep(float value, float minimum, float maximum, float step, bool up);
    // The value after a wheel delta, or nothing when the delta is below one line either way.
    static std::optional<float> wheelStep(float value, float minimum, float maximum, float delta);

signals:
    // The field's action, sent after every step.
    void action();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool isEditable() const { return isEnabled() && !isReadOnly(); }
    void showValue(float value);

    float m_fMinimum = 0;
    float m_fMaximum = 0;
    float m_fStepSize = 0;
    bool m_bFloatType = false;
};
