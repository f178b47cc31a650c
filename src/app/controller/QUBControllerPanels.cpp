// The panel toggles of the window arrangement: showing and hiding the gallery, template panel
// and storyboard while moving their neighbours so that nothing overlaps, the menu forms of the
// toggles, the small and big forms and the object information panel.
#include "app/controller/QUBController.h"

#include "app/DesignerModes.h"
#include "app/windows/QUBToolbarController.h"

#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/WindowFrame.h"

#include <functional>

using platform::Rect;
using platform::WindowFrame;

namespace {

// The page windows a toggle moves: the current page window, or the dual-page pair.
struct PageWindowsToMove {
    // Stays null without an active document; movePages then moves nothing.
    QWidget* single = nullptr;
    QWidget* left = nullptr;
    QWidget* right = nullptr;
    bool dual = false;
};

// Moves the page windows: a single window gets move(its frame); for the pair, the left window
// gets move(its frame) with the width half of the given width, the right one stands beside it.
void movePages(const PageWindowsToMove& pages, const std::function<Rect(const Rect&)>& move,
               const std::function<double(const Rect&, const Rect&)>& pairWidth)
{
    if (!pages.dual) {
        if (pages.single)
            WindowFrame::setFrame(pages.single, move(WindowFrame::frame(pages.single)), true);
        return;
    }
    // Both frames are read before either window moves, so the new widths are worked out from the
    // arrangement as it was before the toggle.
    const Rect l = WindowFrame::frame(pages.left);
    const Rect r = WindowFrame::frame(pages.right);
    // The sum loses its fraction and the halving rounds down: widths of 500 and 501 give 1001 and
    // a half of 500, so the pair ends one unit narrower than the sum.
    const int half = int(pairWidth(l, r)) / 2;
    Rect left = move(l);
    left.size.width = half;
    WindowFrame::setFrame(pages.left, left, true);
    // The right window takes its top and height from the moved left one. Its own old frame counts
    // just through pairWidth, so the two line up even if they did not before.
    WindowFrame::setFrame(pages.right, Rect(left.x() + half, left.y(), half, left.height()), true);
}

// The pairWidth for toggles that leave the pair its total width, such as the gallery and the
// storyboard, which change the height of the pages.
double sumOfWidths(const Rect& l, const Rect& r)
{
    return l.width() + r.width();
}

// The page windows the toggles move, resolved from the current document and the pair.
PageWindowsToMove pageWindowsToMove(QUBController& controller)
{
    // Without an active document the result is a single window that is null, so a toggle still
    // moves the panels but no page.
    PageWindowsToMove pages;
    if (!controller.getActiveDoc())
        return pages;
    const QUBToolbarController* toolbar = controller.toolbarController();
    pages.dual = toolbar && toolbar->viewmodeselected;
    if (!pages.dual) {
        pages.single = controller.currentPageWindow();
        return pages;
    }
    CAlbumManager* album = controller.album();
    QWidget* dual = controller.windows().dualBackdrop;
    // Finds the page window for one side of the spread. An index outside the album, or a page
    // without a document, view or window, yields the dual backdrop, so a side without a page still
    // has something to place.
    const auto side = [&](int index) -> QWidget* {
        if (!album || index < 0 || index > album->getNoOfAlbumPages() - 1)
            return dual;
        // A page that the album holds no open document for is looked up a second time through
        // getDocPointerForDualPages before the side falls back to the backdrop.
        IPageDocument* document = album->getDocPtr(index);
        if (!document)
            document = controller.getDocPointerForDualPages(index);
        IDesignerView* view = document ? controller.parts().pageWindows->viewOf(document) : nullptr;
        QWidget* window = view ? view->pageWindow() : nullptr;
        return window ? window : dual;
    };
    pages.left = side(controller.arrangement().m_nDualLeftIndex);
    pages.right = side(controller.arrangement().m_nDualRightIndex);
    return pages;
}

} // namespace

