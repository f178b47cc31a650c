#include "pageview/PageViewServices.h"

#include "QUBArchiving/CAlbumManager.h"

namespace {

struct Installed {
    std::shared_ptr<IGalleryPanel> gallery;
    std::shared_ptr<IStoryboardPanel> storyboard;
    std::shared_ptr<IPageDialogs> dialogs;
    std::shared_ptr<IProgramRegistry> programs;
};

Installed& installed()
{
    static Installed services;
    return services;
}

} // namespace

IDesignerController* PageViewServices::designer()
{
    return dynamic_cast<IDesignerController*>(AppServices::controller().get());
}

void PageViewServices::installGallery(std::shared_ptr<IGalleryPanel> gallery)
{
    installed().gallery = std::move(gallery);
}

IGalleryPanel* PageViewServices::gallery() { return installed().gallery.get(); }

void PageViewServices::installStoryboard(std::shared_ptr<IStoryboardPanel> storyboard)
{
    installed().storyboard = std::move(storyboard);
}

IStoryboardPanel* PageViewServices::storyboard() { return installed().storyboard.get(); }

void PageViewServices::installDialogs(std::shared_ptr<IPageDialogs> dialogs)
{
    installed().dialogs = std::move(dialogs);
}

IPageDialogs* PageViewServices::dialogs() { return installed().dialogs.get(); }

void PageViewServices::installProgramRegistry(std::shared_ptr<IProgramRegistry> registry)
{
    installed().programs = std::move(registry);
}

IProgramRegistry* PageViewServices::programRegistry() { return installed().programs.get(); }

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

void PageViewServices::reset() { installed() = {}; }
