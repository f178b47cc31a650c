// A drawing context on a bitmap with the Mac's conventions: QPainter below one flip transform.
#include "platform/BitmapContext.h"

#include "platform/ShadingPatches.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Lets callers draw on their QImage in y-up coordinates through a QPainter. Settings live in
// m_state; the setters record them there and pass them to the painter when it is active, while
// colours are read only when a call draws and the clip's shape is held by the painter alone.
// Saving and restoring therefore moves two stacks together, the painter's own and m_saved. Paths,
// strokes and images are converted to Qt's terms and drawn under the CTM plus flip, whereas
// gradients become a Shading that drawShading paints as patches in device pixels. A separate stack
// of plain pointers per thread names the current context.
std::vector<BitmapContext*>& currentStack()
{
    // One stack per thread, so making a context current on one thread is not seen by another. The
    // entries do not own their contexts and may be null.
    thread_local std::vector<BitmapContext*> stack;
    return stack;
}

Qt::PenCapStyle toQt(LineCapStyle cap)
{
    switch (cap) {
    case LineCapStyle::Butt: return Qt::FlatCap;
    case LineCapStyle::Round: return Qt::RoundCap;
    case LineCapStyle::Square: return Qt::SquareCap;
    }
    return Qt::FlatCap;
}

Qt::PenJoinStyle toQt(LineJoinStyle join)
{
    switch (join) {
    // Past the miter limit SvgMiterJoin falls back to a bevel, whereas Qt's plain MiterJoin cuts
    // the tip off at the limit.
    case LineJoinStyle::Miter: return Qt::SvgMiterJoin;
    case LineJoinStyle::Round: return Qt::RoundJoin;
    case LineJoinStyle::Bevel: return Qt::BevelJoin;
    }
    return Qt::SvgMiterJoin;
}

QPen makePen(const BezierPath& path, const Color& color)
{
    // A negative width counts as 0, which Qt takes as a cosmetic pen one device pixel wide.
    const double width = std::max(0.0, path.lineWidth());
    QPen pen(QBrush(color.toQColor()), width, Qt::SolidLine, toQt(path.lineCapStyle()),
             toQt(path.lineJoinStyle()));
    // The Mac limits the miter length per line width, Qt the tip's distance from the joint per
    // line width: half the Mac's number.
    pen.setMiterLimit(path.miterLimit() / 2.0);

    const std::vector<double>& dash = path.lineDash();
    // An empty pattern, one with a negative length or one of zeros only leaves the pen solid.
    const bool usable = !dash.empty()
        && std::all_of(dash.begin(), dash.end(), [](double v) { return v >= 0.0; })
        && std::any_of(dash.begin(), dash.end(), [](double v) { return v > 0.0; });
    if (usable) {
        // Qt measures dashes in line widths (1 for a hairline) and needs on/off pairs; an odd
        // pattern repeats with on and off exchanged on the Mac, so it is written out twice.
        const double unit = width > 0.0 ? width : 1.0;
        // For width 2, the dash {6, 3} with phase 4 becomes {3, 1.5} with offset 2. The odd
        // pattern {4, 2, 1} becomes {2, 1, 0.5, 2, 1, 0.5}, so the second pass starts with a gap.
        QList<qreal> pattern;
        const int repeats = dash.size() % 2 == 0 ? 1 : 2;
        for (int r = 0; r < repeats; ++r)
            for (double v : dash)
                pattern.append(v / unit);
        pen.setDashPattern(pattern);
        pen.setDashOffset(path.lineDashPhase() / unit);
    }
    return pen;
}

// The premultiplied samples of the integral part of region, each multiplied by fraction.
QImage fadedCopy(const QImage& image, const QRect& region, double fraction)
{
    // The copy leaves the caller's image untouched. With premultiplied samples one factor fits all
    // four bytes, whatever their order: alpha 200 and red 100 at fraction 0.5 become 100 and 50,
    // and no colour rises above its alpha. The fraction must lie in 0..1 for the results to fit a
    // byte; drawImage clamps it first.
    QImage faded = image.copy(region).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int bytes = faded.width() * 4;
    for (int y = 0; y < faded.height(); ++y) {
        uchar* p = faded.scanLine(y);
        for (int i = 0; i < bytes; ++i)
            p[i] = static_cast<uchar>(std::lround(p[i] * fraction));
    }
    return faded;
}

