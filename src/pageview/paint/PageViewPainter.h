// The page view's paint (drawRect:): the grey desk, the canvas, the objects, the page outline,
// numbered placeholders, quality marks, centre lines, the rubber band, guides, the safe area and
// trim bands, the bar code and the caption, in this order.
// One class over several sources: PageViewPainter.cpp (paint order, marks, bar code, caption),
// PageViewPainterSafeArea.cpp (trim bands and gutter), PageViewPainterQuality.cpp (photo quality
// indicator).
#pragma once

#include "pageview/PageViewHost.h"
#include "pageview/PageViewPaintHost.h"
#include "pageview/geometry/SafeAreaGeometry.h"

#include "platform/BitmapContext.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QRect>

#include <chrono>

class CAlbumManager;
class CPaintPhoto;
class IAppController;
class QUBZoomView;

// Paints one page view into a bitmap context whose user space is the view's page coordinates
// (flipped: y down, scaled by the zoom, origin at the page centre); the context is made current
// for the paint. Made for one paint. GUI thread only.
class PageViewPainter {
public:
    // The desk grey of the view and of the rulers while the page changes.
    static platform::Color deskColor();

    PageViewPainter(IPageViewPaintHost& host, pageview::PageViewPaintState& state,
                    platform::BitmapContext& context);

    // Whether the desk grey under the dirty rectangle is already there (render fills its whole
    // image with it in one pass).
    enum class Desk { Fill, Filled };

    // The whole paint of the dirty rectangle (page coordinates).
    void drawRect(const platform::Rect& dirtyRect, Desk desk = Desk::Fill);
    // The page as its final picture: the canvas, the page border and the objects, without the
    // desk and without any editing mark (trackers, drop frames, guides, grid, safe area, quality
    // and number marks, bar code place, caption), whatever the view's mode.
    void drawFinalPicture();
    // The trim bands, the gutter or spine; records the bands and their tool tips.
    void drawSafeArea();
    // The quality verdict of one photo: the warning triangle, the tool tip and the panel image.
    void drawPixelQualityIndicator(const CPaintPhoto& photo);
    // The template panel shows its no-indicator image.
    static void DisbleQualityIndicator();
    // The album's bar code on its cover.
    void drawBarCode();

    // The widget rectangle of the view painted into an image of its size (the paint event's
    // buffer; the state's paint buffer again when nobody holds it any more): the context maps
    // the view's page coordinates onto it and the paint runs with the rectangle as dirty
    // rectangle. The first paint at a new zoom draws the objects' copies of the old zoom scaled
    // where they serve and then sets the state's rebuildWanted: the caller repaints the view soon
    // after, which rebuilds the copies at the new zoom.
    static QImage render(IPageViewPaintHost& host, pageview::PageViewPaintState& state,
                         const QUBZoomView& view, const QRect& widgetRect);
    // After a paint that set rebuildWanted: makes the copies of the objects that the widget
    // rectangle shows at the view's zoom, as render's paint would make them, until `deadline`
    // (see PageObjectsPass::prepareCopies); the next call goes on where this one stopped, or
    // starts anew when the zoom changed meanwhile. True when every copy is made: a repaint is
    // then sharp. Paints before that keep drawing the old zoom's copies scaled where no new one
    // is made yet.
    static bool prepareCopies(IPageViewPaintHost& host, pageview::PageViewPaintState& state,
                              const QUBZoomView& view, const QRect& widgetRect,
                              std::chrono::steady_clock::time_point deadline);
    // The warning triangle of a level around (cx, cy), page units, in a flipped context at the
    // zoom (its shadow is offset in screen points).
    static void drawWarningTriangle(platform::BitmapContext& context, const platform::Point& centre,
                                    int level, float zoom);

private:
    // The context of a paint of the widget rectangle into an image of its size: the view's page
    // coordinates mapped onto it, clipped to the rectangle; answers the rectangle in page
    // coordinates.
    static platform::Rect setUpContext(platform::BitmapContext& context, const QUBZoomView& view,
                                       const QRect& widgetRect);
    float zoom() const;
    // The grey desk under the dirty rectangle.
    void fillDesk(const platform::Rect& dirtyRect);
    // The canvas, or its outline in crop mode.
    void drawCanvas(IUndoPageDocument& document);
    void selectFirstPlaceholder(IUndoPageDocument& document);
    void drawPageOutline(IUndoPageDocument& document);
    void drawPhotoMarks(IUndoPageDocument& document);
    void drawNumberMark(const CPaintPhoto& photo, int number);
    void drawRubberBand();
    void onFirstPaint(IUndoPageDocument& document);
    void drawGuides(IUndoPageDocument& document);
    void refreshInfoPanel();
    void drawCaption(IUndoPageDocument& document);
    // Safe-area parts.
    pageview::safearea::SafeAreaInputs safeAreaInputs(IUndoPageDocument& document,
                                                      const CAlbumManager& album) const;
    bool areaIntersectsObject(IUndoPageDocument& document, const platform::Rect& area) const;
    // One band at its slot of the band copies.
    void fillBand(IUndoPageDocument& document, const platform::Rect& band, int slot);
    void updateTrimToolTips(bool show);

    IPageViewPaintHost& m_host;
    pageview::PageViewPaintState& m_state;
    platform::BitmapContext& m_context;
    std::shared_ptr<IAppController> m_controller;
    std::shared_ptr<IPageViewHost> m_viewHost;
    CAlbumManager* m_album = nullptr;
};
