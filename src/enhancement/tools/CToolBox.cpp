#include "enhancement/tools/CToolBox.h"

#include "enhancement/tools/CToolTypes.h"

namespace enhancement {

CToolBox::CToolBox()
{
    addTool(std::make_unique<CSelectTool>());
    addTool(std::make_unique<CBezierTool>());
}

CDrawTool* CToolBox::GetTool(drawAction action) const
{
    for (const auto& tool : m_tools) {
        if (tool->mDrawAction() == action)
            return tool.get();
    }
    return nullptr;
}

bool CToolBox::SetActiveTool(drawAction action)
{
    CDrawTool* tool = GetTool(action);
    if (!tool)
        return false;
    m_active = tool;
    return true;
}

void CToolBox::addTool(std::unique_ptr<CDrawTool> tool)
{
    if (tool && !GetTool(tool->mDrawAction()))
        m_tools.push_back(std::move(tool));
}

} // namespace enhancement
