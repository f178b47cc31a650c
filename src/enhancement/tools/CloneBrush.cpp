/*
 * Computes the clone stamp's brush, its patches and their landing places. makeBrush renders a
 * radial falloff into a grey bitmap; patchSquare cuts the source square to the photo and reports
 * how far its origin moved; cutPatch copies those pixels, masking them on the way if given a
 * brush, and multiplyByBrush does the same masking on a finished patch. placePatch then finds the
 * target rectangle and the offset into the patch. The shifts dx and dy tie these steps together,
 * so they must come from the same point, size and photo as the patch.
 */
#include "enhancement/tools/CloneBrush.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace enhancement::clonebrush {

namespace {

// A rectangle of whole pixels.
struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

Box boxOf(const platform::Rect& r)
{
    // Origin and size are rounded separately, with halves going away from zero: x 10.5 and width 5
    // give 11 and 5.
    return {int(std::lround(r.x())), int(std::lround(r.y())), int(std::lround(r.width())),
            int(std::lround(r.height()))};
}

platform::Rect rectOf(const Box& b)
{
    return platform::Rect(b.x, b.y, b.w, b.h);
}

// Cuts the target to the photo and the patch alike, so that nothing is read outside the patch nor
// written outside the photo.
Placement clipped(Box target, int ox, int oy, int cw, int ch, const Box& photo)
{
    // The low edges are cut first, moving the target and the patch offset together; the high edges
    // then only shorten it. A target at x -3, 10 wide, with offset 0 on a photo starting at 0
    // becomes x 0, offset 3, width 7.
    const int left = std::max({0, photo.x - target.x, -ox});
    const int bottom = std::max({0, photo.y - target.y, -oy});
    target.x += left;
    ox += left;
    target.w -= left;
    target.y += bottom;
    oy += bottom;
    target.h -= bottom;
    target.w = std::min({target.w, photo.x + photo.w - target.x, cw - ox});
    target.h = std::min({target.h, photo.y + photo.h - target.y, ch - oy});
    if (target.w <= 0 || target.h <= 0)
        return {};
    return {rectOf(target), ox, oy};
}

} // namespace

int startRadius(int width, float softness)
{
    const double half = width * 0.5;
    const int d = int(softness / 100.0f * float(half));
    // The falloff takes up at least one pixel. Width 20 gives 5 at softness 50, but 9 at softness
    // 0, where d is 0 and 1 is subtracted instead.
    return int(half - (d != 0 ? d : 1));
}

int brushValue(int column, int row, int width, int height, int opacity, float softness)
{
    if (opacity <= 0)
        return 0;
    const float a = float(opacity) / 100.0f;
    const double inner = startRadius(width, softness);
    const double outer = std::max(width, height) / 2.0;
    const double r = std::hypot(column + 0.5 - width / 2.0, row + 0.5 - height / 2.0);
    double t = 0.0;
    // Testing the outer radius first means the division is reached only with inner < r < outer, so
    // its divisor is positive. For a 20 x 20 brush at opacity 100 and softness 50 the radii are 5
    // and 10; at r = 7.5, t is 0.5 and the value 127.5 rounds to 128.
    if (r >= outer)
        t = 1.0;
    else if (r > inner)
        t = (r - inner) / (outer - inner);
    return int(std::lround(255.0 * a * (1.0 - t)));
}

std::unique_ptr<QUBMacCMBitmap> makeBrush(int width, int height, int opacity, float softness)
{
    if (width < 1 || height < 1)
        return nullptr;
    auto brush = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true,
                                                      long(width) * 4, 32);
    if (!brush)
        return nullptr;
    for (int row = 0; row < height; ++row) {
        std::uint8_t* p = brush->bitmapData() + row * brush->bytesPerRow();
        for (int column = 0; column < width; ++column, p += 4) {
            const auto grey = std::uint8_t(
                brushValue(column, row, width, height, opacity, softness));
            p[0] = p[1] = p[2] = grey;
            p[3] = 255;
        }
    }
    return brush;
}

platform::Rect photoRect(const QUBMacCMBitmap& photo)
{
    return platform::Rect(0, 0, double(photo.pixelsWide()), double(photo.pixelsHigh()));
}

