#include "pageobjects/PathRasterCache.h"

#include "pageobjects/CopyRaster.h"
#include "pageobjects/InterimCopies.h"
#include "platform/BitmapContext.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>

using platform::BitmapContext;

namespace {

// One copy at most a full-HD screen and a half; all copies together at most 128 MB.
constexpr double kMaxCopyPixels = 3.5e6;
constexpr std::size_t kCopyBudgetBytes = std::size_t(128) << 20;
// A move of the view by whole pixels keeps a copy; any other move would rasterise differently.
constexpr double kWholeTolerance = 1e-9;

std::atomic<std::size_t> g_copyBytes{0};

bool isWhole(double value)
{
    return std::abs(value - std::round(value)) < kWholeTolerance;
}

// The premultiplied formats the copies are made in: the target's own, so they blend unconverted.
bool servedFormat(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    return format == QImage::Format_RGBA8888_Premultiplied
        || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

PathRasterCache& PathRasterCache::operator=(const PathRasterCache&)
{
    clear();
    return *this;
}

PathRasterCache::~PathRasterCache()
{
    clear();
}

std::size_t PathRasterCache::bytesInUse()
{
    return g_copyBytes.load();
}

void PathRasterCache::release(Entry& entry)
{
    if (!entry.image.isNull())
        g_copyBytes -= std::size_t(entry.image.sizeInBytes());
    entry.image = QImage();
}

void PathRasterCache::clear()
{
    for (Entry& entry : m_entries)
        release(entry);
    m_entries.clear();
}

void PathRasterCache::fillRect(BitmapContext& context, const platform::Rect& rect,
                               const platform::Color& color, int slot)
{
    if (!drawCopy(context, Drawing{Kind::FillRect, rect.standardized(), {}, color}, slot))
        context.fillRect(rect, color, platform::CompositingOperation::SourceOver);
}

void PathRasterCache::fillPath(BitmapContext& context, const platform::BezierPath& path,
                               const platform::Color& color, int slot)
{
    if (path.isEmpty() || !drawCopy(context, Drawing{Kind::FillPath, {}, path, color}, slot))
        context.fillPath(path, color);
}

void PathRasterCache::strokePath(BitmapContext& context, const platform::BezierPath& path,
                                 const platform::Color& color, int slot)
{
    if (path.isEmpty() || !drawCopy(context, Drawing{Kind::StrokePath, {}, path, color}, slot))
        context.strokePath(path, color);
}

bool PathRasterCache::drawCopy(BitmapContext& context, Drawing&& drawing, int slot)
{
    if (!context.isValid() || !context.clipIsPixelRect())
        return false;
    QPainter& painter = context.painter();
    const QTransform world = painter.worldTransform();
    // The rectangle fill composites with source-over whatever the context's operation.
    const bool sourceOver = drawing.kind == Kind::FillRect
        || painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (world.type() > QTransform::TxScale || !sourceOver || painter.opacity() != 1.0
        || !servedFormat(painter))
        return false;
    drawing.m11 = world.m11();
    drawing.m22 = world.m22();
    drawing.antialias = painter.testRenderHint(QPainter::Antialiasing);

    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [slot](const Entry& e) { return e.slot == slot; });
    if (found == m_entries.end()) {
        m_entries.push_back(Entry(slot, std::move(drawing), world));
        return false;
    }
    Entry& entry = *found;
    if (drawScaled(context, entry, drawing, world))
        return true;
    const double moveX = world.dx() - entry.dx;
    const double moveY = world.dy() - entry.dy;
    if (!(entry.drawing == drawing) || !isWhole(moveX) || !isWhole(moveY)) {
        // A steady drawing met at another zoom stays steady: its copy is made at once, so that
        // the next zoom step has one to scale.
        const bool rezoomed = !entry.image.isNull() && sameButScale(entry.drawing, drawing)
            && (entry.drawing.m11 != drawing.m11 || entry.drawing.m22 != drawing.m22);
        release(entry);
        entry = Entry(slot, std::move(drawing), world);
        // Otherwise changed: drawn directly until it comes again unchanged.
        if (!rezoomed)
            return false;
    }
    if (entry.refused)
        return false;
    if (entry.image.isNull() && !makeCopy(entry, context, world)) {
        entry.refused = true;
        return false;
    }

    const QPoint move(int(std::lround(world.dx() - entry.dx)),
                      int(std::lround(world.dy() - entry.dy)));
    painter.save();
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A blit by whole pixels: without smoothing the raster engine blends it in one plain pass.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(entry.origin + move, entry.image);
    painter.restore();
    return true;
}

bool PathRasterCache::sameButScale(const Drawing& a, const Drawing& b)
{
    Drawing scaled = b;
    scaled.m11 = a.m11;
    scaled.m22 = a.m22;
    return scaled == a;
}

bool PathRasterCache::drawScaled(BitmapContext& context, const Entry& entry, const Drawing& drawing,
                                 const QTransform& world)
{
    if (!interimcopies::allowed() || entry.image.isNull()
        || (drawing.m11 == entry.drawing.m11 && drawing.m22 == entry.drawing.m22)
        || entry.drawing.m11 == 0.0 || entry.drawing.m22 == 0.0)
        return false;
    if (!sameButScale(entry.drawing, drawing))
        return false;
    // Device pixels of the copy's zoom back to user space, and on to this zoom's pixels.
    const QTransform copyWorld(entry.drawing.m11, 0.0, 0.0, entry.drawing.m22, entry.dx, entry.dy);
    const QRectF target = (copyWorld.inverted() * world)
                              .mapRect(QRectF(QPointF(entry.origin), QSizeF(entry.image.size())));
    interimcopies::drawScaledCopy(context.painter(), target, entry.image);
    return true;
}

bool PathRasterCache::makeCopy(Entry& entry, BitmapContext& context, const QTransform& world)
{
    const Drawing& drawing = entry.drawing;
    QPainterPath area;
    QRectF bounds;
    if (drawing.kind == Kind::FillRect) {
        bounds = platform::toQt(drawing.rect);
    } else {
        if (drawing.kind == Kind::FillPath) {
            area = drawing.path.toQPainterPath();
        } else if (const std::optional<QPainterPath> stroke = BitmapContext::strokeArea(
                       drawing.path)) {
            area = *stroke;
        } else {
            return false;
        }
        bounds = area.boundingRect();
    }
    const QRectF device = world.mapRect(bounds);
    const double pixels = device.width() * device.height();
    if (device.isEmpty() || !std::isfinite(pixels) || pixels > kMaxCopyPixels)
        return false;
    // A pixel of margin: the coverage of an edge never reaches beyond it.
    const QRect aligned = device.toAlignedRect().adjusted(-1, -1, 1, 1);
    const std::size_t bytes = std::size_t(aligned.width()) * std::size_t(aligned.height()) * 4;
    if (g_copyBytes.load() + bytes > kCopyBudgetBytes)
        return false;
    QPainter& painter = context.painter();
    // The drawing BitmapContext does, moved by whole device pixels.
    QImage image = copyraster::make(
        aligned.size(), static_cast<const QImage*>(painter.device())->format(),
        painter.renderHints(), [&](QPainter& scratch) {
            scratch.setWorldTransform(world
                                      * QTransform::fromTranslate(-aligned.x(), -aligned.y()));
            if (drawing.kind == Kind::FillRect)
                scratch.fillRect(bounds, drawing.color.toQColor());
            else
                scratch.fillPath(area, QBrush(drawing.color.toQColor()));
        });
    if (image.isNull())
        return false;
    g_copyBytes += std::size_t(image.sizeInBytes());
    entry.image = std::move(image);
    entry.origin = aligned.topLeft();
    entry.dx = world.dx();
    entry.dy = world.dy();
    return true;
}