std::vector<GradientStop> sortedStops(std::span<const GradientStop> stops)
{
    std::vector<GradientStop> sorted(stops.begin(), stops.end());
    // Stops at the same position keep the caller's order, which an unstable sort could swap.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const GradientStop& a, const GradientStop& b) { return a.position < b.position; });
    return sorted;
}

ShadingFunction stopFunction(std::span<const GradientStop> stops)
{
    // The function owns its sorted copy, so it may outlive the caller's span and sorts once
    // instead of at each evaluation.
    return [sorted = sortedStops(stops)](double t) { return evaluateGradientStops(sorted, t); };
}

} // namespace

QPainter::CompositionMode toQtCompositionMode(CompositingOperation operation)
{
    using O = CompositingOperation;
    using M = QPainter;
    switch (operation) {
    case O::Clear: return M::CompositionMode_Clear;
    case O::Copy: return M::CompositionMode_Source;
    case O::SourceOver: return M::CompositionMode_SourceOver;
    case O::SourceIn: return M::CompositionMode_SourceIn;
    case O::SourceOut: return M::CompositionMode_SourceOut;
    case O::SourceAtop: return M::CompositionMode_SourceAtop;
    case O::DestinationOver: return M::CompositionMode_DestinationOver;
    case O::DestinationIn: return M::CompositionMode_DestinationIn;
    case O::DestinationOut: return M::CompositionMode_DestinationOut;
    case O::DestinationAtop: return M::CompositionMode_DestinationAtop;
    case O::Xor: return M::CompositionMode_Xor;
    case O::PlusLighter: return M::CompositionMode_Plus;
    case O::Multiply: return M::CompositionMode_Multiply;
    case O::Screen: return M::CompositionMode_Screen;
    case O::Overlay: return M::CompositionMode_Overlay;
    case O::Darken: return M::CompositionMode_Darken;
    case O::Lighten: return M::CompositionMode_Lighten;
    case O::ColorDodge: return M::CompositionMode_ColorDodge;
    case O::ColorBurn: return M::CompositionMode_ColorBurn;
    case O::SoftLight: return M::CompositionMode_SoftLight;
    case O::HardLight: return M::CompositionMode_HardLight;
    case O::Difference: return M::CompositionMode_Difference;
    case O::Exclusion: return M::CompositionMode_Exclusion;
    }
    // Reached only by a number cast to the enum without an enumerator of its own, such as 11 or
    // 12.
    return M::CompositionMode_SourceOver;
}

// The image is held by reference and the flip takes its height once, here. On a bitmap 100 rows
// high, user y 0 maps to device y 100, the lower edge of the last row, and user y 100 to device y
// 0.
BitmapContext::BitmapContext(QImage& image)
    : m_image(image)
    , m_flip(1.0, 0.0, 0.0, -1.0, 0.0, image.height())
{
    // Without begin() the painter stays inactive, which is what isValid() reports; a begin() that
    // fails ends the same way.
    if (m_image.isNull())
        return;
    if (m_painter.begin(&m_image))
        applyState();
}

BitmapContext::~BitmapContext()
{
    if (m_painter.isActive())
        m_painter.end();
    // Entries are set to null rather than erased, so the stack keeps its depth and pops still
    // pending remove the entries they were meant for.
    for (BitmapContext*& entry : currentStack())
        if (entry == this)
            entry = nullptr;
}

void BitmapContext::applyTransform()
{
    // Qt applies the left factor first: CTM, then flip. With a CTM that moves by (10, 20) on a
    // bitmap 100 high, user (0, 0) goes to (10, 20) and then to device (10, 80).
    m_painter.setWorldTransform(m_state.ctm.toQTransform() * m_flip);
}

// Brings the painter in line with m_state, at construction and after a restore. Colours and clip
// are not handled here: the first are passed with each drawing call, the second comes back through
// QPainter::restore().
void BitmapContext::applyState()
{
    applyTransform();
    m_painter.setCompositionMode(toQtCompositionMode(m_state.operation));
    m_painter.setRenderHint(QPainter::Antialiasing, m_state.antialias);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform,
                            m_state.interpolation != ImageInterpolation::None);
}

void BitmapContext::saveGraphicsState()
{
    if (!isValid())
        return;
    // The painter's save covers the clip, which m_state knows only as the pathClip flag. Both
    // stacks must grow and shrink together.
    m_painter.save();
    m_saved.push_back(m_state);
}

