// The rotation handle of the page view's rotation mode: turns pointer positions into whole
// degrees relative to the object's angle when rotation began, and draws the turned outline with
// the angle at the object's centre.
#pragma once

#include "platform/Geometry.h"

#include <array>

class IPageView;

class CRotateTracker {
public:
    CRotateTracker() = default;
    virtual ~CRotateTracker() = default;

    // The object's position rectangle, its unrotated (base) rectangle and its angle (9729).
    void SetPosition(const platform::Rect& position, const platform::Rect& base, int initialAngle);
    void OnLButtonDown(unsigned modifierFlags, const platform::Point& point);
    void OnMouseMove(unsigned modifierFlags, const platform::Point& point);
    void OnLButtonUp(unsigned modifierFlags, const platform::Point& point);
    // Recomputes the outline corners from the current angle.
    void SetAllvalue();
    // Draws the outline and the angle into the current graphics context, only while dragging.
    void Draw(const IPageView* view) const;

    int angle() const { return m_angle; }
    bool isDragging() const { return m_dragging; }
    const std::array<platform::Point, 4>& corners() const { return m_corners; }

private:
    int angleOf(const platform::Point& point) const;

    int m_angle = 0;
    int m_startAngle = 0;
    platform::Point m_centre;
    platform::Rect m_objectRect;
    platform::Rect m_outlineRect;
    std::array<platform::Point, 4> m_corners{};
    int m_initialAngle = 0;
    bool m_dragging = false;
};
