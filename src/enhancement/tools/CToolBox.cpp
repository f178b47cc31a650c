#include "enhancement/tools/CToolBox.h"

#include "enhancement/tools/CToolTypes.h"

namespace enhancement {

CToolBox::CToolBox()
{
    InitialiseTools();
}

CToolBox::~CToolBox()
{
    m_active = nullptr;
    m_tools.clear();
}

void CToolBox::InitialiseTools()
{
    m_tools.push_back(std::make_unique<CSelectTool>());
    m_tools.push_back(std::make_unique<CRectTool>());
    m_tools.push_back(std::make_unique<CEllipseTool>());
    m_tools.push_back(std::make_unique<CBezierTool>());
    m_tools.push_back(std::make_unique<CFreeHandTool>());
    m_tools.push_back(std::make_unique<CMagicWandTool>());
}

CDrawTool* CToolBox::FindTool(drawAction action) const
{
    for (const auto& tool : m_tools) {
        if (tool->mDrawAction() == action)
            return tool.get();
    }
    return nullptr;
}

void CToolBox::SetEnableTool(drawAction action, bool enable)
{
    if (CDrawTool* tool = FindTool(action))
        tool->setEnabled(enable);
}

void CToolBox::SetActiveTool(drawAction action)
{
    if (m_active && m_active->mDrawAction() == action)
        return;
    if (m_active)
        m_active->onDeSelect();
    m_active = FindTool(action);
    if (m_active)
        m_active->onSelect();
}

void CToolBox::addTool(std::unique_ptr<CDrawTool> tool)
{
    if (tool && !FindTool(tool->mDrawAction()))
        m_tools.push_back(std::move(tool));
}

} // namespace enhancement
