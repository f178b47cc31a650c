// The view tests' controller and page (on the shared fakes of fakes/PageviewFakes.h), and a page
// view that shows the fake document inside a scroll view with rulers.
#pragma once

#include "effects/PageServices.h"
#include "pageview/PageViewHost.h"
#include "pageview/view/QUBRuler.h"
#include "pageview/view/QUBZoomView.h"
#include "platform/ScrollView.h"

#include "fakes/PageviewFakes.h"

#include <QImage>

#include <memory>

namespace jorv::test {

// The application controller and the view's host of the ruler tests: no album, no folder of the
// programs, no quality indicator.
inline std::shared_ptr<jorv::test::FakeViewHost> rulerController()
{
    auto controller = std::make_shared<jorv::test::FakeViewHost>(
        jorv::test::FakeViewHost::Album::WithoutAlbum);
    controller->applicationPath.clear();
    controller->qualityIndicator = false;
    return controller;
}

// An A4 page at 300 DPI without a view.
inline jorv::test::FakeDocument a4Page()
{
    jorv::test::FakeDocument page;
    page.canvas = {2480.0, 3508.0};
    page.dpi = 300;
    return page;
}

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

// The colour of a pixel without its alpha.
inline QRgb pixelAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace jorv::test
