/*
 * Keeps bitmaps resampled to device pixels so that a repaint at the same scale and sub-pixel
 * position is a plain copy of pixels. draw looks for a matching entry, then lets drawScaled
 * stretch a copy from another zoom if interim copies are allowed, and otherwise resamples the
 * bitmap and stores the result. A false answer means nothing was painted and the caller has to
 * draw. The byte count is shared by the caches of the whole process, so an entry's image must go
 * through release before it is dropped.
 */
#include "pageobjects/ScaledBitmapCache.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "pageobjects/CopyRaster.h"
#include "pageobjects/InterimCopies.h"
#include "platform/BitmapContext.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// One copy at most a full-HD screen and a half; all copies together at most 256 MB.
constexpr double kMaxScaledPixels = 3.5e6;
// That is 268435456 bytes. A 1920 x 1080 copy takes 8294400 bytes, so 32 of them fit and a 33rd
// does not.
constexpr std::size_t kScaledBudgetBytes = std::size_t(256) << 20;
// Bitmaps an object draws: canvas, shadow, glows.
constexpr std::size_t kMaxEntries = 4;
// A scroll by whole pixels keeps a copy; another sub-pixel phase would resample differently.
constexpr double kPhaseTolerance = 1e-3;

// Raised in draw when a copy is stored and lowered in release; these two have to stay in balance.
std::atomic<std::size_t> g_scaledBytes{0};

std::size_t bytesOf(const QImage& image)
{
    return image.isNull() ? 0 : std::size_t(image.sizeInBytes());
}

// Copies in the target's premultiplied format blend without a conversion.
QImage::Format copyFormat(const QPainter& painter)
{
    // The device type is tested before the cast, since a painter may also be working on something
    // other than a QImage.
    const QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<const QImage*>(device)->format();
        if (format == QImage::Format_RGBA8888_Premultiplied
            || format == QImage::Format_ARGB32_Premultiplied)
            return format;
    }
    return QImage::Format_ARGB32_Premultiplied;
}

// Fractions of 0.25 and 0.2505 count as the same phase, 0.25 and 0.252 do not.
bool samePhase(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < kPhaseTolerance && std::abs(a.y() - b.y()) < kPhaseTolerance;
}

} // namespace

// Assignment drops the target's own copies and takes none from the source, whose entries refer to
// the addresses of other bitmaps.
ScaledBitmapCache& ScaledBitmapCache::operator=(const ScaledBitmapCache&)
{
    clear();
    return *this;
}

// Gives the bytes back to the process-wide count, which outlives this cache.
ScaledBitmapCache::~ScaledBitmapCache()
{
    clear();
}

// The size is subtracted before the image is replaced, because it is read from that image. A
// second call subtracts 0. The entry itself stays in the vector, so callers erase it afterwards.
void ScaledBitmapCache::release(Entry& entry)
{
    g_scaledBytes -= bytesOf(entry.image);
    entry.image = QImage();
}

void ScaledBitmapCache::clear()
{
    for (Entry& entry : m_entries)
        release(entry);
    m_entries.clear();
}

std::size_t ScaledBitmapCache::bytesInUse()
{
    return g_scaledBytes.load();
}

// Stretches an existing copy and stores nothing, so the old copy stays in place until a later draw
// builds one for the new zoom.
bool ScaledBitmapCache::drawScaled(QPainter& painter, const QUBMacCMBitmap& bitmap,
                                   const platform::Rect& rect, const QRectF& device) const
{
    if (!interimcopies::allowed())
        return false;
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    // The same test as in draw but without scale and phase, as a copy of another zoom is wanted
    // here. The device rectangle must not be empty because its size is a divisor below.
    const auto sameBitmap = [&](const Entry& e) {
        return e.bitmap == &bitmap && e.pixels == bitmap.bitmapData()
            && e.width == bitmap.pixelsWide() && e.height == bitmap.pixelsHigh()
            && e.bytesPerRow == bitmap.bytesPerRow() && e.rect == rect && e.smooth == smooth
            && !e.image.isNull() && !e.device.isEmpty();
    };
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), sameBitmap);
    if (found == m_entries.end())
        return false;
    // The copy's device pixels of its zoom onto this zoom's.
    const double sx = device.width() / found->device.width();
    const double sy = device.height() / found->device.height();
    // The copy starts on a whole pixel, slightly before the drawing, and this offset is scaled
    // too. With an old left edge of 10.5, origin 10, a new left edge of 21 and sx 2, the target
    // starts at 21 - 0.5 * 2 = 20.
    const QRectF target(device.left() + (found->origin.x() - found->device.left()) * sx,
                        device.top() + (found->origin.y() - found->device.top()) * sy,
                        found->image.width() * sx, found->image.height() * sy);
    interimcopies::drawScaledCopy(painter, target, found->image);
    return true;
}

