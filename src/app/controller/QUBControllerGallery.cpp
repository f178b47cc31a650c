// The controller's side of the gallery panel: the host that answers the gallery from the
// controller's fields, settings and windows, and the panel and its big window, each made in a
// frameless tool window.
#include "app/controller/QUBController.h"

#include "app/controller/GalleryChildPanels.h"

#include "app/windows/QUBEffectsBoxController.h"
#include "app/windows/QUBNoTiltlebarWindow.h"
#include "app/windows/QUBToolbarController.h"
#include "settings/CCategoryInfo.h"
#include "settings/CCategoryInfoGrp.h"

#include "gallery/QUBBigGalleryController.h"
#include "gallery/QUBGalleryController.h"

#include "platform/WindowFrame.h"

namespace {

constexpr int kBigGalleryWidth = 560;

} // namespace

// Gives the gallery and its big window one common view of the controller. It keeps no state of its
// own: each answer is read from the controller at the time of the call, so both windows see the
// same flags and modes. The settings object, toolbar and effects box may be absent, and the
// methods using them test for that.
class ControllerGalleryHost : public IGalleryHost {
public:
    explicit ControllerGalleryHost(QUBController& controller)
        : c(controller)
    {
    }

    bool hasCategoryGroup(int group) const override { return categoryGroup(group) != nullptr; }
    std::vector<gallery::Category> categories(int group) const override
    {
        // The caller gets a list of its own, built anew at each call. Null entries are left out,
        // and a group that does not exist gives an empty list, so hasCategoryGroup is needed to
        // tell it from a group without categories.
        std::vector<gallery::Category> list;
        if (const CCategoryInfoGrp* categories = categoryGroup(group)) {
            for (const auto& info : categories->m_CategoryInfoList) {
                if (info)
                    list.push_back({info->m_szName, info->m_szPath, info->m_szFilter});
            }
        }
        return list;
    }
    int lastSelectedCategory(int group) const override
    {
        const CCategoryInfoGrp* categories = categoryGroup(group);
        // -1 says that the group does not exist, so callers must not use the result as an index
        // unchecked.
        return categories ? categories->getLastSelIdx() : -1;
    }
    void rememberCategory(int group, int index, const QString& path) override
    {
        if (CCategoryInfoGrp* categories = categoryGroup(group)) {
            categories->setLastSelIdx(index);
            categories->setLastSelFile(path);
        }
        // Stored apart from the group, so the drawer setting follows the index even when the group
        // was not found.
        if (c.m_AppInfo)
            c.m_AppInfo->setPrefrenceInfo(QStringLiteral("LastSelectedDrawer"), index);
    }
    void writeAppSettings() override
    {
        if (c.m_AppInfo)
            c.m_AppInfo->writeAppSettings();
    }

    int galleryMode() const override { return c.m_GalleryMode; }
    void setGalleryMode(int mode) override { c.m_GalleryMode = mode; }
    void setPanelFlag(pageview::DesignerPanel panel, bool visible) override
    {
        // A panel without a flag is ignored here and reads as not visible in panelFlag.
        if (bool* flag = flagOf(panel))
            *flag = visible;
    }
    bool panelFlag(pageview::DesignerPanel panel) const override
    {
        // flagOf is not const because it hands out a pointer for writing. Here the flag is only
        // read, so dropping the const changes nothing.
        const bool* flag = const_cast<ControllerGalleryHost*>(this)->flagOf(panel);
        return flag && *flag;
    }
    int viewMode() const override { return c.m_panels.m_nViewMode; }
    void setViewMode(int mode) override { c.m_panels.m_nViewMode = mode; }
    int templateGalleryMode() const override { return c.m_panels.m_iTmpGallery; }
    void setShapeFlags(bool shape, bool arrow) override
    {
        c.oFlagShape = shape;
        c.oFlagArrow = arrow;
    }
    void setCurrentAlbIdx(int index) override { c.m_nCurrentAlbIdx = index; }

