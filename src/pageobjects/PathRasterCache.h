// Solid fills and strokes kept as premultiplied copies rasterised at the device pixels of the
// last paint.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QPainterPath>
#include <QTransform>

#include <cstddef>
#include <vector>

namespace platform {
class BitmapContext;
}

// Each solid drawing the raster engine fills splits into many small jobs for its worker threads,
// and a repaint pays that again for every outline and band although nothing about them changed.
// A drawing met a second time in a row at its slot is rasterised once into a transparent copy
// (the same fill, moved by whole device pixels) and from then on blended in one pass: for
// source-over, the copy's samples (the colour times the coverage) blend to the very pixels the
// direct fill gives. Served: scale and translation transforms, source-over at full opacity, no
// clip but whole-pixel rectangles, copies up to a screenful; otherwise, and until a drawing has
// come twice, it is drawn directly. All copies of the process together stay below a fixed budget.
// Slots are the owner's numbers for its separate drawings (an object's outlines, the page's
// bands); a changed drawing at a slot replaces its copy.
class PathRasterCache {
public:
    PathRasterCache() = default;
    // Copies start empty: copies belong to their owner's drawings.
    PathRasterCache(const PathRasterCache&) {}
    PathRasterCache& operator=(const PathRasterCache&);
    ~PathRasterCache();

    // As BitmapContext::fillRect with source-over, and as fillPath and strokePath.
    void fillRect(platform::BitmapContext& context, const platform::Rect& rect,
                  const platform::Color& color, int slot);
    void fillPath(platform::BitmapContext& context, const platform::BezierPath& path,
                  const platform::Color& color, int slot);
    void strokePath(platform::BitmapContext& context, const platform::BezierPath& path,
                    const platform::Color& color, int slot);
    void clear();

    // Bytes held by every cache of the process.
    static std::size_t bytesInUse();

private:
    enum class Kind { FillRect, FillPath, StrokePath };

    // What is drawn and how it lands on the device, up to a move by whole device pixels.
    struct Drawing {
        Kind kind = Kind::FillRect;
        platform::Rect rect;
        platform::BezierPath path;
        platform::Color color;
        double m11 = 0.0;
        double m22 = 0.0;
        bool antialias = true;
        friend bool operator==(const Drawing&, const Drawing&) = default;
    };

    struct Entry {
        Entry(int slot, Drawing&& drawing, const QTransform& world)
            : slot(slot)
            , drawing(std::move(drawing))
            , dx(world.dx())
            , dy(world.dy())
        {
        }
        int slot = 0;
        Drawing drawing;
        // The device translation the copy was made for and the copy's device position there.
        double dx = 0.0;
        double dy = 0.0;
        QPoint origin;
        QImage image;
        // Too large for a copy (or beyond the budget) as it stands.
        bool refused = false;
    };

    // Blends the copy of the drawing at its slot; false when it is to be drawn directly.
    bool drawCopy(platform::BitmapContext& context, Drawing&& drawing, int slot);
    // Whether two drawings differ at most in the zoom they are drawn at.
    static bool sameButScale(const Drawing& a, const Drawing& b);
    // In a zoom step's first paint: the copy of the same drawing at another zoom, scaled.
    bool drawScaled(platform::BitmapContext& context, const Entry& entry, const Drawing& drawing,
                    const QTransform& world);
    bool makeCopy(Entry& entry, platform::BitmapContext& context, const QTransform& world);
    void release(Entry& entry);

    std::vector<Entry> m_entries;
};
