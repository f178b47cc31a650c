/*
 * Lets the tolerance label and field be shown, hidden and read without owning them; the guarded
 * pointers turn null when the palette's widgets are destroyed.
 */
#include "enhancement/palette/PaletteToleranceControls.h"

namespace enhancement {

PaletteToleranceControls::PaletteToleranceControls(QLabel* label, QLineEdit* field)
    : m_label(label)
    , m_field(field)
{
}

void PaletteToleranceControls::showTolerance(bool shown, const QString& text)
{
    // Hiding leaves the typed text alone.
    if (m_field && shown)
        m_field->setText(text);
    if (m_label)
        m_label->setVisible(shown);
    if (m_field)
        m_field->setVisible(shown);
}

std::optional<int> PaletteToleranceControls::toleranceValue() const
{
    if (!m_field)
        return std::nullopt;
    return m_field->text().toInt();
}

} // namespace enhancement