    void openPageFile(const QString& path) override
    {
        // The page comes from a file, so the new-page flag is cleared and the dimensions are
        // worked out before the document is opened.
        c.m_blIsNew = false;
        c.m_parts.dialogs->calculatePageDimensions();
        c.m_parts.pageWindows->openDocument(path);
    }
    void arrangeWindowsAsDualPage(int left, int right) override
    {
        c.arrangeWindowsAsDualPage(left, right);
    }
    void switchOfDualPageMode() override
    {
        if (c.m_toolbar)
            c.m_toolbar->switchOfDualPageMode();
    }
    // The designer's page windows are listed by the window system under their titles; there is
    // no Windows menu of its own to take them out of.
    void setPageWindowsInMenu(bool) override {}
    bool isEffectsBoxVisible() const override
    {
        // Asks the window itself, whereas panelFlag answers from the stored flag; the two can
        // differ while a panel is temporarily off the screen.
        return platform::WindowFrame::isVisible(c.m_windows.effectsBox);
    }
    void showEffectsBox(bool visible) override
    {
        if (visible)
            platform::WindowFrame::orderFront(c.m_windows.effectsBox);
        else
            platform::WindowFrame::orderOut(c.m_windows.effectsBox);
    }
    void enableEffectsChildWindows(bool enabled) override
    {
        if (c.m_effectsBox)
            c.m_effectsBox->enableChildWindows(enabled);
    }
    void showStoryBoard() override { c.m_parts.storyboard->show(); }
    void showTemplatePanel() override { c.m_parts.templates->show(); }
    void orderOutPanel(pageview::DesignerPanel panel) override { c.orderOutPanel(panel); }

private:
    // Looked up at each call instead of being kept, so no pointer to a group outlives a change of
    // the settings object. Null means no settings or no such group.
    CCategoryInfoGrp* categoryGroup(int group) const
    {
        return c.m_AppInfo ? c.m_AppInfo->getCategoryGrp(group) : nullptr;
    }
    // The one place that ties a panel to its flag, so that setPanelFlag and panelFlag cannot
    // disagree. The pointer leads into the controller's panel state and must not be kept longer
    // than the controller lives.
    bool* flagOf(pageview::DesignerPanel panel)
    {
        using pageview::DesignerPanel;
        app::PanelState& p = c.m_panels;
        switch (panel) {
        case DesignerPanel::GalleryPanel: return &p.m_bIsGalleryVisible;
        case DesignerPanel::BigGallery: return &p.m_bIsBigGalleryVisible;
        case DesignerPanel::TemplatePanel: return &p.m_bIsTemplateVisible;
        case DesignerPanel::BigTemplate: return &p.m_bIsBigTemplateVisible;
        case DesignerPanel::Storyboard: return &p.m_bIsStoryboardVisible;
        case DesignerPanel::EffectsBox: return &p.m_bIsEffectsBoxVisible;
        // This panel has no flag among the ones kept here.
        case DesignerPanel::InformationPanel: return nullptr;
        }
        // Reached for a value outside the enumeration. With no default case above, a compiler can
        // warn when a new panel is left out.
        return nullptr;
    }

    // Not owned. The galleries share the host, so the controller has to outlive whichever of them
    // is released last.
    QUBController& c;
};

// Makes the gallery, its child panels and the big gallery, then hands them over. The gallery comes
// first because the children need its window and the big gallery its button holder.
void QUBController::makeGallery(QWidget* backdrop)
{
    auto window = std::make_unique<QUBNoTiltlebarWindow>(backdrop);
    // Shared, because the gallery and the big gallery both hold this same host.
    auto host = std::make_shared<ControllerGalleryHost>(*this);
    auto gallery = std::make_shared<QUBGalleryController>(host, std::move(window));
    using Child = QUBGalleryController::ChildPanel;
    gallery->setChildPanel(Child::ColorBalance, app::makeColorBalanceChild(gallery->window()));
    gallery->setChildPanel(Child::Shapes, app::makeShapesBoxChild(gallery->window()));
    gallery->setChildPanel(Child::Text, app::makeTextDialogChild(gallery->window()));
    gallery->setChildPanel(Child::MultiLineText, app::makeMultiLineTextChild(gallery->window()));
    auto big = std::make_unique<QUBBigGalleryController>(
        host, std::make_unique<QUBNoTiltlebarWindow>(backdrop), gallery->bigButtonHolder());
    // A column beside the page windows; the arrangement keeps its width.
    big->window()->resize(kBigGalleryWidth, 600);
    // The window has to be recorded before the next line moves the big gallery away and leaves the
    // local pointer empty.
    m_windows.bigGallery = big->window();
    gallery->setBigGallery(std::move(big));
    m_windows.gallery = gallery->window();
    // Copied before the move below, which empties the local pointer; galleryController later reads
    // this handle together with m_parts.gallery.
    m_galleryController = gallery;
    m_parts.gallery = std::move(gallery);
}

QUBGalleryController* QUBController::galleryController() const
{
    return whileInstalled(m_galleryController, m_parts.gallery);
}
