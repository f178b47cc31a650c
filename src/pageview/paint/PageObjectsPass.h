// The page document's drawing of its objects into the page view (Draw:nPage:Cliprect:): the
// objects in z-order with the crop-mode and lasso-mode rules, the green drop-target frames, and
// last the selection trackers or the rotation tracker.
#pragma once

#include "UndoManager/IUndoPageDocument.h"
#include "UndoManager/IUndoPageView.h"

#include "platform/Geometry.h"

#include <chrono>
#include <cstddef>
#include <functional>

class PageObjectsPass {
public:
    // Crop mode draws only these two (the photo being cropped and the crop frame shape).
    undo::PaintObjPtr cropPhoto;
    undo::PaintObjPtr cropRect;
    // Lasso mode draws shapes only while the lasso is shown (m_blLassoVisble).
    bool lassoVisible = false;
    // The trackers' "show tracker" preference (m_blShowTracker).
    bool showTracker = false;
    // In rotation mode: updates and draws the rotation tracker in place of the selection trackers.
    std::function<void()> drawRotationTracker;

    // Draws into the current bitmap context. Objects whose paint area lies outside the context's
    // clip are skipped (they would draw nothing). An object whose drawing fails is skipped
    // for this drawing and stays on the page. GUI thread.
    void draw(IUndoPageDocument& document, IUndoPageView& view,
              const platform::Rect& clipRect) const;

    // Makes the copies the objects keep of their drawings at the current context's zoom, for the
    // objects from `from` on in z-order whose paint area meets clipRect, by drawing them into the
    // current context (nothing else: no drop frames, no trackers), until `deadline` has passed
    // (one object at least). Answers where to go on, the object count when all are done. In the
    // crop and lasso modes, whose paints draw other things, there is nothing to prepare.
    std::size_t prepareCopies(IUndoPageDocument& document, IUndoPageView& view,
                              const platform::Rect& clipRect, std::size_t from,
                              std::chrono::steady_clock::time_point deadline) const;

private:
    bool isDrawn(const CPaintObj& object, int editMode) const;
};
