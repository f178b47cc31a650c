// What the manual tools' panels and dialogs build alike: their sliders (fine-grained, so a drag
// can stop between whole values as the tools expect), their alerts, and the document a step
// works on.
#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QComboBox;
class QPushButton;
class QWidget;
class QUBMac_Edtr_TextField;
class TECustomSlider;

namespace editor {

namespace tool {

QString localized(const char* key);

// Slider steps per unit of a tool's value.
constexpr int kSliderScale = 10;

// A slider from `minimum` to `maximum` whose right click (or Control-click) on the knob restores
// `cutoff`; both ring colours opaque red, continuous, no focus ring.
TECustomSlider* makeSlider(QWidget* parent, const QString& name, int minimum, int maximum,
                           int cutoff);
float sliderValue(const TECustomSlider* slider);
// The value the slider's integer value stands for (truncated toward zero).
int sliderIntValue(const TECustomSlider* slider);
void setSliderValue(TECustomSlider* slider, float value);

// A popup with the localized items, the first selected.
QComboBox* makePopup(QWidget* parent, const QString& name, std::initializer_list<const char*> keys);

// The panels' "Reset" and "Reset All" buttons in a row at the end of `column` (then the stretch
// that keeps the panel at the top), wired to `reset` and `resetAll`.
void addResetButtons(QWidget* parent, QBoxLayout* column, QPushButton*& resetButton,
                     QPushButton*& resetAllButton, const std::function<void()>& reset,
                     const std::function<void()>& resetAll);

// Runs `entered` when the user has entered a value in the field: Return, or the focus leaving
// a changed field, an emptied field included (which the field's validator holds back), and the
// field's own steps (arrow keys, wheel).
void connectEntry(QUBMac_Edtr_TextField* field, const std::function<void()>& entered);

// The range alert of a field ("Jorv Editor", OK), the field then takes the focus again.
void rangeAlert(const QString& textKey, QWidget* field);
// The Reset All question ("4100:Reset"); whether the answer was "Yes".
bool askResetAll();

} // namespace tool
} // namespace editor
