// The editor's window arithmetic in screen coordinates (origin bottom left, y upwards) within the
// main screen's visible frame V and under the tool window of height th: the start arrangement,
// cascade and tile.
#pragma once

#include "platform/Geometry.h"

#include <vector>

namespace editor {

class WindowLayout {
public:
    // The tool band across the top: (vx, vy + vh − th, vw, th).
    static platform::Rect toolWindowFrame(const platform::Rect& visible, double th);
    // The background under it: (vx, vy, vw, vh − th).
    static platform::Rect backgroundFrame(const platform::Rect& visible, double th);
    // The main panel in the background's left strip: (vx, vy, 310, vh − th).
    static platform::Rect mainPanelFrame(const platform::Rect& visible, double th);
    // A photo window beside the main panel: (vx + 310, vy + 40, vw − 310, vh − th − 40), its top
    // edge at the tool band's lower edge.
    static platform::Rect documentFrame(const platform::Rect& visible, double th);

    // Cascade of n ≥ 1 documents: the n − 1 others in document order at steps 0, 1, … 7, 0, …
    // ((vx + 22·s, vy + 154 − 22·s), size (vw − 176, vh − th − 154)), then the current one a step
    // after the last (step 0 again when n leaves 1 divided by 8).
    struct Cascade {
        std::vector<platform::Rect> others;
        platform::Rect current;
    };
    static Cascade cascade(const platform::Rect& visible, double th, int documents);
    // Tile of n documents, in document order, column after column from the left, each column
    // filled from the bottom; empty for none.
    static std::vector<platform::Rect> tile(const platform::Rect& visible, double th,
                                            int documents);
};

} // namespace editor
