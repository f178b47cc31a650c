// Where an object's outline path lands on a y-down destination (the page view, a composed page).
#pragma once

#include "platform/Geometry.h"

class CPaintObj;

namespace pageobjects {

// The outline path lies in the object's picture before rotation, H0 pixels high. Outlines traced
// from the picture are y up and are flipped so that the picture's top row goes to the top; the
// glyph outlines of a text that is not skewed are laid out y down already and keep their sense.
// Then the scale, the translation and the rotation by angle degrees about the centre of turnAbout.
platform::AffineTransform outlineTransform(const CPaintObj& obj, double H0, double sx, double sy,
                                           double tx, double ty, int angle,
                                           const platform::Rect& turnAbout);

} // namespace pageobjects
