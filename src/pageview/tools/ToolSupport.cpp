/*
 * Looks up the designer, its application info, the guides, the information panel and the toolbar
 * afresh on each call, and keeps no state of its own. The queries build on one another: appInfo()
 * goes through designer(), and rulerInfo() and guidesShown() go through appInfo(). A missing
 * service turns a query into false, null or a default value, and a command into nothing, so the
 * tools can call these without tests of their own.
 */
#include "pageview/tools/ToolSupport.h"

#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageobjects/GridLine.h"

namespace pageview::toolsupport {

IDesignerController* designer()
{
    return PageViewServices::designer();
}

IAppInfo* appInfo()
{
    const IDesignerController* controller = designer();
    return controller != nullptr ? controller->appInfo() : nullptr;
}

CLastRulerInfo rulerInfo()
{
    const IAppInfo* info = appInfo();
    return info != nullptr ? info->lastRulerInfo() : CLastRulerInfo{};
}

bool guidesShown()
{
    const IAppInfo* info = appInfo();
    return info != nullptr && info->gridShown();
}

bool positionMarksShown()
{
    // Without application info rulerInfo() gives a default value, so the null test below makes the
    // answer false whatever flags that default holds.
    const CLastRulerInfo ruler = rulerInfo();
    return appInfo() != nullptr && ruler.m_bCutCurrentPos && ruler.blVisible;
}

CActiveAlbumPage* activePage()
{
    return PageViewServices::activeAlbumPage();
}

std::shared_ptr<GridLine> guideAt(const platform::Point& point)
{
    // A page guide wins over an album guide at the same point; the album is asked even when no
    // page is active.
    std::shared_ptr<GridLine> guide;
    if (const CActiveAlbumPage* page = activePage())
        guide = page->getGridLineFromPoint(point);
    if (!guide) {
        if (const CAlbumManager* album = QUBDocument::album())
            guide = album->getGridLineFromPoint(point);
    }
    return guide;
}

std::shared_ptr<GridLine> currentGuide()
{
    const CActiveAlbumPage* page = activePage();
    return page != nullptr ? page->getCurrentActiveGridLine() : nullptr;
}

bool flagStart()
{
    const IDesignerController* controller = designer();
    return controller != nullptr && controller->flagStart();
}

void setFlagStart(bool on)
{
    if (IDesignerController* controller = designer())
        controller->setFlagStart(on);
}

bool infoPanelOpen()
{
    const IDesignerController* controller = designer();
    // updateInfoPanel() and clearInfoPanel() dereference infoPanel() on the strength of this
    // answer, so the null test belongs to it.
    return controller != nullptr && controller->flagOpen()
        && PageViewServices::infoPanel() != nullptr;
}

void updateInfoPanel(const platform::Point& point)
{
    if (infoPanelOpen())
        PageViewServices::infoPanel()->setInitialValues(point);
}

void updateInfoPanel()
{
    if (infoPanelOpen())
        PageViewServices::infoPanel()->setInitialValues();
}

void tellInfoPanelDragged(const undo::PaintObjList& selection, const platform::Point& point)
{
    IDesignerController* controller = designer();
    IObjectInfoPanel* panel = controller != nullptr ? controller->objectInfoPanel() : nullptr;
    // The panel told here comes from the controller, while infoPanelOpen() tests the one from
    // PageViewServices, so each needs its own null test.
    if (panel == nullptr || !infoPanelOpen())
        return;
    std::vector<InfoPanelObject> objects;
    objects.reserve(selection.size());
    for (const undo::PaintObjPtr& object : selection)
        if (object)
            objects.push_back(InfoPanelObject::of(*object));
    panel->selectionDragged(objects, point);
}

void clearInfoPanel()
{
    if (!infoPanelOpen())
        return;
    IInfoPanelController* panel = PageViewServices::infoPanel();
    panel->setEditToZero();
    panel->enableControls(false);
}

void setLockButton(bool enabled, int state)
{
    IDesignerToolbar* toolbar = PageViewServices::toolbar();
    if (toolbar == nullptr)
        return;
    toolbar->setLockUnlockEnabled(enabled);
    // The state is ignored when disabling.
    if (enabled)
        toolbar->setLockUnlockState(state);
}

} // namespace pageview::toolsupport