bool containedIn(const platform::Rect& rect, const platform::Rect& bounds)
{
    return bounds.containsPoint(rect.origin) && bounds.containsPoint({rect.maxX(), rect.maxY()});
}

PatchSquare patchSquare(const platform::Point& p, int size, const platform::Rect& photo)
{
    const int b = size / 2;
    PatchSquare cut;
    cut.square = platform::Rect(p.x - b, p.y - b, size, size);
    // A square ending exactly on the far edge fails this test, yet the intersection below leaves
    // it whole with dx and dy 0. For p.x = 5 and size 20 the square starts at -5, so the cut gives
    // dx 5 and width 15. A cut at the far side alone shrinks the size and leaves the shift 0.
    if (containedIn(cut.square, photo))
        return cut;
    const platform::Rect inside = cut.square.intersection(photo);
    cut.dx = int(inside.x() - cut.square.x());
    cut.dy = int(inside.y() - cut.square.y());
    cut.square = inside;
    return cut;
}

namespace {

// The brush's samples for each pixel of one row of a patch, or null where the brush has none.
struct BrushRow {
    const std::uint8_t* samples = nullptr;
    long step = 4;
    long firstColumn = 0;
    long columns = 0;

    // Null covers both a missing brush row and a column outside the brush; brushPixel turns it
    // into a fully transparent pixel.
    const std::uint8_t* at(long k) const
    {
        const long column = k + firstColumn;
        return samples && column >= 0 && column < columns ? samples + column * step : nullptr;
    }
};

BrushRow brushRowFor(const QUBMacCMBitmap& brush, long patchWidth, long patchHeight, long r, int dx,
                     int dy)
{
    BrushRow row;
    row.step = brush.samplesPerPixel();
    row.columns = brush.pixelsWide();
    // A non-zero dx means the left side was cut, so the patch matches the brush's right-hand
    // columns: brush 20 and patch 15 start at column 5.
    row.firstColumn = dx != 0 ? brush.pixelsWide() - patchWidth : 0;
    // Memory rows run from the top while dy measures a cut at the bottom. With dy 0 any missing
    // rows were at the top and are skipped in the brush; otherwise the brush starts at its row 0.
    const long brushRow = r + (dy == 0 ? brush.pixelsHigh() - patchHeight : 0);
    if (brushRow >= 0 && brushRow < brush.pixelsHigh() && row.step >= 1)
        row.samples = brush.bitmapData() + brushRow * brush.bytesPerRow();
    return row;
}

// One pixel of colour c0..c2 (premultiplied, opaque) brushed at m.
inline void brushPixel(std::uint8_t* out, const std::uint8_t* in, const std::uint8_t* m, long step)
{
    if (!m) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    // Each sample is read before its own place is written, so in and out may be the same pixel, as
    // in multiplyByBrush. A brush with fewer than three samples lends its first one to the colours
    // it lacks.
    out[0] = std::uint8_t(brushed(in[0], m[0]));
    out[1] = std::uint8_t(brushed(in[1], m[step > 1 ? 1 : 0]));
    out[2] = std::uint8_t(brushed(in[2], m[step > 2 ? 2 : 0]));
    out[3] = m[0];
}

} // namespace

