// The one tool box of the program: one object of each tool it offers, and the active one.
#pragma once

#include "enhancement/tools/CDrawTool.h"

#include <memory>
#include <vector>

namespace enhancement {

class CToolBox {
public:
    // Builds the tools of the box.
    CToolBox();

    // The tool of the number, or null when the box holds none of it.
    CDrawTool* GetTool(drawAction action) const;
    // Makes the tool of the number active; a number the box does not hold changes nothing.
    bool SetActiveTool(drawAction action);
    CDrawTool* GetActiveTool() const { return m_active; }
    // A new tool of a number joins the box (the later tools add themselves this way).
    void addTool(std::unique_ptr<CDrawTool> tool);

private:
    std::vector<std::unique_ptr<CDrawTool>> m_tools;
    CDrawTool* m_active = nullptr;
};

} // namespace enhancement
