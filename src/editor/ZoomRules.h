// The zoom arithmetic of the document window: the per-side zoom of the before and after pictures,
// the picture view's zoom, the fitting of a picture into a visible area, and centring.
#pragma once

#include "platform/Geometry.h"

#include <optional>

namespace editor {

// Zoom factors are single precision, as the window keeps them: 1.0 is 100 %.
struct SideZoom {
    // Zoom in: below 300 % the factor grows by 1.25; nothing otherwise.
    static std::optional<float> zoomIn(float factor);
    // Zoom out: above 10 % the factor shrinks by 1.25; nothing otherwise.
    static std::optional<float> zoomOut(float factor);
    // Actual size (a hair above 1, as the window sets it).
    static constexpr float kActualSize = 1.001f;
    // Fit: the factor that shows the whole picture (image size) in the content size.
    static float fit(platform::Size image, platform::Size content);
};

// The picture view's window-wide zoom.
struct ViewZoom {
    static constexpr float kMinPercent = 10.0f;
    static constexpr float kMaxPercent = 1600.0f;
    // DoZoomIn: below 1600 % the zoom is multiplied by step; nothing otherwise.
    static std::optional<float> zoomIn(float zoom, float step);
    // DoZoomOut: above 10 % the zoom is divided by step; nothing otherwise.
    static std::optional<float> zoomOut(float zoom, float step);
    // The zoom field's number: zoom × 100 rounded, clamped to 10 … 1600.
    static int fieldPercent(float zoom);
};

// PersistRatio:dest:: the destination shrunk to the source's aspect ratio, less 10 points on the
// side that shrinks; equal ratios leave it unchanged.
platform::Size persistRatio(platform::Size source, platform::Size destination);

// centerImage: the container's frame and the picture's origin within a visible area.
struct CenteredLayout {
    platform::Rect container;
    platform::Point imageOrigin;
};
CenteredLayout centeredLayout(platform::Size visible, platform::Size image);

} // namespace editor