void BitmapContext::restoreGraphicsState()
{
    // The check for an empty m_saved keeps back() and pop_back() off an empty vector and the
    // painter's own stack in balance.
    if (!isValid() || m_saved.empty())
        return;
    m_painter.restore();
    m_state = m_saved.back();
    m_saved.pop_back();
    applyState();
}

void BitmapContext::concatCTM(const AffineTransform& transform)
{
    // The new transform acts on coordinates before the existing CTM. With a CTM scaling by 2,
    // adding a move by (10, 0) takes user (1, 0) to (11, 0) and then to (22, 0). The CTM is
    // recorded even when there is no active painter.
    m_state.ctm = transform.concat(m_state.ctm);
    if (isValid())
        applyTransform();
}

void BitmapContext::translateCTM(double tx, double ty)
{
    concatCTM(AffineTransform::makeTranslation(tx, ty));
}

void BitmapContext::scaleCTM(double sx, double sy)
{
    concatCTM(AffineTransform::makeScale(sx, sy));
}

void BitmapContext::rotateCTM(double angle)
{
    concatCTM(AffineTransform::makeRotation(angle));
}

void BitmapContext::setCompositingOperation(CompositingOperation operation)
{
    m_state.operation = operation;
    if (isValid())
        m_painter.setCompositionMode(toQtCompositionMode(operation));
}

void BitmapContext::setImageInterpolation(ImageInterpolation interpolation)
{
    m_state.interpolation = interpolation;
    if (isValid())
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform,
                                interpolation != ImageInterpolation::None);
}

void BitmapContext::setShouldAntialias(bool antialias)
{
    m_state.antialias = antialias;
    if (isValid())
        m_painter.setRenderHint(QPainter::Antialiasing, antialias);
}

// The flip alone is only a negative scale, so an unturned CTM stays within TxScale and leaves
// pathClip as it was. The flag is only ever raised here and in clipToPath; restoring a state saved
// earlier brings the old value back.
void BitmapContext::clipToRect(const Rect& rect)
{
    if (!isValid())
        return;
    // Qt keeps a rectangle under a scale as a rectangle of whole device pixels, otherwise a path.
    if (m_painter.worldTransform().type() > QTransform::TxScale)
        m_state.pathClip = true;
    // Intersecting can only narrow the clip; widening it again takes a restore.
    m_painter.setClipRect(toQt(rect.standardized()), Qt::IntersectClip);
}

void BitmapContext::clipToPath(const BezierPath& path)
{
    if (!isValid())
        return;
    // Set for every path, even one that happens to be a pixel-aligned rectangle.
    m_state.pathClip = true;
    m_painter.setClipPath(path.toQPainterPath(), Qt::IntersectClip);
}

QRect BitmapContext::deviceClipRect() const
{
    const QRect whole = m_image.rect();
    // Without a clip there is no bounding rectangle to map, so the whole bitmap is the answer.
    if (!m_painter.hasClipping())
        return whole;
    // clipBoundingRect() is in user coordinates, hence the mapping to device space. Rounding goes
    // outward so partly covered pixels count: 10.2 to 19.5 becomes 10 to 20. Under a turned
    // transform this is a box around a box and may exceed the clip.
    const QRectF device = m_painter.worldTransform().mapRect(m_painter.clipBoundingRect());
    return device.toAlignedRect().intersected(whole);
}

Rect BitmapContext::clipBoundingBox() const
{
    if (!isValid())
        return {};
    // The painter's transform includes the flip, so its inverse leads from device pixels straight
    // to user space. An unclipped 200 x 100 bitmap under a CTM scaling by 2 gives (0, 0, 100, 50).
    const AffineTransform toUser
        = AffineTransform::fromQTransform(m_painter.worldTransform()).inverted();
    return toUser.apply(fromQt(QRectF(deviceClipRect())));
}

void BitmapContext::fillRect(const Rect& rect)
{
    fillRect(rect, m_state.fill);
}

void BitmapContext::fillRect(const Rect& rect, const Color& color)
{
    if (isValid())
        m_painter.fillRect(toQt(rect.standardized()), color.toQColor());
}

void BitmapContext::fillRect(const Rect& rect, const Color& color, CompositingOperation operation)
{
    if (!isValid())
        return;
    // The mode changes on the painter only; m_state.operation stays as it is and supplies the mode
    // to put back afterwards.
    m_painter.setCompositionMode(toQtCompositionMode(operation));
    m_painter.fillRect(toQt(rect.standardized()), color.toQColor());
    m_painter.setCompositionMode(toQtCompositionMode(m_state.operation));
}

