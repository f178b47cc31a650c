// The property edits of region photos that the colour-correction settings panel makes: the
// property codes, the six ready tones, one undoable edit of one photo, and one property applied to
// every selected region that has a region photo.
#pragma once

#include <array>

namespace enhancement {

class CDrawObj;
class CDrawPhoto;
class IDocumentView;

namespace photoproperty {

enum Code {
    kGrayscale = 1,
    kSharp = 2,
    kFeather = 3,
    kOpacity = 4,
    kBrightness = 5,
    kContrast = 6,
    kGamma = 7,
    kRed = 8,
    kGreen = 9,
    kBlue = 10,
    // Ready tone n is code 10 + n.
    kReadyTone1 = 11,
    kReadyTone6 = 16,
};

// The cyan-red, magenta-green and yellow-blue shifts of ready tones 1 to 6.
inline constexpr std::array<std::array<int, 3>, 6> kReadyTones{{
    {36, 0, 0},
    {0, 36, 0},
    {0, 0, 36},
    {0, 0, -36},
    {0, -36, 0},
    {-36, 0, 0},
}};

// Sets the field of the code (ready tones: their colour values and greyscale on); other codes set
// nothing. False for a code with no field.
bool setField(CDrawPhoto& photo, int code, int value);

// Ready tone 1 to 6: the tone's three colour values and greyscale on.
void applyReadyTones(CDrawPhoto& photo, int tone);

// One undoable edit of the photo: the field set between the view's begin and end of an edit, and
// the photo marked changed so its next drawing rebuilds.
void setPropertyOfPhoto(IDocumentView& view, CDrawPhoto& photo, int code, int value);

// The property for each selected region with a region photo, in selection order, the view marked
// for redrawing; answers how many photos were changed.
int applyObjProperties(IDocumentView& view, int code, int value);

} // namespace photoproperty

} // namespace enhancement
