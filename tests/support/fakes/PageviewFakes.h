// One stand-in for the page view's host (pageview/PageViewHost.h), which the page view's tests
// and benchmarks install together with the application controller and, where the album makes
// its size-photo panel, the album's host: one object answers all three.
#pragma once

#include "pageview/PageViewHost.h"

#include "QUBArchiving/AlbumHost.h"
#include "QUBArchiving/CAlbumManager.h"

#include "fakes/EffectsFakes.h"

#include <memory>

namespace testfakes {

// The controller, the view's host and the album's host in one object. It keeps its own album
// unless made WithoutAlbum, and settings that forget every preference written (the page view
// reads only the guide and ruler fields of these tests). flagOpen() is the size-photo panel's
// state; infoPanel is the panel the album made (onCreateShowInfoDlg), or null.
class FakeViewHost : public BasicFakeController<IAppController, CAlbumManager>,
                     public IPageViewHost,
                     public IAlbumHost {
public:
    enum class Album { Own, WithoutAlbum };

    explicit FakeViewHost(Album made = Album::Own)
        : ownAlbum(made == Album::Own ? std::make_unique<CAlbumManager>() : nullptr)
    {
        album = ownAlbum.get();
        settings.storing = false;
        settings.gridShow = false;
        info = &settings;
        applicationPath = QStringLiteral("/opt/jorv");
    }

    bool changePagePropertiesIsRunning() const override { return propertiesRunning; }
    bool fromTemplate() const override { return fromTemplatePanel; }
    bool showToolTipTrim() const override { return trimToolTips; }
    bool showQltyIndctr() const override { return qualityIndicator; }
    void refreshStoryBoard() override { ++storyboardRefreshes; }
    void setRectTRuler(const platform::Rect& rect) override { rectTRuler = rect; }
    void setRectLRuler(const platform::Rect& rect) override { rectLRuler = rect; }
    QString getPageExt() const override { return pageExt; }
    std::unique_ptr<IInfoPanelController> createInfoPanel() override
    {
        auto panel = std::make_unique<FakeInfoPanel>();
        infoPanel = panel.get();
        return panel;
    }

    std::unique_ptr<CAlbumManager> ownAlbum;
    FakeAppInfo settings;
    QString pageExt;
    bool propertiesRunning = false;
    bool fromTemplatePanel = false;
    bool trimToolTips = false;
    bool qualityIndicator = true;
    int storyboardRefreshes = 0;
    platform::Rect rectTRuler;
    platform::Rect rectLRuler;
    FakeInfoPanel* infoPanel = nullptr;
};

} // namespace testfakes
