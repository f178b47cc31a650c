/*
 * Puts the colour balance controls into the common dialog, sends their tables to its preview, and
 * hands it the final tables through currentTables.
 */
#include "editor/manual/QUBMac_Edtr_RGBCtrller.h"

#include "editor/manual/ChannelTables.h"
#include "editor/manual/QUBMac_Edtr_RGBControl.h"

namespace editor {

QUBMac_Edtr_RGBCtrller::QUBMac_Edtr_RGBCtrller(QWidget* parent)
    : ToolDialog(QStringLiteral("QUBMac_Edtr_RGBCorr"), parent)
{
    m_balance = new QUBMac_Edtr_RGBControl(this);
    m_balance->setApply([this](const ChannelTables& tables) { ApplyOnPreview(tables); });
    setTool(m_balance);
}

ChannelTables QUBMac_Edtr_RGBCtrller::currentTables() const
{
    return m_balance->tables();
}

bool QUBMac_Edtr_RGBCtrller::textEdited() const
{
    return m_balance->textEdited();
}

void QUBMac_Edtr_RGBCtrller::clearTextEdited()
{
    m_balance->clearTextEdited();
}

void QUBMac_Edtr_RGBCtrller::prepareTool()
{
    m_balance->setResetFlags(false);
    // Ends in ApplyOnPreview with all nine values 0, which gives the after view its first picture.
    m_balance->resetAllRanges();
}

} // namespace editor
