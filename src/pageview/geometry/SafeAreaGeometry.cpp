// Band geometry of the safe area by page kind; computed in float, as the page geometry is.
#include "pageview/geometry/SafeAreaGeometry.h"

using platform::Color;
using platform::Rect;

namespace pageview::safearea {

Color shadeA()
{
    return Color(0.5f, 0.5f, 0.5f, 0.09f);
}
Color shadeB()
{
    return Color(0.5f, 0.4f, 0.4f, 1.0f);
}

Color bandColor(bool touched)
{
    return touched ? Color(1.0f, 0.0f, 0.0f, 0.58f) : Color(0.5f, 0.5f, 0.5f, 0.78f);
}

bool isLeftHandPage(int index, bool cover, bool right1)
{
    // Widened to 64 bits so that adding to a large index cannot overflow. With a cover and right1,
    // index 1 gives an odd sum and is a right-hand page, index 2 a left-hand one.
    const long long j = static_cast<long long>(index) + (cover ? 0 : 1);
    return (j + (right1 ? 0 : 1)) % 2 == 0;
}

int lastSpreadIndex(int noOfPages, bool cover, bool right1)
{
    // Twenty pages with right1 give 20 / 2 + 1 = 11, so the last spread is number 11 with a cover
    // and number 10 without.
    const int n = noOfPages / 2 + (right1 ? 1 : 0);
    return cover ? n : n - 1;
}

namespace {

struct SpreadPlace {
    bool first = false;
    bool last = false;
};

// Without right1 no spread counts as first or last. With it, one spread can be both, for example
// index 1 of an album with a cover and no pages.
SpreadPlace spreadPlace(const SafeAreaInputs& in)
{
    if (!in.right1)
        return {};
    return {in.index == (in.cover ? 1 : 0),
            in.index == lastSpreadIndex(in.noOfPages, in.cover, in.right1)};
}

// A band across the canvas height.
Rect column(float x, float width, const SafeAreaInputs& in)
{
    return {x, in.oy, width, in.ch};
}

void setSideBands(SafeAreaBands& b, const SafeAreaInputs& in, float left, float right)
{
    b.m_leftRegion = column(in.ox, left, in);
    b.m_rightRegion = column(in.ox + in.cw - right, right, in);
}

void setTopAndBottom(SafeAreaBands& b, const SafeAreaInputs& in, float margin)
{
    b.m_topRegion = {in.ox, in.oy + in.ch - margin, in.cw, margin};
    b.m_bottomRegion = {in.ox, in.oy, in.cw, margin};
}

void shade(SafeAreaBands& b, const Rect& rect, bool fromAtoB)
{
    // shadeA is almost transparent and shadeB opaque, so fromAtoB makes the shade grow stronger
    // towards the right edge.
    b.shades.push_back({rect, fromAtoB ? shadeA() : shadeB(), fromAtoB ? shadeB() : shadeA()});
}

// The band rectangles of the kind chosen for geometry.
void placeBands(SafeAreaBands& b, const SafeAreaInputs& in)
{
    const float safeL = float(in.safeL);
    const float centre = float(in.centre);
    const float bind = float(in.bind);
    // Reads b.kind, which has to be set before this function runs.
    setTopAndBottom(b, in, float(b.kind == SafeAreaPageKind::Cover ? in.coverT : in.safeT));
    switch (b.kind) {
    case SafeAreaPageKind::Cover:
        // The integer halving puts the odd pixel right of the middle: a spine of 15 starts 7
        // before the centre and ends 8 after it.
        b.gutter = column(in.ox + in.cw / 2.0f - float(in.spine / 2), float(in.spine), in);
        setSideBands(b, in, float(in.coverL), float(in.coverL));
        return;
    case SafeAreaPageKind::LeftPage: b.gutter = column(in.ox + in.cw - centre, centre, in); break;
    case SafeAreaPageKind::RightPage: b.gutter = column(in.ox, centre, in); break;
    case SafeAreaPageKind::FirstSpread:
        // The binding strip takes the left edge of the first spread, so the gutter starts just
        // after it; the left side band has the binding's width instead of the safe margin. The
        // last spread mirrors this at the right edge.
        b.gutter = column(in.ox + bind, centre, in);
        setSideBands(b, in, bind, safeL);
        return;
    case SafeAreaPageKind::LastSpread:
        b.gutter = column(in.ox + in.cw - centre - bind, centre, in);
        setSideBands(b, in, safeL, bind);
        return;
    case SafeAreaPageKind::OtherSpread:
        // centre is a half width, so the band is twice as wide and straddles the middle: a canvas
        // 1000 wide with centre 20 gets a gutter from 480 to 520.
        b.gutter = column(in.ox + in.cw / 2.0f - centre, 2.0f * centre, in);
        break;
    }
    // Reached by the left page, the right page and the other spreads; the kinds with their own
    // side margins have returned.
    setSideBands(b, in, safeL, safeL);
}

// The shades, fold lines and side bands of the page.
void planDrawing(SafeAreaBands& b, const SafeAreaInputs& in)
{
    // The shades and fold lines are measured from the gutter, so placeBands has to fill it first.
    const Rect& g = b.gutter;
    const float left = float(g.minX());
    const float right = float(g.maxX());
    // Worked out again from the inputs because b.kind keeps only one answer for a spread that is
    // both first and last.
    const SpreadPlace place = in.pano ? spreadPlace(in) : SpreadPlace{};
    const bool coverPage = b.kind == SafeAreaPageKind::Cover;
    if (!in.pano) {
        // Covers and pages of a flat album: by side (the cover counts as index 0).
        if (isLeftHandPage(coverPage ? 0 : in.index, in.cover, in.right1)) {
            shade(b, g, true);
            b.foldLines = {right};
            b.fillLeft = true;
        } else {
            shade(b, g, false);
            b.foldLines = {left};
            b.fillRight = true;
        }
        return;
    }
    // A panoramic canvas shows both outer page edges, so both side bands are filled; a flat page
    // fills one.
    b.fillLeft = b.fillRight = true;
    if (coverPage) {
        b.foldLines = {left, right};
    } else if (place.last) {
        shade(b, g, true);
        b.foldLines = {right};
    } else if (place.first) {
        shade(b, g, false);
        b.foldLines = {left};
    } else {
        // Two mirrored gradients meet at the gutter's middle, each strongest there, where the fold
        // line runs.
        const float half = float(g.width()) / 2.0f;
        shade(b, {g.minX(), g.minY(), half, g.height()}, true);
        shade(b, {left + half, g.minY(), half, g.height()}, false);
        b.foldLines = {left + half};
    }
}

} // namespace

SafeAreaPageKind pageKind(const SafeAreaInputs& in)
{
    // Tested before the page side and spread rules, which would otherwise sort index 0 into one of
    // their own kinds.
    if (in.cover && in.index == 0)
        return SafeAreaPageKind::Cover;
    if (!in.pano)
        return isLeftHandPage(in.index, in.cover, in.right1) ? SafeAreaPageKind::LeftPage
                                                             : SafeAreaPageKind::RightPage;
    const SpreadPlace place = spreadPlace(in);
    if (place.first)
        return SafeAreaPageKind::FirstSpread;
    if (place.last)
        return SafeAreaPageKind::LastSpread;
    return SafeAreaPageKind::OtherSpread;
}

SafeAreaBands bands(const SafeAreaInputs& in)
{
    SafeAreaBands b;
    // The order matters: the kind selects the rectangles, and the drawing plan reads both.
    b.kind = pageKind(in);
    placeBands(b, in);
    planDrawing(b, in);
    return b;
}

} // namespace pageview::safearea
