// The zoomable page view base: zoom factor, document size, and the frame and bounds that put the
// page centre at the view's centre, scaled by the zoom.
#pragma once

#include "platform/Geometry.h"

#include <QTransform>
#include <QWidget>

class IPageDocument;

// The view is flipped (page y grows downwards, as the widget's) and lives as the document view of
// a platform::ScrollView. Page coordinates map to widget coordinates by the zoom, with page (0, 0)
// at the centre of the view. GUI thread only.
class QUBZoomView : public QWidget {
    Q_OBJECT
public:
    // A page fitted to the view fills 1 / 1.1 of the fitting width.
    static constexpr float kFitMargin = 1.1f;

    // initWithFrame: zoom 1, document size (1, 1).
    explicit QUBZoomView(QWidget* parent = nullptr);

    float zoomScale() const { return m_zoomScale; }
    platform::Size documentSize() const { return {m_documentSize[0], m_documentSize[1]}; }
    // Stores the size (page units) and fits the zoom to the window.
    void setDocumentSize(const platform::Size& size);

    bool canZoomIn() const;
    bool canZoomOut() const;
    // Each refuses quietly where canZoomIn / canZoomOut says no.
    void doZoomIn();
    void doZoomOut();
    void doZoomActualSize();
    // Fits the page into the clip view at 1 / 1.1 of the fitting width.
    void doZoomFitToScreen();

    // Shrinks dest to the aspect ratio of source; returns the new width or height (truncated),
    // or 0 when nothing changed. Sizes without area leave dest alone.
    static int persistRatio(const platform::Size& source, platform::Size& dest);

    // Recomputes frame, scale and origin from the clip view, the document size and the zoom.
    void updateFrame();
    // After the clip view changed its size: when it grew past the frame (a scroller went), the
    // frame is recomputed at the same zoom, so that the view still covers all of it (the clip
    // view paints nothing of its own).
    void coverClipView();
    // Bounds scaling: setScale resets it and scales the unit square to size.
    void setScale(const platform::Size& size);
    void resetScaling();
    // Moves the bounds origin so that the rectangle's centre (view coordinates) becomes (0, 0).
    void centerOriginInRect(const platform::Rect& rect);
    void centerOriginInBounds();

    // The view's bounds in page coordinates (top-left origin, size of the frame / scale).
    platform::Rect bounds() const;
    // The view's frame in its clip view (Mac geometry).
    platform::Rect frame() const { return m_frame; }
    // The superview's (clip view's) frame; the zero rectangle without a superview.
    platform::Rect superviewFrame() const;

    // Page coordinates <-> widget coordinates of this view.
    platform::Point toWidget(const platform::Point& page) const;
    platform::Point toPage(const platform::Point& widget) const;
    // The page-to-widget transform, for painting in page coordinates.
    QTransform pageTransform() const;

    // The page document shown; the page view answers its own (null here).
    virtual IPageDocument* qubDocument() const { return nullptr; }

    // Where the rulers last drew, in their own coordinates (set by the rulers, read by the press
    // handler of the page view).
    platform::Rect rcH;
    platform::Rect rcV;

signals:
    void zoomChanged(float zoomScale);

private:
    void setFrame(const platform::Rect& frame);
    void setScrollersEnabled(bool enabled);
    void zoomTo(float zoom);

    float m_zoomScale = 1.0f;
    float m_documentSize[2] = {1.0f, 1.0f};
    platform::Rect m_frame;
    // Bounds: origin in page units, scale = view points per page unit.
    float m_scale[2] = {1.0f, 1.0f};
    platform::Point m_boundsOrigin;
};
