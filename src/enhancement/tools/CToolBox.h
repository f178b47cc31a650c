// The one tool box of the program: one object of each tool it offers, and the active one.
#pragma once

#include "enhancement/tools/CDrawTool.h"

#include <memory>
#include <vector>

namespace enhancement {

class CBezierTool;
class CCloneTool;
class CMagicWandTool;
class CSelectTool;
struct EnhancementPanels;

class CToolBox {
public:
    // No active tool; the tools of InitialiseTools, which tell the panels what they show.
    explicit CToolBox(const EnhancementPanels& panels);
    virtual ~CToolBox();
    CToolBox(const CToolBox&) = delete;
    CToolBox& operator=(const CToolBox&) = delete;

    // Appends the select tool, the rectangle tool, the ellipse tool, the pen, the free hand and
    // the magic wand, in this order; the clone stamp follows them through addCloneTool.
    void InitialiseTools(const EnhancementPanels& panels);
    // The clone stamp joins the box (once), telling the touch-up panel of its brush.
    void addCloneTool(const EnhancementPanels& panels);
    // The first tool of the number, or null (5, 6 and numbers the box lacks).
    CDrawTool* FindTool(drawAction action) const;
    CDrawTool* GetTool(drawAction action) const { return FindTool(action); }
    void SetEnableTool(drawAction action, bool enable);
    // The active tool is told it leaves, the tool of the number becomes active (none for a number
    // the box lacks) and is told it enters; choosing the active tool again does nothing.
    void SetActiveTool(drawAction action);
    CDrawTool* GetActiveTool() const { return m_active; }
    const std::vector<std::unique_ptr<CDrawTool>>& tools() const { return m_tools; }

    // The tools by their kinds; the clone stamp is null until it joined the box.
    CSelectTool& selectTool() const { return *m_select; }
    CBezierTool& penTool() const { return *m_pen; }
    CMagicWandTool& magicWandTool() const { return *m_magicWand; }
    CCloneTool* cloneTool() const { return m_clone; }

private:
    std::vector<std::unique_ptr<CDrawTool>> m_tools;
    CDrawTool* m_active = nullptr;
    CSelectTool* m_select = nullptr;
    CBezierTool* m_pen = nullptr;
    CMagicWandTool* m_magicWand = nullptr;
    CCloneTool* m_clone = nullptr;
};

} // namespace enhancement
