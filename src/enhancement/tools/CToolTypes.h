// The tools the tool box holds: the select tool, the rectangle and ellipse tools, the pen, the free
// hand and the magic wand.
#pragma once

#include "enhancement/tools/CBezierTool.h"
#include "enhancement/tools/CFreeHandTool.h"
#include "enhancement/tools/CMagicWandTool.h"
#include "enhancement/tools/CRectTool.h"
#include "enhancement/tools/CSelectTool.h"
