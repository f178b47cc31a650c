// Test stand-ins for the application controller, its settings and a page document, and a page
// view that shows the fake document inside a scroll view with rulers.
#pragma once

#include "effects/PageServices.h"
#include "pageview/PageViewHost.h"
#include "pageview/view/QUBRuler.h"
#include "pageview/view/QUBZoomView.h"
#include "platform/ScrollView.h"

#include "NullAppController.h"

#include <memory>

namespace jorv::test {

class FakeRulerAppInfo : public IAppInfo {
public:
    QVariant getPrefrenceInfo(const QString&) const override { return {}; }
    void setPrefrenceInfo(const QString&, const QVariant&) override {}
    CLastRulerInfo lastRulerInfo() const override { return ruler; }

    CLastRulerInfo ruler;
};

// The application controller and the view's host in one object.
class FakeViewController : public NullAppController, public IPageViewHost {
public:
    QString getPageExt() const override { return {}; }
    IAppInfo* appInfo() const override { return const_cast<FakeRulerAppInfo*>(&info); }
    bool changePagePropertiesIsRunning() const override { return propertiesRunning; }
    void setRectTRuler(const platform::Rect& rect) override { rectTRuler = rect; }
    void setRectLRuler(const platform::Rect& rect) override { rectLRuler = rect; }

    FakeRulerAppInfo info;
    bool propertiesRunning = false;
    platform::Rect rectTRuler;
    platform::Rect rectLRuler;
};

class FakePageDocument : public IPageDocument {
public:
    IPageView* drawView() override { return nullptr; }
    platform::Size getCanvasSize() const override { return canvas; }
    int getDPI() const override { return dpi; }

    platform::Size canvas{2480.0, 3508.0};
    int dpi = 300;
};

// The page view of the tests: answers the fake document (or none).
class FakePageView : public QUBZoomView {
public:
    IPageDocument* qubDocument() const override { return document; }
    IPageDocument* document = nullptr;
};

// A page window's scroll view with both rulers and a page view, shown on the offscreen screen.
struct PageWindow {
    // The window takes the page view (a plain fake one without).
    explicit PageWindow(QSize size, bool rulers = true, FakePageView* pageView = nullptr)
    {
        scroll = std::make_unique<platform::ScrollView>();
        view = pageView ? pageView : new FakePageView;
        scroll->setDocumentView(view);
        horizontal = new QUBRuler(QUBRuler::Horizontal);
        vertical = new QUBRuler(QUBRuler::Vertical);
        scroll->setRulers(horizontal, vertical);
        scroll->setRulerThickness(QUBRuler::kRuleThickness, QUBRuler::kRuleThickness);
        scroll->setRulersVisible(rulers);
        scroll->resize(size);
        scroll->show();
    }

    std::unique_ptr<platform::ScrollView> scroll;
    FakePageView* view = nullptr;
    QUBRuler* horizontal = nullptr;
    QUBRuler* vertical = nullptr;
};

// Installs a controller for the scope of a test.
class InstalledController {
public:
    explicit InstalledController(std::shared_ptr<FakeViewController> controller)
        : m_controller(std::move(controller))
    {
        AppServices::install(m_controller);
        PageViewHostServices::install(m_controller);
    }
    ~InstalledController()
    {
        PageViewHostServices::install(nullptr);
        AppServices::install(nullptr);
    }
    FakeViewController& operator*() const { return *m_controller; }
    FakeViewController* operator->() const { return m_controller.get(); }

private:
    std::shared_ptr<FakeViewController> m_controller;
};

} // namespace jorv::test
