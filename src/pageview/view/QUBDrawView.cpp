// Set-up, tear-down and painting of the page view, and the Qt event entry points that lead to
// the view's Mac-style handlers.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/paint/PageObjectsPass.h"
#include "pageview/paint/PageViewPainter.h"
#include "pageview/tools/CDrawTool.h"
#include "pageview/tools/CRotateTracker.h"
#include "pageview/view/QUBDrawWindowController.h"

#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UMSteps.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"

#include "platform/BitmapContext.h"
#include "platform/ScrollView.h"
#include "platform/WindowFrame.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

QUBDrawView::QUBDrawView(QWidget* parent)
    : QUBZoomView(parent)
    , m_RotateTracker(std::make_unique<CRotateTracker>())
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Thumbnails dragged from the panels' lists ("Cover") are answered here.
    setAcceptDrops(true);
    CDrawTool::initialize();
    if (IDesignerController* designer = PageViewServices::designer()) {
        designer->setShowGridLine(false);
        designer->setShowSafeArea(false);
        const IAppInfo* info = designer->appInfo();
        const int showTracker = info != nullptr
            ? info->getPrefrenceInfo(QStringLiteral("Show Tracker")).toInt()
            : 0;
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
    m_pendingEdit.reset();
    m_lastAction = nullptr;
    // The recorded actions were made with this view and refer to it: a page whose window closes
    // before the document goes keeps no undo history.
    if (m_actionTarget != nullptr && gUndoManager != nullptr
        && gUndoManager->FindActionManager(m_actionTarget) != nullptr)
        UMClearSteps(m_actionTarget);
}

void QUBDrawView::awakeFromNib()
{
    if (window() == nullptr)
        return;
    setMouseTracking(true);
    if (auto* scroll = platform::ScrollView::enclosingScrollView(this)) {
        connect(scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                &QUBDrawView::viewBoundsChanged);
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &QUBDrawView::viewBoundsChanged);
        scroll->viewport()->setAutoFillBackground(false);
        connect(scroll, &platform::ScrollView::clipViewResized, this, &QUBZoomView::coverClipView);
    }
}

void QUBDrawView::viewBoundsChanged()
{
    updateRulers();
}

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

void QUBDrawView::setPageSize(const platform::Size& size)
{
    setDocumentSize(size);
}

void QUBDrawView::setContextMenus(QMenu* cropMenu, QMenu* objectMenu)
{
    m_pCropContextMenu = cropMenu;
    m_pObjectContextMenu = objectMenu;
}

undo::PaintObjPtr& QUBDrawView::propertySource()
{
    static undo::PaintObjPtr source;
    return source;
}

// ---- Painting ----

platform::Rect QUBDrawView::visibleRect() const
{
    QRect shown = rect();
    if (const auto* scroll = platform::ScrollView::enclosingScrollView(this))
        shown = QRect(mapFrom(scroll->viewport(), QPoint(0, 0)), scroll->viewport()->size())
                    .intersected(rect());
    const platform::Point topLeft = toPage(platform::fromQt(QPointF(shown.topLeft())));
    const platform::Point bottomRight = toPage(
        platform::fromQt(QPointF(shown.topLeft() + QPoint(shown.width(), shown.height()))));
    return {topLeft, {bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}};
}

void QUBDrawView::drawObjects(const platform::Rect& clipRect)
{
    QUBDocument* document = qubDocument();
    if (document == nullptr)
        return;
    PageObjectsPass pass;
    for (const undo::PaintObjPtr& object : document->getObjects())
        if (object && object.get() == static_cast<CPaintObj*>(document->m_CropPhoto))
            pass.cropPhoto = object;
    pass.cropRect = document->m_CropRect;
    if (const IDesignerController* designer = PageViewServices::designer()) {
        pass.lassoVisible = designer->lassoVisible();
        pass.showTracker = designer->showTracker();
    }
    if (m_rotate != 0) {
        pass.drawRotationTracker = [this] {
            for (std::size_t i = 0; i < m_selection.size(); ++i) {
                m_RotateTracker->SetAllvalue();
                m_RotateTracker->Draw(this);
            }
        };
    }
    pass.draw(*document, *this, clipRect);
}

namespace {

// A bitmap of the rectangle at the zoom, painted by the painter through a context whose user
// space is page coordinates (y down) with the rectangle's corner at the bitmap's top left.
template <class Paint>
QImage renderInto(const platform::Rect& rect, float zoom, Paint paint)
{
    const int width = std::max(1, int(rect.width() * zoom));
    const int height = std::max(1, int(rect.height() * zoom));
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    platform::BitmapContext context(image);
    context.translateCTM(0, height);
    context.scaleCTM(zoom, -zoom);
    context.translateCTM(-rect.x(), -rect.y());
    context.clipToRect(rect);
    paint(context);
    return image;
}

} // namespace

QImage QUBDrawView::renderPage(const platform::Rect& rect, float zoom)
{
    return renderInto(rect, zoom, [&](platform::BitmapContext& context) {
        PageViewPainter(*this, paintState, context).drawRect(rect);
    });
}

QImage QUBDrawView::renderFinalPage(const platform::Rect& rect, float zoom)
{
    return renderInto(rect, zoom, [&](platform::BitmapContext& context) {
        PageViewPainter(*this, paintState, context).drawFinalPicture();
    });
}

