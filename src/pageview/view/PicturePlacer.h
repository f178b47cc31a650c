// The page view's side of placing pictures from the gallery (QUBDrawView::placePictures): each
// call changes the page and records its action, and the view makes all of them one undo step.
// GUI thread.
#pragma once

#include "UndoManager/IUndoPageView.h"

#include <QString>

class QUBDrawView;

namespace pageview {

class PicturePlacer {
public:
    explicit PicturePlacer(QUBDrawView& view)
        : m_view(view)
    {
    }
    PicturePlacer(const PicturePlacer&) = delete;
    PicturePlacer& operator=(const PicturePlacer&) = delete;

    // The picture goes into the photo object (its placeholder or earlier picture replaced) as one
    // recorded edit. selectFirstFrame: the first empty photo frame is selected at the next paint;
    // clearDrag: the photo's drop mark is cleared.
    void intoPhoto(const undo::PaintObjPtr& photo, const QString& picture, bool selectFirstFrame,
                   bool clearDrag);
    // The picture as a new object of the kind text ("Photo", "Cliparts"), fitted into and
    // centred on the canvas; false, with nothing recorded, when the picture cannot be read.
    bool asNewObject(const QString& picture, const QString& objectType);
    // The actions recorded so far.
    int actions() const { return m_actions; }

private:
    QUBDrawView& m_view;
    int m_actions = 0;
};

} // namespace pageview
