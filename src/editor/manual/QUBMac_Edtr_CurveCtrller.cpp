/*
 * Gives the dialog its own set of curves, whose tables go to ToolDialog's preview and to no
 * document. Preparing the tool resets the curves and applies them, while closing it only resets
 * them.
 */
#include "editor/manual/QUBMac_Edtr_CurveCtrller.h"

#include "editor/manual/ChannelTables.h"
#include "editor/manual/QUBMac_Edtr_CurveControl.h"

namespace editor {

QUBMac_Edtr_CurveCtrller::QUBMac_Edtr_CurveCtrller(QWidget* parent)
    : ToolDialog(QStringLiteral("QUBMac_Edtr_CurveCorr"), parent)
{
    m_curves = new QUBMac_Edtr_CurveControl(this);
    // The dialog's curves report to the dialog: they correct its preview.
    m_curves->setApply([this](const ChannelTables& tables) { ApplyOnPreview(tables); });
    setTool(m_curves);
}

ChannelTables QUBMac_Edtr_CurveCtrller::currentTables() const
{
    return m_curves->tables();
}

void QUBMac_Edtr_CurveCtrller::prepareTool()
{
    m_curves->doReset();
    // The reset alone corrects nothing, so the untouched curves' tables are sent to the preview
    // here.
    m_curves->UpdateImage();
}

void QUBMac_Edtr_CurveCtrller::toolClosed()
{
    m_curves->doReset();
}

} // namespace editor
