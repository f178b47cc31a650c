// What the page paint reads and changes of the page view around it: the view's paint fields, and
// the view operations that belong to its other parts (selection, centre lines, ruler marks, the
// storyboard), behind one narrow interface the page view implements.
#pragma once

#include "pageview/geometry/ViewToolTips.h"

#include "UndoManager/IUndoPageDocument.h"
#include "UndoManager/IUndoPageView.h"
#include "pageobjects/PathRasterCache.h"

#include "platform/Font.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <optional>

class CAlbumManager;

namespace pageview {

// The page view's fields that the paint reads and changes (the view keeps one of these).
struct PageViewPaintState {
    // Select the first empty photo frame at the next paint (set at set-up and after a drop filled
    // a frame; cleared once the frame numbered 1 is selected).
    bool m_bSelPhotoA = false;
    // The first paint after set-up is still to come.
    bool m_bFirstInstance = false;
    // Refresh the object information panel at the next paint.
    bool m_bOnlineRot = false;
    // The selection tool's rubber band, framed at every paint.
    platform::Rect mc_NetSelection;
    // The trim bands of the last paint (page coordinates) and their tool-tip tags.
    platform::Rect m_leftRegion;
    platform::Rect m_rightRegion;
    platform::Rect m_topRegion;
    platform::Rect m_bottomRegion;
    int iToolTipTagL = 0;
    int iToolTipTagR = 0;
    int iToolTipTagT = 0;
    int iToolTipTagB = 0;
    // The quality indicator's tool-tip tag.
    int tooltiptag = 0;
    // The view's tool-tip regions (page coordinates).
    ViewToolTips toolTips;
    // The trim bands as the last paints rasterised them.
    PathRasterCache bandRasters;
    // The zoom of the last paint (0 before the first): a paint at another zoom is a zoom step's
    // first, drawn with the copies of the old zoom scaled where they serve.
    float paintedZoom = 0.0f;
    // That paint drew copies of the old zoom: the view wants the copies of the new zoom made
    // (PageViewPainter::prepareCopies, a slice at a time between events) and then a repaint.
    bool rebuildWanted = false;
    // The copies being made for a zoom: the zoom, whether the canvas's is made, and the next
    // object in z-order. Paints meanwhile
    // keep drawing the old zoom's copies scaled where no new one is made yet, so that none of
    // them makes every copy at once.
    struct CopyPreparation {
        float zoom = 0.0f;
        bool canvasDone = false;
        std::size_t next = 0;
    };
    std::optional<CopyPreparation> preparing;
    // The image the last paint drew into: the next paint of the same size draws into it again
    // once its caller let go of it, instead of touching a fresh screenful of memory every time.
    QImage paintBuffer;
    // The caption's font at the size of the last paint: looked up again (through the font
    // database and fontconfig) only when the zoom changes its size.
    double captionFontSize = 0.0;
    std::optional<platform::Font> captionFont;
};

} // namespace pageview

// The page view as its paint asks it. GUI thread only.
class IPageViewPaintHost {
public:
    virtual ~IPageViewPaintHost() = default;
    // The view itself (zoom, bounds, selection, select:bAdd:, activity).
    virtual IUndoPageView& pageView() = 0;
    // The page document shown, or null.
    virtual IUndoPageDocument* paintDocument() = 0;
    // The album the page belongs to (the page document's album), or null.
    virtual CAlbumManager* album() const = 0;
    // The part of the view the window shows, in page coordinates (visibleRect).
    virtual platform::Rect visibleRect() const = 0;
    // The document's drawing of its objects into the current context (Draw:nPage:Cliprect:);
    // PageObjectsPass is the ready-made implementation.
    virtual void drawObjects(const platform::Rect& clipRect) = 0;
    // The centre fold lines (drawCenterGridLines) and the selection's marks on the rulers
    // (drawPosition), in the current context.
    virtual void drawCenterGridLines() = 0;
    virtual void drawPosition() = 0;
    // First paint of a new page: the storyboard inserts the thumbnail of the page file at the
    // index (no new thumbnail, frame 0); after the storyboard was refreshed it deselects every
    // cell, selects and shows the item at the index, gives it a red border of 3 and selects it
    // once more.
    virtual void insertStoryboardPage(int index, const QString& pagePath) = 0;
    virtual void selectStoryboardPage(int index) = 0;
};
