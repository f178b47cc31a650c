// The stepping of straight lines between outline points, as the document and the drawing view do
// it.
#pragma once

#include "platform/Geometry.h"

#include <vector>

namespace enhancement {

// The points of the line from (x0, y0) to (x1, y1), one per whole step along the longer axis:
// the start is left out, the end taken; the other axis starts half a step in (+ 0.5). Lines whose
// axes differ equally (zero-length ones too) give nothing. The ends differ by whole numbers along
// the stepping axis; a fraction there is cut, never stepped past.
void LineDDA(float x0, float y0, float x1, float y1, std::vector<platform::Point>& selptr);

// The dash period of the outline at a zoom: 4 steps from zoom 1 up, else the whole part of
// 8 / zoom.
int dashPeriod(double zoom);

// One stretch of the outline in one colour: consecutive unit steps stroked alike.
struct DashRun {
    platform::Point from;
    platform::Point to;
    bool black = false;
};

// The outline's stepping of one line (the view's form: the other axis starts 0.3 in, and
// diagonals are stepped too), as runs of one colour. selCount is the running dash counter, period
// the dash period: a unit step is black when period / 2 is less than the counter after it, and the
// counter restarts at 0 when it reaches the period. The runs are worked out from the counter, not
// step by step: at a small zoom an outline of many short lines is stepped on every tick.
void LineDDAView(float x0, float y0, float x1, float y1, long& selCount, int period,
                 std::vector<DashRun>& runs);
// The number of steps LineDDAView makes along the line (0 for a zero-length line or no period),
// so a line nobody sees can advance the dash counter without being stepped: the counter after
// it is (selCount + count) % period.
long dashStepCount(float x0, float y0, float x1, float y1, int period);

} // namespace enhancement
