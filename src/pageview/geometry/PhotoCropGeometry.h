// The arithmetic of a photo's crop rectangle inside its frame: where the whole picture lies on
// the page, whether it covers the frame, the crop that makes it cover the frame again, and one
// zoom step of the crop in or out.
#pragma once

#include "platform/Geometry.h"

#include <optional>

// The frame P is the photo's position rectangle (page units), the crop S is in picture pixels and
// the picture measures img (full-resolution pixels). Computed in single precision, as the page
// geometry is kept; trunc cuts toward zero. Pure functions.
class PhotoCropGeometry {
public:
    // Tolerance of the coverage test, in page units on every side.
    static constexpr float kCoverTolerance = 5.0f;
    // Length of one zoom step along the picture's shorter side, in picture pixels.
    static constexpr float kZoomStep = 25.0f;

    // The picture's full extent R on the page, normalised.
    static platform::Rect imageExtent(const platform::Rect& P, const platform::Rect& S,
                                      const platform::Size& img);
    // R covers P within the tolerance.
    static bool coversFrame(const platform::Rect& R, const platform::Rect& P);
    // A crop with which the picture covers the frame (getShapeRectToCoverCropArea:); none for an
    // empty frame or an empty extent, where nothing can be covered.
    static std::optional<platform::Rect> coverCropRect(const platform::Rect& P,
                                                       const platform::Rect& S,
                                                       const platform::Size& img);

    // The zoom step (dx, dy) of a crop: kZoomStep along the picture's shorter side, the other
    // keeping the crop's aspect ratio. None for an empty crop.
    static std::optional<platform::Size> zoomSteps(const platform::Rect& S,
                                                   const platform::Size& img);
    // The crop one step in: none when the crop would get a negative size.
    static std::optional<platform::Rect> zoomIn(const platform::Rect& S,
                                                const platform::Size& step);
    // The crop one step out, grown away from the sides where the picture has no room left; none
    // when it cannot grow on an axis (the picture is already shown fully there).
    static std::optional<platform::Rect> zoomOut(const platform::Rect& P, const platform::Rect& S,
                                                 const platform::Size& img,
                                                 const platform::Size& step);
    // The zoom-in guard: trunc(16 * bw * bh / (P.width * P.height) * dpi) is above 32, i.e. the
    // working bitmap still has pixels to spare for the frame. NO for an empty frame.
    static bool resolutionAllowsZoomIn(const platform::Size& bitmap, const platform::Rect& P,
                                       int dpi);
};