std::unique_ptr<QUBMacCMBitmap> cutPatch(const QUBMacCMBitmap& source, const platform::Rect& square,
                                         const QUBMacCMBitmap* brush, int dx, int dy)
{
    const long samples = source.samplesPerPixel();
    if (source.isNull() || (samples != 3 && samples != 4))
        return nullptr;
    const Box box = boxOf(square);
    if (box.w < 1 || box.h < 1 || box.x < 0 || box.y < 0 || box.x + box.w > source.pixelsWide()
        || box.y + box.h > source.pixelsHigh())
        return nullptr;
    auto patch = QUBMacCMBitmap::createBitmapImageRep(nullptr, box.w, box.h, 8, 4, true,
                                                      long(box.w) * 4, 32);
    if (!patch)
        return nullptr;
    // User row y is memory row height - 1 - y: the square's top row comes first.
    const long firstRow = source.pixelsHigh() - (box.y + box.h);
    for (long r = 0; r < box.h; ++r) {
        const std::uint8_t* in = source.bitmapData() + (firstRow + r) * source.bytesPerRow()
            + box.x * samples;
        std::uint8_t* out = patch->bitmapData() + r * patch->bytesPerRow();
        if (brush && !brush->isNull()) {
            const BrushRow mask = brushRowFor(*brush, box.w, box.h, r, dx, dy);
            for (long k = 0; k < box.w; ++k, in += samples, out += 4)
                brushPixel(out, in, mask.at(k), mask.step);
        } else if (samples == 4) {
            std::copy(in, in + box.w * 4, out);
        } else {
            for (long k = 0; k < box.w; ++k, in += 3, out += 4) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = 255;
            }
        }
    }
    // The unbrushed copy takes four samples over as they are, so the source's format must go with
    // them.
    if (samples == 4 && !brush)
        patch->setBitmapFormat(source.bitmapFormat());
    return patch;
}

void multiplyByBrush(QUBMacCMBitmap& patch, const QUBMacCMBitmap& brush, int dx, int dy)
{
    if (patch.samplesPerPixel() != 4 || brush.isNull() || patch.isNull())
        return;
    const long cw = patch.pixelsWide();
    const long ch = patch.pixelsHigh();
    for (long r = 0; r < ch; ++r) {
        std::uint8_t* p = patch.bitmapData() + r * patch.bytesPerRow();
        const BrushRow mask = brushRowFor(brush, cw, ch, r, dx, dy);
        for (long k = 0; k < cw; ++k, p += 4)
            brushPixel(p, p, mask.at(k), mask.step);
    }
    // Replaces a format that cutPatch may have carried over from the source.
    patch.setBitmapFormat(QUBMacCMBitmap::BitmapFormat::Default);
}

Placement placePatch(const platform::Point& p1, const platform::Point& p2, int cw, int ch, int size,
                     const platform::Rect& photo)
{
    const Box bounds = boxOf(photo);
    const int b = size / 2;
    // An uncut patch needs no source shift. For p2.x = 5 and size 20 the target starts at -5, so
    // it is painted from x 0 with offset 5 and width 15.
    if (cw == size && ch == size) {
        const platform::Rect d(p2.x - cw / 2, p2.y - ch / 2, cw, ch);
        if (containedIn(d, photo))
            return clipped(boxOf(d), 0, 0, cw, ch, bounds);
        const platform::Rect r = d.intersection(photo);
        return clipped(boxOf(r), int(std::abs(r.x() - d.x())), int(std::abs(r.y() - d.y())), cw, ch,
                       bounds);
    }
    // The patch was cut at the photo's edge, so its shift is worked out again from p1; p1, size
    // and photo must be those used for the cut.
    const PatchSquare source = patchSquare(p1, size, photo);
    const platform::Rect d(p2.x - b, p2.y - b, size, size);
    // The shift keeps the source point on p2: with dx 5 and p2.x = 50 the patch starts at 45, and
    // its column 5 lands on 50.
    if (containedIn(d, photo))
        return clipped(
            boxOf(platform::Rect(p2.x - (b - source.dx), p2.y - (b - source.dy), cw, ch)), 0, 0, cw,
            ch, bounds);
    const platform::Rect r = d.intersection(photo);
    Box target = boxOf(r);
    int ox = int(std::abs(r.x() - d.x()));
    int oy = int(std::abs(r.y() - d.y()));
    // Each axis is settled by itself. Where the visible target is larger than the patch, the patch
    // is placed whole by its source shift, and clipped trims what still leaves the photo: size 20,
    // cw 15, dx 5 and p2.x = 92 on a photo 100 wide give x 87, then width 13.
    if (target.w > cw) {
        target.x = int(std::lround(p2.x)) - (b - source.dx);
        target.w = cw;
        ox = 0;
    }
    if (target.h > ch) {
        target.y = int(std::lround(p2.y)) - (b - source.dy);
        target.h = ch;
        oy = 0;
    }
    return clipped(target, ox, oy, cw, ch, bounds);
}

} // namespace enhancement::clonebrush
