// Where the trim bands, the gutter and the spine of a page lie, by the page's place in the album,
// and how they are drawn: pure geometry, computed from the album layout and the page canvas.
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <vector>

namespace pageview::safearea {

// The page's place in the album, as the safe-area drawing tells them apart.
enum class SafeAreaPageKind {
    Cover,       // index 0 of an album with a cover page
    LeftPage,    // a left-hand page of an album that is not panoramic
    RightPage,   // a right-hand page of such an album
    FirstSpread, // the first spread of a panoramic album whose first page is on the right
    LastSpread,  // the last spread of such an album
    OtherSpread, // every other spread of a panoramic album
};

// What the band geometry reads at every paint. Lengths are page pixels; (ox, oy) is the canvas's
// top-left corner in page coordinates (y down).
struct SafeAreaInputs {
    float ox = 0.0f;
    float oy = 0.0f;
    float cw = 0.0f;
    float ch = 0.0f;
    int index = 0; // album index of the page
    int safeL = 0; // the page's safe-area margins
    int safeT = 0;
    int coverL = 0; // the cover margins
    int coverT = 0;
    int centre = 0; // gutter half width
    int spine = 0;  // spine width, truncated
    int bind = 0;   // binding width, truncated
    int noOfPages = 0;
    bool cover = false;  // the album has a cover page
    bool pano = false;   // panoramic: every canvas is a spread
    bool right1 = false; // the first inner page lies on the right
};

// One gutter shade: a two-colour gradient across the rectangle, left edge to right edge.
struct GutterShade {
    platform::Rect rect;
    platform::Color begin;
    platform::Color end;
};

// The bands of a page and how to draw them. Rectangles are (x, y, width, height) in page
// coordinates; m_topRegion runs along the bottom canvas edge and m_bottomRegion along the top one
// (the names come from a y-up world).
struct SafeAreaBands {
    SafeAreaPageKind kind = SafeAreaPageKind::LeftPage;
    // The gutter or spine band.
    platform::Rect gutter;
    platform::Rect m_leftRegion;
    platform::Rect m_rightRegion;
    platform::Rect m_topRegion;
    platform::Rect m_bottomRegion;
    // Drawing: shades in order, fold lines (x positions, from oy to oy + ch), side bands filled.
    std::vector<GutterShade> shades;
    std::vector<float> foldLines;
    bool fillLeft = false;
    bool fillRight = false;
};

// Gutter shade colours, fold line width and the two band colours.
platform::Color shadeA();
platform::Color shadeB();
constexpr double kFoldLineWidth = 2.0;
platform::Color bandColor(bool touched);

// The page is a left-hand page of an album that is not panoramic: j = index (+ 1 without a
// cover page) plus (0 with the first page on the right, else 1) is even.
bool isLeftHandPage(int index, bool cover, bool right1);
// The number of the last spread of a panoramic album: noOfPages / 2 (+ 1 with right1), less one
// without a cover page.
int lastSpreadIndex(int noOfPages, bool cover, bool right1);
// The page kind by which the geometry is chosen; a spread that is both first and last takes the
// first spread's geometry (and the last spread's drawing, see bands()).
SafeAreaPageKind pageKind(const SafeAreaInputs& in);

// The band rectangles and their drawing for the page.
SafeAreaBands bands(const SafeAreaInputs& in);

} // namespace pageview::safearea
