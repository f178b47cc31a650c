// The page paint tests' world: the shared controller and view host (fakes/PageviewFakes.h) with
// an album, the shared page document with real page objects, and the shared painting page view
// inside a scroll view with rulers.
#pragma once

#include "pageview/view/QUBRuler.h"
#include "pageview/view/QUBZoomView.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBArchiving/CAlbumManager.h"
#include "effects/PageServices.h"
#include "effects/PanelServices.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "platform/ScrollView.h"

#include "fakes/PageviewFakes.h"
#include "fakes/QUBArchivingFakes.h"

#include <memory>

namespace jorv::test::painttest {

// The controller of the paint tests: its own album, guide lines shown, page files "xpg".
inline std::shared_ptr<jorv::test::FakeViewHost> paintController()
{
    auto controller = std::make_shared<jorv::test::FakeViewHost>();
    controller->settings.gridShow = true;
    controller->pageExt = QStringLiteral("xpg");
    return controller;
}

// The album's host of the paint tests: page files "xpg".
inline std::shared_ptr<jorv::test::FakeAlbumHost> paintAlbumHost()
{
    auto host = std::make_shared<jorv::test::FakeAlbumHost>();
    host->pageExt = QStringLiteral("xpg");
    return host;
}

// A page of real page objects on a white canvas of the given size: the shared page document,
// made the paint tests' current one. Shown in a view, its view is shownView.
class PaintDocument : public jorv::test::FakeUndoPageDocument {
public:
    explicit PaintDocument(platform::Size size = {2000, 1500}, int dpi = 300);
};

// The page view of the tests: the shared view that paints through PageViewPainter.
using PaintView = jorv::test::FakePaintView;

// The services of one test: controller with album, its album's host (page files "xpg" as the
// controller's), template panel, document controller.
struct Installed {
    Installed();
    ~Installed();
    std::shared_ptr<jorv::test::FakeViewHost> controller = paintController();
    std::shared_ptr<jorv::test::FakeAlbumHost> albumHost = paintAlbumHost();
    std::shared_ptr<jorv::test::FakeTemplatePanel> templates
        = std::make_shared<jorv::test::FakeTemplatePanel>();
};

// A page window: scroll view, rulers and the paint view showing the document at fit zoom.
struct PaintWindow {
    PaintWindow(PaintDocument& document, QSize size, bool rulers = true);
    std::unique_ptr<platform::ScrollView> scroll;
    PaintView* view = nullptr;
};

// A bitmap of the size in one colour, for photos whose picture need not be read.
std::unique_ptr<QUBMacCMBitmap> solidBitmap(int width, int height, QColor color);
// A photo object at the rectangle showing a bitmap (drawn as it is, no file read).
std::shared_ptr<CPaintPhoto> makePhoto(const platform::Rect& rect,
                                       std::unique_ptr<QUBMacCMBitmap> bitmap,
                                       const QString& path = QStringLiteral("/photos/p.jpg"),
                                       int kind = 0);

// The colour of the view's pixel at a page point.
QColor pixelAtPage(const QImage& image, const QUBZoomView& view, const platform::Point& page);

} // namespace jorv::test::painttest