void BitmapContext::strokeRect(const Rect& rect, const Color& color, double lineWidth)
{
    // The fresh path brings butt caps, miter joins and no dash. The stroke is centred on the edge,
    // so a width of 2 reaches 1 unit outside the rectangle.
    BezierPath path = BezierPath::withRect(rect);
    path.setLineWidth(lineWidth);
    strokePath(path, color);
}

void BitmapContext::fillPath(const BezierPath& path)
{
    fillPath(path, m_state.fill);
}

void BitmapContext::fillPath(const BezierPath& path, const Color& color)
{
    if (isValid() && !path.isEmpty())
        m_painter.fillPath(path.toQPainterPath(), QBrush(color.toQColor()));
}

void BitmapContext::strokePath(const BezierPath& path)
{
    strokePath(path, m_state.stroke);
}

void BitmapContext::strokePath(const BezierPath& path, const Color& color)
{
    if (!isValid() || path.isEmpty())
        return;
    // Empty only for a width of 0 or less, which is left to the cosmetic pen below.
    if (const std::optional<QPainterPath> area = strokeArea(path)) {
        m_painter.fillPath(*area, QBrush(color.toQColor()));
        return;
    }
    // The Mac's line width 0 is the thinnest line the device can show: Qt's cosmetic pen.
    m_painter.strokePath(path.toQPainterPath(), makePen(path, color));
}