// Toggles the gallery strip at the top of the area. The y axis runs downwards: with a gallery 120
// high, showing it turns a page at y 0 and height 800 into y 120 and height 680, and hiding it
// gives the 120 back. While the big gallery is visible nothing changes.
void QUBController::onViewShowGallery()
{
    DesignerWindows& w = m_windows;
    if (WindowFrame::isVisible(w.bigGallery))
        return;
    // The area the windows share is the whole screen in full-screen mode and the backdrop
    // otherwise. Every position below is measured from it.
    const Rect a = m_bFullScreenMode ? screenFrame() : backdropFrame();
    const Rect g = WindowFrame::frame(w.gallery);
    const PageWindowsToMove pages = pageWindowsToMove(*this);
    if (!WindowFrame::isVisible(w.gallery)) {
        WindowFrame::setFrame(w.gallery, Rect(a.x(), a.y(), a.width(), g.height()), true);
        WindowFrame::makeKeyAndOrderFront(w.gallery);
        m_panels.m_bIsGalleryVisible = true;
        if (WindowFrame::isVisible(w.templates)) {
            // The panel's new top comes from the area and the gallery height, not from its old
            // top. Its bottom edge therefore stays in place when the panel began at the top of the
            // area.
            const Rect t = WindowFrame::frame(w.templates);
            WindowFrame::setFrame(
                w.templates, Rect(t.x(), a.y() + g.height(), t.width(), t.height() - g.height()),
                true);
        } else if (WindowFrame::isVisible(w.bigTemplate)) {
            const Rect bt = WindowFrame::frame(w.bigTemplate);
            WindowFrame::setFrame(
                w.bigTemplate,
                Rect(bt.x(), a.y() + g.height(), bt.width(), bt.height() - g.height()), true);
        }
        movePages(
            pages,
            [&](const Rect& f) {
                return Rect(f.x(), f.y() + g.height(), f.width(), f.height() - g.height());
            },
            sumOfWidths);
        return;
    }
    // Where the page windows begin once the gallery is gone: to the right of the visible template
    // panel, small or big, or at the left edge of the area when neither is shown.
    double start = a.x();
    if (WindowFrame::isVisible(w.templates)) {
        const Rect t = WindowFrame::frame(w.templates);
        WindowFrame::setFrame(w.templates, Rect(a.x(), a.y(), t.width(), t.height() + g.height()),
                              true);
        start = a.x() + t.width();
    } else if (WindowFrame::isVisible(w.bigTemplate)) {
        const Rect bt = WindowFrame::frame(w.bigTemplate);
        WindowFrame::setFrame(w.bigTemplate,
                              Rect(a.x(), a.y(), bt.width(), bt.height() + g.height()), true);
        start = a.x() + bt.width();
    }
    // Unlike the showing case, which shifts each page from its own position, this puts the pages
    // at a fixed corner, start and the top of the area, and adds the gallery height.
    movePages(
        pages,
        [&](const Rect& f) { return Rect(start, a.y(), f.width(), f.height() + g.height()); },
        sumOfWidths);
    WindowFrame::orderOut(w.gallery);
    m_panels.m_bIsGalleryVisible = false;
}

// Toggles the template panel. When neither form is visible the small one is shown; otherwise the
// visible form is hidden. The big form is never opened from here, that is left to
// onMinMaxTempGallery.
void QUBController::onViewShowTemplates()
{
    DesignerWindows& w = m_windows;
    if (WindowFrame::isVisible(w.bigGallery))
        return;
    const Rect a = m_bFullScreenMode ? screenFrame() : backdropFrame();
    const Rect t = WindowFrame::frame(w.templates);
    const PageWindowsToMove pages = pageWindowsToMove(*this);
    const bool templateVisible = WindowFrame::isVisible(w.templates);
    const bool bigVisible = WindowFrame::isVisible(w.bigTemplate);
    if (!templateVisible && !bigVisible) {
        const Rect tb = WindowFrame::frame(w.toolbar);
        // The free vertical span between the gallery and the storyboard or toolbar. With an area
        // 900 high, a toolbar of 50, a storyboard of 150 and a gallery of 120, the panel starts
        // 120 below the top and is 580 high.
        double y0 = a.y();
        double h0 = a.height() - tb.height();
        if (WindowFrame::isVisible(w.storyboard))
            h0 -= WindowFrame::frame(w.storyboard).height();
        if (WindowFrame::isVisible(w.gallery)) {
            const double galleryHeight = WindowFrame::frame(w.gallery).height();
            y0 += galleryHeight;
            h0 -= galleryHeight;
        }
        // Only the page windows' title bars lie under the storyboard or toolbar above them.
        const double titleBar = WindowFrame::titleBarHeight(currentPageWindow());
        // A single window gives up the panel's width itself. For the pair that width comes off the
        // sum instead, because movePages overwrites the width set here: 600 and 600 beside a panel
        // of 200 make 1000, so each page becomes 500 wide, at x 200 and x 700 from the area's left
        // edge.
        movePages(
            pages,
            [&](const Rect& f) {
                return Rect(a.x() + t.width(), y0, pages.dual ? f.width() : f.width() - t.width(),
                            h0 + titleBar);
            },
            [&](const Rect& l, const Rect& r) { return l.width() + r.width() - t.width(); });
        WindowFrame::setFrame(w.templates, Rect(a.x(), y0, t.width(), h0), true);
        WindowFrame::makeKeyAndOrderFront(w.templates);
        m_panels.m_bIsTemplateVisible = true;
        return;
    }
    // Hiding either form hands the whole width of the area to the pages, a pair sharing it in
    // halves, while their top and height stay as they are.
    movePages(
        pages, [&](const Rect& f) { return Rect(a.x(), f.y(), a.width(), f.height()); },
        [&](const Rect&, const Rect&) { return a.width(); });
    if (templateVisible) {
        WindowFrame::orderOut(w.templates);
        m_panels.m_bIsTemplateVisible = false;
    } else {
        WindowFrame::orderOut(w.bigTemplate);
        m_panels.m_bIsBigTemplateVisible = false;
    }
}

