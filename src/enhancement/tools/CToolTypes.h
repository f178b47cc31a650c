// The tools the tool box holds so far: the select tool and the pen. Their drawing behaviour comes
// with the shapes; the view and the modes rely on their state already.
#pragma once

#include "enhancement/tools/CDrawTool.h"

namespace enhancement {

class CDrawBezier;

class CSelectTool : public CDrawTool {
public:
    CSelectTool()
        : CDrawTool(select)
    {
    }
    bool m_bSecondClick = false;
};

class CBezierTool : public CDrawTool {
public:
    CBezierTool()
        : CDrawTool(pen)
    {
    }
    // The path the pen builds or edits (held by the document).
    CDrawBezier* m_bzObj = nullptr;
    std::int32_t mode = 1;
    std::int8_t IsFinished = 0;
    bool m_blIsClrCorrect = false;
};

} // namespace enhancement
