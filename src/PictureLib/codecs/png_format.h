// Constants of PNG files that the reader and the writer share.
#pragma once

namespace picturelib::png {

// A palette (and its transparency chunk) holds at most this many entries.
constexpr int kMaxPaletteEntries = 256;

} // namespace picturelib::png