// Toggles the storyboard, which lies above the toolbar at the bottom of the area. Pages and side
// panels keep their top edge and lose or regain the storyboard's height at the bottom, so both
// directions use the same sb.height().
void QUBController::onViewShowStoryBoard()
{
    DesignerWindows& w = m_windows;
    const Rect a = m_bFullScreenMode ? screenFrame() : backdropFrame();
    const Rect sb = WindowFrame::frame(w.storyboard);
    const Rect tb = WindowFrame::frame(w.toolbar);
    const PageWindowsToMove pages = pageWindowsToMove(*this);
    QWidget* info = m_ptrAlbumData && m_ptrAlbumData->oDlgSizePhoto()
        ? m_ptrAlbumData->oDlgSizePhoto()->window()
        : nullptr;
    // The first visible one of the windows keeps its origin and width and changes its height.
    const auto resizeFirstVisible = [](std::initializer_list<QWidget*> windows, double delta) {
        // The order of the list is the priority: once one visible window has been resized the
        // search ends, and later ones keep their frames.
        for (QWidget* window : windows) {
            if (!WindowFrame::isVisible(window))
                continue;
            const Rect f = WindowFrame::frame(window);
            WindowFrame::setFrame(window, Rect(f.x(), f.y(), f.width(), f.height() + delta), true);
            return;
        }
    };
    // Puts the storyboard's lower edge on the toolbar's upper edge. In an area from 0 to 900 with
    // a toolbar of 50 and a storyboard of 150, it starts at 700.
    const auto placeStoryboard = [&] {
        WindowFrame::setFrame(
            w.storyboard,
            Rect(a.x(), a.y() + a.height() - tb.height() - sb.height(), a.width(), sb.height()),
            true);
        WindowFrame::makeKeyAndOrderFront(w.storyboard);
        m_panels.m_bIsStoryboardVisible = true;
    };
    const auto shrink = [&](const Rect& f) {
        return Rect(f.x(), f.y(), f.width(), f.height() - sb.height());
    };
    // The order of the calls decides the stacking, since placeStoryboard brings the storyboard to
    // the front. With a single page the information panel is raised before that, with a pair after
    // it, so that it then lies above the storyboard.
    if (!WindowFrame::isVisible(w.storyboard)) {
        if (!pages.dual) {
            if (WindowFrame::isVisible(info))
                WindowFrame::orderFront(info);
            movePages(pages, shrink, sumOfWidths);
            resizeFirstVisible({w.bigGallery, w.templates, w.bigTemplate}, -sb.height());
            placeStoryboard();
        } else {
            placeStoryboard();
            if (WindowFrame::isVisible(info))
                WindowFrame::orderFront(info);
            movePages(pages, shrink, sumOfWidths);
            resizeFirstVisible({w.bigGallery, w.templates, w.bigTemplate}, -sb.height());
        }
        return;
    }
    movePages(
        pages,
        [&](const Rect& f) { return Rect(f.x(), f.y(), f.width(), f.height() + sb.height()); },
        sumOfWidths);
    resizeFirstVisible({w.templates, w.bigTemplate, w.bigGallery}, sb.height());
    WindowFrame::orderOut(w.storyboard);
    m_panels.m_bIsStoryboardVisible = false;
}

