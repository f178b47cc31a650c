// Set-up, tear-down and painting of the page view, and the Qt event entry points that lead to
// the view's Mac-style handlers.
#include "pageview/QUBDrawView.h"

#include "pageview/CDrawTool.h"
#include "pageview/CRotateTracker.h"
#include "pageview/PageViewServices.h"
#include "pageview/QUBDrawWindowController.h"
#include "pageview/QUBPageDrawing.h"

#include "pageobjects/CCanvasData.h"

#include "platform/BitmapContext.h"
#include "platform/ScrollView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Reads the value as 0xRRGGBB: 0x336699 gives red 51, green 102, blue 153. Bits above the low 24
// are ignored, so the colour is always opaque.
QColor rgb(std::uint32_t value)
{
    return QColor(int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff));
}

} // namespace

QUBDrawView::QUBDrawView(QWidget* parent)
    : QUBZoomView(parent), m_RotateTracker(std::make_unique<CRotateTracker>())
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the widget before a paint, so paintEvent has to cover every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    CDrawTool::initialize();
    if (IDesignerController* designer = PageViewServices::designer()) {
        designer->setShowGridLine(false);
        designer->setShowSafeArea(false);
        const IAppInfo* info = designer->appInfo();
        // A missing info object or a preference that isn't a number counts as 0. The tracker is
        // turned on from 2 upwards; 0 and 1 leave it off.
        const int showTracker =
            info != nullptr ? info->getPrefrenceInfo(QStringLiteral("Show Tracker")).toInt() : 0;
        designer->setShowTracker(showTracker >= 2);
    }
    if (IGalleryPanel* gallery = PageViewServices::gallery())
        gallery->setDropWindow(this);
    if (IDesignerTemplatePanel* templates = PageViewServices::templatePanel())
        templates->setDropWindow(this);
    if (IStoryboardPanel* storyboard = PageViewServices::storyboard())
        storyboard->setDropWindow(this);
}

QUBDrawView::~QUBDrawView()
{
    // A pending action that was never recorded is its creator's; forget it.
    m_lastAction = nullptr;
}

void QUBDrawView::awakeFromNib()
{
    if (window() == nullptr)
        return;
    // Without tracking, Qt reports moves only while a button is held, and mouseMoved would never
    // be reached.
    setMouseTracking(true);
    if (auto* scroll = platform::ScrollView::enclosingScrollView(this)) {
        connect(scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                &QUBDrawView::viewBoundsChanged);
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &QUBDrawView::viewBoundsChanged);
        scroll->viewport()->setAutoFillBackground(false);
    }
}

void QUBDrawView::viewBoundsChanged() { updateRulers(); }

// Only schedules repaints. Does nothing outside a scroll view, and either ruler may be absent.
void QUBDrawView::updateRulers()
{
    auto* scroll = platform::ScrollView::enclosingScrollView(this);
    if (scroll == nullptr)
        return;
    if (QWidget* ruler = scroll->horizontalRuler())
        ruler->update();
    if (QWidget* ruler = scroll->verticalRuler())
        ruler->update();
}

void QUBDrawView::setPageSize(const platform::Size& size) { setDocumentSize(size); }

void QUBDrawView::setContextMenus(QMenu* cropMenu, QMenu* objectMenu)
{
    m_pCropContextMenu = cropMenu;
    m_pObjectContextMenu = objectMenu;
}

// One slot shared by all views, empty at first. It is returned by reference, so a caller's
// assignment is seen by every later caller.
PaintObjPtr& QUBDrawView::propertySource()
{
    static PaintObjPtr source;
    return source;
}

// ---- Painting ----

void QUBDrawView::drawRect(const platform::Rect& rect)
{
    // Draws into whichever context is current. paintEvent and renderPage each set one up first;
    // without one, or without a document, nothing is drawn.
    platform::BitmapContext* context = platform::BitmapContext::current();
    QUBDocument* document = qubDocument();
    if (context == nullptr || document == nullptr)
        return;
    const std::shared_ptr<CCanvasData> canvas = document->getCanvasData();
    // The canvas goes down first, with plain white when there is no canvas or it reports that it
    // painted nothing; the page content then goes on top.
    if (canvas == nullptr || !canvas->PaintCanvas(this, CPaintObj::kScreenMapMode))
        context->fillRect(document->getCanvasRect(), platform::Color::white());
    QUBPageDrawing::Draw(*document, this, 0, rect);
}

