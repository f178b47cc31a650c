// Polygon selection: outline the rings, flood the outside from the box border, select the rest.
#include "PictureLib/picture/CPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Marks on the work mask; a pixel still 0 after the outside fill is enclosed.
constexpr std::uint8_t kOutline = 255;
constexpr std::uint8_t kOutside = 1;

struct Box {
    std::int64_t left, top, right, bottom; // inclusive bounds, top the larger row
};

struct Mask {
    std::vector<std::uint8_t>& bytes;
    std::int64_t width;
    std::int64_t height;

    std::uint8_t& at(std::int64_t x, std::int64_t y) { return bytes[std::size_t(y * width + x)]; }
    void mark(std::int64_t x, std::int64_t y)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            at(x, y) = kOutline;
    }
};

// Draws one edge both ways (stepping along x and along y) so steep and flat edges leave no gaps.
// The stepped axis is clipped to the picture: pixels beyond it would be skipped anyway.
void outlineEdge(Mask& mask, const tagPOINT& p, const tagPOINT& q)
{
    const std::int64_t px = p.x, py = p.y, qx = q.x, qy = q.y;
    if (px != qx) {
        const float beta = float(qy - py) / float(qx - px);
        const std::int64_t from = std::max<std::int64_t>(std::min(px, qx), 0);
        const std::int64_t to = std::min<std::int64_t>(std::max(px, qx), mask.width - 1);
        for (std::int64_t x = from; x <= to; ++x)
            mask.mark(x, static_cast<std::int64_t>(float(py) + float(x - px) * beta));
    }
    if (py != qy) {
        const float beta = float(qx - px) / float(qy - py);
        const std::int64_t from = std::max<std::int64_t>(std::min(py, qy), 0);
        const std::int64_t to = std::min<std::int64_t>(std::max(py, qy), mask.height - 1);
        for (std::int64_t y = from; y <= to; ++y)
            mask.mark(static_cast<std::int64_t>(float(px) + float(y - py) * beta), y);
    }
}

void growBox(Box& box, const tagPOINT& p, const tagPOINT& q, std::int64_t width,
             std::int64_t height)
{
    const std::int64_t maxY = std::max(p.y, q.y), minY = std::min(p.y, q.y);
    const std::int64_t maxX = std::max(p.x, q.x), minX = std::min(p.x, q.x);
    box.top = std::max(box.top, std::max<std::int64_t>(0, std::min(height - 1, maxY + 1)));
    box.left = std::min(box.left, std::max<std::int64_t>(0, minX - 1));
    box.right = std::max(box.right, std::max<std::int64_t>(0, std::min(width - 1, maxX + 1)));
    box.bottom = std::min(box.bottom, std::max<std::int64_t>(0, minY - 1));
}

// Scanline flood fill of 0 pixels with kOutside, staying inside the box.
void floodOutside(Mask& mask, const Box& box, std::int64_t seedX, std::int64_t seedY)
{
    if (mask.at(seedX, seedY) != 0)
        return;
    std::vector<std::pair<std::int64_t, std::int64_t>> pending{{seedX, seedY}};
    while (!pending.empty()) {
        const auto [sx, y] = pending.back();
        pending.pop_back();
        if (mask.at(sx, y) != 0)
            continue;
        std::int64_t left = sx;
        while (left > box.left && mask.at(left - 1, y) == 0)
            --left;
        std::int64_t right = sx;
        while (right < box.right && mask.at(right + 1, y) == 0)
            ++right;
        for (std::int64_t x = left; x <= right; ++x)
            mask.at(x, y) = kOutside;
        for (const std::int64_t ny : {y - 1, y + 1}) {
            if (ny < box.bottom || ny > box.top)
                continue;
            bool inRun = false;
            for (std::int64_t x = left; x <= right; ++x) {
                const bool open = mask.at(x, ny) == 0;
                if (open && !inRun)
                    pending.emplace_back(x, ny);
                inRun = open;
            }
        }
    }
}

} // namespace

bool CPicture::SelectionAddPolygon(tagPOINT* points, std::int32_t count)
{
    if (!points || count < 3)
        return false;
    if (!pSelectionMask && !SelectionCreate())
        return false;
    const std::int64_t width = head.biWidth;
    const std::int64_t height = head.biHeight;
    std::vector<std::uint8_t> work(std::size_t(width * height), 0);
    Mask mask{work, width, height};
    Box box{width, 0, 0, height};

    // Rings are separated by points whose x is -1; each ring closes back to its first point.
    std::int32_t ringStart = 0;
    while (ringStart < count) {
        std::int32_t ringEnd = ringStart;
        while (ringEnd < count && points[ringEnd].x != -1)
            ++ringEnd;
        const std::int32_t n = ringEnd - ringStart;
        for (std::int32_t i = 0; i < n; ++i) {
            const tagPOINT& p = points[ringStart + i];
            const tagPOINT& q = points[ringStart + (i + 1) % n];
            outlineEdge(mask, p, q);
            growBox(box, p, q, width, height);
        }
        ringStart = ringEnd + 1;
    }

    // Keep the box inside the picture; an outline entirely outside leaves nothing to select.
    box.left = std::min(box.left, width - 1);
    box.bottom = std::min(box.bottom, height - 1);
    if (box.left > box.right || box.bottom > box.top)
        return true;

    for (std::int64_t x = box.left; x <= box.right; ++x)
        floodOutside(mask, box, x, box.bottom);
    for (std::int64_t y = box.bottom; y <= box.top; ++y)
        floodOutside(mask, box, box.right, y);
    for (std::int64_t x = box.left; x <= box.right; ++x)
        floodOutside(mask, box, x, box.top);
    for (std::int64_t y = box.bottom; y <= box.top; ++y)
        floodOutside(mask, box, box.left, y);

    for (std::int64_t y = box.bottom; y <= box.top; ++y) {
        for (std::int64_t x = box.left; x <= box.right; ++x) {
            if (mask.at(x, y) != kOutside)
                pSelectionMask[y * width + x] = 255;
        }
    }

    tagRECT& selection = info.rSelectionBox;
    selection.top = static_cast<std::int32_t>(std::max<std::int64_t>(selection.top, box.top + 1));
    selection.left = static_cast<std::int32_t>(std::min<std::int64_t>(selection.left, box.left));
    selection.right = static_cast<std::int32_t>(
        std::max<std::int64_t>(selection.right, box.right + 1));
    selection.bottom = static_cast<std::int32_t>(
        std::min<std::int64_t>(selection.bottom, box.bottom));
    return true;
}
