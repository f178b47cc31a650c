// What the mouse tools and the page view's press and release share: the designer's flags and
// settings, the guide under a point, the object information panel, and the cursor ids of the
// page view's document cursor.
#pragma once

#include "UndoManager/IUndoPageView.h"
#include "effects/services/CLastRulerInfo.h"

#include "platform/Geometry.h"

#include <memory>

class CActiveAlbumPage;
class GridLine;
class IAppInfo;
class IDesignerController;

namespace pageview::toolsupport {

// Document cursors: the cursor table's indexes (0 to 13) and the toolkit's own cursors.
constexpr int kCursorArrow = -1;
constexpr int kCursorOpenHand = -2;
constexpr int kCursorClosedHand = -3;
constexpr int kCursorPointingHand = -4;
// Indexes of the cursor table the tools show.
constexpr int kCursorGuideDragHorizontal = 2;
constexpr int kCursorGuideDragVertical = 3;
constexpr int kCursorDeny = 8;
constexpr int kCursorLock = 10;
constexpr int kCursorGuideVertical = 11;
constexpr int kCursorGuideHorizontal = 12;
constexpr int kCursorMoveObject = 13;

IDesignerController* designer();
IAppInfo* appInfo();
CLastRulerInfo rulerInfo();
// Guides are shown (blGridShow).
bool guidesShown();
// The position marks of the rulers are shown (m_bCutCurrentPos and blVisible).
bool positionMarksShown();
// The active album page of the current album index, or null.
CActiveAlbumPage* activePage();
// The page guide whose hit band holds the point, else the album guide; null when none.
std::shared_ptr<GridLine> guideAt(const platform::Point& point);
// The page's current guide, or null.
std::shared_ptr<GridLine> currentGuide();
// oFlagStart of the controller.
bool flagStart();
void setFlagStart(bool on);
// The object information panel is open (oFlagOpen) and exists.
bool infoPanelOpen();
// With the panel open: setInitialValues:lp: with the point; with (0, 0) for the plain refresh.
void updateInfoPanel(const platform::Point& point);
void updateInfoPanel();
// With the panel open: the designer's object information panel is told the selection a drag of
// the select tool left and the pointer's page position.
void tellInfoPanelDragged(const undo::PaintObjList& selection, const platform::Point& point);
// With the panel open: setEditToZero and enableControls: NO.
void clearInfoPanel();
// The toolbar's lock button: enabled with the state, or disabled.
void setLockButton(bool enabled, int state);

} // namespace pageview::toolsupport
