// Which way up an object's outline path lies.
#pragma once

class IPaintObjectHost;

namespace effects {

// Outlines traced from an object's picture lie in the picture's own space, y up. The glyph
// outline of a single-line text that is not skewed is laid out y down, top row first; a skewed
// text traces its skewed picture like any other object.
bool outlineIsGlyphPath(const IPaintObjectHost& obj);

} // namespace effects
