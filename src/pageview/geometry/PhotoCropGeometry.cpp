/*
 * Works out where a whole picture lies on the page when only its crop fills the frame, and derives
 * new crops from that. imageExtent is the base: coverCropRect and zoomOut call it first and
 * compare its result with the frame, while coversFrame takes an extent the caller already has.
 * zoomSteps yields the step that zoomIn and zoomOut apply to the crop. Nothing is stored between
 * calls, and a crop that cannot be formed comes back as an empty optional.
 */
#include "pageview/geometry/PhotoCropGeometry.h"

#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

float tr(float v)
{
    return std::trunc(v);
}

// The gaps found between the picture's extent and the frame.
struct Gaps {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool horizontal() const { return left || right; }
    bool vertical() const { return top || bottom; }
};

} // namespace

// Scales the picture by the page units per picture pixel that the crop implies, separately for
// each axis. With P = (100, 50, 200, 100), S = (50, 0, 400, 200) and an 800 x 400 picture both
// ratios are 0.5, so the extent is (75, 50, 400, 200).
Rect PhotoCropGeometry::imageExtent(const Rect& P, const Rect& S, const Size& img)
{
    const float sw = tr(float(S.width()));
    const float sh = tr(float(S.height()));
    // A crop side that truncates to 0 gives ratio 0 instead of a division by zero; the extent then
    // equals the frame on that axis.
    const float rx = sw != 0.0f ? tr(float(P.width())) / sw : 0.0f;
    const float ry = sh != 0.0f ? tr(float(P.height())) / sh : 0.0f;
    float x = float(P.x()) - tr(rx * float(S.x()));
    float y = float(P.y()) - tr(ry * float(S.y()));
    float w = float(P.width()) + tr(rx * (float(img.width) - float(S.width())));
    float h = float(P.height()) + tr(ry * (float(img.height) - float(S.height())));
    // A crop larger than the picture can turn the size negative. Moving the origin by the negative
    // size and flipping its sign keeps the same area with a positive size.
    if (w < 0.0f) {
        x += w;
        w = -w;
    }
    if (h < 0.0f) {
        y += h;
        h = -h;
    }
    return Rect(x, y, w, h);
}

bool PhotoCropGeometry::coversFrame(const Rect& R, const Rect& P)
{
    const float t = kCoverTolerance;
    return float(R.x()) <= float(P.x()) + t && float(R.y()) <= float(P.y()) + t
        && float(R.x() + R.width()) >= float(P.x() + P.width()) - t
        && float(R.y() + R.height()) >= float(P.y() + P.height()) - t;
}

// Finds the sides where the extent falls short of the frame, then either slides the crop, if the
// picture is large enough on both axes, or builds a new centred crop that keeps one picture axis
// whole.
std::optional<Rect> PhotoCropGeometry::coverCropRect(const Rect& P, const Rect& S, const Size& img)
{
    const Rect R = imageExtent(P, S, img);
    const float pw = float(P.width());
    const float ph = float(P.height());
    const float rw = float(R.width());
    const float rh = float(R.height());
    // Every rule below divides by one of these.
    if (pw <= 0.0f || ph <= 0.0f || rw <= 0.0f || rh <= 0.0f)
        return std::nullopt;
    const float imgW = float(img.width);
    const float imgH = float(img.height);
    const float t = kCoverTolerance;

    float x = float(S.x());
    float y = float(S.y());
    float w = float(S.width());
    float h = float(S.height());
    Gaps gaps;
    // The gap tests use the same tolerance as coversFrame, so a shortfall of up to 5 page units
    // does not count as a gap. A left gap means the crop starts before the picture's first column,
    // hence the reset to 0.
    if (float(R.x()) > float(P.x()) + t) {
        gaps.left = true;
        x = 0.0f;
    }
    if (float(R.y()) > float(P.y()) + t) {
        gaps.top = true;
        y = 0.0f;
    }
    const float frameRight = float(P.x()) + pw;
    const float frameBottom = float(P.y()) + ph;
    if (float(R.x()) + rw < frameRight - t) {
        gaps.right = true;
        const float gap = frameRight - (float(R.x()) + rw);
        if (w != pw) {
            // Converts the gap from page units to picture pixels and slides the crop back by it.
            // With a gap of 50, a crop 400 wide and a frame 200 wide, x moves from 500 to 400, and
            // in an 800 pixel wide picture w becomes 400.
            x -= tr(tr(gap) * float(S.width()) / pw);
            w = imgW - x;
        } else {
            x = 0.0f;
        }
    }
    if (float(R.y()) + rh < frameBottom - t) {
        gaps.bottom = true;
        const float gap = frameBottom - (float(R.y()) + rh);
        if (h != ph) {
            y -= tr(tr(gap) * float(S.height()) / ph);
            h = imgH - y;
        } else {
            y = 0.0f;
        }
    }

    // Gaps on one axis only, the picture nowhere larger than the frame: the whole picture on the
    // axis of the gaps, cut on the other.
    if (gaps.horizontal() != gaps.vertical() && rw <= pw && rh <= ph) {
        if (gaps.vertical()) {
            float k = 0.0f;
            if (rw < rh) {
                // The picture is enlarged until its height fills the frame; c holds the page width
                // this adds, times the picture height, and k is that surplus in pixels. For a 200
                // x 400 frame, a 200 x 300 extent and a 400 x 600 picture the surplus is 66 units,
                // k is 99 and the crop is (49.5, 0, 301, 600).
                const float c = tr(tr(ph - rh) * rw / rh) * imgH;
                k = tr(c / ph);
                return Rect(k * 0.5f, 0.0f, imgW - k, imgH);
            }
            const float d = tr(ph * rw / rh);
            const float c = tr(d - pw) * imgH;
            k = tr(c / ph);
            // The integer halving drops the odd pixel: k = 99 starts the crop at 49 and leaves 50
            // cut on the right, where the branch above starts at 49.5.
            return Rect(float(int(k) / 2), 0.0f, imgW - k, imgH);
        }
        // The same calculation with the axes exchanged: the full width stays and k pixels of
        // height are cut.
        float c = 0.0f;
        if (rh < rw) {
            c = tr(tr(pw - rw) * rh / rw) * imgW;
        } else {
            const float d = tr(pw * rh / rw);
            c = tr(d - ph) * imgW;
        }
        const float k = tr(c / pw);
        return Rect(0.0f, float(int(k) / 2), imgW, imgH - k);
    }
    // The picture is at least as large as the frame on both axes, so the crop shifted above is
    // enough; without gaps it is S unchanged.
    if (rw >= pw && rh >= ph)
        return Rect(x, y, w, h);
    // Otherwise the whole picture on one axis, cut on the other by the extent's shape.
    if (rw <= rh) {
        // d is the height the extent reaches when scaled to the frame's width. A 100 x 150 extent
        // in a 200 x 200 frame gives d = 300; for a 400 x 600 picture k is 200 and the crop is (0,
        // 100, 400, 400).
        const float d = tr(pw * rh / rw);
        const float k = tr(tr(d - ph) * imgW / pw);
        return Rect(0.0f, k * 0.5f, imgW, imgH - k);
    }
    const float d = tr(ph * rw / rh);
    const float k = tr(tr(d - pw) * imgH / ph);
    return Rect(k * 0.5f, 0.0f, imgW - k, imgH);
}