QImage QUBDrawView::renderPage(const platform::Rect& rect, float zoom)
{
    // The size is cut to whole pixels (333 at zoom 0.5 gives 166) but kept at 1 or more, since a
    // zero-sized QImage would be null.
    const int width = std::max(1, int(rect.width() * zoom));
    const int height = std::max(1, int(rect.height() * zoom));
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    image.fill(rgb(m_fillColor));
    platform::BitmapContext context(image);
    // User space: page coordinates, y down, the rectangle's corner at the bitmap's top left.
    context.translateCTM(0, height);
    // The last transform added acts first on a point. For a rectangle at (-100, 50), 100 high, at
    // zoom 2, page point (-90, 60) becomes (10, 10), then (20, -20), then (20, 180): 20 pixels
    // below the top of the 200-pixel bitmap.
    context.scaleCTM(zoom, -zoom);
    context.translateCTM(-rect.x(), -rect.y());
    platform::CurrentContextScope current(context);
    drawRect(rect);
    return image;
}

// Renders the whole widget into an image, whatever region the event names, and then copies that
// image to the screen.
void QUBDrawView::paintEvent(QPaintEvent*)
{
    QImage image(size(), QImage::Format_RGBA8888_Premultiplied);
    image.fill(rgb(m_fillColor));
    {
        platform::BitmapContext context(image);
        const QTransform page = pageTransform();
        // The first two calls turn the bitmap's axes to y down, as in the widget; the page
        // transform follows. Only its shift and scale are used, so a rotation or shear in it would
        // be lost.
        context.translateCTM(0, image.height());
        context.scaleCTM(1, -1);
        context.translateCTM(page.dx(), page.dy());
        context.scaleCTM(page.m11(), page.m22());
        platform::CurrentContextScope current(context);
        drawRect(bounds());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
    emit pageDrawn();
}

void QUBDrawView::setNeedsDisplayInRect(const platform::Rect& rect)
{
    const platform::Point topLeft = toWidget(rect.origin);
    const platform::Point bottomRight = toWidget({rect.maxX(), rect.maxY()});
    // Rounds outwards to whole pixels and adds 2 on each side: edges at 10.3 and 20.6 become 10
    // and 21, then 8 and 23.
    update(QRectF(platform::toQt(topLeft), platform::toQt(bottomRight)).normalized().toAlignedRect().adjusted(-2, -2, 2, 2));
}

void QUBDrawView::redraw() { update(); }

void QUBDrawView::makeWindowKey()
{
    if (QWidget* top = window()) {
        top->raise();
        top->activateWindow();
    }
}

// ---- Qt events to the view's handlers ----

void QUBDrawView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mouseDown(ViewMouseEvent::from(*event, ViewMouseEvent::LeftMouseDown, this));
    else if (event->button() == Qt::RightButton)
        rightMouseDown(ViewMouseEvent::from(*event, ViewMouseEvent::RightMouseDown, this));
    event->accept();
}

void QUBDrawView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: a press with a click count of 2.
    if (event->button() == Qt::LeftButton) {
        ViewMouseEvent press = ViewMouseEvent::from(*event, ViewMouseEvent::LeftMouseDown, this);
        // Qt sends this event in place of the second press, so mouseDown would otherwise miss that
        // press.
        press.clickCount = 2;
        mouseDown(press);
    } else if (event->button() == Qt::RightButton) {
        rightMouseDown(ViewMouseEvent::from(*event, ViewMouseEvent::RightMouseDown, this));
    }
    event->accept();
}

void QUBDrawView::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the left button has a release handler; the right button acts on its press alone.
    if (event->button() == Qt::LeftButton)
        mouseUp(ViewMouseEvent::from(*event, ViewMouseEvent::LeftMouseUp, this));
    event->accept();
}

void QUBDrawView::mouseMoveEvent(QMouseEvent* event)
{
    // A move event names no single button, so the held buttons are tested. Left and right held
    // together still count as a drag.
    if (event->buttons().testFlag(Qt::LeftButton))
        mouseDragged(ViewMouseEvent::from(*event, ViewMouseEvent::LeftMouseDragged, this));
    else
        mouseMoved(ViewMouseEvent::from(*event, ViewMouseEvent::MouseMoved, this));
    event->accept();
}

void QUBDrawView::keyPressEvent(QKeyEvent* event)
{
    keyDown(*event);
    event->accept();
}

void QUBDrawView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key makes Qt send repeated releases. Skipping them gives one keyUp at the real
    // release, while keyDown still receives the repeats.
    if (!event->isAutoRepeat())
        keyUp(*event);
    event->accept();
}

// Tab and Shift-Tab belong to the key table, not to focus changes.
bool QUBDrawView::focusNextPrevChild(bool) { return false; }
