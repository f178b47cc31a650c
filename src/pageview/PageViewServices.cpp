/*
 * Holds the page view's services in one slot each and hands them out as plain pointers, null while
 * a slot is empty. The photo host differs: it comes as a reference, with a null object standing
 * in. The information panel and the active album page have no slot and are looked up through the
 * open album at each call, so their answers change with it.
 */
#include "pageview/PageViewServices.h"

#include "pageview/NullPanels.h"
#include "pageview/document/QUBDocument.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintText.h"
#include "platform/ServiceSlot.h"

namespace {

platform::ServiceSlot<IDesignerController> designerSlot;
platform::ServiceSlot<IGalleryPanel> gallerySlot;
platform::ServiceSlot<IStoryboardPanel> storyboardSlot;
platform::ServiceSlot<IPageDialogs> dialogsSlot;
platform::ServiceSlot<IProgramRegistry> programsSlot;
platform::ServiceSlot<IDesignerToolbar> toolbarSlot;
platform::ServiceSlot<IDesignerTemplatePanel> templatesSlot;
platform::ServiceSlot<IPhotoCommandHost> photoHostSlot;

} // namespace

void PageViewServices::installDesigner(std::shared_ptr<IDesignerController> designer)
{
    designerSlot.install(std::move(designer));
}

// The first get() yields the slot's shared pointer, the second the bare object. The result carries
// no ownership, so it must not be kept across a later install or reset, which may destroy the
// object.
IDesignerController* PageViewServices::designer()
{
    return designerSlot.get().get();
}

void PageViewServices::installGallery(std::shared_ptr<IGalleryPanel> gallery)
{
    gallerySlot.install(std::move(gallery));
}

IGalleryPanel* PageViewServices::gallery()
{
    return gallerySlot.get().get();
}

void PageViewServices::installStoryboard(std::shared_ptr<IStoryboardPanel> storyboard)
{
    storyboardSlot.install(std::move(storyboard));
}

IStoryboardPanel* PageViewServices::storyboard()
{
    return storyboardSlot.get().get();
}

void PageViewServices::installDialogs(std::shared_ptr<IPageDialogs> dialogs)
{
    dialogsSlot.install(std::move(dialogs));
}

IPageDialogs* PageViewServices::dialogs()
{
    return dialogsSlot.get().get();
}

void PageViewServices::installProgramRegistry(std::shared_ptr<IProgramRegistry> registry)
{
    programsSlot.install(std::move(registry));
}

IProgramRegistry* PageViewServices::programRegistry()
{
    return programsSlot.get().get();
}

void PageViewServices::installToolbar(std::shared_ptr<IDesignerToolbar> toolbar)
{
    toolbarSlot.install(std::move(toolbar));
}

IDesignerToolbar* PageViewServices::toolbar()
{
    return toolbarSlot.get().get();
}

void PageViewServices::installTemplatePanel(std::shared_ptr<IDesignerTemplatePanel> templates)
{
    templatesSlot.install(std::move(templates));
}

IDesignerTemplatePanel* PageViewServices::templatePanel()
{
    return templatesSlot.get().get();
}

IInfoPanelController* PageViewServices::infoPanel()
{
    const CAlbumManager* manager = QUBDocument::album();
    return manager != nullptr ? manager->oDlgSizePhoto() : nullptr;
}

void PageViewServices::installPhotoHost(std::shared_ptr<IPhotoCommandHost> host)
{
    photoHostSlot.install(std::move(host));
}

IPhotoCommandHost& PageViewServices::photoHost()
{
    // Static, so the returned reference stays valid after the call; it is built at the first call,
    // even if a host is installed.
    static NullPhotoCommandHost none;
    IPhotoCommandHost* host = photoHostSlot.get().get();
    return host != nullptr ? *host : none;
}

CActiveAlbumPage* PageViewServices::activeAlbumPage()
{
    const IDesignerController* controller = designer();
    const CAlbumManager* manager = QUBDocument::album();
    // Both parts are needed: the album holds the pages and the controller says which index is
    // current. Without either one the result is null.
    return controller != nullptr && manager != nullptr
        ? manager->getActiveAlbumPage(controller->currentAlbIdx())
        : nullptr;
}

// Afterwards the pointer accessors give null and photoHost falls back to its null object.
// infoPanel is unaffected, as it depends on the album alone.
void PageViewServices::reset()
{
    designerSlot.reset();
    toolbarSlot.reset();
    templatesSlot.reset();
    photoHostSlot.reset();
    gallerySlot.reset();
    storyboardSlot.reset();
    dialogsSlot.reset();
    programsSlot.reset();
}

pageview::InfoPanelObject pageview::InfoPanelObject::of(const CPaintObj& object)
{
    // The first rectangle is the base rectangle only for a rotated object; otherwise both
    // rectangles are the position. The casts use pointers, so another kind of object gives null
    // and hence false instead of throwing, and classes derived from the text or line class count
    // as well.
    return {object.m_bRotation ? object.getBaseRect() : object.getPosition(), object.getPosition(),
            object.m_bLock, dynamic_cast<const CPaintText*>(&object) != nullptr,
            dynamic_cast<const CPaintLine*>(&object) != nullptr};
}
