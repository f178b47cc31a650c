/*
 * Keeps the program's mouse tools in one registry and gives them their common base behaviour. The
 * tools are owned by a list searched by shape number, while named pointers lead directly to the
 * built-in ones. The current shape number lives in the registry too, and the press and last points
 * are static, so one tool can pass a gesture to another and both see the same points. Call
 * initialize before using the named tools; nothing here locks.
 */
#include "pageview/tools/CDrawTool.h"

#include "pageview/PageViewServices.h"
#include "pageview/tools/CRectTool.h"
#include "pageview/tools/CSelectTool.h"

#include <vector>

namespace {

// The vector owns the tools; the named pointers merely point into it and must be cleared whenever
// it is emptied.
struct Registry {
    std::vector<std::unique_ptr<CDrawTool>> tools;
    CSelectTool* selectTool = nullptr;
    CRectTool* lineTool = nullptr;
    CRectTool* rectTool = nullptr;
    CRectTool* roundRectTool = nullptr;
    CRectTool* ellipseTool = nullptr;
    CRectTool* arrowTool = nullptr;
    int drawShape = CDrawTool::kSelect;
};

// Built on first use, so it does not depend on the order in which the program's static objects are
// constructed.
Registry& registry()
{
    static Registry instance;
    return instance;
}

template <class T>
T* add(std::unique_ptr<T> tool)
{
    // Taken before the move empties the unique_ptr. The tool stays at its address when the vector
    // grows, so the pointer remains valid until the registry is cleared.
    T* const raw = tool.get();
    registry().tools.push_back(std::move(tool));
    return raw;
}

} // namespace

// Shared by all tools: a press recorded by one is what the release handler of another compares
// with.
platform::Point CDrawTool::s_down;
platform::Point CDrawTool::s_last;

CDrawTool::CDrawTool(int shape)
    : m_drawShape(shape)
{
}

CDrawTool::~CDrawTool() = default;

void CDrawTool::initialize()
{
    Registry& r = registry();
    // Any registered tool counts as built, so this must run before the first registerTool, or the
    // named tools stay null.
    if (!r.tools.empty())
        return;
    r.lineTool = add(std::make_unique<CRectTool>(kLine));
    r.selectTool = add(std::make_unique<CSelectTool>());
    r.rectTool = add(std::make_unique<CRectTool>(kRect));
    r.roundRectTool = add(std::make_unique<CRectTool>(kRoundRect));
    r.ellipseTool = add(std::make_unique<CRectTool>(kEllipse));
    r.arrowTool = add(std::make_unique<CRectTool>(kArrow));
}

void CDrawTool::registerTool(std::unique_ptr<CDrawTool> tool)
{
    if (tool)
        registry().tools.push_back(std::move(tool));
}

void CDrawTool::removeAllTools()
{
    Registry& r = registry();
    // The named pointers are dropped before their tools are destroyed; the current shape number is
    // left as it is.
    r.selectTool = nullptr;
    r.lineTool = r.rectTool = r.roundRectTool = r.ellipseTool = r.arrowTool = nullptr;
    r.tools.clear();
}

CDrawTool* CDrawTool::findTool(int shape)
{
    auto& tools = registry().tools;
    for (auto it = tools.rbegin(); it != tools.rend(); ++it)
        if ((*it)->m_drawShape == shape)
            return it->get();
    return nullptr;
}

CSelectTool* CDrawTool::selectTool()
{
    return registry().selectTool;
}
CRectTool* CDrawTool::lineTool()
{
    return registry().lineTool;
}
CRectTool* CDrawTool::rectTool()
{
    return registry().rectTool;
}
CRectTool* CDrawTool::roundRectTool()
{
    return registry().roundRectTool;
}
CRectTool* CDrawTool::ellipseTool()
{
    return registry().ellipseTool;
}
CRectTool* CDrawTool::arrowTool()
{
    return registry().arrowTool;
}

int CDrawTool::c_drawShape()
{
    return registry().drawShape;
}

void CDrawTool::setDrawShape(int shape)
{
    // The number is stored unchecked; it may be one for which findTool answers null.
    registry().drawShape = shape;
}

platform::Point CDrawTool::c_down()
{
    return s_down;
}

platform::Point CDrawTool::c_last()
{
    return s_last;
}

void CDrawTool::onLButtonDown(QUBDrawView*, const pageview::ViewMouseEvent&,
                              const platform::Point& point)
{
    s_down = point;
    s_last = point;
}

void CDrawTool::onLButtonUp(QUBDrawView*, const pageview::ViewMouseEvent&,
                            const platform::Point& point)
{
    // A release away from the press was a drag and keeps the current tool. At the press point it
    // was a click, which goes back to selecting.
    if (point != s_down)
        return;
    setDrawShape(kSelect);
    // The shapes box shows the select tool again.
    if (IGalleryPanel* gallery = PageViewServices::gallery())
        gallery->uncheckAllTools();
}

void CDrawTool::onMouseMove(QUBDrawView*, const pageview::ViewMouseEvent&,
                            const platform::Point& point)
{
    s_last = point;
}

void CDrawTool::onMouseDrag(QUBDrawView*, const pageview::ViewMouseEvent&,
                            const platform::Point& point)
{
    s_last = point;
}

void CDrawTool::onLButtonDblClk(QUBDrawView*, const pageview::ViewMouseEvent&,
                                const platform::Point&)
{
}

void CDrawTool::moveSelection(QUBDrawView*, const pageview::ViewKeyEvent&)
{
}

void CDrawTool::onEditProperties(QUBDrawView*)
{
}

void CDrawTool::onCancel()
{
}

void CDrawTool::changeMode(int)
{
}
