// Drawings of page objects into a picture of the page (a page file, a print, a mailed picture, a
// thumbnail, a slide) rather than into the page window.
#pragma once

namespace offscreen {

// While one lives on a thread, the objects drawn there go into a picture of the page: the copies
// the page window keeps of their drawings at its zoom are neither used nor replaced (a picture of
// another size would throw them away at every thumbnail), and no redraw of the page window is
// asked for (the drawing may run on the export's worker thread).
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

// Whether a scope lives on this thread.
bool active();

} // namespace offscreen
