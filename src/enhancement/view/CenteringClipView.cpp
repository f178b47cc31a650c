/*
 * Scrolls the drawing view, centres it and switches both scroll bars on or off together. A new
 * size of the drawing view arrives through viewFrameChanged, a new size of this widget through
 * resizeEvent, and both end in updateScrollers. Centring is a separate call that has to follow a
 * size change, because it works from the view's current size.
 */
#include "enhancement/view/CenteringClipView.h"

#include "enhancement/view/ZoomSteps.h"

#include <QScrollBar>

namespace enhancement {

CenteringClipView::CenteringClipView(QWidget* parent)
    : QScrollArea(parent)
{
    // The drawing view sets its own size from the zoom; a resizable widget would be stretched to
    // the viewport instead.
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    setPalette(colours);
    setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    viewport()->setPalette(colours);
}

platform::Point CenteringClipView::centerPoint() const
{
    const QWidget* view = widget();
    if (!view)
        return {};
    const QSize visible = viewport()->size();
    return {zoom::centerOf(horizontalScrollBar()->value(), visible.width(), view->width()),
            zoom::centerOf(verticalScrollBar()->value(), visible.height(), view->height())};
}

platform::Point CenteringClipView::constrainScrollPoint(const platform::Point& proposed) const
{
    const QWidget* view = widget();
    if (!view)
        return proposed;
    const QSize visible = viewport()->size();
    return {zoom::constrainScroll(proposed.x, view->width(), visible.width()),
            zoom::constrainScroll(proposed.y, view->height(), visible.height())};
}

void CenteringClipView::setCenterPoint()
{
    const QWidget* view = widget();
    if (!view)
        return;
    const QSize visible = viewport()->size();
    // Half the difference in size: before the constraint, a view 1000 wide in a viewport 600 wide
    // gives 200, and one 400 wide gives -100.
    const platform::Point origin = constrainScrollPoint(
        {(view->width() - visible.width()) * 0.5, (view->height() - visible.height()) * 0.5});
    // A small picture is centred by the alignment; a negative origin is the same place.
    horizontalScrollBar()->setValue(int(std::max(0.0, origin.x)));
    verticalScrollBar()->setValue(int(std::max(0.0, origin.y)));
    viewport()->update();
}

void CenteringClipView::updateScrollers()
{
    const QWidget* view = widget();
    if (!view)
        return;
    const QSize visible = maximumViewportSize();
    const bool needed = view->width() > visible.width() || view->height() > visible.height();
    if (needed == m_hasScrollbars)
        return;
    // Stored before the policies change, because they may lay out the viewport and lead back here
    // through resizeEvent, which then compares with the new state.
    m_hasScrollbars = needed;
    const Qt::ScrollBarPolicy policy = needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

void CenteringClipView::viewFrameChanged()
{
    updateScrollers();
}

void CenteringClipView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    updateScrollers();
}

} // namespace enhancement
