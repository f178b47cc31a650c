/*
 * Shades a device area in horizontal bands and hands each to a blit callback as an image,
 * remembering recent results per thread. A request is first compared with the remembered ones, and
 * a match is blitted without rendering. Otherwise each band is rendered, converted to the wanted
 * pixel format and blitted at once, then kept if the whole area is small enough. Storing a result
 * drops the oldest ones until the count and byte limits hold again.
 */
#include "platform/ShadingPatches.h"

#include <algorithm>
#include <cstddef>
#include <deque>

namespace platform {
namespace {

// Up to a million pixels per drawing (a band down a screen, not a page-wide background), eight
// drawings and 8 MB per thread.
constexpr long long kMaxKeptPixels = 1'000'000;
constexpr std::size_t kMaxKept = 8;
// Counts pixel bytes only. At 4 bytes a pixel, two drawings of 1,000,000 pixels (8,000,000 bytes)
// fit into the 8,388,608 bytes; a third pushes the oldest out.
constexpr std::size_t kMaxKeptBytes = std::size_t(8) << 20;

struct Kept {
    Shading shading;
    std::vector<QRgb> table;
    QRect area;
    AffineTransform deviceToUser;
    QImage::Format format;
    int bandRows;
    std::vector<ShadingPatches::Patch> patches;
    std::size_t bytes;
};

// Bitmap contexts are drawn on worker threads too: each thread keeps its own.
thread_local std::deque<Kept> t_kept;

ShadingPatches::Patch shadeBand(const Shading& shading, std::span<const QRgb> table,
                                const QRect& band, const AffineTransform& deviceToUser,
                                QImage::Format format)
{
    QImage patch = shading.render(table, band, deviceToUser);
    if (patch.format() != format)
        patch.convertTo(format);
    return {band.topLeft(), std::move(patch)};
}

} // namespace

void ShadingPatches::draw(const Shading& shading, std::span<const QRgb> table, const QRect& area,
                          const AffineTransform& deviceToUser, QImage::Format format, int bandRows,
                          const std::function<void(const Patch&)>& blit)
{
    if (bandRows <= 0 || area.isEmpty())
        return;
    // Colours are compared by content, after the cheaper tests. bandRows counts too, because it
    // decides where the kept patches were cut.
    const auto same = [&](const Kept& k) {
        return k.shading == shading && k.area == area && k.deviceToUser == deviceToUser
            && k.format == format && k.bandRows == bandRows
            && std::equal(k.table.begin(), k.table.end(), table.begin(), table.end());
    };
    if (const auto found = std::find_if(t_kept.begin(), t_kept.end(), same);
        found != t_kept.end()) {
        // blit gets references into t_kept, so it must not call draw() itself: storing another
        // drawing could drop this entry.
        for (const Patch& patch : found->patches)
            blit(patch);
        return;
    }
    // A larger area is shaded a band at a time, keeping the memory of one band.
    const bool keep = static_cast<long long>(area.width()) * area.height() <= kMaxKeptPixels;
    std::vector<Patch> patches;
    std::size_t bytes = 0;
    for (int top = area.top(); top <= area.bottom(); top += bandRows) {
        // QRect::bottom() is the last row inside, hence the + 1: 100 rows with bandRows 64 give
        // bands of 64 and 36.
        const QRect band(area.left(), top, area.width(),
                         std::min(bandRows, area.bottom() + 1 - top));
        Patch patch = shadeBand(shading, table, band, deviceToUser, format);
        blit(patch);
        if (keep) {
            bytes += static_cast<std::size_t>(patch.image.sizeInBytes());
            patches.push_back(std::move(patch));
        }
    }
    if (!keep)
        return;
    t_kept.push_back({shading, std::vector<QRgb>(table.begin(), table.end()), area, deviceToUser,
                      format, bandRows, std::move(patches), bytes});
    std::size_t kept = 0;
    for (const Kept& k : t_kept)
        kept += k.bytes;
    while (t_kept.size() > kMaxKept || kept > kMaxKeptBytes) {
        kept -= t_kept.front().bytes;
        t_kept.pop_front();
    }
}

} // namespace platform
