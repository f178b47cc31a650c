#include "pageview/PageViewServices.h"

#include "QUBArchiving/CAlbumManager.h"
#include "platform/ServiceSlot.h"

namespace {

platform::ServiceSlot<IGalleryPanel> gallerySlot;
platform::ServiceSlot<IStoryboardPanel> storyboardSlot;
platform::ServiceSlot<IPageDialogs> dialogsSlot;
platform::ServiceSlot<IProgramRegistry> programsSlot;

} // namespace

IDesignerController* PageViewServices::designer()
{
    return dynamic_cast<IDesignerController*>(AppServices::controller().get());
}

void PageViewServices::installGallery(std::shared_ptr<IGalleryPanel> gallery)
{
    gallerySlot.install(std::move(gallery));
}

IGalleryPanel* PageViewServices::gallery() { return gallerySlot.get().get(); }

void PageViewServices::installStoryboard(std::shared_ptr<IStoryboardPanel> storyboard)
{
    storyboardSlot.install(std::move(storyboard));
}

IStoryboardPanel* PageViewServices::storyboard() { return storyboardSlot.get().get(); }

void PageViewServices::installDialogs(std::shared_ptr<IPageDialogs> dialogs)
{
    dialogsSlot.install(std::move(dialogs));
}

IPageDialogs* PageViewServices::dialogs() { return dialogsSlot.get().get(); }

void PageViewServices::installProgramRegistry(std::shared_ptr<IProgramRegistry> registry)
{
    programsSlot.install(std::move(registry));
}

IProgramRegistry* PageViewServices::programRegistry() { return programsSlot.get().get(); }

IDesignerToolbar* PageViewServices::toolbar()
{
    return dynamic_cast<IDesignerToolbar*>(PanelServices::toolbarController().get());
}

IDesignerTemplatePanel* PageViewServices::templatePanel()
{
    return dynamic_cast<IDesignerTemplatePanel*>(PanelServices::templateController().get());
}

CAlbumManager* PageViewServices::album()
{
    const IDesignerController* controller = designer();
    return controller != nullptr ? controller->albumManager() : nullptr;
}

IInfoPanelController* PageViewServices::infoPanel()
{
    const CAlbumManager* manager = album();
    return manager != nullptr ? manager->oDlgSizePhoto() : nullptr;
}

IPhotoCommandHost& PageViewServices::photoHost()
{
    static IPhotoCommandHost none;
    auto* host = dynamic_cast<IPhotoCommandHost*>(AppServices::controller().get());
    return host != nullptr ? *host : none;
}

CActiveAlbumPage* PageViewServices::activeAlbumPage()
{
    const IDesignerController* controller = designer();
    const CAlbumManager* manager = album();
    return controller != nullptr && manager != nullptr ? manager->getActiveAlbumPage(controller->currentAlbIdx())
                                                       : nullptr;
}

void PageViewServices::reset()
{
    gallerySlot.reset();
    storyboardSlot.reset();
    dialogsSlot.reset();
    programsSlot.reset();
}
