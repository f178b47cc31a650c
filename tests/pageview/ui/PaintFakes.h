// The page paint tests' world: the shared controller and view host (fakes/PageviewFakes.h) with
// an album, a page document with real page objects, and a page view that paints through
// PageViewPainter inside a scroll view with rulers.
#pragma once

#include "pageview/paint/PageObjectsPass.h"
#include "pageview/paint/PageViewPainter.h"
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

#include <QPaintEvent>
#include <QPainter>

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

class PaintView;

// A page document of real page objects on a canvas of the given size (white).
class PaintDocument : public IUndoPageDocument {
public:
    explicit PaintDocument(platform::Size size = {2000, 1500}, int dpi = 300);

    IUndoPageView* drawView() override;
    platform::Size getCanvasSize() const override { return canvasSize; }
    int getDPI() const override { return dpi; }
    int getEditMode() const override { return editMode; }
    void updateChangeCount(int) override {}
    undo::PaintObjList& getObjects() override { return objects; }
    void Add(const undo::PaintObjPtr& object, bool head) override
    {
        objects.insert(head ? objects.begin() : objects.end(), object);
    }
    bool Remove(const CPaintObj* object) override;
    bool removeObjectFromList(const CPaintObj* object) override { return Remove(object); }
    void addGridLine(const std::shared_ptr<GridLine>&) override {}
    void removeGridLine(const GridLine*) override {}
    std::shared_ptr<CCanvasData> getCanvasData() override { return canvas; }
    CCanvasData* canvasData() override { return canvas.get(); }

    platform::Size canvasSize;
    int dpi;
    int editMode = 0;
    undo::PaintObjList objects;
    std::shared_ptr<CCanvasData> canvas;
    PaintView* view = nullptr;
};

// The page view of the tests: a zoom view that is its own paint host.
class PaintView : public QUBZoomView, public IUndoPageView, public IPageViewPaintHost {
public:
    IPageDocument* qubDocument() const override { return document; }

    // IPageView / IUndoPageView.
    bool isActive() const override { return active; }
    bool isSelected(const CPaintObj* object) const override;
    float zoomScale() const override { return QUBZoomView::zoomScale(); }
    void setNeedsDisplayInRect(const platform::Rect&) override { update(); }
    int selectionCount() const override { return int(selected.size()); }
    platform::Rect bounds() const override { return QUBZoomView::bounds(); }
    IUndoPageDocument* getActionTarget() override { return document; }
    CMAction* lastAction() const override { return nullptr; }
    void setLastAction(CMAction*) override {}
    undo::PaintObjList& selection() override { return selected; }
    void select(const undo::PaintObjPtr& object, bool add) override;
    void InvalObj(const CPaintObj&) override {}
    void onActivateView(bool) override {}
    bool canPasteNative() const override { return false; }
    void pasteNative() override {}
    void makeWindowKey() override {}
    void redraw() override { update(); }

    // IPageViewPaintHost.
    IUndoPageView& pageView() override { return *this; }
    IUndoPageDocument* paintDocument() override { return document; }
    // The album of the installed controller, as the designer's page view finds its document's.
    CAlbumManager* album() const override;
    platform::Rect visibleRect() const override;
    void drawObjects(const platform::Rect& clipRect) override
    {
        if (document)
            objectsPass.draw(*document, *this, clipRect);
    }
    void insertStoryboardPage(int index, const QString& pagePath) override
    {
        insertedIndex = index;
        insertedPath = pagePath;
    }
    void selectStoryboardPage(int index) override { selectedStoryboardIndex = index; }

    // The paint of a widget rectangle, as paintEvent does it.
    QImage renderRect(const QRect& rect)
    {
        return PageViewPainter::render(*this, state, *this, rect);
    }
    QImage renderAll() { return renderRect(rect()); }

    PaintDocument* document = nullptr;
    undo::PaintObjList selected;
    bool active = true;
    pageview::PageViewPaintState state;
    PageObjectsPass objectsPass;
    int insertedIndex = -1;
    QString insertedPath;
    int selectedStoryboardIndex = -1;
    int selectCalls = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect().topLeft(), renderRect(event->rect()));
    }
};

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
