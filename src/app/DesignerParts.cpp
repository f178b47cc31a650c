// The designer's parts as they start, and handing the real panels to the page view.
#include "app/DesignerParts.h"

#include "app/NullParts.h"

#include "effects/PanelServices.h"
#include "pageview/PageViewServices.h"

#include <typeinfo>

namespace {

// A part is real unless it is the bare null object; a stand-in built on a null object (the
// placeholder panels) is what the designer shows, so the page view talks to it too.
template <class Null, class Part>
bool isReal(const std::shared_ptr<Part>& part)
{
    return part && typeid(*part) != typeid(Null);
}

} // namespace

DesignerParts::DesignerParts()
    : pageWindows(std::make_unique<NullPageWindows>())
    , windows(std::make_unique<NullWindowArrangement>())
    , dialogs(std::make_unique<NullAlbumDialogs>())
{
}

void DesignerParts::publish() const
{
    if (isReal<NullGalleryPanel>(gallery))
        PageViewServices::installGallery(gallery);
    if (isReal<NullStoryboardPanel>(storyboard))
        PageViewServices::installStoryboard(storyboard);
    if (isReal<NullTemplatePanel>(templates)) {
        PanelServices::installTemplateController(templates);
        PageViewServices::installTemplatePanel(templates);
    }
    if (isReal<NullToolbar>(toolbar)) {
        PanelServices::installToolbarController(toolbar);
        PageViewServices::installToolbar(toolbar);
    }
}

void DesignerParts::unpublish() const
{
    if (PageViewServices::gallery() == gallery.get())
        PageViewServices::installGallery(nullptr);
    if (PageViewServices::storyboard() == storyboard.get())
        PageViewServices::installStoryboard(nullptr);
    if (PanelServices::templateController().get() == templates.get())
        PanelServices::installTemplateController(nullptr);
    if (PageViewServices::templatePanel() == templates.get())
        PageViewServices::installTemplatePanel(nullptr);
    if (PanelServices::toolbarController().get() == toolbar.get())
        PanelServices::installToolbarController(nullptr);
    if (PageViewServices::toolbar() == toolbar.get())
        PageViewServices::installToolbar(nullptr);
}
