// Window arrangement: the edge-to-edge layout of toolbar, storyboard, gallery and template
// panels and page windows over the backdrop, the client area, the panel toggles, the small and
// big forms and the information-panel toggle. Frames are Mac screen frames.
#include "app/controller/QUBController.h"

#include "app/windows/QUBDummyWindowController.h"
#include "app/windows/QUBToolbarController.h"

#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/WindowFrame.h"

#include <QMainWindow>
#include <QMenuBar>

#include <cmath>

using platform::Rect;
using platform::WindowFrame;

namespace {

// The toolbar button of a panel switch, or null without a toolbar.
void setToolbarState(QUBToolbarController* toolbar, QUBuBitmapButton* QUBToolbarController::*button,
                     int state)
{
    if (toolbar && toolbar->*button)
        (toolbar->*button)->setState(state);
}

// Integer half of a width, truncating, as the layout takes halves.
int halfOf(double width)
{
    return int(width) / 2;
}

} // namespace

// ---- Frames ----

Rect QUBController::screenFrame() const
{
    return WindowFrame::screenFrame();
}

namespace {

// The menu bar along the backdrop's top stands in for the Mac's menu bar above the visible frame.
int menuBarHeight(const QUBDummyWindowController* backdrop)
{
    const QMenuBar* bar = backdrop ? backdrop->menuBar() : nullptr;
    if (!bar || bar->isHidden())
        return 0;
    return bar->sizeHint().height();
}

} // namespace

Rect QUBController::visibleFrame() const
{
    Rect frame = WindowFrame::screenVisibleFrame();
    frame.size.height -= menuBarHeight(m_backdrop.get());
    return frame;
}

Rect QUBController::backdropFrame() const
{
    Rect frame = WindowFrame::frame(m_windows.backdrop);
    frame.size.height -= menuBarHeight(m_backdrop.get());
    return frame;
}

void QUBController::setBackdropFrame(const Rect& frame, bool display)
{
    QWidget* window = m_windows.backdrop;
    if (!window)
        return;
    Rect outer = frame;
    outer.size.height += menuBarHeight(m_backdrop.get());
    WindowFrame::setFrame(window, outer, display);
}

app::BackdropHost QUBController::backdropHost()
{
    return app::BackdropHost{[this] { return currentPageWindow(); },
                             [this] { return isTerminating() || terminate(); }};
}

QWidget* QUBController::currentPageWindow() const
{
    IPageDocument* document = getActiveDoc();
    IDesignerView* view = document ? m_parts.pageWindows->viewOf(document) : nullptr;
    return view ? view->pageWindow() : nullptr;
}

// ---- Page-window pair ----

IPageDocument* QUBController::getDocPointerForDualPages(int index)
{
    m_nCurrentAlbIdx = index;
    m_blIsNew = false;
    const QString path = m_ptrAlbumData
        ? m_ptrAlbumData->get_LBM_ParentPath() + QLatin1Char('/') + m_ptrAlbumData->getProjectName()
            + QLatin1Char('/') + m_ptrAlbumData->getPageNameFromLst(index) + getPageExt()
        : QString();
    m_parts.pageWindows->openDocument(path);
    return m_parts.pageWindows->currentDocument();
}

namespace {

// The page window of the album page of index: its open document's, opened when needed; null
// when the index is out of range or no document results.
QWidget* pairWindow(QUBController& controller, int index)
{
    CAlbumManager* album = controller.album();
    if (!album || index < 0 || index > album->getNoOfAlbumPages() - 1)
        return nullptr;
    IPageDocument* document = album->getDocPtr(index);
    if (!document)
        document = controller.getDocPointerForDualPages(index);
    IDesignerView* view = document ? controller.parts().pageWindows->viewOf(document) : nullptr;
    return view ? view->pageWindow() : nullptr;
}

struct Pair {
    QWidget* left = nullptr;
    QWidget* right = nullptr;
};

// The pair (L, R) as the arrangement resolves it: a side without a page is the dual backdrop.
Pair resolvePair(QUBController& controller)
{
    QWidget* dual = controller.windows().dualBackdrop;
    Pair pair;
    pair.left = pairWindow(controller, controller.arrangement().m_nDualLeftIndex);
    pair.right = pairWindow(controller, controller.arrangement().m_nDualRightIndex);
    if (!pair.left)
        pair.left = dual;
    if (!pair.right)
        pair.right = dual;
    return pair;
}

} // namespace

void QUBController::placeInDualPair(QWidget* left, QWidget* right, const Rect& area)
{
    const int half = halfOf(area.width());
    WindowFrame::setFrame(left, Rect(area.x(), area.y(), half, area.height()), true);
    WindowFrame::setFrame(right, Rect(area.x() + half, area.y(), half, area.height()), true);
}

// ---- Full arrangement ----

