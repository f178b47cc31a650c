// Shaping a square thumbnail into what a cell shows: the cut-out in the picture's own
// proportions, and the lone first and last page of a panoramic album whose first page lies on
// the right as a spread with one grey half.
// Bitmaps here are QImage::Format_RGB888 with their rows in the image library's buffer order
// (the bottom row of the picture first), as the cache's records hold them.
#pragma once

#include <QImage>
#include <QVariantMap>

namespace thumbctrl {

// Which half of a spread a page shows: none (an ordinary page), the right-hand page (the first
// page, grey on the left) or the left-hand page (the last page, grey on the right).
enum class SpreadSide { None, RightHand, LeftHand };

// The spread side of the page index in the album dictionary ("TOTALPAGES", "ISPANAROMIC",
// "HASCOVERPAGE", "ISTEMPLATE", "FIRSTPAGEPOSITION"); None without a dictionary or for a
// negative index.
SpreadSide spreadSideOf(const QVariantMap& albumDict, int pageIndex);

// Cuts the picture area (w0 x h0 reduced to fit W x H) out of the n x n square `bitmap`,
// spread pages composed with their grey half. A null image when the cut-out is empty or cannot
// be made (the picture facts are never used as sizes beyond W x H).
QImage CreatePhotoFromPictureThumb(const QImage& bitmap, int w0, int h0, int W, int H,
                                   const QVariantMap& albumDict, int pageIndex);

// For a spread page, overwrites one half of the bitmap with grey and squeezes the page into the
// other half; any other page is left alone.
void applyStoryBoardChanges(QImage& bitmap, const QVariantMap& albumDict, int pageIndex);

} // namespace thumbctrl
