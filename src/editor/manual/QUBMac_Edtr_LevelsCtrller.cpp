/*
 * Runs the levels controls on the dialog's reduced picture: the histogram counts that picture, and
 * the tables go to the preview instead of the document. The tables handed out by currentTables are
 * composed from the control's own, in the same order as for the preview.
 */
#include "editor/manual/QUBMac_Edtr_LevelsCtrller.h"

#include "editor/manual/ChannelTables.h"
#include "editor/manual/QUBMac_Edtr_LevelControl.h"

#include <QComboBox>

namespace editor {

QUBMac_Edtr_LevelsCtrller::QUBMac_Edtr_LevelsCtrller(QWidget* parent)
    : ToolDialog(QStringLiteral("QUBMac_Edtr_Levels"), parent)
{
    QUBMac_Edtr_LevelControl::Target target;
    target.scale = LevelsGamma::Scale::Dialog;
    target.counted = [this] { return reducedImage(); };
    target.apply = [this](const ChannelTables& tables) { ApplyOnPreview(tables); };
    m_levels = new QUBMac_Edtr_LevelControl(std::move(target), this);
    setTool(m_levels);
}

ChannelTables QUBMac_Edtr_LevelsCtrller::currentTables() const
{
    const auto& lut = m_levels->histogramData().LUT;
    return ChannelTables::compose(lut[0], lut[1], lut[2], lut[3]);
}

bool QUBMac_Edtr_LevelsCtrller::textEdited() const
{
    return m_levels->textEdited();
}

void QUBMac_Edtr_LevelsCtrller::clearTextEdited()
{
    m_levels->clearTextEdited();
}

void QUBMac_Edtr_LevelsCtrller::prepareTool()
{
    m_levels->setResetFlags(false);
    m_levels->otlSelection()->setCurrentIndex(0);
    // onEditDialog writes only the selected channel, so all four are cleared first. Otherwise red,
    // green and blue would keep their earlier levels in the new tables.
    m_levels->clearSettings();
    m_levels->onEditDialog();
}

} // namespace editor
