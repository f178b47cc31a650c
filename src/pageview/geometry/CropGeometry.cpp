// Crop-mode and page-resize arithmetic.
#include "pageview/geometry/CropGeometry.h"

#include "effects/services/CCommonInterface.h"

#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/picture/CPicture.h"

#include <QFile>

#include <cmath>
#include <numbers>

namespace pageview::crop {

// The rotated size is the bounding box of the turned picture. Absolute cosine and sine make the
// turn's direction irrelevant and keep both sides positive past 90 degrees: a 300 x 200 picture at
// 90 gives 200 x 300.
platform::Size fullImageSize(const platform::Size& picture, int rotateB4Crop)
{
    if (rotateB4Crop == 0)
        return {std::trunc(picture.width), std::trunc(picture.height)};
    const double a = -rotateB4Crop * std::numbers::pi / 180.0;
    const double c = std::abs(std::cos(a));
    const double s = std::abs(std::sin(a));
    return {std::trunc(picture.width * c + picture.height * s),
            std::trunc(picture.width * s + picture.height * c)};
}

platform::Rect widenedPosition(const platform::Rect& P, const platform::Rect& S,
                               const platform::Size& W)
{
    // Truncation comes before the zero test, so a crop side below one pixel also counts as 0 and
    // gives scale 0 instead of a huge one.
    const double cropW = std::trunc(S.width());
    const double cropH = std::trunc(S.height());
    const float sx = cropW != 0.0 ? float(std::trunc(P.width())) / float(cropW) : 0.0f;
    const float sy = cropH != 0.0 ? float(std::trunc(P.height())) / float(cropH) : 0.0f;
    // With P 200 wide showing a crop 400 wide at x 100 of a picture 1000 wide, sx is 0.5: the left
    // edge moves out by 50 and the width grows by 300 to 500, the whole picture at that scale.
    const platform::Rect widened{P.x() - std::trunc(double(sx) * S.x()),
                                 P.y() - std::trunc(double(sy) * S.y()),
                                 P.width() + std::trunc((W.width - S.width()) * double(sx)),
                                 P.height() + std::trunc((W.height - S.height()) * double(sy))};
    return widened.standardized();
}

platform::Rect appliedCrop(const platform::Rect& P, const platform::Rect& C,
                           const platform::Size& W)
{
    // A photo without width or height has no scale to divide by, so the whole picture counts as
    // the crop.
    if (P.width() == 0.0 || P.height() == 0.0)
        return {0.0, 0.0, W.width, W.height};
    // This undoes the scale of widenedPosition: a crop rectangle 50 in from a 500 wide photo and
    // 200 wide gives x 100 and width 400 in a picture 1000 wide.
    const double dx = C.x() - P.x();
    const double dy = C.y() - P.y();
    return {W.width * dx / P.width(), W.height * dy / P.height(), W.width * C.width() / P.width(),
            W.height * C.height() / P.height()};
}

bool isCropTooSmall(const platform::Rect& P, const platform::Rect& C, const platform::Size& W)
{
    const platform::Rect crop = appliedCrop(P, C, W);
    // One short side is enough to refuse the crop, while a side of exactly kMinCropPixels passes.
    return crop.width() < kMinCropPixels || crop.height() < kMinCropPixels;
}

platform::Rect centredCrop(const platform::Size& frame, const platform::Size& W)
{
    if (frame.width <= 0.0 || frame.height <= 0.0 || W.width <= 0.0 || W.height <= 0.0)
        return {0.0, 0.0, W.width, W.height};
    // The part starts as the whole picture and is handed to PersistRatio together with the frame.
    // Only the resulting size is used afterwards; the remainder is dropped because the centring
    // halves what is left over, so a part 600 wide in 1000 starts at 200.
    platform::Size part = W;
    platform::Point remainder;
    g_CommonInterface.PersistRatio(frame, part, remainder);
    return {(W.width - part.width) * 0.5, (W.height - part.height) * 0.5, part.width, part.height};
}

platform::Size pictureSizeFromHeader(const QString& path)
{
    if (path.isEmpty())
        return {};
    tagPictureHeader header;
    const CPicture picture(QFile::encodeName(path).toStdString(), header);
    // A side of zero or less in the header counts as unreadable, so callers get either two
    // positive sides or 0 x 0.
    if (header.biWidth <= 0 || header.biHeight <= 0)
        return {};
    return {double(header.biWidth), double(header.biHeight)};
}

} // namespace pageview::crop
