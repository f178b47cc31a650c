// The private drag types the programs' own lists and views exchange.
#pragma once

namespace platform {

// Thumbnails dragged from the designer's lists ("Cover"): the page view takes them, the backdrop
// refuses them.
inline constexpr const char* kCoverDragType = "application/x-jorv-cover";

} // namespace platform
