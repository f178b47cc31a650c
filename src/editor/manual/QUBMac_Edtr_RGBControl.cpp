/*
 * Edits nine balance values, one for each pairing of three colour axes with three tone ranges, and
 * turns them into lookup tables. A typed value or a slider move is settled per axis against the
 * last accepted value; CopySliderValue then stores the sliders under the range shown and rebuilds
 * the tables from all nine values. The result goes to the callback if one is set, otherwise to the
 * current document. Storing reads the sliders, not the fields, so a slider must be in place before
 * CopySliderValue runs. Switching the range or loading saved corrections applies nothing.
 */
#include "editor/manual/QUBMac_Edtr_RGBControl.h"

#include "editor/document/QUBMac_Edtr_Document.h"
#include "editor/manual/ChannelTables.h"
#include "editor/manual/ManualCorrections.h"
#include "editor/manual/ToolWidgets.h"

#include "panels/widgets/QUBMac_Edtr_IntFormatter.h"
#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "panels/widgets/TECustomSlider.h"
#include "platform/Strings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace editor {

QUBMac_Edtr_RGBControl::QUBMac_Edtr_RGBControl(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QUBMac_Edtr_RGBControl"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    m_otlSelection = tool::makePopup(this, QStringLiteral("otlSelection"),
                                     {"Shadows", "Midtones", "Highlights"});
    m_otlSelection->setCurrentIndex(1);
    // activated is emitted for a choice the user makes, not for setCurrentIndex(), so doReset can
    // move the popup without reloading the controls.
    connect(m_otlSelection, &QComboBox::activated, this, [this] { onSelectionChanged(); });
    column->addWidget(m_otlSelection);
    auto* formatter = new QUBMac_Edtr_IntFormatter(this);
    formatter->hasNegative(true);
    auto* grid = new QGridLayout;
    struct Row {
        Axis axis;
        const char* minus;
        const char* plus;
        const char* slider;
        const char* field;
    };
    const Row rows[] = {{CyanRed, "Cyan", "Red", "otlC2RSlider", "otlC2RText"},
                        {MagentaGreen, "Magenta", "Green", "otlM2GSlider", "otlM2GText"},
                        {YellowBlue, "Yellow", "Blue", "otlY2BSlider", "otlY2BText"}};
    // An axis takes two grid rows, its labels and below them its slider and field: Cyan and Red
    // are in row 0, their slider in row 1, and Magenta starts at row 2.
    int line = 0;
    for (const Row& row : rows) {
        AxisControls& axis = m_axes[row.axis];
        grid->addWidget(new QLabel(tool::localized(row.minus), this), line, 0);
        auto* plus = new QLabel(tool::localized(row.plus), this);
        plus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(plus, line++, 1);
        axis.slider = tool::makeSlider(this, QString::fromLatin1(row.slider), -100, 100, 0);
        axis.field = new QUBMac_Edtr_TextField(this);
        axis.field->setObjectName(QString::fromLatin1(row.field));
        axis.field->setMyState(-100, 100, 1, false);
        axis.field->setFixedWidth(48);
        formatter->attachTo(axis.field);
        axis.field->setText(QStringLiteral("0"));
        const Axis which = row.axis;
        connect(axis.slider, &TECustomSlider::action, this, [this, which] { onSlider(which); });
        QUBMac_Edtr_TextField* field = axis.field;
        tool::connectEntry(field, [this, which] { onEdited(which); });
        // textEdited comes from typing, not from setText(), so values the code writes into the
        // field leave the flag alone.
        connect(field, &QLineEdit::textEdited, this, [this] { m_bTxtEdited = true; });
        grid->addWidget(axis.slider, line, 0, 1, 2);
        grid->addWidget(axis.field, line++, 2);
    }
    column->addLayout(grid);
    tool::addResetButtons(
        this, column, m_otlReset, m_otlResetAll, [this] { onReset(); }, [this] { onResetAll(); });
}

void QUBMac_Edtr_RGBControl::setControls(bool enabled)
{
    for (AxisControls& axis : m_axes) {
        axis.slider->setEnabled(enabled);
        axis.field->setEnabled(enabled);
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_otlSelection, m_otlReset, m_otlResetAll})
        control->setEnabled(enabled);
}

// An accepted 40 becomes the edit value, the field text and the slider position before
// CopySliderValue reads the slider. An empty field counts as 0. A refused value returns early, so
// nothing is stored or applied.
void QUBMac_Edtr_RGBControl::onEdited(Axis which)
{
    AxisControls& axis = m_axes[which];
    const QString text = axis.field->text().trimmed();
    int v = text.toInt();
    if (!text.isEmpty() && (v > 100 || v < -100)) {
        // Refused: the field shows the value in force again and the photo keeps it. (Applying
        // the nearest bound would correct the photo by a value nobody typed: 150 as 100.)
        // Right after a reset the refusal is silent.
        axis.field->setText(QString::number(axis.edit));
        if (!axis.resetFlag)
            tool::rangeAlert(QStringLiteral("Error-100to100"), axis.field);
        return;
    }
    // The first value after a reset clears the flag and is applied like any other.
    axis.resetFlag = false;
    if (text.isEmpty())
        v = 0;
    axis.edit = v;
    axis.field->setText(QString::number(v));
    tool::setSliderValue(axis.slider, float(v));
    CopySliderValue();
}

