// The one tool box of the program: one object of each tool it offers, and the active one.
#pragma once

#include "enhancement/tools/CDrawTool.h"

#include <memory>
#include <vector>

namespace enhancement {

class CToolBox {
public:
    // No active tool; the tools of InitialiseTools.
    CToolBox();
    virtual ~CToolBox();
    CToolBox(const CToolBox&) = delete;
    CToolBox& operator=(const CToolBox&) = delete;

    // Appends the select tool, the rectangle tool, the ellipse tool, the pen, the free hand and
    // the magic wand, in this order; the clone stamp follows them through addTool.
    void InitialiseTools();
    // The first tool of the number, or null (5, 6 and numbers the box lacks).
    CDrawTool* FindTool(drawAction action) const;
    CDrawTool* GetTool(drawAction action) const { return FindTool(action); }
    void SetEnableTool(drawAction action, bool enable);
    // The active tool is told it leaves, the tool of the number becomes active (none for a number
    // the box lacks) and is told it enters; choosing the active tool again does nothing.
    void SetActiveTool(drawAction action);
    CDrawTool* GetActiveTool() const { return m_active; }
    // A new tool of a number joins the box (the later tools add themselves this way).
    void addTool(std::unique_ptr<CDrawTool> tool);
    const std::vector<std::unique_ptr<CDrawTool>>& tools() const { return m_tools; }

private:
    std::vector<std::unique_ptr<CDrawTool>> m_tools;
    CDrawTool* m_active = nullptr;
};

} // namespace enhancement
