// Between the image library's pictures and the bitmaps of the thumbnail library.
#pragma once

#include <QImage>

#include <cstdint>

class CPicture;

namespace thumbctrl {

// The picture resampled to n x n (n the larger of W and H, nearest pixel) as an RGB888 bitmap in
// the picture's buffer order (bottom row first); null without pixels.
QImage squareOf(CPicture& picture, int W, int H);
// The same from a record's 100 x 100 block (B,G,R, bottom row first, 300 bytes per row).
QImage squareFromBlock(const std::uint8_t* block, int W, int H);
// A bitmap in buffer order turned upright (top row first), as a cell shows it.
QImage upright(const QImage& bitmap);

} // namespace thumbctrl
