// Copies of an object's bitmaps resampled to the device pixels of the last paint.
#pragma once

#include "platform/Geometry.h"

#include <QImage>
#include <QRectF>
#include <QTransform>

#include <cstddef>
#include <vector>

class QPainter;
class QUBMacCMBitmap;

namespace platform {
class BitmapContext;
}

// A repaint at the same zoom blits the resampled copy instead of smooth-scaling the full-size
// bitmap again (a page-sized canvas or a photo's working bitmap every time). Only pure scale and
// translation transforms are served, up to a screenful of pixels per copy; all copies of the
// process together stay below a fixed budget (beyond it bitmaps are drawn directly). The owner
// clears the cache whenever one of its bitmaps changes: entries are recognised by the bitmap's
// address and size, not by its pixels.
class ScaledBitmapCache {
public:
    ScaledBitmapCache() = default;
    // Copies start empty: the copy's bitmaps are other bitmaps.
    ScaledBitmapCache(const ScaledBitmapCache&) {}
    ScaledBitmapCache& operator=(const ScaledBitmapCache&);
    ~ScaledBitmapCache();

    // Draws the whole bitmap into rect (user space of the context) with source-over, exactly
    // as BitmapContext::drawImage would at a fraction of 1 unflipped. False when the transform
    // or the size is not served; the caller then draws the bitmap itself.
    bool draw(platform::BitmapContext& context, const QUBMacCMBitmap& bitmap,
              const platform::Rect& rect);
    void clear();

    // Bytes held by every cache of the process.
    static std::size_t bytesInUse();

private:
    struct Entry {
        const QUBMacCMBitmap* bitmap = nullptr;
        const void* pixels = nullptr;
        long width = 0;
        long height = 0;
        long bytesPerRow = 0;
        platform::Rect rect;
        double scaleX = 0.0;
        double scaleY = 0.0;
        QPointF fraction;
        bool smooth = true;
        QImage image;
        // Where the drawing and the copy lay on the device at the copy's zoom.
        QRectF device;
        QPoint origin;
    };

    // In a zoom step's first paint: the bitmap's copy of another zoom, scaled to `device`.
    bool drawScaled(QPainter& painter, const QUBMacCMBitmap& bitmap, const platform::Rect& rect,
                    const QRectF& device) const;

    void release(Entry& entry);

    std::vector<Entry> m_entries;
};