namespace {

// The panels' frames as an arrangement reads them before it moves anything.
struct PanelFrames {
    Rect gallery;
    Rect bigGallery;
    Rect templates;
    Rect bigTemplate;
    Rect storyboard;
};

PanelFrames readPanelFrames(const DesignerWindows& w)
{
    return {WindowFrame::frame(w.gallery), WindowFrame::frame(w.bigGallery),
            WindowFrame::frame(w.templates), WindowFrame::frame(w.bigTemplate),
            WindowFrame::frame(w.storyboard)};
}

// Places the panels by the first of the four rules that applies (big gallery, small template,
// big template, neither) in area under a toolbar of toolbarHeight; the storyboard goes to
// storyboardFrame and the gallery to galleryFrame. Answers the width of the left column of the
// arrangement (0 without one).
double placePanels(QUBController& c, const Rect& area, double toolbarHeight,
                   const Rect& storyboardFrame, const Rect& galleryFrame, const PanelFrames& read)
{
    const DesignerWindows& w = c.windows();
    QUBToolbarController* toolbar = c.toolbarController();
    const auto showStoryboard = [&] {
        if (!c.panelState().m_bIsStoryboardVisible)
            return;
        WindowFrame::setFrame(w.storyboard, storyboardFrame, true);
        WindowFrame::orderFront(w.storyboard);
        setToolbarState(toolbar, &QUBToolbarController::otlShowHideStoryBoard, 1);
    };
    const auto showGallery = [&] {
        if (!c.panelState().m_bIsGalleryVisible)
            return;
        WindowFrame::setFrame(w.gallery, galleryFrame, true);
        WindowFrame::orderFront(w.gallery);
        setToolbarState(toolbar, &QUBToolbarController::otlShowHideGallery, 1);
    };
    // The height under the toolbar, less the storyboard's when it is in the arrangement.
    double columnHeight = area.height() - toolbarHeight;
    if (c.panelState().m_bIsStoryboardVisible)
        columnHeight -= read.storyboard.height();
    // A template window along the left edge, on top of the gallery when that is in it.
    const auto leftColumn = [&](QWidget* window, const Rect& own) {
        const double galleryHeight = c.panelState().m_bIsGalleryVisible ? read.gallery.height()
                                                                        : 0.0;
        WindowFrame::setFrame(
            window,
            Rect(area.x(), area.y() + galleryHeight, own.width(), columnHeight - galleryHeight),
            true);
        WindowFrame::orderFront(window);
    };
    double columnWidth = 0.0;
    if (c.panelState().m_bIsBigGalleryVisible) {
        WindowFrame::setFrame(
            w.bigGallery, Rect(area.x(), area.y(), read.bigGallery.width(), columnHeight), true);
        WindowFrame::orderFront(w.bigGallery);
        showStoryboard();
        return read.bigGallery.width();
    }
    if (c.panelState().m_bIsTemplateVisible) {
        if (w.templates)
            w.templates->update();
        leftColumn(w.templates, read.templates);
        setToolbarState(toolbar, &QUBToolbarController::otlShowHideTemplateBox, 1);
        columnWidth = read.templates.width();
    } else if (c.panelState().m_bIsBigTemplateVisible) {
        leftColumn(w.bigTemplate, read.bigTemplate);
        columnWidth = read.bigTemplate.width();
    }
    showStoryboard();
    showGallery();
    return columnWidth;
}

} // namespace

void QUBController::reArrangeWindows()
{
    QUBToolbarController* toolbar = m_toolbar.get();
    const Rect vf = visibleFrame();
    const Rect tb = WindowFrame::frame(m_windows.toolbar);
    // 1. The toolbar along the top of the visible frame, full width.
    WindowFrame::setFrame(m_windows.toolbar,
                          Rect(vf.x(), vf.y() + vf.height() - tb.height(), vf.width(), tb.height()),
                          true);
    const PanelFrames read = readPanelFrames(m_windows);
    // 2. The storyboard's frame, directly below the toolbar.
    if (m_arrangement.m_tempStoryBoardWidth == 0.0f)
        m_arrangement.m_tempStoryBoardWidth = float(vf.width());
    m_arrangement.m_rcStoryboardRect = Rect(
        vf.x(), vf.y() + vf.height() - (tb.height() + read.storyboard.height()),
        m_arrangement.m_tempStoryBoardWidth, read.storyboard.height());
    // 3. The backdrop over the visible frame.
    setBackdropFrame(vf);
    // 4. The panels, by the first rule that applies.
    placePanels(*this, vf, tb.height(), m_arrangement.m_rcStoryboardRect,
                Rect(vf.x(), vf.y(), vf.width(), read.gallery.height()), read);
    // 5. The page windows in the client area.
    const Rect ca = getClientRect();
    if (dualPageFlag()) {
        const Pair pair = resolvePair(*this);
        placeInDualPair(pair.left, pair.right, ca);
    } else {
        if (toolbar && toolbar->otlActualSize && toolbar->otlActualSize->state() != 0)
            toolbar->otlActualSize->setState(0);
        if (QWidget* page = currentPageWindow()) {
            WindowFrame::setFrame(page, ca, true);
            if (IDesignerView* view = currentView())
                view->performAction(QStringLiteral("onZoomFitToScreen:"));
            WindowFrame::makeKeyAndOrderFront(page);
        }
    }
    // 6. The effects box above the rest.
    if (m_panels.m_bIsEffectsBoxVisible)
        WindowFrame::orderFront(m_windows.effectsBox);
    // 7. The gallery refreshes for its current category.
    m_parts.gallery->categorySelectionChanged();
}

