// Zoom steps, fitting and the frame/bounds arithmetic of the page view base (single precision, as
// the page geometry is computed).
#include "pageview/view/QUBZoomView.h"

#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kZoomStep = 1.25f;
// Zoom-in stays allowed below 200 %, zoom-out above 5 %.
constexpr float kZoomInLimit = 200.0f;
constexpr float kZoomOutLimit = 5.0f;

bool finitePositive(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

} // namespace

QUBZoomView::QUBZoomView(QWidget* parent)
    : QWidget(parent)
{
}

void QUBZoomView::setDocumentSize(const platform::Size& size)
{
    m_documentSize[0] = float(size.width);
    m_documentSize[1] = float(size.height);
    doZoomFitToScreen();
}

bool QUBZoomView::canZoomIn() const
{
    return 100.0f * m_zoomScale < kZoomInLimit;
}

bool QUBZoomView::canZoomOut() const
{
    return 100.0f * m_zoomScale > kZoomOutLimit;
}

void QUBZoomView::doZoomIn()
{
    if (canZoomIn())
        zoomTo(m_zoomScale * kZoomStep);
}

void QUBZoomView::doZoomOut()
{
    if (canZoomOut())
        zoomTo(m_zoomScale / kZoomStep);
}

void QUBZoomView::doZoomActualSize()
{
    zoomTo(1.0f);
}

void QUBZoomView::zoomTo(float zoom)
{
    m_zoomScale = zoom;
    updateFrame();
    update();
    emit zoomChanged(m_zoomScale);
}

void QUBZoomView::doZoomFitToScreen()
{
    // Without scrollers the clip view has its full size.
    setScrollersEnabled(false);
    platform::Size dest = superviewFrame().size;
    persistRatio(documentSize(), dest);
    const float zoom = float(dest.width) / m_documentSize[0] / kFitMargin;
    // A clip view or page without area gives no usable zoom: keep the one there is, since every
    // size drawn at "N / zoom" divides by it.
    if (finitePositive(zoom))
        m_zoomScale = zoom;
    updateFrame();
    setScrollersEnabled(true);
    update();
    emit zoomChanged(m_zoomScale);
}

int QUBZoomView::persistRatio(const platform::Size& source, platform::Size& dest)
{
    const float sw = float(source.width);
    const float sh = float(source.height);
    const float dw = float(dest.width);
    const float dh = float(dest.height);
    if (!finitePositive(sw) || !finitePositive(sh) || !finitePositive(dw) || !finitePositive(dh))
        return 0;
    const float rs = sh / sw;
    const float rd = dh / dw;
    if (rs > rd) {
        const int width = int(dh / rs);
        dest.width = width;
        return width;
    }
    if (rd > rs) {
        const int height = int(rs * dw);
        dest.height = height;
        return height;
    }
    return 0;
}

void QUBZoomView::updateFrame()
{
    const platform::Rect clip = superviewFrame();
    const float clipWidth = float(clip.width());
    const float clipHeight = float(clip.height());
    const float width = std::max(clipWidth, m_documentSize[0] * m_zoomScale);
    const float height = std::max(clipHeight, m_documentSize[1] * m_zoomScale);
    // The frame covers the clip view at least, so its origin is never above zero.
    const float x = std::max(0.0f, (clipWidth - width) / 2.0f);
    const float y = std::max(0.0f, (clipHeight - height) / 2.0f);
    setFrame({x, y, width, height});
    setScale({m_zoomScale, m_zoomScale});
    centerOriginInBounds();
}

void QUBZoomView::coverClipView()
{
    // Only growing the frame: a clip view that shrank (a scroller came) is still covered, and
    // recomputing then could bring the scroller back and forth.
    const platform::Rect clip = superviewFrame();
    if (m_frame.width() < clip.width() || m_frame.height() < clip.height())
        updateFrame();
}

void QUBZoomView::setScale(const platform::Size& size)
{
    resetScaling();
    const float sx = float(size.width);
    const float sy = float(size.height);
    if (!finitePositive(sx) || !finitePositive(sy))
        return;
    // Scaling the unit square expresses the bounds in the new units.
    m_scale[0] *= sx;
    m_scale[1] *= sy;
    m_boundsOrigin = {float(m_boundsOrigin.x) / sx, float(m_boundsOrigin.y) / sy};
}

void QUBZoomView::resetScaling()
{
    m_boundsOrigin = {float(m_boundsOrigin.x) * m_scale[0], float(m_boundsOrigin.y) * m_scale[1]};
    m_scale[0] = 1.0f;
    m_scale[1] = 1.0f;
}

void QUBZoomView::centerOriginInRect(const platform::Rect& rect)
{
    const float cx = float(rect.x()) + float(rect.width()) * 0.5f;
    const float cy = float(rect.y()) + float(rect.height()) * 0.5f;
    m_boundsOrigin = {float(m_boundsOrigin.x) - cx, float(m_boundsOrigin.y) - cy};
}

void QUBZoomView::centerOriginInBounds()
{
    centerOriginInRect(bounds());
}

platform::Rect QUBZoomView::bounds() const
{
    return {m_boundsOrigin,
            {float(m_frame.width()) / m_scale[0], float(m_frame.height()) / m_scale[1]}};
}

platform::Rect QUBZoomView::superviewFrame() const
{
    if (const auto* scroll = platform::ScrollView::enclosingScrollView(this);
        scroll && scroll->documentView() == this)
        return scroll->clipViewFrame();
    return parentWidget() ? platform::macFrame(*parentWidget()) : platform::Rect();
}

platform::Point QUBZoomView::toWidget(const platform::Point& page) const
{
    return {(page.x - m_boundsOrigin.x) * m_scale[0], (page.y - m_boundsOrigin.y) * m_scale[1]};
}

platform::Point QUBZoomView::toPage(const platform::Point& widget) const
{
    return {widget.x / m_scale[0] + m_boundsOrigin.x, widget.y / m_scale[1] + m_boundsOrigin.y};
}

QTransform QUBZoomView::pageTransform() const
{
    return QTransform::fromScale(m_scale[0], m_scale[1])
        .translate(-m_boundsOrigin.x, -m_boundsOrigin.y);
}

void QUBZoomView::setFrame(const platform::Rect& frame)
{
    m_frame = frame;
    if (auto* scroll = platform::ScrollView::enclosingScrollView(this);
        scroll && scroll->documentView() == this)
        scroll->setDocumentFrame(frame);
    else
        platform::setMacFrame(*this, frame);
}

void QUBZoomView::setScrollersEnabled(bool enabled)
{
    if (auto* scroll = platform::ScrollView::enclosingScrollView(this)) {
        scroll->setHasHorizontalScroller(enabled);
        scroll->setHasVerticalScroller(enabled);
    }
}