std::optional<Size> PhotoCropGeometry::zoomSteps(const Rect& S, const Size& img)
{
    const float sw = float(S.width());
    const float sh = float(S.height());
    if (sw <= 0.0f || sh <= 0.0f)
        return std::nullopt;
    // A square picture takes the landscape case below. There a 400 x 250 crop gets the step (40,
    // 25).
    if (img.height > img.width)
        return Size(kZoomStep, kZoomStep * sh / sw);
    return Size(kZoomStep * sw / sh, kZoomStep);
}

// Moves all four edges inward by one step, so the centre stays: (100, 100, 400, 250) with step
// (40, 25) becomes (140, 125, 320, 200). A size of exactly 0 is still returned.
std::optional<Rect> PhotoCropGeometry::zoomIn(const Rect& S, const Size& step)
{
    const float dx = float(step.width);
    const float dy = float(step.height);
    const float w = float(S.width()) - 2.0f * dx;
    const float h = float(S.height()) - 2.0f * dy;
    if (w < 0.0f || h < 0.0f)
        return std::nullopt;
    return Rect(float(S.x()) + dx, float(S.y()) + dy, w, h);
}

std::optional<Rect> PhotoCropGeometry::zoomOut(const Rect& P, const Rect& S, const Size& img,
                                               const Size& step)
{
    const Rect R = imageExtent(P, S, img);
    const float dx = float(step.width);
    const float dy = float(step.height);
    // The picture's free margins around the frame.
    const float left = tr(float(P.x() - R.x()));
    const float right = tr(float(R.x() + R.width() - (P.x() + P.width())));
    const float top = tr(float(P.y() - R.y()));
    const float bottom = tr(float(R.y() + R.height() - (P.y() + P.height())));

    float sx = float(S.x());
    float sy = float(S.y());
    // Shifting sx cancels the later subtraction of dx, so the short side's edge stays and the crop
    // grows to the other side. For x = 100, width 400 and dx = 25 the new width is 450, starting
    // at 75 normally, at 100 if left is short and at 50 if right is short.
    if (left <= dx)
        sx += dx;
    if (right <= dx)
        sx -= dx;
    if (top <= dy)
        sy += dy;
    if (bottom <= dy)
        sy -= dy;
    const float w = float(S.width()) + 2.0f * dx;
    const float h = float(S.height()) + 2.0f * dy;
    float x = sx - dx;
    float y = sy - dy;
    // A crop that would run past the picture's far edge is moved back one more step; the clamp to
    // 0 comes last, so the origin is never negative.
    if (x + w > float(img.width))
        x -= dx;
    if (y + h > float(img.height))
        y -= dy;
    if (x < 0.0f)
        x = 0.0f;
    if (y < 0.0f)
        y = 0.0f;
    if (w < 0.0f || h < 0.0f || (left <= dx && right <= dx) || (top <= dy && bottom <= dy))
        return std::nullopt;
    return Rect(x, y, w, h);
}

bool PhotoCropGeometry::resolutionAllowsZoomIn(const Size& bitmap, const Rect& P, int dpi)
{
    const double area = P.width() * P.height();
    if (area <= 0.0)
        return false;
    // Truncation comes before the comparison, so 32.96 is still refused and the value has to reach
    // 33.
    return std::trunc(16.0 * bitmap.width * bitmap.height / area * dpi) > 32.0;
}
