// The arithmetic of crop mode and of a page resize, kept apart from the page so that it can be
// checked on its own: the picture's size as crop mode sees it, the widened photo that shows the
// whole picture, the crop the user chose in picture pixels, and the centred crop of a new frame;
// and the picture size both read from a picture file's header.
#pragma once

#include "platform/Geometry.h"

#include <QString>

namespace pageview::crop {

// Smallest crop, in picture pixels along either side, that crop mode applies.
inline constexpr double kMinCropPixels = 5.0;

// The picture's pixel size as crop mode sees it: for a rotation before crop (degrees) the
// bounds of the picture turned back by that angle; both sides truncated to whole pixels.
platform::Size fullImageSize(const platform::Size& picture, int rotateB4Crop);

// The photo widened to show the whole picture (size W x H) at the scale at which its frame P
// shows its crop S, the visible part staying where it was. A crop side of 0 gives scale 0, so
// that side keeps the frame's size.
platform::Rect widenedPosition(const platform::Rect& P, const platform::Rect& S,
                               const platform::Size& W);

// The crop in picture pixels of the crop rectangle C laid over the widened photo P of a picture
// of size W.
platform::Rect appliedCrop(const platform::Rect& P, const platform::Rect& C,
                           const platform::Size& W);

// The chosen crop is narrower or lower than kMinCropPixels picture pixels.
bool isCropTooSmall(const platform::Rect& P, const platform::Rect& C, const platform::Size& W);

// The largest centred part of a picture of size W with the proportions of the frame; the whole
// picture when the frame or the picture has no size.
platform::Rect centredCrop(const platform::Size& frame, const platform::Size& W);

// The picture's pixel size read from its file's header alone (no pixels are decoded); 0 x 0
// when the file cannot be read.
platform::Size pictureSizeFromHeader(const QString& path);

} // namespace pageview::crop
