// The controller's side of the property panels' dialogs and updaters: the fill-effect dialog's
// host (thumbnail open mode, settings file, last-background record, texture categories, the
// template panel's flip button), the text panels' host (last text and text block records) and the
// gallery, toolbar and effects box as the object-info updaters drive them. Installed with the
// controller's other services, removed with them.
#include "app/controller/QUBController.h"

#include "app/windows/QUBEffectsBoxController.h"
#include "app/windows/QUBToolbarController.h"

#include "app/DesignerModes.h"
#include "settings/CCategoryInfo.h"
#include "settings/CCategoryInfoGrp.h"

#include "gallery/QUBGalleryController.h"

#include "panels/dialogs/CObj_Info_Updater.h"
#include "panels/dialogs/FillDialogServices.h"
#include "panels/dialogs/ObjectInfoTargets.h"
#include "panels/text/TextPanelServices.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include <functional>

namespace {

// Adapters that let the panels reach the controller's settings, galleries, toolbar and effects box
// without knowing the controller. They keep callables instead of pointers and fetch the object on
// every call, so one that is created or replaced later is picked up without installing again.
// While the fetched settings or panel pointer is null, reads give nullopt or nullptr and writes do
// nothing. installPanelDialogs builds the callables around the controller's this and hands the
// adapters to static registries. uninstallPanelDialogs has to empty those registries before the
// controller is destroyed, or a later call would go through a dangling this.
class ControllerFillDialogHost : public IFillDialogHost {
public:
    // The callables are invoked without a test for emptiness, and an empty std::function throws
    // when called, so all of them must be filled. installPanelDialogs initialises them by
    // position, so the order here must match the order there.
    struct Access {
        // Gives a reference, so this one callable serves both thumbOpenMode, which reads through
        // it, and setThumbOpenMode, which assigns through it.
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
    // Changes only the record held by the settings object. It does not call writeAppSettings, so
    // writing the file is a separate step for the caller.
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
    // The result is nullopt in three cases: no settings object, no textures group, or no category
    // of that name in the group.
    std::optional<TextureCategory> textureCategory(const QString& name) const override
    {
        const CCategoryInfoGrp* group = textures();
        const CCategoryInfo* category = group ? group->getCatInfoFromName(name) : nullptr;
        if (!category)
            return std::nullopt;
        return TextureCategory{category->m_szPath, category->m_szFilter};
    }
    // Index and path are stored as given, with no check that they belong to the same category, so
    // the caller must pass a matching pair.
    void rememberTextureCategory(int index, const QString& path) override
    {
        if (CCategoryInfoGrp* group = textures()) {
            group->setLastSelIdx(index);
            group->setLastSelFile(path);
        }
    }
    // Without an active document, or in an edit mode other than Normal, the flip button keeps its
    // present state; it is not disabled.
    void fillApplied(int brushType) override
    {
        const IPageDocument* document = m.activeDocument();
        // The test is an inclusive range over the numeric brush types. A type below kBrushTexture
        // or above kBrushLinearGradient disables the button, and any value numbered between the
        // two enables it, so renumbering these constants changes the outcome.
        if (document && app::editModeOf(document) == app::EditMode::Normal)
            m.setFlipButtonEnabled(brushType >= kBrushTexture && brushType <= kBrushLinearGradient);
    }

private:
    // Hands out a modifiable group from a const method because rememberTextureCategory writes
    // through it, while textureCategory only reads.
    CCategoryInfoGrp* textures() const
    {
        CAppInfo* settings = m.settings();
        return settings ? settings->getCategoryGrp(CAppInfo::kTextures) : nullptr;
    }

