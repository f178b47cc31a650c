// Scroll view: Mac frames of the document view converted to the clip view's Qt geometry.
#include "platform/ScrollView.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A frame extent as a widget size: whole points, within what a widget can be.
int widgetExtent(double extent)
{
    // Written as a negation so that NaN gives 0 as well.
    if (!(extent > 0.0))
        return 0;
    // Rounded up so that a fraction of a point is not cut off: 10.2 gives 11. The cap comes before
    // the conversion, since a double too large for int must not be converted.
    return int(std::min(std::ceil(extent), double(QWIDGETSIZE_MAX)));
}

} // namespace

ScrollView::ScrollView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
}

// The search starts at the parent, so a scroll view passed in finds the one around it and not
// itself.
ScrollView* ScrollView::enclosingScrollView(const QWidget* view)
{
    for (const QWidget* w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<ScrollView*>(const_cast<QWidget*>(w)))
            return scroll;
    }
    return nullptr;
}

void ScrollView::setDocumentView(QWidget* view)
{
    if (m_documentView == view)
        return;
    // The previous document view is destroyed here, so callers must not keep plain pointers to it.
    // Null leaves the clip view empty.
    delete m_documentView.data();
    m_documentView = view;
    if (view) {
        view->setParent(viewport());
        // Changing a widget's parent hides it, so it has to be shown again.
        view->show();
        placeDocumentView();
    }
}

Rect ScrollView::clipViewFrame() const
{
    return macFrame(*viewport());
}

void ScrollView::setDocumentFrame(const Rect& frame)
{
    m_documentFrame = frame;
    // The ranges come first: setting one clamps the scroll bar's value, and placeDocumentView()
    // reads that value.
    updateScrollRanges();
    placeDocumentView();
    updateRulers();
}

