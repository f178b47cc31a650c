// The photos of a page drawn smaller than its own size (a mailed page at 72 DPI): how much smaller
// their pictures may be loaded. A page shows a 24 MP photo in a few hundred pixels there; loaded
// and worked on whole, each photo cost seconds.
#pragma once

class CPaintObj;

namespace exportlib {

// The divisor (1, 2, 4 or 8) of the object's picture for a composition that draws the page at
// `scale` times its own pixel size: the largest at which the reduced picture still has a pixel
// for every pixel the photo covers there, whichever way it is turned. 1 for anything but a photo,
// for a scale of 1 or more, for a photo whose picture size is not known, and for one with an
// effect reckoned in its picture's pixels (blur or sharpening, a mask, a skew, a shadow, a glow,
// an outline), which would come out otherwise on a smaller picture.
int photoDivisor(const CPaintObj& object, double scale);

} // namespace exportlib
