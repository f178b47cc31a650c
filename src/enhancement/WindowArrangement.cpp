/*
 * Turns the screen's visible frame and the current window sizes into a tiling, with y growing
 * upwards. The palette and side panel are placed first; the mode's kind and panel states then pick
 * the document's rectangle, the properties strip and the zoom. It only calculates: a rectangle
 * left unset means that no place was chosen for that window.
 */
#include "enhancement/WindowArrangement.h"

#include <algorithm>

namespace enhancement {

WindowArrangement arrangeWindows(const WindowArrangementInput& in)
{
    const platform::Rect& v = in.visible;
    const double th = in.palette.height();
    const double sw = in.sidePanel.width();
    // With the usual title bars (22 points) the rise is 10 and h is the visible height less the
    // palette plus 32.
    const double rise = std::min(kPaletteRise, in.paletteTitleBar);
    // With a visible height of 900, a palette of 100 and title bars of 22, the rise is 10 and h is
    // 832: the palette's bottom is at 810, so the document's top 22 points lie under it.
    const double h = v.height() - th + rise + in.documentTitleBar;
    WindowArrangement out;
    out.palette = platform::Rect(v.x(), v.y() + v.height() - th + rise, v.width(), th);
    out.sidePanel = platform::Rect(v.x(), v.y(), sw, v.height() - th + rise);
    if (!in.hasDocument)
        return out;
    const double ph = in.properties.height();
    const auto fitTo = [&out](double width, double height) {
        out.zoom = WindowArrangement::Zoom::FitToSize;
        out.fitSize = {width, height};
    };
    const platform::Rect beside(v.x() + sw, v.y(), v.width() - sw, h);
    out.finalFit = true;
    // With h 832 and a strip of 150, the document gets the 682 above it. finalFit goes off for
    // both colordlg values.
    if (in.kind == 2 && (in.colordlg == 0 || in.colordlg == 1)) {
        out.properties = platform::Rect(v.x() + sw, v.y(), v.width() - sw, ph);
        out.zoom = WindowArrangement::Zoom::FitToScreen;
        out.document = platform::Rect(v.x() + sw, v.y() + ph, v.width() - sw, h - ph);
        out.finalFit = false;
    } else if (in.kind == 1) {
        fitTo(v.width() - sw, h);
        out.document = beside;
    } else if (in.kind == 0 && in.touchupdlg == 0) {
        out.document = beside;
    } else if (in.kind == 0 && in.touchupdlg == 1) {
        // Strip and document start at the frame's left edge here, so they also span the side
        // panel's column.
        out.properties = platform::Rect(v.x(), v.y(), v.width(), ph);
        fitTo(v.width(), h - ph);
        out.document = platform::Rect(v.x(), v.y() + ph, v.width(), h - ph);
    }
    return out;
}

} // namespace enhancement