    Access m;
};

// The text panels' side of the settings object: the last text and text block records, the
// template panel's flip button, and the tool flags.
class ControllerTextPanelHost : public ITextPanelHost {
public:
    ControllerTextPanelHost(std::function<CAppInfo*()> settings,
                            std::function<void()> enableFlipButton,
                            std::function<void(bool, bool)> setToolFlags)
        : m_settings(std::move(settings))
        , m_enableFlipButton(std::move(enableFlipButton))
        , m_setToolFlags(std::move(setToolFlags))
    {
    }
    std::optional<LastTextSettings> lastText() const override
    {
        CAppInfo* settings = m_settings();
        if (!settings)
            return std::nullopt;
        const CLastTextInfo& r = *settings->getLastTextInfo();
        // Filled by position, so the order must follow the members of LastTextSettings.
        // Neighbouring values of the same type could be swapped without a compile error. Note that
        // the linear mode comes after the two colours here.
        return LastTextSettings{r.m_nBrushType,
                                r.m_nStretchmode,
                                r.m_nToCenter,
                                r.m_szTextureFile,
                                r.m_GradientInfo.m_StartColor,
                                r.m_GradientInfo.m_EndColor,
                                r.m_GradientInfo.m_nLinearMode,
                                r.m_ClrShadow,
                                r.m_szFontName,
                                r.m_nFontSize,
                                r.m_strFontStyle,
                                r.m_nShadowDepth,
                                r.m_nShadowDirection,
                                r.m_nOutline};
    }
    // The reverse of lastText. A field added to the record has to be handled in both methods, or
    // it is lost between saving and reading back.
    void setLastText(const LastTextSettings& s) override
    {
        CAppInfo* settings = m_settings();
        if (!settings)
            return;
        CLastTextInfo& r = *settings->getLastTextInfo();
        r.m_nBrushType = s.m_nBrushType;
        r.m_nStretchmode = s.m_nStretchmode;
        r.m_nToCenter = s.m_nToCenter;
        r.m_szTextureFile = s.m_szTextureFile;
        r.m_GradientInfo.m_StartColor = s.m_StartColor;
        r.m_GradientInfo.m_EndColor = s.m_EndColor;
        r.m_GradientInfo.m_nLinearMode = s.m_nLinearMode;
        r.m_ClrShadow = s.m_ClrShadow;
        r.m_szFontName = s.m_szFontName;
        r.m_nFontSize = s.m_nFontSize;
        r.m_strFontStyle = s.m_strFontStyle;
        r.m_nShadowDepth = s.m_nShadowDepth;
        r.m_nShadowDirection = s.m_nShadowDirection;
        r.m_nOutline = s.m_nOutline;
    }
    std::optional<LastTextBlockSettings> lastTextBlock() const override
    {
        CAppInfo* settings = m_settings();
        if (!settings)
            return std::nullopt;
        const CLastTextBlockInfo& r = *settings->getLastTextBlockInfo();
        // Also positional: font name, style, size, colour, alignment.
        return LastTextBlockSettings{r.m_strFontName, r.m_strFontStyle, r.m_fFontSize,
                                     r.m_TextColor, r.m_iTextAlignment};
    }
    void setLastTextBlock(const LastTextBlockSettings& s) override
    {
        CAppInfo* settings = m_settings();
        if (!settings)
            return;
        CLastTextBlockInfo& r = *settings->getLastTextBlockInfo();
        // This record is written through its setters, whereas lastTextBlock reads its members
        // directly.
        r.setFontName(s.m_strFontName);
        r.setFontStyle(s.m_strFontStyle);
        r.setFontSize(s.m_fFontSize);
        r.setTextColor(s.m_TextColor);
        r.setTextAlignment(s.m_iTextAlignment);
    }
    // Can only switch the button on: the installed callable passes a fixed true. Switching it off
    // goes through the fill dialog's host.
    void enableFlipTemplates() override { m_enableFlipButton(); }
    void setToolFlags(bool shape, bool arrow) override { m_setToolFlags(shape, arrow); }

private:
    std::function<CAppInfo*()> m_settings;
    std::function<void()> m_enableFlipButton;
    std::function<void(bool, bool)> m_setToolFlags;
};

// A panel the updaters bring up to date (toolbar, gallery), reached when they call; nothing while
// the designer has none.
template <class Panel>
class PanelTarget : public IObjectInfoTarget {
public:
    // Panel needs no common base class, only setValue taking a CPaintObj pointer and deselect. The
    // toolbar, the gallery and IBigGallery all fit that way.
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

// IEffectsBoxTarget asks for tab buttons and the feather switch on top of the two calls
// PanelTarget offers, so the box has its own adapter.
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
    // Callers must be ready for nullptr, which is returned both without an effects box and for a
    // tab value the switch does not list.
    QUBuBitmapButton* tabButton(EffectTab tab) const override
    {
        const QUBEffectsBoxController* box = m_box();
        if (!box)
            return nullptr;
        // There is no default case, so compilers that check enum switches can warn when a new
        // EffectTab value is not handled here.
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
        // Reaches the switch through the box's photo filter dialog, which must therefore exist
        // whenever the box does.
        if (QUBEffectsBoxController* box = m_box())
            box->dlgFilterPhoto()->setFeatherEnabled(enabled);
    }

private:
    std::function<QUBEffectsBoxController*()> m_box;
};

} // namespace

void QUBController::installPanelDialogs()
{
    // The first lambda spells out its int& return type because it would otherwise return a copy,
    // and setThumbOpenMode could not change nThumbOpenMode.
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
        [this] { return galleryController(); }));
    // The big gallery is reached through the gallery controller. With no gallery controller the
    // lambda gives null, which PanelTarget takes as nothing to do.
    ObjectInfoTargets::installBigGallery(std::make_shared<PanelTarget<IBigGallery>>([this] {
        QUBGalleryController* gallery = galleryController();
        return gallery ? &gallery->bigGallery() : nullptr;
    }));
    ObjectInfoTargets::installEffectsBox(
        std::make_shared<EffectsBoxTarget>([this] { return m_effectsBox.get(); }));
    TextPanelServices::installHost(std::make_shared<ControllerTextPanelHost>(
        [this] { return m_AppInfo.get(); }, [this] { setFlipButtonEnabled(true); },
        [this](bool shape, bool arrow) {
            // Both flags are bool, so the order shape, then arrow has to be the same here, in
            // setToolFlags and in the std::function type; a swap would still compile.
            oFlagShape = shape;
            oFlagArrow = arrow;
        }));
    // Comes last so that the targets are already in place when the updaters start to use them.
    installObjectInfoUpdaters();
}

void QUBController::uninstallPanelDialogs()
{
    // The updaters go first, the reverse of the install order, so that none is still installed
    // while the targets are being taken away.
    ObjectInfoUpdaters::install(nullptr);
    ObjectInfoTargets::installToolbar(nullptr);
    ObjectInfoTargets::installGallery(nullptr);
    ObjectInfoTargets::installBigGallery(nullptr);
    ObjectInfoTargets::installEffectsBox(nullptr);
    FillDialogServices::installHost(nullptr);
    TextPanelServices::installHost(nullptr);
}
