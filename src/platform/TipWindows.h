// The tips the program shows beside the pointer (the toolkit's tool tips and the picture tips of
// the thumbnail lists) lie in front of the windows they describe, a little below the pointer,
// where the user's next click often goes: the next thumbnail, the field beside. A tip never takes
// that click: the window system passes the pointer through it to the window under it, as the Mac
// does with its help tags.
#pragma once

namespace platform {

class TipWindows {
public:
    // Watches the program's windows as they show; once, after the application object exists
    // (WindowStacking::install installs it).
    static void install();
};

} // namespace platform