void QUBDrawView::paintEvent(QPaintEvent* event)
{
    const QImage image = PageViewPainter::render(*this, paintState, *this, event->rect());
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), image);
    if (paintState.rebuildWanted) {
        // The zoom step's quick picture is shown; the copies of the new zoom are made in slices
        // between events, and the sharp picture follows once they are all made.
        paintState.rebuildWanted = false;
        if (!m_copySliceQueued) {
            m_copySliceQueued = true;
            QTimer::singleShot(0, this, &QUBDrawView::prepareCopiesSlice);
        }
    }
    emit pageDrawn();
}

void QUBDrawView::prepareCopiesSlice()
{
    // A slice leaves room in a frame for the events that came meanwhile and their paint.
    constexpr std::chrono::milliseconds kSlice{8};
    QRect shown = visibleRegion().boundingRect();
    if (shown.isEmpty())
        shown = rect();
    if (PageViewPainter::prepareCopies(*this, paintState, *this, shown,
                                       std::chrono::steady_clock::now() + kSlice)) {
        m_copySliceQueued = false;
        update();
    } else {
        QTimer::singleShot(0, this, &QUBDrawView::prepareCopiesSlice);
    }
}

void QUBDrawView::setNeedsDisplayInRect(const platform::Rect& rect)
{
    const platform::Point topLeft = toWidget(rect.origin);
    const platform::Point bottomRight = toWidget({rect.maxX(), rect.maxY()});
    update(QRectF(platform::toQt(topLeft), platform::toQt(bottomRight))
               .normalized()
               .toAlignedRect()
               .adjusted(-2, -2, 2, 2));
    // A trim band the rectangle touches is drawn whole: its colour depends on every object in it.
    for (const platform::Rect* region : {&paintState.m_leftRegion, &paintState.m_rightRegion,
                                         &paintState.m_topRegion, &paintState.m_bottomRegion}) {
        if (!region->intersects(rect))
            continue;
        const platform::Point from = toWidget(region->origin);
        const platform::Point to = toWidget({region->maxX(), region->maxY()});
        update(QRectF(platform::toQt(from), platform::toQt(to))
                   .normalized()
                   .toAlignedRect()
                   .adjusted(-2, -2, 2, 2));
    }
}

void QUBDrawView::redraw()
{
    update();
}

void QUBDrawView::makeWindowKey()
{
    // The page window also makes its page current at once, whenever the window system gets to
    // the activation.
    if (m_WindowController != nullptr) {
        m_WindowController->makeKeyAndOrderFront();
        return;
    }
    // The floating panels stay in front: a window that is already key gets no activation that
    // would put them back, and raised alone it would cover them with its title bar.
    if (QWidget* top = window(); top->isVisible())
        platform::WindowFrame::makeKeyAndOrderFront(top);
}

// ---- Qt events to the view's handlers ----

namespace {

// Export run: the album is read-only while the export worker reads it, so no gesture edits a page.
bool editsRefusedForExport()
{
    const auto controller = AppServices::controller();
    return controller && controller->exportOn();
}

} // namespace

void QUBDrawView::mousePressEvent(QMouseEvent* event)
{
    if (editsRefusedForExport())
        return event->ignore();
    if (event->button() == Qt::LeftButton)
        mouseDown(
            pageview::ViewMouseEvent::from(*event, pageview::ViewMouseEvent::LeftMouseDown, this));
    else if (event->button() == Qt::RightButton)
        rightMouseDown(
            pageview::ViewMouseEvent::from(*event, pageview::ViewMouseEvent::RightMouseDown, this));
    event->accept();
}

void QUBDrawView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (editsRefusedForExport())
        return event->ignore();
    // The second press of a double click: a press with a click count of 2.
    if (event->button() == Qt::LeftButton) {
        pageview::ViewMouseEvent press = pageview::ViewMouseEvent::from(
            *event, pageview::ViewMouseEvent::LeftMouseDown, this);
        press.clickCount = 2;
        mouseDown(press);
    } else if (event->button() == Qt::RightButton) {
        rightMouseDown(
            pageview::ViewMouseEvent::from(*event, pageview::ViewMouseEvent::RightMouseDown, this));
    }
    event->accept();
}

void QUBDrawView::mouseReleaseEvent(QMouseEvent* event)
{
    if (editsRefusedForExport())
        return event->ignore();
    if (event->button() == Qt::LeftButton)
        mouseUp(
            pageview::ViewMouseEvent::from(*event, pageview::ViewMouseEvent::LeftMouseUp, this));
    event->accept();
}

void QUBDrawView::mouseMoveEvent(QMouseEvent* event)
{
    if (editsRefusedForExport())
        return event->ignore();
    if (event->buttons().testFlag(Qt::LeftButton))
        mouseDragged(pageview::ViewMouseEvent::from(
            *event, pageview::ViewMouseEvent::LeftMouseDragged, this));
    else
        mouseMoved(
            pageview::ViewMouseEvent::from(*event, pageview::ViewMouseEvent::MouseMoved, this));
    event->accept();
}

void QUBDrawView::keyPressEvent(QKeyEvent* event)
{
    if (editsRefusedForExport())
        return event->ignore();
    // Key equivalents come first, as the menus' do.
    if (!performKeyEquivalent(*event))
        keyDown(*event);
    event->accept();
}

void QUBDrawView::wheelEvent(QWheelEvent* event)
{
    // An event the view does not use goes on to the scroll view, which scrolls; while an export
    // runs the wheel only scrolls.
    if (!editsRefusedForExport() && scrollWheel(*event))
        event->accept();
    else
        event->ignore();
}

void QUBDrawView::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        keyUp(*event);
    event->accept();
}

// Tab and Shift-Tab belong to the key table, not to focus changes.
bool QUBDrawView::focusNextPrevChild(bool)
{
    return false;
}
