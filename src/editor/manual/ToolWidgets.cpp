/*
 * Builds the sliders, popups, buttons and alerts of the manual tools and decides when a typed
 * value counts as entered. A slider holds its value multiplied by kSliderScale; the slider helpers
 * here convert in both directions, so callers work in tool units. Text fields report through
 * connectEntry, which joins the field's own action signal, Qt's end of editing and an event filter
 * for emptied fields into one callback. The field's modified flag is what the last two share, so
 * that one edit is reported once.
 */
#include "editor/manual/ToolWidgets.h"

#include "editor/histogram/QUBMac_Edtr_Histogramdata.h"

#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "panels/widgets/TECustomSlider.h"
#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/Strings.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include <cmath>

namespace editor::tool {

QString localized(const char* key)
{
    return platform::Strings::localized(QString::fromUtf8(key));
}

TECustomSlider* makeSlider(QWidget* parent, const QString& name, int minimum, int maximum,
                           int cutoff)
{
    auto* slider = new TECustomSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    // Limits are scaled like the value: -100 to 100 becomes -1000 to 1000, and one single step is
    // one whole unit.
    slider->setRange(minimum * kSliderScale, maximum * kSliderScale);
    slider->setSingleStep(kSliderScale);
    slider->setPageStep(10 * kSliderScale);
    const QColor red = QColor::fromRgbF(1, 0, 0, 1);
    slider->setSliderAttributes(red, red, float(cutoff * kSliderScale));
    slider->setContinuos();
    // Without focus, dragging the slider does not pull the focus out of a field and so end its
    // editing.
    slider->setFocusPolicy(Qt::NoFocus);
    return slider;
}

float sliderValue(const TECustomSlider* slider)
{
    return float(slider->value()) / kSliderScale;
}

// A position of 127 gives 12 and -127 gives -12, where sliderValue gives 12.7 and -12.7.
int sliderIntValue(const TECustomSlider* slider)
{
    return slider->value() / kSliderScale;
}

void setSliderValue(TECustomSlider* slider, float value)
{
    // Rounds to the nearest step: 1.26 becomes 13, which reads back as 1.3.
    slider->setValue(int(std::lround(value * kSliderScale)));
    slider->updateSlider();
}

QComboBox* makePopup(QWidget* parent, const QString& name, std::initializer_list<const char*> keys)
{
    auto* popup = new QComboBox(parent);
    popup->setObjectName(name);
    for (const char* key : keys)
        popup->addItem(localized(key));
    popup->setCurrentIndex(0);
    return popup;
}

void addResetButtons(QWidget* parent, QBoxLayout* column, QPushButton*& resetButton,
                     QPushButton*& resetAllButton, const std::function<void()>& reset,
                     const std::function<void()>& resetAll)
{
    auto* buttons = new QHBoxLayout;
    resetButton = new QPushButton(localized("Reset"), parent);
    resetButton->setObjectName(QStringLiteral("otlReset"));
    resetAllButton = new QPushButton(localized("ResetAll"), parent);
    resetAllButton->setObjectName(QStringLiteral("otlResetAll"));
    for (QPushButton* button : {resetButton, resetAllButton}) {
        // Push buttons in a dialog are auto-default otherwise, and Return in a field could then
        // press a reset.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    QObject::connect(resetButton, &QPushButton::clicked, parent, reset);
    QObject::connect(resetAllButton, &QPushButton::clicked, parent, resetAll);
    column->addLayout(buttons);
    column->addStretch(1);
}

namespace {

// Emptied fields end their editing too: the validator holds an empty text back from Qt's own
// end of editing.
class EmptyEntryWatcher : public QObject {
public:
    EmptyEntryWatcher(QLineEdit* field, std::function<void()> entered)
        : QObject(field)
        , m_entered(std::move(entered))
    {
        // The field is both parent and watched object, so the filter lives exactly as long as the
        // field.
        field->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = static_cast<QLineEdit*>(watched);
        const bool returned = event->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
                || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if ((returned || event->type() == QEvent::FocusOut) && field->text().isEmpty()
            && field->isModified()) {
            // Cleared before the callback, because an alert opened there moves the focus and would
            // report the same edit again.
            field->setModified(false);
            m_entered();
            // Return is consumed here and does not reach the field or its dialog; a focus change
            // must still reach the field.
            return returned;
        }
        return false;
    }

private:
    std::function<void()> m_entered;
};

} // namespace

void connectEntry(QUBMac_Edtr_TextField* field, const std::function<void()>& entered)
{
    QObject::connect(field, &QUBMac_Edtr_TextField::action, field, entered);
    QObject::connect(field, &QLineEdit::editingFinished, field, [field, entered] {
        // Return and the later loss of focus both emit editingFinished; the flag lets only the
        // first through.
        if (field->isModified()) {
            field->setModified(false);
            entered();
        }
    });
    new EmptyEntryWatcher(field, entered);
}

void rangeAlert(const QString& textKey, QWidget* field)
{
    platform::Alert::message(platform::AlertStyle::Critical, QStringLiteral("Jorv Editor"), textKey)
        .run();
    // Only after the alert has closed, since a modal alert takes the focus itself.
    if (field)
        field->setFocus();
}

bool askResetAll()
{
    return platform::Alert::question(QStringLiteral("Jorv Editor"), QStringLiteral("4100:Reset"))
               .run()
        == platform::Alert::DefaultReturn;
}

} // namespace editor::tool