// The visibility is read before the toggle, because the button has to show the coming state: 1
// when the gallery was hidden, 0 when it was visible. onViewShowGallery then looks at the window
// itself to choose the direction.
void QUBController::showHideGallery()
{
    const bool visible = WindowFrame::isVisible(m_windows.gallery);
    if (m_toolbar && m_toolbar->otlShowHideGallery)
        m_toolbar->otlShowHideGallery->setState(visible ? 0 : 1);
    m_panels.m_bIsGalleryVisible = !visible;
    onViewShowGallery();
}

void QUBController::showHideTemplate()
{
    const bool visible = WindowFrame::isVisible(m_windows.templates);
    if (m_toolbar && m_toolbar->otlShowHideTemplateBox)
        m_toolbar->otlShowHideTemplateBox->setState(visible ? 0 : 1);
    onViewShowTemplates();
}

void QUBController::showHideStoryboard()
{
    const bool visible = WindowFrame::isVisible(m_windows.storyboard);
    if (m_toolbar && m_toolbar->otlShowHideStoryBoard)
        m_toolbar->otlShowHideStoryBoard->setState(visible ? 0 : 1);
    onViewShowStoryBoard();
}

// Switches between the two gallery forms by view mode: 0 leads to the big one, 1 back to the small
// one, and another value does nothing. It works in the normal edit mode outside full screen.
void QUBController::onMinMaxGallery()
{
    const IPageDocument* document = getActiveDoc();
    if (app::editModeOf(document) != app::EditMode::Normal || m_bFullScreenMode)
        return;
    if (m_panels.m_nViewMode == 0)
        m_parts.gallery->onShowBigGallery();
    else if (m_panels.m_nViewMode == 1)
        m_parts.gallery->onShowSmallGallery();
}

// Lasso mode blocks the switch altogether. In view mode 1 full screen blocks it too; in other view
// modes full screen blocks it just when the edit mode is not Normal, so a normal page in full
// screen can still switch.
void QUBController::onMinMaxTempGallery()
{
    const IPageDocument* document = getActiveDoc();
    const app::EditMode editMode = app::editModeOf(document);
    if (editMode == app::EditMode::Lasso)
        return;
    if (m_panels.m_nViewMode == 1) {
        if (m_bFullScreenMode)
            return;
    } else if (editMode != app::EditMode::Normal && m_bFullScreenMode) {
        return;
    }
    // With neither form visible this takes the second branch and asks for the small panel.
    if (WindowFrame::isVisible(m_windows.templates))
        m_parts.templates->onShowBigTemplate();
    else
        m_parts.templates->onShowSmallTemplate();
}

// Leaves oFlagOpen as it is. While the panel counts as closed the album is asked to create it;
// while it counts as open, the existing panel is reset and its controls are disabled.
void QUBController::prepareAlbumInfoPanel()
{
    if (!m_ptrAlbumData)
        return;
    if (!oFlagOpen) {
        m_ptrAlbumData->onCreateShowInfoDlg();
    } else if (IInfoPanelController* panel = m_ptrAlbumData->oDlgSizePhoto()) {
        panel->setEditToZero();
        panel->enableControls(false);
        panel->setControlPosition();
    }
}

// The direction follows oFlagOpen, not the window's visibility, so the flag has to change together
// with each showing and hiding. Closing works without an active document, opening needs one.
void QUBController::onViewInfoWindowONOFF()
{
    IInfoPanelController* panel = m_ptrAlbumData ? m_ptrAlbumData->oDlgSizePhoto() : nullptr;
    if (oFlagOpen) {
        if (panel)
            panel->orderOut();
        oFlagOpen = false;
        return;
    }
    if (!getActiveDoc())
        return;
    // The creating call hands nothing back here, so the pointer is fetched again afterwards; it
    // may still be null, which ends the opening with oFlagOpen false.
    if (!panel && m_ptrAlbumData) {
        m_ptrAlbumData->onCreateShowInfoDlg();
        panel = m_ptrAlbumData->oDlgSizePhoto();
    }
    if (!panel)
        return;
    panel->setControlPosition();
    panel->setEditToZero();
    panel->orderFront();
    oFlagOpen = true;
    // Comes after setEditToZero, since the reverse order would let the reset follow the initial
    // values.
    panel->setInitialValues();
}
