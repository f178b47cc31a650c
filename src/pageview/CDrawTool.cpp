/*
 * Holds the program-wide list of mouse tools, the current shape number and the base behaviour the
 * tools share. A press stores the down point, moves and drags update the last point, and a release
 * at the down point switches back to the select shape. The remaining handlers do nothing until a
 * derived tool overrides them.
 */
#include "pageview/CDrawTool.h"

#include "pageview/CPlainSelectTool.h"
#include "pageview/PageViewServices.h"

#include <vector>

namespace {

struct Registry {
    std::vector<std::unique_ptr<CDrawTool>> tools;
    int drawShape = CDrawTool::kSelect;
};

// Created on first use, so tools can be registered during static initialisation regardless of file
// order.
Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

// Shared by all tools, not kept per tool.
platform::Point CDrawTool::s_down;
platform::Point CDrawTool::s_last;

CDrawTool::CDrawTool(int shape) : m_drawShape(shape) {}

CDrawTool::~CDrawTool() = default;

// Looks for a select tool first, so a repeated call adds no second one.
void CDrawTool::initialize()
{
    bool hasSelect = false;
    for (const auto& tool : registry().tools)
        hasSelect = hasSelect || tool->m_drawShape == kSelect;
    if (!hasSelect)
        registry().tools.push_back(std::make_unique<CPlainSelectTool>());
}

void CDrawTool::registerTool(std::unique_ptr<CDrawTool> tool)
{
    if (tool)
        registry().tools.push_back(std::move(tool));
}

// Destroys the tools, so pointers obtained from findTool become invalid. The current shape number
// is kept.
void CDrawTool::removeAllTools() { registry().tools.clear(); }

CDrawTool* CDrawTool::findTool(int shape)
{
    auto& tools = registry().tools;
    for (auto it = tools.rbegin(); it != tools.rend(); ++it)
        if ((*it)->m_drawShape == shape)
            return it->get();
    return nullptr;
}

int CDrawTool::c_drawShape() { return registry().drawShape; }

// Takes the number without checking that a tool serves it, so findTool may still answer null for
// it.
void CDrawTool::setDrawShape(int shape) { registry().drawShape = shape; }

platform::Point CDrawTool::c_down() { return s_down; }

platform::Point CDrawTool::c_last() { return s_last; }

void CDrawTool::onLButtonDown(QUBDrawView*, const ViewMouseEvent&, const platform::Point& point)
{
    s_down = point;
    s_last = point;
}

void CDrawTool::onLButtonUp(QUBDrawView*, const ViewMouseEvent&, const platform::Point& point)
{
    // The comparison is exact: a release even slightly off the down point keeps the current tool.
    if (point != s_down)
        return;
    setDrawShape(kSelect);
    // The shapes box shows the select tool again.
    if (IGalleryPanel* gallery = PageViewServices::gallery())
        gallery->uncheckAllTools();
}

void CDrawTool::onMouseMove(QUBDrawView*, const ViewMouseEvent&, const platform::Point& point)
{
    s_last = point;
}

void CDrawTool::onMouseDrag(QUBDrawView*, const ViewMouseEvent&, const platform::Point& point)
{
    s_last = point;
}

void CDrawTool::onLButtonDblClk(QUBDrawView*, const ViewMouseEvent&, const platform::Point&) {}

void CDrawTool::moveSelection(QUBDrawView*, const ViewKeyEvent&) {}

void CDrawTool::onEditProperties(QUBDrawView*) {}

void CDrawTool::onCancel() {}

void CDrawTool::changeMode(int) {}