bool ScaledBitmapCache::draw(platform::BitmapContext& context, const QUBMacCMBitmap& bitmap,
                             const platform::Rect& rect)
{
    const platform::Rect dst = rect.standardized();
    if (!context.isValid() || bitmap.isNull() || dst.isEmpty())
        return false;
    QPainter& painter = context.painter();
    const QTransform world = painter.worldTransform();
    // Rotation and shear are refused: the copy is placed as an upright block of pixels.
    if (world.type() > QTransform::TxScale)
        return false;
    const QRectF target(dst.x(), dst.y(), dst.width(), dst.height());
    const QRectF device = world.mapRect(target);
    const double pixels = device.width() * device.height();
    // The finite test is needed because a NaN area would pass the comparison. An area of exactly
    // 3.5e6 is still served.
    if (!std::isfinite(pixels) || pixels > kMaxScaledPixels)
        return false;

    // floor keeps the fraction in 0..1 for negative positions too: 12.25 splits into 12 and 0.25,
    // -3.25 into -4 and 0.75.
    const QPointF whole(std::floor(device.left()), std::floor(device.top()));
    const QPointF fraction = device.topLeft() - whole;
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    // The scales are compared exactly, so the slightest zoom change is a miss, while a scroll by
    // whole pixels still matches.
    const auto matches = [&](const Entry& e) {
        return e.bitmap == &bitmap && e.pixels == bitmap.bitmapData()
            && e.width == bitmap.pixelsWide() && e.height == bitmap.pixelsHigh()
            && e.bytesPerRow == bitmap.bytesPerRow() && e.rect == dst && e.scaleX == world.m11()
            && e.scaleY == world.m22() && e.smooth == smooth && samePhase(e.fraction, fraction);
    };
    auto found = std::find_if(m_entries.begin(), m_entries.end(), matches);
    if (found == m_entries.end() && drawScaled(painter, bitmap, dst, device))
        return true;
    if (found == m_entries.end()) {
        // Another size or zoom of a bitmap replaces its copy.
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->bitmap == &bitmap) {
                release(*it);
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
        // Grows the area outwards to whole pixels: a left edge of 12.25 with a width of 10 covers
        // columns 12 to 22, 11 in all.
        const QRect aligned = device.toAlignedRect();
        const std::size_t bytes = std::size_t(aligned.width()) * std::size_t(aligned.height()) * 4;
        // Tested before the image is made, with 4 bytes per pixel as both formats from copyFormat
        // use. The bitmap's outdated copies have already been released and no longer count.
        if (aligned.isEmpty() || g_scaledBytes.load() + bytes > kScaledBudgetBytes)
            return false;
        // Makes room by dropping the entry stored first, however recently it was drawn.
        if (m_entries.size() >= kMaxEntries) {
            release(m_entries.front());
            m_entries.erase(m_entries.begin());
        }
        // The values follow the order of the fields in Entry, so a field added or moved there must
        // be changed here as well.
        Entry entry{&bitmap,
                    bitmap.bitmapData(),
                    bitmap.pixelsWide(),
                    bitmap.pixelsHigh(),
                    bitmap.bytesPerRow(),
                    dst,
                    world.m11(),
                    world.m22(),
                    fraction,
                    smooth,
                    QImage(),
                    device,
                    aligned.topLeft()};
        // The same drawing as BitmapContext::drawImage, moved by whole device pixels: the copy
        // holds the very samples the direct drawing would blend.
        entry.image = copyraster::make(
            aligned.size(), copyFormat(painter), painter.renderHints(), [&](QPainter& scratch) {
                // Mirrors y about the middle of the rectangle: for 10 to 30, y 10 becomes 30 and
                // 30 becomes 10, so the rectangle stays in place. The flip acts first, then the
                // world transform, then the shift that brings the copy's corner to 0, 0.
                const QTransform upright(1.0, 0.0, 0.0, -1.0, 0.0, dst.minY() + dst.maxY());
                scratch.setWorldTransform(upright * world
                                          * QTransform::fromTranslate(-aligned.x(), -aligned.y()));
                const QImage view = bitmap.imageView();
                scratch.drawImage(target, view, QRectF(view.rect()));
            });
        // A failed image is neither counted nor stored.
        if (entry.image.isNull())
            return false;
        g_scaledBytes += bytesOf(entry.image);
        m_entries.push_back(std::move(entry));
        // Adding the entry may have moved the vector's storage, so the iterator is taken afresh.
        found = std::prev(m_entries.end());
    }

    // The copy already holds device pixels, so it is drawn without transform or smoothing; either
    // would resample it again. The position comes from the present paint, not from the entry, so a
    // copy made before a scroll lands in the right place.
    painter.save();
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(int(whole.x()), int(whole.y())), found->image);
    painter.restore();
    return true;
}
