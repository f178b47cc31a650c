/*
 * Owns the tools and switches between them. Construction fills m_tools, and the typed pointers
 * beside it are non-owning shortcuts into that list. Lookup goes by action number, and activation
 * runs the leave and enter hooks around the change of m_active.
 */
#include "enhancement/tools/CToolBox.h"

#include "enhancement/tools/CCloneTool.h"
#include "enhancement/tools/CToolTypes.h"
#include "enhancement/updaters/PanelInterfaces.h"

namespace enhancement {

namespace {

// Appends the tool and answers it by its own kind.
template <class Tool>
Tool* append(std::vector<std::unique_ptr<CDrawTool>>& tools, std::unique_ptr<Tool> tool)
{
    // Taken before the move. It stays valid when the vector grows, since only the unique_ptr is
    // relocated, not the tool.
    Tool* kept = tool.get();
    tools.push_back(std::move(tool));
    return kept;
}

} // namespace

CToolBox::CToolBox(const EnhancementPanels& panels)
{
    InitialiseTools(panels);
}

CToolBox::~CToolBox()
{
    m_active = nullptr;
    m_tools.clear();
}

void CToolBox::InitialiseTools(const EnhancementPanels& panels)
{
    // The select tool must come first: the rectangle and ellipse tools are given a reference to
    // it.
    m_select = append(m_tools, std::make_unique<CSelectTool>(panels.sidebar));
    append(m_tools, std::make_unique<CRectTool>(panels.sidebar, *m_select));
    append(m_tools, std::make_unique<CEllipseTool>(panels.sidebar, *m_select));
    m_pen = append(m_tools, std::make_unique<CBezierTool>(panels));
    append(m_tools, std::make_unique<CFreeHandTool>(panels.sidebar));
    m_magicWand = append(m_tools,
                         std::make_unique<CMagicWandTool>(panels.sidebar, panels.tolerance));
}

void CToolBox::addCloneTool(const EnhancementPanels& panels)
{
    if (!m_clone)
        m_clone = append(m_tools, std::make_unique<CCloneTool>(panels.touchUp));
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
    // During onDeSelect m_active is still the old tool, and during onSelect it is already the new
    // one.
    m_active = FindTool(action);
    if (m_active)
        m_active->onSelect();
}

} // namespace enhancement
