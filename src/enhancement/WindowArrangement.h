// Where reArrangeWindows puts the windows, in Mac screen coordinates (origin bottom left): the
// palette along the top of the visible frame, the side panel down the left, the document window
// (and the current mode's properties panel) in the rest. In colour correction the settings
// panel's room below the document window is kept whether the panel is shown or not, so that
// showing it moves neither the window nor the photo's zoom. The palette rises by part of its title
// bar and the document window's title bar slides under the palette, so that on screen the
// contents meet without a gap; a window system that draws no title bars gets the plain tiling.
#pragma once

#include "platform/Geometry.h"

#include <optional>

namespace enhancement {

struct WindowArrangementInput {
    platform::Rect visible;   // the main screen's visible frame
    platform::Rect palette;   // the palette window's current frame
    platform::Rect sidePanel; // the side panel's current frame (zero while there is none)
    // The current mode's properties panel's frame (zero: none); in colour correction the settings
    // panel's, shown or not.
    platform::Rect properties;
    int kind = 2; // the current mode's kind
    int colordlg = 0;
    int touchupdlg = 0;
    bool hasDocument = true;
    double paletteTitleBar = 0.0; // title bar heights the window system draws
    double documentTitleBar = 0.0;
};

struct WindowArrangement {
    // How the view zooms in step 3, before the last fit.
    enum class Zoom { None, FitToScreen, FitToSize };

    platform::Rect palette;
    platform::Rect sidePanel;
    std::optional<platform::Rect> properties;
    std::optional<platform::Rect> document;
    Zoom zoom = Zoom::None;
    platform::Size fitSize;
    // The closing DoZoomFitToScreen (skipped with the colour panel shown).
    bool finalFit = false;
};

// The palette rises into the menu bar by this much of its title bar.
inline constexpr double kPaletteRise = 10.0;

WindowArrangement arrangeWindows(const WindowArrangementInput& in);

} // namespace enhancement
