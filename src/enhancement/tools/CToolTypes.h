// The tools the tool box holds: the select tool, the rectangle and ellipse tools and the pen.
#pragma once

#include "enhancement/tools/CBezierTool.h"
#include "enhancement/tools/CRectTool.h"
#include "enhancement/tools/CSelectTool.h"
