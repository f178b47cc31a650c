// The selection tool the page views use until a richer one is registered for shape 0: a click
// selects (Command-click toggles), a drag on the selection moves it as one undo step, a drag on
// the empty page selects by rubber band, and the arrow keys move the selection by one unit.
#pragma once

#include "pageview/CDrawTool.h"

#include <memory>

class CMoveAction;

class CPlainSelectTool : public CDrawTool {
public:
    CPlainSelectTool();
    ~CPlainSelectTool() override;

    void onLButtonDown(QUBDrawView* view, const ViewMouseEvent& event, const platform::Point& point) override;
    void onLButtonUp(QUBDrawView* view, const ViewMouseEvent& event, const platform::Point& point) override;
    void onMouseDrag(QUBDrawView* view, const ViewMouseEvent& event, const platform::Point& point) override;
    void moveSelection(QUBDrawView* view, const ViewKeyEvent& event) override;
    void changeMode(int mode) override { m_mode = mode; }

    int mode() const { return m_mode; }

private:
    enum class Gesture { None, Move, NetSelect };

    Gesture m_gesture = Gesture::None;
    platform::Point m_lastPoint;
    // The move of the running drag, made at its first movement and recorded at the release.
    std::unique_ptr<CMoveAction> m_pendingMove;
    bool m_moved = false;
    int m_mode = 0;
};
