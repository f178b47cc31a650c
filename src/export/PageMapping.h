// The page mapping of the composition: page rectangles (centred on the origin, y down) onto the
// composed picture, with the margin shift of the page and of a thumbnail. Pure arithmetic, in
// single precision where the page geometry is.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

namespace exportlib {

// getTranslatedRect:size: r moved by (0.5 s.w - 2 s.w / 100, 0.5 s.h + 2 s.h / 100), each offset
// computed in double and rounded to single.
platform::Rect getTranslatedRect(const platform::Rect& r, const platform::Size& s);

// getThumbObjectDestRect:rectangle:size: every component truncated, scaled by to / from and
// truncated again (single precision).
platform::Rect getThumbObjectDestRect(const platform::Size& from, const platform::Rect& r,
                                      const platform::Size& to);

// flipGraphicsHorizontalPath:width: and flipGraphicsPath:height:: the path mirrored about the
// vertical line x = width / 2, or the horizontal line y = height / 2.
void flipGraphicsHorizontalPath(platform::BezierPath& path, int width);
void flipGraphicsPath(platform::BezierPath& path, int height);

// A page side of `pixels` at its own resolution pageDpi, in pixels at the resolution dpi: the side's
// length times dpi, to the nearest pixel and at least 1. A dpi of 0 or less, or the page's own,
// keeps the side as it is.
int pixelsAt(int pixels, int pageDpi, int dpi);

struct PageMapping {
    // S: the canvas size the rectangles refer to; target: the size of the composed page.
    platform::Size source;
    platform::Size target;
    // The margin shift added to x and taken from y.
    float mx = 0.0f;
    float my = 0.0f;

    // The full page of w x h canvas pixels composed at W x H:
    // mx = trunc((w div 50) * (W / w)), my likewise.
    static PageMapping forPage(const platform::Size& S, int W, int H, int w, int h);
    // A thumbnail: the page fitted to fw x fh inside a requested w x h, whose margin shift is
    // mx = trunc(trunc(2 S.w / 100) * w / S.w), my likewise.
    static PageMapping forThumbnail(const platform::Size& S, int fw, int fh, int w, int h);

    // Steps 1 to 3: translate, scale, shift (lines and text blocks stop here).
    platform::Rect map(const platform::Rect& r) const;
    // ... then Normalize (position, base and, on the full page, shadow and glow rectangles).
    platform::Rect mapNormalized(const platform::Rect& r) const;
};

// Where the number of a photo is written: the glyph origin (x, y) of the number n in the
// flipped text space (translate (0, 2f), scale y by -1), for a photo centred at c
// with the number size f: x = c.x - f/8 for 1 to 9 and c.x - f/2 above, y = f/8 - c.y.
platform::Point photoNumberOrigin(int n, const platform::Point& c, float f);
// The same for a thumbnail (font 15): x = c.x + 4 for 1 to 9 and c.x + 2 above, y = 10 - c.y.
platform::Point thumbNumberOrigin(int n, const platform::Point& c);

} // namespace exportlib
