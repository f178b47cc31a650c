// The unsafe-area overlay of exported page pictures: the page sections read from a picture's
// section container, the bands, gradients and lines they describe, and their painting.
#pragma once

#include "platform/Color.h"

#include <QImage>
#include <QRectF>

#include <vector>

class CCustomFileStructure;

namespace viewer {

// The section ids an exported page carries (13 to 16 are optional object flags).
enum PageSectionId : int {
    kSecPageIndex = 1,
    kSecTop = 2,
    kSecLeft = 3,
    kSecCenter = 4,
    kSecCoverTop = 5,
    kSecCoverLeft = 6,
    kSecSpine = 7,
    kSecBind = 8,
    kSecPanoramic = 9,
    kSecHasCover = 10,
    kSecFirstRight = 11,
    kSecLastPage = 12,
    kSecFirstObjectFlag = 13,
};

// The values of a page's sections; a missing section, or one whose stored size does not fit its
// type exactly, leaves its value 0 (false).
struct PageSections {
    int P = 0;
    int T = 0;
    int L = 0;
    int C = 0;
    int CT = 0;
    int CL = 0;
    float SP = 0;
    float B = 0;
    bool PAN = false;
    bool COV = false;
    signed char FR = 0;
    int LAST = 0;
    // An object reaches into band 1..4.
    bool F[4] = {false, false, false, false};
};

// Section id of the container read as bool (false when missing or of another size).
bool areaInterSectsObject(CCustomFileStructure& sections, int id);
PageSections readPageSections(CCustomFileStructure& sections);

// One fill of the overlay, in the coordinates of the upright preview (y grows downwards): a
// linear gradient across the rectangle from `edge` (the colour lying along that side) to
// `opposite`. Lines are black fills of their width, centred on their x, across the height.
struct OverlayFill {
    enum class Side { Left, Right, Top, Bottom };
    QRectF rect;
    platform::Color edge;
    platform::Color opposite;
    Side side = Side::Left;
};

// The fills of the overlay in drawing order, for a W x H picture. Empty fills (no width) are
// left out.
std::vector<OverlayFill> unsafeAreaPlan(const PageSections& s, double W, double H);

// Paints the overlay into the upright preview image (premultiplied or opaque RGB formats).
void paintUnsafeArea(QImage& image, const PageSections& s);

} // namespace viewer
