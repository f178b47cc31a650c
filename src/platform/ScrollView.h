// The stand-in for a Mac scroll view: a clip view (the viewport) holding one document view whose
// frame is given in Mac geometry, scrollers that can be switched off, and two ruler widgets laid
// out in the viewport margins.
#pragma once

#include "platform/Geometry.h"

#include <QAbstractScrollArea>
#include <QPointer>

namespace platform {

class ScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);

    // The scroll view that encloses the view (its document view's clip view's scroll view), or
    // null.
    static ScrollView* enclosingScrollView(const QWidget* view);

    // Makes the widget the document view, a child of the clip view (the scroll view owns it).
    void setDocumentView(QWidget* view);
    QWidget* documentView() const { return m_documentView; }

    // The clip view's frame in the scroll view, Mac geometry (origin bottom left).
    Rect clipViewFrame() const;
    // Places the document view at a frame in the clip view's space (Mac geometry). A document
    // larger than the clip view on an axis scrolls there; the scroll position is kept (clamped)
    // across frame changes, starting at the top-left corner.
    void setDocumentFrame(const Rect& frame);
    Rect documentFrame() const { return m_documentFrame; }

    // Switching a scroller off gives its room to the clip view at once.
    void setHasHorizontalScroller(bool has);
    void setHasVerticalScroller(bool has);

    // The rulers shown along the top and the left edge of the clip view (the scroll view owns
    // them). The horizontal ruler spans the full width, its left part over the corner.
    void setRulers(QWidget* horizontal, QWidget* vertical);
    QWidget* horizontalRuler() const { return m_horizontalRuler; }
    QWidget* verticalRuler() const { return m_verticalRuler; }
    // Rule thickness of each ruler (points); the vertical ruler's can grow by a reserved
    // accessory thickness.
    void setRulerThickness(int horizontal, int vertical);
    void setRulersVisible(bool visible);
    bool rulersVisible() const { return m_rulersVisible; }
    // Redraws the visible rulers (they follow the document view's frame and scrolling).
    void updateRulers();

signals:
    // The clip view changed its size: the scroll view was resized, or a scroller came or went.
    void clipViewResized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void layoutRulers();
    void updateScrollRanges();
    void placeDocumentView();

    QPointer<QWidget> m_documentView;
    QPointer<QWidget> m_horizontalRuler;
    QPointer<QWidget> m_verticalRuler;
    Rect m_documentFrame;
    int m_horizontalThickness = 16;
    int m_verticalThickness = 16;
    bool m_rulersVisible = false;
};

// Places a view at a frame in its parent's space given in Mac geometry (origin bottom left); a
// view without a parent takes the frame's size and position as they stand.
void setMacFrame(QWidget& view, const Rect& frame);
// A view's frame in its parent's space, Mac geometry.
Rect macFrame(const QWidget& view);

} // namespace platform
