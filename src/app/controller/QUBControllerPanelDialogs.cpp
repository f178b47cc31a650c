// The controller's side of the property panels' dialogs and updaters: the fill-effect dialog's
// host (thumbnail open mode, settings file, last-background record, texture categories, the
// template panel's flip button) and the gallery, toolbar and effects box as the object-info
// updaters drive them. Installed with the controller's other services, removed with them.
#include "app/controller/QUBController.h"

#include "app/windows/QUBEffectsBoxController.h"
#include "app/windows/QUBToolbarController.h"

#include "app/DesignerModes.h"
#include "app/settings/CCategoryInfo.h"
#include "app/settings/CCategoryInfoGrp.h"

#include "gallery/QUBGalleryController.h"

#include "panels/QUBuBitmapButton.h"
#include "panels/dialogs/CObj_Info_Updater.h"
#include "panels/dialogs/FillDialogServices.h"
#include "panels/dialogs/ObjectInfoTargets.h"

#include <functional>

namespace {

class ControllerFillDialogHost : public IFillDialogHost {
public:
    struct Access {
        std::function<int&()> thumbOpenMode;
        std::function<CAppInfo*()> settings;
        std::function<IPageDocument*()> activeDocument;
        std::function<void(bool)> setFlipButtonEnabled;
    };
    explicit ControllerFillDialogHost(Access access)
        : m(std::move(access))
    {
    }

    int thumbOpenMode() const override { return m.thumbOpenMode(); }
    void setThumbOpenMode(int mode) override { m.thumbOpenMode() = mode; }
    void writeAppSettings() override
    {
        if (const CAppInfo* settings = m.settings())
            settings->writeAppSettings();
    }
    void setLastBgInfo(const ClrPicker& fill) override
    {
        CAppInfo* settings = m.settings();
        if (!settings)
            return;
        CLastBgInfo& last = *settings->getLastBgInfo();
        last.m_nBrushType = fill.m_BrushType;
        last.m_nStretchmode = fill.m_nStretch;
        last.m_nToCenter = fill.m_bToCenter;
        last.m_szTextureFile = fill.m_fileName;
        last.m_GradientInfo.m_nLinearMode = fill.m_linearFillMode;
        last.m_GradientInfo.m_StartColor = fill.m_StartColor;
        last.m_GradientInfo.m_EndColor = fill.m_EndColor;
    }
    std::optional<TextureCategory> textureCategory(const QString& name) const override
    {
        const CCategoryInfoGrp* group = textures();
        const CCategoryInfo* category = group ? group->getCatInfoFromName(name) : nullptr;
        if (!category)
            return std::nullopt;
        return TextureCategory{category->m_szPath, category->m_szFilter};
    }
    void rememberTextureCategory(int index, const QString& path) override
    {
        if (CCategoryInfoGrp* group = textures()) {
            group->setLastSelIdx(index);
            group->setLastSelFile(path);
        }
    }
    void fillApplied(int brushType) override
    {
        const IPageDocument* document = m.activeDocument();
        if (document && app::editModeOf(document) == app::EditMode::Normal)
            m.setFlipButtonEnabled(brushType >= kBrushTexture && brushType <= kBrushLinearGradient);
    }

private:
    CCategoryInfoGrp* textures() const
    {
        CAppInfo* settings = m.settings();
        return settings ? settings->getCategoryGrp(CAppInfo::kTextures) : nullptr;
    }

    Access m;
};

// A panel the updaters bring up to date (toolbar, gallery), reached when they call; nothing while
// the designer has none.
template <class Panel>
class PanelTarget : public IObjectInfoTarget {
public:
    explicit PanelTarget(std::function<Panel*()> panel)
        : m_panel(std::move(panel))
    {
    }
    void setValue(CPaintObj* object) override
    {
        if (Panel* panel = m_panel())
            panel->setValue(object);
    }
    void deselect() override
    {
        if (Panel* panel = m_panel())
            panel->deselect();
    }

private:
    std::function<Panel*()> m_panel;
};

class EffectsBoxTarget : public IEffectsBoxTarget {
public:
    explicit EffectsBoxTarget(std::function<QUBEffectsBoxController*()> box)
        : m_box(std::move(box))
    {
    }
    void setValue(CPaintObj* object) override
    {
        if (QUBEffectsBoxController* box = m_box())
            box->setValue(object);
    }
    void deselect() override
    {
        if (QUBEffectsBoxController* box = m_box())
            box->deselect();
    }
    QUBuBitmapButton* tabButton(EffectTab tab) const override
    {
        const QUBEffectsBoxController* box = m_box();
        if (!box)
            return nullptr;
        switch (tab) {
        case EffectTab::Outline: return box->otlOutlineButton();
        case EffectTab::Glow: return box->otlGlowButton();
        case EffectTab::Filter: return box->otlFilterButton();
        case EffectTab::Shadow: return box->otlShadowButton();
        case EffectTab::Rotate: return box->otlRotateButton();
        }
        return nullptr;
    }
    void setFeatherEnabled(bool enabled) override
    {
        if (QUBEffectsBoxController* box = m_box())
            box->dlgFilterPhoto()->setFeatherEnabled(enabled);
    }

private:
    std::function<QUBEffectsBoxController*()> m_box;
};

} // namespace

void QUBController::installPanelDialogs()
{
    FillDialogServices::installHost(
        std::make_shared<ControllerFillDialogHost>(ControllerFillDialogHost::Access{
            [this]() -> int& { return nThumbOpenMode; },
            [this] { return m_AppInfo.get(); },
            [this] { return getActiveDoc(); },
            [this](bool enabled) { setFlipButtonEnabled(enabled); },
        }));
    ObjectInfoTargets::installToolbar(
        std::make_shared<PanelTarget<QUBToolbarController>>([this] { return m_toolbar.get(); }));
    ObjectInfoTargets::installGallery(std::make_shared<PanelTarget<QUBGalleryController>>(
        [this] { return dynamic_cast<QUBGalleryController*>(m_parts.gallery.get()); }));
    ObjectInfoTargets::installEffectsBox(
        std::make_shared<EffectsBoxTarget>([this] { return m_effectsBox.get(); }));
    installObjectInfoUpdaters();
}

void QUBController::uninstallPanelDialogs()
{
    ObjectInfoUpdaters::install(nullptr);
    ObjectInfoTargets::installToolbar(nullptr);
    ObjectInfoTargets::installGallery(nullptr);
    ObjectInfoTargets::installEffectsBox(nullptr);
    FillDialogServices::installHost(nullptr);
}