std::optional<QPainterPath> BitmapContext::strokeArea(const BezierPath& path)
{
    // The colour is irrelevant, since only the pen's geometry goes into the outline.
    const QPen pen = makePen(path, Color::black());
    if (pen.widthF() <= 0.0)
        return std::nullopt;
    // Qt's raster engine draws pens up to one pixel wide with an approximating thin-line
    // stroker (corners come out a quarter short); the outline of the stroke filled as a shape
    // gives the geometric stroke the Mac draws at every width.
    QPainterPath outline = QPainterPathStroker(pen).createStroke(path.toQPainterPath());
    // The outline overlaps itself at joins and where the path crosses itself; an even-odd fill
    // would leave holes there.
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

void BitmapContext::drawImage(const QImage& image, const Rect& destination, const Rect& source,
                              CompositingOperation operation, double fraction, bool flipped)
{
    const Rect dst = destination.standardized();
    // A NaN fraction would pass through the clamp and then fail the test below 1.0, drawing the
    // image at full strength; here nothing is drawn instead.
    if (!isValid() || image.isNull() || dst.isEmpty() || !std::isfinite(fraction))
        return;
    fraction = std::clamp(fraction, 0.0, 1.0);

    // Source rectangles count from the image's bottom edge; QImage rows from its top.
    const Rect src = source.isEmpty() ? Rect(0, 0, image.width(), image.height())
                                      : source.standardized();
    // In an image 100 rows high, source y 10 to 30 becomes Qt rows 70 to 90.
    QRectF qtSource(src.minX(), image.height() - src.maxY(), src.width(), src.height());

    // The caller's image is drawn directly unless its pixels must change; only then is a copy
    // made, of the needed region alone.
    const QImage* pixels = &image;
    QImage prepared;
    if (fraction < 1.0 || flipped) {
        // Rounded outward to keep partly covered edge pixels, and cut to the image because the
        // source may reach beyond it.
        const QRect region = qtSource.toAlignedRect().intersected(image.rect());
        if (region.isEmpty())
            return;
        prepared = fraction < 1.0 ? fadedCopy(image, region, fraction) : image.copy(region);
        // The source now counts from the copy's corner and keeps its fractional part: x 10.5 with
        // a region starting at 10 becomes 0.5.
        qtSource.translate(-region.topLeft());
        if (flipped) {
            // Mirrored pixels keep the drawing transform a plain translation, which Qt copies
            // exactly, where a mirroring transform would resample.
            prepared = prepared.mirrored(false, true);
            // The source rows move with the mirrored pixels: in a copy 20 rows high, rows 2 to 12
            // become 8 to 18.
            qtSource.moveTop(prepared.height() - qtSource.bottom());
        }
        pixels = &prepared;
    }

    m_painter.save();
    // Mirror the destination about its middle so the first row ends up at max y.
    const QTransform upright(1.0, 0.0, 0.0, -1.0, 0.0, dst.minY() + dst.maxY());
    // For a destination from y 20 to 50 this maps y to 70 - y, so the image's top edge, placed at
    // 20, lands at user y 50. Together with the flip below, the two mirrorings cancel and the
    // image stands upright.
    m_painter.setWorldTransform(upright * m_painter.worldTransform());
    m_painter.setCompositionMode(toQtCompositionMode(operation));
    m_painter.drawImage(toQt(dst), *pixels, qtSource);
    m_painter.restore();
}

void BitmapContext::drawLinearGradient(std::span<const GradientStop> stops, const Point& start,
                                       const Point& end, bool extendStart, bool extendEnd)
{
    // Even an empty list of stops yields a callable function, so drawShading's check for an empty
    // function never stops this overload.
    drawLinearGradient(stopFunction(stops), start, end, extendStart, extendEnd);
}

void BitmapContext::drawLinearGradient(const ShadingFunction& function, const Point& start,
                                       const Point& end, bool extendStart, bool extendEnd)
{
    drawShading(Shading::axial(start, end, extendStart, extendEnd), function);
}

void BitmapContext::drawRadialGradient(std::span<const GradientStop> stops,
                                       const Point& startCenter, double startRadius,
                                       const Point& endCenter, double endRadius, bool extendStart,
                                       bool extendEnd)
{
    drawRadialGradient(stopFunction(stops), startCenter, startRadius, endCenter, endRadius,
                       extendStart, extendEnd);
}

void BitmapContext::drawRadialGradient(const ShadingFunction& function, const Point& startCenter,
                                       double startRadius, const Point& endCenter, double endRadius,
                                       bool extendStart, bool extendEnd)
{
    drawShading(
        Shading::radial(startCenter, startRadius, endCenter, endRadius, extendStart, extendEnd),
        function);
}

void BitmapContext::drawShading(const Shading& shading, const ShadingFunction& function)
{
    if (!isValid() || !function)
        return;
    const QTransform world = m_painter.worldTransform();
    // Each device pixel must be traced back to user space, which a collapsed transform does not
    // allow.
    if (!world.isInvertible())
        return;
    // Only the box around the clip; the painter's clip still trims the patches to its real shape.
    const QRect area = deviceClipRect();
    if (area.isEmpty())
        return;
    // Taken from the transform before the painter's is reset, and including the flip: with a plain
    // CTM on a bitmap 100 high, device y 80 is user y 20.
    const AffineTransform deviceToUser = AffineTransform::fromQTransform(world).inverted();
    // Patches are in device pixels; the clip set earlier stays in force in device space. Bands
    // keep the scratch memory small on page-sized bitmaps.
    constexpr int kBandRows = 128;
    // The colour function is sampled here once; the patches are made from the table and do not
    // receive the function.
    const std::vector<QRgb> table = Shading::sampleTable(function);
    // Patches in the bitmap's own premultiplied format, blitted without smoothing (whole pixels):
    // the raster engine then blends them in one plain pass instead of converting every pixel.
    const bool swizzle = m_image.format() == QImage::Format_RGBA8888_Premultiplied;
    m_painter.save();
    // Patch origins are device pixels, so CTM and flip must not act on them. The compositing mode
    // is left as set, and the restore below brings back transform and smoothing.
    m_painter.resetTransform();
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    ShadingPatches::draw(shading, table, area, deviceToUser,
                         swizzle ? QImage::Format_RGBA8888_Premultiplied
                                 : QImage::Format_ARGB32_Premultiplied,
                         kBandRows, [this](const ShadingPatches::Patch& patch) {
                             m_painter.drawImage(patch.origin, patch.image);
                         });
    m_painter.restore();
}

// Null can also mean that the top entry is itself null, either pushed so or cleared by the
// destructor.
BitmapContext* BitmapContext::current()
{
    const std::vector<BitmapContext*>& stack = currentStack();
    return stack.empty() ? nullptr : stack.back();
}

void BitmapContext::pushCurrent(BitmapContext* context)
{
    currentStack().push_back(context);
}

void BitmapContext::popCurrent()
{
    std::vector<BitmapContext*>& stack = currentStack();
    if (!stack.empty())
        stack.pop_back();
}

// Replacing the top keeps the depth, so a CurrentContextScope around this call still removes just
// one entry. On an empty stack the entry pushed here stays until someone pops it.
void BitmapContext::setCurrent(BitmapContext* context)
{
    std::vector<BitmapContext*>& stack = currentStack();
    if (stack.empty())
        stack.push_back(context);
    else
        stack.back() = context;
}

} // namespace platform
