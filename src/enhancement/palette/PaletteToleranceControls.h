// The palette's tolerance label and field as the magic wand and its updater see them.
#pragma once

#include "enhancement/updaters/PanelInterfaces.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace enhancement {

class PaletteToleranceControls final : public IToleranceControls {
public:
    PaletteToleranceControls(QLabel* label, QLineEdit* field);
    PaletteToleranceControls(const PaletteToleranceControls&) = delete;
    PaletteToleranceControls& operator=(const PaletteToleranceControls&) = delete;

    void showTolerance(bool shown, const QString& text) override;
    // The field's integer value, as typed (0 for text that is not a number).
    std::optional<int> toleranceValue() const override;

private:
    QPointer<QLabel> m_label;
    QPointer<QLineEdit> m_field;
};

} // namespace enhancement
