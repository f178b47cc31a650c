// The scroll view of the document window: keeps the drawing view centred when it is smaller than
// the visible area, and shows both scrollers only when it is larger on either axis.
#pragma once

#include "platform/Geometry.h"

#include <QScrollArea>

namespace enhancement {

class CenteringClipView : public QScrollArea {
    Q_OBJECT
public:
    // The dark grey around the photo.
    static constexpr QRgb kBackground = 0xff404040;

    explicit CenteringClipView(QWidget* parent = nullptr);

    // The point of the drawing view in the middle of the visible area.
    platform::Point centerPoint() const;
    // Brings the middle of the drawing view to the middle of the visible area.
    void setCenterPoint();
    // The scroll origin the proposed one becomes (see zoom::constrainScroll).
    platform::Point constrainScrollPoint(const platform::Point& proposed) const;
    bool hasScrollbars() const { return m_hasScrollbars; }
    // Follows the drawing view's new size: the scrollers, then the centre.
    void viewFrameChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollers();

    bool m_hasScrollbars = false;
};

} // namespace enhancement