void ScrollView::setHasHorizontalScroller(bool has)
{
    setHorizontalScrollBarPolicy(has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ScrollView::setHasVerticalScroller(bool has)
{
    setVerticalScrollBarPolicy(has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ScrollView::setRulers(QWidget* horizontal, QWidget* vertical)
{
    for (QWidget* ruler : {horizontal, vertical}) {
        if (ruler)
            ruler->setParent(this);
    }
    m_horizontalRuler = horizontal;
    m_verticalRuler = vertical;
    // Taking a new parent has hidden the rulers; this applies the current visibility and margins
    // to them.
    setRulersVisible(m_rulersVisible);
}

void ScrollView::setRulerThickness(int horizontal, int vertical)
{
    m_horizontalThickness = std::max(0, horizontal);
    m_verticalThickness = std::max(0, vertical);
    setRulersVisible(m_rulersVisible);
}

void ScrollView::setRulersVisible(bool visible)
{
    m_rulersVisible = visible;
    // The rulers show only as a pair; with one missing, the other is hidden and the margins go
    // back to 0.
    const bool shown = visible && m_horizontalRuler && m_verticalRuler;
    if (m_horizontalRuler)
        m_horizontalRuler->setVisible(shown);
    if (m_verticalRuler)
        m_verticalRuler->setVisible(shown);
    // The vertical ruler's thickness is the left margin, the horizontal ruler's the top one. The
    // new margins change the clip view's size, so rulers, ranges and document are brought up to
    // date after them, in that order.
    setViewportMargins(shown ? m_verticalThickness : 0, shown ? m_horizontalThickness : 0, 0, 0);
    layoutRulers();
    updateScrollRanges();
    placeDocumentView();
}

void ScrollView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutRulers();
    updateScrollRanges();
    placeDocumentView();
}

bool ScrollView::viewportEvent(QEvent* event)
{
    // Scroll bars appearing or going change the clip view's size without a resize of the area.
    if (event->type() == QEvent::Resize) {
        // Done before the signal, so that its receivers find the ranges and the document already
        // fitted to the new size.
        layoutRulers();
        updateScrollRanges();
        placeDocumentView();
        emit clipViewResized();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// The deltas are ignored: the position is worked out afresh from the scroll bars' values, so no
// error adds up over many small steps.
void ScrollView::scrollContentsBy(int, int)
{
    placeDocumentView();
    updateRulers();
}

void ScrollView::updateRulers()
{
    for (QWidget* ruler : {m_horizontalRuler.data(), m_verticalRuler.data()}) {
        if (ruler && ruler->isVisible())
            ruler->update();
    }
}

void ScrollView::layoutRulers()
{
    if (!m_horizontalRuler || !m_verticalRuler || !m_rulersVisible)
        return;
    // This geometry is in the scroll view's coordinates, which are also those of the rulers, its
    // children.
    const QRect clip = viewport()->geometry();
    // With both thicknesses 16 and a clip view of 400 by 300 at (16, 16), the horizontal ruler
    // gets (0, 0) and 416 by 16, the vertical one (0, 16) and 16 by 300.
    m_horizontalRuler->setGeometry(clip.x() - m_verticalThickness, clip.y() - m_horizontalThickness,
                                   clip.width() + m_verticalThickness, m_horizontalThickness);
    m_verticalRuler->setGeometry(clip.x() - m_verticalThickness, clip.y(), m_verticalThickness,
                                 clip.height());
}

void ScrollView::updateScrollRanges()
{
    const QSize clip = viewport()->size();
    const auto range = [](double document, int visible) {
        // The range is the part that does not fit: a document 500.2 high in a clip view of 300
        // gives 501 - 300 = 201. The cap keeps the conversion within int.
        const double excess = std::ceil(document) - visible;
        return excess > 0.0 ? int(std::min(excess, 1.0e8)) : 0;
    };
    horizontalScrollBar()->setRange(0, range(m_documentFrame.width(), clip.width()));
    horizontalScrollBar()->setPageStep(clip.width());
    verticalScrollBar()->setRange(0, range(m_documentFrame.height(), clip.height()));
    verticalScrollBar()->setPageStep(clip.height());
}

void ScrollView::placeDocumentView()
{
    if (!m_documentView)
        return;
    const QSize clip = viewport()->size();
    const Rect& f = m_documentFrame;
    // A document that fits stands where its Mac frame says (y measured from the clip view's
    // bottom); one that does not is scrolled.
    const double x = f.width() > clip.width() ? -horizontalScrollBar()->value() : f.x();
    // Each axis is decided by itself. In a clip view 300 high, a frame whose maxY is 150 is placed
    // at 150 from the top; a taller document scrolled by 40 is placed at -40.
    const double y = f.height() > clip.height() ? -verticalScrollBar()->value()
                                                : clip.height() - f.maxY();
    m_documentView->setGeometry(int(std::lround(x)), int(std::lround(y)), widgetExtent(f.width()),
                                widgetExtent(f.height()));
}

void setMacFrame(QWidget& view, const Rect& frame)
{
    // Mac y runs upwards and Qt y downwards, so the frame's top edge is subtracted: a maxY of 70
    // in a parent 200 high gives a Qt y of 130.
    const double parentHeight = view.parentWidget() ? view.parentWidget()->height() : frame.maxY();
    view.setGeometry(int(std::lround(frame.x())), int(std::lround(parentHeight - frame.maxY())),
                     widgetExtent(frame.width()), widgetExtent(frame.height()));
}

Rect macFrame(const QWidget& view)
{
    const QRect g = view.geometry();
    // QRect::bottom() is y + height - 1, hence the 1 added. A view without a parent is thus
    // measured from its own lower edge and reports a y of 0.
    const int parentHeight = view.parentWidget() ? view.parentWidget()->height() : g.bottom() + 1;
    return {double(g.x()), double(parentHeight - g.y() - g.height()), double(g.width()),
            double(g.height())};
}

} // namespace platform