Rect QUBController::getClientRect()
{
    const Rect a = m_bFullScreenMode ? visibleFrame() : backdropFrame();
    const Rect tb = WindowFrame::frame(m_windows.toolbar);
    // The page window's title bar lies under the panel above it, so that the page's own content
    // (its ruler first) starts at that panel's lower edge.
    const double titleBar = WindowFrame::titleBarHeight(currentPageWindow());
    if (WindowFrame::isVisible(m_windows.bigGallery)) {
        const Rect bg = WindowFrame::frame(m_windows.bigGallery);
        return Rect(a.x() + bg.width(), a.y(), a.width() - bg.width(), bg.height() + titleBar);
    }
    Rect result(a.x(), a.y(), a.width(), a.height() - tb.height() + titleBar);
    if (WindowFrame::isVisible(m_windows.storyboard))
        result.size.height -= WindowFrame::frame(m_windows.storyboard).height();
    if (WindowFrame::isVisible(m_windows.templates)) {
        const Rect t = WindowFrame::frame(m_windows.templates);
        result.origin.x = t.x() + t.width();
        result.size.width = a.width() - t.width();
    } else if (WindowFrame::isVisible(m_windows.bigTemplate)) {
        const Rect bt = WindowFrame::frame(m_windows.bigTemplate);
        result.origin.x = bt.x() + bt.width();
        result.size.width = a.width() - bt.width();
    }
    if (WindowFrame::isVisible(m_windows.gallery)) {
        const Rect g = WindowFrame::frame(m_windows.gallery);
        result.origin.y = g.y() + g.height();
        result.size.height -= g.height();
    }
    return result;
}

void QUBController::reArrangeWindowsForNormalMode()
{
    const Rect a = backdropFrame();
    const PanelFrames read = readPanelFrames(m_windows);
    const Rect tb = WindowFrame::frame(m_windows.toolbar);
    WindowFrame::setFrame(m_windows.toolbar, m_arrangement.m_rcToolbarRect, true);
    const double columnWidth = placePanels(*this, a, tb.height(), m_arrangement.m_rcStoryboardRect,
                                           m_arrangement.m_rcGalleryRect, read);
    // The page area.
    QWidget* page = currentPageWindow();
    Rect p(a.x() + columnWidth, a.y(), a.width() - columnWidth, a.height() - tb.height());
    if (m_panels.m_bIsBigGalleryVisible)
        p.size.width = WindowFrame::frame(page).width() - read.bigGallery.width();
    if (m_panels.m_bIsGalleryVisible && !m_panels.m_bIsBigGalleryVisible) {
        p.origin.y += read.gallery.height();
        p.size.height -= read.gallery.height();
    }
    if (m_panels.m_bIsStoryboardVisible)
        p.size.height -= read.storyboard.height();
    p.size.height += WindowFrame::titleBarHeight(page);
    if (getActiveDoc()) {
        if (dualPageFlag()) {
            const Pair pair = resolvePair(*this);
            const int half = halfOf(p.width());
            WindowFrame::setFrame(pair.left, Rect(p.x(), p.y(), half, p.height()));
            WindowFrame::setFrame(pair.right, Rect(p.x() + half, p.y(), half, p.height()));
        } else {
            WindowFrame::setFrame(page, p);
            if (IDesignerView* view = currentView())
                view->performAction(QStringLiteral("updateFrame:"));
            WindowFrame::makeKeyAndOrderFront(page);
        }
    }
    if (m_panels.m_bIsEffectsBoxVisible)
        WindowFrame::orderFront(m_windows.effectsBox);
}

// ---- The floating windows by their role ----

namespace {

QWidget* panelWindow(const QUBController& controller, pageview::DesignerPanel panel)
{
    const DesignerWindows& w = const_cast<QUBController&>(controller).windows();
    switch (panel) {
    case pageview::DesignerPanel::TemplatePanel: return w.templates;
    case pageview::DesignerPanel::GalleryPanel: return w.gallery;
    case pageview::DesignerPanel::Storyboard: return w.storyboard;
    case pageview::DesignerPanel::EffectsBox: return w.effectsBox;
    case pageview::DesignerPanel::BigGallery: return w.bigGallery;
    case pageview::DesignerPanel::BigTemplate: return w.bigTemplate;
    case pageview::DesignerPanel::InformationPanel: {
        const CAlbumManager* album = controller.album();
        return album && album->oDlgSizePhoto() ? album->oDlgSizePhoto()->window() : nullptr;
    }
    }
    return nullptr;
}

} // namespace

bool QUBController::isPanelVisible(pageview::DesignerPanel panel) const
{
    return WindowFrame::isVisible(panelWindow(*this, panel));
}

void QUBController::orderOutPanel(pageview::DesignerPanel panel)
{
    WindowFrame::orderOut(panelWindow(*this, panel));
}

bool QUBController::dualPageFlag() const
{
    const QUBToolbarController* toolbar = toolbarController();
    return toolbar && toolbar->viewmodeselected;
}
