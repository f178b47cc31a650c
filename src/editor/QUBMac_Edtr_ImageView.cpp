/*
 * Draws one picture over the widget's own rectangle, so zooming is a matter of the widget's size:
 * a zoom command changes m_scaleZoom and resizes through scaleFrameBy. Keys switch panning, run a
 * command through the handler, or go on to QWidget. While the space bar is held, a mouse press
 * records the pointer and the scroll bars, and the moves that follow set the scroll bars from that
 * record. Panning and fitting reach the scroll area through scrollView().
 */
#include "editor/QUBMac_Edtr_ImageView.h"

#include "editor/ZoomRules.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace editor {

namespace {

// The frame drawn around the picture.
const QColor kFrameColour = QColor::fromRgbF(0.3f, 0.5f, 0.8f, 1.0f);

} // namespace

QUBMac_Edtr_ImageView::QUBMac_Edtr_ImageView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("otlImageView"));
    // Lets a click or Tab give the view the keyboard focus, without which its keys do not arrive
    // here.
    setFocusPolicy(Qt::StrongFocus);
}

void QUBMac_Edtr_ImageView::setPicture(std::shared_ptr<const ShownPicture> picture)
{
    m_picture = std::move(picture);
    // The zoom outlives a change of picture, so the new one takes the current factor. update() is
    // still needed, because a picture of equal size causes no resize and so no repaint.
    scaleFrameBy(m_scaleZoom);
    update();
}

QScrollArea* QUBMac_Edtr_ImageView::scrollView() const
{
    // The view lies in its container, the container in the scroll view's viewport.
    QWidget* container = parentWidget();
    // QScrollArea keeps its widget under the viewport; any other nesting gives null, which callers
    // must expect.
    QWidget* viewport = container ? container->parentWidget() : nullptr;
    return viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
}

void QUBMac_Edtr_ImageView::scaleFrameBy(float f)
{
    const int wide = m_picture ? m_picture->width() : 0;
    const int high = m_picture ? m_picture->height() : 0;
    // The product is cut, not rounded: 333 wide at 0.5 gives 166. A side never falls below 1, even
    // without a picture.
    resize(std::max(1, int(float(wide) * f)), std::max(1, int(float(high) * f)));
}

void QUBMac_Edtr_ImageView::DoZoomIn(float f)
{
    if (const auto next = ViewZoom::zoomIn(m_scaleZoom, f)) {
        m_scaleZoom = *next;
        scaleFrameBy(m_scaleZoom);
    }
}

void QUBMac_Edtr_ImageView::DoZoomOut(float f)
{
    if (const auto next = ViewZoom::zoomOut(m_scaleZoom, f)) {
        m_scaleZoom = *next;
        scaleFrameBy(m_scaleZoom);
    }
}

void QUBMac_Edtr_ImageView::DoZoomActualSize(float f)
{
    // Here f is the new zoom itself, not a multiplier of the old one, and no limit is applied.
    m_scaleZoom = f;
    scaleFrameBy(m_scaleZoom);
}

void QUBMac_Edtr_ImageView::DoZoomFitToScreen(float /*f*/)
{
    const QScrollArea* scroll = scrollView();
    // Outside a scroll view the view's own size stands in for the visible area.
    const QSize content = scroll ? scroll->viewport()->size() : size();
    DoZoomFitToScreenForSize({double(content.width()), double(content.height())});
}

void QUBMac_Edtr_ImageView::DoZoomFitToScreenForSize(platform::Size size)
{
    m_scaleZoom = 1.0f;
    if (!m_picture || m_picture->isNull())
        return;
    const platform::Size target = persistRatio(
        {double(m_picture->width()), double(m_picture->height())}, size);
    // The width alone decides the zoom, and scaleFrameBy applies it to the height too: a picture
    // 2000 wide with a target 500 wide gives 0.25. A target without width leaves the zoom at 1.
    if (target.width > 0.0)
        m_scaleZoom = float(target.width) / float(m_picture->width());
    scaleFrameBy(m_scaleZoom);
}

void QUBMac_Edtr_ImageView::setCommandHandler(std::function<int()> photoCount,
                                              std::function<void(Command)> run)
{
    m_photoCount = std::move(photoCount);
    m_run = std::move(run);
}

void QUBMac_Edtr_ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_picture)
        m_picture->draw(painter, rect(), event->rect());
    // Drawn after the picture so that it lies on top. The pen is centred on the widget's edge, so
    // the outer half of its width is clipped.
    painter.setPen(QPen(kFrameColour, 5.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect());
}

void QUBMac_Edtr_ImageView::setPanMode(bool panning)
{
    bIsSpaceBarPressed = panning;
    // The cursor belongs to the clip view around the picture.
    if (QScrollArea* scroll = scrollView())
        scroll->viewport()->setCursor(panning ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void QUBMac_Edtr_ImageView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        // A held key repeats its press; the repeats are swallowed without setting the mode again.
        if (!event->isAutoRepeat())
            setPanMode(true);
        return;
    }
    // Ctrl + "=" zooms the document in.
    if (event->key() == Qt::Key_Equal && (event->modifiers() & Qt::ControlModifier)) {
        // Handled before the photo count is asked, so it also works with a single photo.
        if (m_run)
            m_run(Command::ZoomIn);
        return;
    }
    const bool several = m_photoCount && m_photoCount() > 1;
    std::optional<Command> command;
    switch (event->key()) {
    case Qt::Key_Home: command = Command::First; break;
    case Qt::Key_End: command = Command::Last; break;
    case Qt::Key_Left: command = Command::Previous; break;
    case Qt::Key_Right: command = Command::Next; break;
    default: break;
    }
    // Without several photos or a handler the navigation keys fall through to QWidget, which
    // leaves them to the parent.
    if (command && several && m_run) {
        m_run(*command);
        return;
    }
    QWidget::keyPressEvent(event);
}

void QUBMac_Edtr_ImageView::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat can also send releases while the key is still down; ending the pan on those
    // would break off the drag.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        setPanMode(false);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void QUBMac_Edtr_ImageView::mousePressEvent(QMouseEvent* event)
{
    QScrollArea* scroll = scrollView();
    if (!bIsSpaceBarPressed || !scroll) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Window coordinates, because the view itself moves under the pointer as it scrolls.
    startPt = window()->mapFromGlobal(event->globalPosition().toPoint());
    startOrigin = QPoint(scroll->horizontalScrollBar()->value(),
                         scroll->verticalScrollBar()->value());
}

void QUBMac_Edtr_ImageView::mouseMoveEvent(QMouseEvent* event)
{
    QScrollArea* scroll = scrollView();
    if (!bIsSpaceBarPressed || !scroll) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint at = window()->mapFromGlobal(event->globalPosition().toPoint());
    // Computed from the start of the drag, not from the last move, so errors do not add up. With
    // the bar at 200 and the pointer 30 to the right, the value becomes 170 and the picture
    // follows the pointer; the bar keeps the value within its range.
    scroll->horizontalScrollBar()->setValue(startOrigin.x() - (at.x() - startPt.x()));
    scroll->verticalScrollBar()->setValue(startOrigin.y() - (at.y() - startPt.y()));
}

} // namespace editor