void QUBMac_Edtr_RGBControl::onSlider(Axis which)
{
    AxisControls& axis = m_axes[which];
    // Less than one whole step from the last accepted value counts as no change and the slider is
    // put back, without rebuilding the tables: with edit at 10, 10.6 returns to 10 and 11 is
    // taken.
    if (std::fabs(tool::sliderValue(axis.slider) - float(axis.edit)) >= 1) {
        axis.edit = tool::sliderIntValue(axis.slider);
        axis.field->setText(QString::number(axis.edit));
        CopySliderValue();
    } else {
        tool::setSliderValue(axis.slider, float(axis.edit));
    }
}

// Stores all three sliders under the range shown, not just the one that moved. Without a valid
// choice in the popup nothing is stored, but the tables are still rebuilt from the stored values.
void QUBMac_Edtr_RGBControl::CopySliderValue()
{
    const int k = m_otlSelection->currentIndex();
    if (k >= 0 && k < 3) {
        for (AxisControls& axis : m_axes)
            axis.stored[std::size_t(k)] = tool::sliderIntValue(axis.slider);
    }
    UpdateCRMGYB(m_axes[CyanRed].stored, m_axes[MagentaGreen].stored, m_axes[YellowBlue].stored);
}

void QUBMac_Edtr_RGBControl::UpdateCRMGYB(const std::array<int, 3>& crsval1,
                                          const std::array<int, 3>& mgsval1,
                                          const std::array<int, 3>& ysbval1)
{
    buildTables(crsval1, mgsval1, ysbval1);
    applyTables();
}

void QUBMac_Edtr_RGBControl::buildTables(const std::array<int, 3>& crsval1,
                                         const std::array<int, 3>& mgsval1,
                                         const std::array<int, 3>& ysbval1)
{
    for (std::size_t j = 0; j < 3; ++j) {
        m_tables.cyan_red[j] = crsval1[j];
        m_tables.magenta_green[j] = mgsval1[j];
        m_tables.yellow_blue[j] = ysbval1[j];
    }
    m_tables.CreateRGBLUT();
}

ChannelTables QUBMac_Edtr_RGBControl::tables() const
{
    return ChannelTables::compose(m_tables.r_lookup.data(), m_tables.g_lookup.data(),
                                  m_tables.b_lookup.data());
}

// The callback takes precedence and ends the method, so with one set the document is not touched
// here. With neither callback nor document the tables stay in m_tables.
void QUBMac_Edtr_RGBControl::applyTables()
{
    if (m_apply) {
        m_apply(tables());
        return;
    }
    QUBMac_Edtr_Document* document = QUBMac_Edtr_Document::current();
    if (!document)
        return;
    // Indexed by axis, then by tone range, the layout showCorrections reads back: balance[0][2] is
    // cyan to red in the highlights.
    std::array<std::array<int, 3>, 3> balance;
    for (std::size_t a = 0; a < m_axes.size(); ++a)
        balance[a] = m_axes[a].stored;
    document->setColourBalance(balance, tables());
}

void QUBMac_Edtr_RGBControl::showCorrections(const ManualCorrections& corrections)
{
    for (std::size_t a = 0; a < m_axes.size(); ++a)
        m_axes[a].stored = corrections.balance[a];
    // Built directly, because UpdateCRMGYB would also apply the values, which the caller's
    // corrections already hold. The popup keeps its range, and the controls show the new values
    // for it.
    buildTables(m_axes[CyanRed].stored, m_axes[MagentaGreen].stored, m_axes[YellowBlue].stored);
    setResetFlags(false);
    onSelectionChanged();
}

void QUBMac_Edtr_RGBControl::onSelectionChanged()
{
    const int k = m_otlSelection->currentIndex();
    if (k < 0 || k >= 3)
        return;
    for (AxisControls& axis : m_axes) {
        const int value = axis.stored[std::size_t(k)];
        tool::setSliderValue(axis.slider, float(value));
        axis.field->setText(QString::number(value));
        // The next slider step compares with what this range shows.
        axis.edit = value;
    }
}

void QUBMac_Edtr_RGBControl::SetSlider()
{
    for (AxisControls& axis : m_axes) {
        axis.edit = 0;
        tool::setSliderValue(axis.slider, 0);
        axis.field->setText(QStringLiteral("0"));
    }
}

// The flag silences the out-of-range alert in onEdited. It survives refused entries; an accepted
// value clears it for that axis.
void QUBMac_Edtr_RGBControl::setResetFlags(bool set)
{
    for (AxisControls& axis : m_axes)
        axis.resetFlag = set;
}

// Clears only the range shown: the zeroed sliders are stored under the popup's current choice, and
// the other two ranges still shape the tables.
void QUBMac_Edtr_RGBControl::onReset()
{
    setResetFlags(true);
    SetSlider();
    CopySliderValue();
}

void QUBMac_Edtr_RGBControl::onResetAll()
{
    setResetFlags(true);
    if (tool::askResetAll())
        resetAllRanges();
}

// doReset has already zeroed the stored values, so CopySliderValue writes zeros over zeros in the
// midtones; it is called to rebuild and apply the tables once.
void QUBMac_Edtr_RGBControl::resetAllRanges()
{
    doReset();
    CopySliderValue();
}

void QUBMac_Edtr_RGBControl::doReset()
{
    SetSlider();
    for (AxisControls& axis : m_axes)
        axis.stored.fill(0);
    m_otlSelection->setCurrentIndex(1);
}

} // namespace editor
