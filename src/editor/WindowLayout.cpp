#include "editor/WindowLayout.h"

#include <cmath>

namespace editor {

namespace {

// The main panel's strip left of the photo windows and the room kept free under the photo
// windows.
constexpr double kPanelStrip = 310;
constexpr double kDocumentBottom = 40;
// Cascade: the offset of each step and the room kept free right of and under the windows.
constexpr double kCascadeStep = 22;
constexpr double kCascadeBottom = 154;
constexpr double kCascadeRightMargin = 176;
constexpr int kCascadePositions = 8;

} // namespace

platform::Rect WindowLayout::toolWindowFrame(const platform::Rect& v, double th)
{
    return platform::Rect({v.origin.x, v.origin.y + v.size.height - th}, {v.size.width, th});
}

platform::Rect WindowLayout::backgroundFrame(const platform::Rect& v, double th)
{
    return platform::Rect(v.origin, {v.size.width, v.size.height - th});
}

platform::Rect WindowLayout::mainPanelFrame(const platform::Rect& v, double th)
{
    return platform::Rect(v.origin, {kPanelStrip, v.size.height - th});
}

platform::Rect WindowLayout::documentFrame(const platform::Rect& v, double th)
{
    // The height stops at the tool band's lower edge: a window reaching into the band would have
    // its title bar and the top rows of both panes under it.
    return platform::Rect({v.origin.x + kPanelStrip, v.origin.y + kDocumentBottom},
                          {v.size.width - kPanelStrip, v.size.height - th - kDocumentBottom});
}

WindowLayout::Cascade WindowLayout::cascade(const platform::Rect& v, double th, int documents)
{
    const double width = v.size.width - kCascadeRightMargin;
    const double height = (v.size.height - th) - kCascadeBottom;
    const auto at = [&](int step) {
        return platform::Rect(
            {v.origin.x + kCascadeStep * step, v.origin.y + kCascadeBottom - kCascadeStep * step},
            {width, height});
    };
    Cascade result;
    int step = 0;
    for (int i = 0; i + 1 < documents; ++i) {
        result.others.push_back(at(step));
        step = step < kCascadePositions - 1 ? step + 1 : 0;
    }
    // A step after the last one placed, which is step 0 again after a whole cycle.
    result.current = at(step);
    return result;
}

std::vector<platform::Rect> WindowLayout::tile(const platform::Rect& v, double th, int documents)
{
    std::vector<platform::Rect> frames;
    if (documents <= 0)
        return frames;
    const int rows = int(std::floor(std::sqrt(double(documents))));
    const int columns = documents / rows;
    const int taller = documents % rows;
    const double usable = v.size.height - th;
    const double width = v.size.width / columns;
    for (int column = 0; column < columns; ++column) {
        // The last `taller` columns hold one window more.
        const int k = column < columns - taller ? rows : rows + 1;
        const double height = usable / k;
        for (int i = 0; i < k; ++i)
            frames.emplace_back(platform::Point{v.origin.x + width * column,
                                                v.origin.y + usable - (k - i) * height},
                                platform::Size{width, height});
    }
    return frames;
}

} // namespace editor
