// The page view's answer while thumbnails are dragged over it: the pointer (closed hand or the
// deny cursor, pushed as the drag's cursor) and the photo frame that would take the drop, marked
// for the page drawing.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"

#include "pageobjects/CPaintPhoto.h"

using platform::Point;
using platform::Rect;

namespace {

// Copy, link, generic and private.
constexpr int kAllDragOperations = 15;

// Gallery modes (m_GalleryMode).
constexpr int kPhotosMode = 0;
constexpr int kClipArtsMode = 1;
constexpr int kBackgroundsMode = 4;

// Modes 2 and 3 are the frames and masks, which go onto an existing photo and so share their rules
// here.
bool isFrameOrMaskMode(int mode)
{
    return mode == 2 || mode == 3;
}

// Lists that carry pages, not pictures.
bool isPageSource(pageview::DragSource source)
{
    return source == pageview::DragSource::TemplateList
        || source == pageview::DragSource::AlbumPageStrip;
}

} // namespace

// The template panel is asked first, then the two storyboard strips. Whatever none of them claims,
// a null source included, counts as the gallery.
pageview::DragSource QUBDrawView::dragSourceOf(const QObject* source)
{
    if (const IDesignerTemplatePanel* templates = PageViewServices::templatePanel();
        templates != nullptr && templates->isDragSource(source))
        return pageview::DragSource::TemplateList;
    if (const IStoryboardPanel* storyboard = PageViewServices::storyboard()) {
        if (storyboard->isAlbumPagesDragSource(source))
            return pageview::DragSource::AlbumPageStrip;
        if (storyboard->isFavouritesDragSource(source))
            return pageview::DragSource::FavouritesStrip;
    }
    return pageview::DragSource::Gallery;
}

// The returned operations are the same in every case; a refusal shows only in the cursor. Each
// push replaces the one before, so the last closedHand() or deny() of a call decides what the user
// sees.
int QUBDrawView::draggingUpdated(pageview::DragSource source, const Point& point)
{
    const int mode = PageViewServices::photoHost().galleryMode();
    const bool pageSource = isPageSource(source);
    const auto closedHand = [this] { pushDragCursor(Qt::ClosedHandCursor); };
    const auto deny = [this] { pushDragCursor(Qt::ForbiddenCursor); };
    // Page sources, and backgrounds not from the favourites, keep the cursor they already have,
    // such as the one draggingEntered() chose.
    if (!pageSource
        && !(mode == kBackgroundsMode && source != pageview::DragSource::FavouritesStrip))
        closedHand();
    QUBDocument* document = qubDocument();
    if (document == nullptr)
        return kAllDragOperations;
    // An empty page has nothing to take a frame or mask, so a gallery drag in mode 2 gets the
    // closed hand above and then the deny cursor here.
    if (isFrameOrMaskMode(mode) && document->getObjects().empty()
        && source != pageview::DragSource::TemplateList
        && source != pageview::DragSource::FavouritesStrip)
        deny();

    const Rect pointRect(point.x, point.y, 1.0, 1.0);
    // True for modes 0 to 3; backgrounds (4) may pass over texts, lines and shapes without a
    // refusal.
    const bool denyOverNonPhotos = mode <= 3;
    // From the top-most object down; a frame below a highlighted one is cleared, which lets the
    // frame below that be highlighted again.
    bool found = false;
    const undo::PaintObjList objects = document->getObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        CPaintObj* object = it->get();
        if (object == nullptr)
            continue;
        const bool inside = object->getPosition().containsPoint(point);
        if (object->isText() || object->isLineObject()) {
            // A text is hit anywhere in its rectangle, a line only where it meets the one-unit
            // square at the pointer. Neither ends the search: in clip art mode a clip art beneath
            // a text still turns the deny cursor back into the closed hand.
            const bool hit = object->isText() ? inside : object->Intersects(pointRect);
            if (!found && hit) {
                if (denyOverNonPhotos)
                    deny();
                found = false;
            }
            continue;
        }
        if (object->isShape()) {
            if (!found && inside) {
                if (denyOverNonPhotos)
                    deny();
                else if (mode == kBackgroundsMode)
                    InvalObj(*object);
            }
            continue;
        }
        if (!object->isPhoto())
            continue;
        auto& photo = static_cast<CPaintPhoto&>(*object);
        const int kind = photo.getPaintImgType();
        // The flag and the redraw go together; a change without InvalObj() would not ask for the
        // frame to be repainted.
        const auto mark = [&](bool highlight) {
            photo.m_bDragOnPhoto = highlight;
            InvalObj(photo);
        };
        if (inside && !found) {
            if (mode == kPhotosMode && kind == CPaintPhoto::kPhoto) {
                if (!pageSource) {
                    mark(true);
                    found = true;
                }
            } else if ((isFrameOrMaskMode(mode) && kind == CPaintPhoto::kPhoto)
                       || (mode == kClipArtsMode && kind == CPaintPhoto::kClipArt)) {
                // Frames and masks mark a photo, clip arts mark another clip art. Page sources
                // leave the mark and the cursor as they are.
                if (!pageSource) {
                    closedHand();
                    mark(true);
                    found = true;
                }
            } else if (mode == kClipArtsMode && photo.m_bSetAsBG) {
                // A photo set as background is not marked, yet it ends the search:
                // dropPhotoOrClipArt() adds the clip art as a new object instead of replacing a
                // photo.
                closedHand();
                mark(false);
                found = true;
            } else if (isFrameOrMaskMode(mode) && kind == CPaintPhoto::kClipArt) {
                deny();
                mark(false);
                found = false;
            } else if (isFrameOrMaskMode(mode)) {
                found = false;
            } else {
                // The remaining pairs, such as a photo dragged over a clip art, show the closed
                // hand without a mark, and a photo further down can still be marked.
                if (!pageSource) {
                    closedHand();
                    mark(false);
                }
                found = false;
            }
            continue;
        }
        if (isFrameOrMaskMode(mode) && kind == CPaintPhoto::kClipArt) {
            deny();
            photo.m_bDragOnPhoto = false;
        } else if (kind == CPaintPhoto::kPhoto) {
            // Clears the mark of a photo the pointer has left, or one below a marked photo. With
            // photos A, B and C stacked under the pointer in photo mode, A is marked, B is cleared
            // and resets found, and C is marked again.
            mark(false);
            found = false;
        }
        if (mode == kClipArtsMode && photo.m_bSetAsBG) {
            closedHand();
            mark(true);
            found = true;
        }
    }
    return kAllDragOperations;
}
