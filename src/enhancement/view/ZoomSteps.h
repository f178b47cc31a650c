// The drawing view's zoom arithmetic and the clip view's centring, free of widgets.
#pragma once

#include "platform/Geometry.h"

#include <optional>

namespace enhancement::zoom {

// The factor of one zoom step.
inline constexpr double kStep = 1.25;

// The next zoom in (only while the zoom is below 350 %) or out (only while above 10 %); nothing
// when the zoom stays.
std::optional<double> zoomIn(double zoom);
std::optional<double> zoomOut(double zoom);

// The destination fitted to the source's proportions (one side shrinks).
platform::Size PersistRatio(const platform::Size& source, platform::Size dest);

// The zoom at which the photo fits the content size: fitted to the photo's proportions, then a
// tenth left around it.
double fitZoom(const platform::Size& photo, const platform::Size& content);

// The scroll origin of one axis: clamped to [0, document - visible] when the document is larger,
// else (document - visible) / 2 (0 or negative, which centres a small picture); whole numbers.
double constrainScroll(double proposed, double document, double visible);

// The point the clip view keeps in its middle, on one axis: the middle of the visible part when
// the document is larger, else the document's middle; whole numbers.
double centerOf(double boundsOrigin, double boundsLength, double document);

} // namespace enhancement::zoom
