// Full-screen mode and the dual-page arrangement: entering and leaving full screen (the panels
// that were visible come back), the two page windows of a spread side by side, and the menu
// commands that reach them.
#include "app/controller/QUBController.h"

#include "app/DesignerModes.h"
#include "app/windows/QUBDummyWindowController.h"
#include "app/windows/QUBToolbarController.h"

#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/WindowFrame.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>

#include <cmath>

using platform::Rect;
using platform::WindowFrame;

namespace {

// The system user-interface modes of full screen: menu bar and Dock hidden with the Apple menu
// disabled, and back to normal with hiding the application disabled.
constexpr int kUIModeAllHidden = 3;
constexpr int kUIOptionDisableAppleMenu = 4;
constexpr int kUIModeNormal = 0;
constexpr int kUIOptionDisableHide = 64;

// The page window of an album page: its open document's, opened when asked; null when the
// index is out of range or no document results.
QWidget* pageWindowOf(QUBController& controller, int index, bool open, bool* hidden = nullptr)
{
    CAlbumManager* album = controller.album();
    // Page indexes run from 0 to the page count less one, so -1 or an index past the end can stand
    // for an empty side of a spread.
    if (!album || index < 0 || index > album->getNoOfAlbumPages() - 1)
        return nullptr;
    IPageDocument* document = album->getDocPtr(index);
    // With open false, a page without a document yields null and nothing is loaded.
    if (!document && open)
        document = controller.getDocPointerForDualPages(index);
    IDesignerView* view = document ? controller.parts().pageWindows->viewOf(document) : nullptr;
    QWidget* window = view ? view->pageWindow() : nullptr;
    // The flag is raised here but not lowered, so a caller can pass the same variable for both
    // pages of a spread and learn whether either window was hidden.
    if (hidden && window && !window->isVisible())
        *hidden = true;
    return window;
}

// True for the page without a right-hand neighbour: index 9 in an album of 10 pages. Without an
// album the answer is false.
bool isLastPage(QUBController& controller)
{
    const CAlbumManager* album = controller.album();
    return album && controller.currentAlbIdx() == album->getNoOfAlbumPages() - 1;
}

} // namespace

// Mode 0 shows the menu bar and any other mode hides it. The options are stored but change nothing
// here.
void QUBController::setSystemUIMode(int mode, int options)
{
    m_nSystemUIMode = mode;
    m_nSystemUIOptions = options;
    // The backdrop's menu bar is the menu bar full screen hides; the Dock has no stand-in.
    if (m_backdrop)
        m_backdrop->setMenuBarVisible(mode == kUIModeNormal);
}

void QUBController::onViewFullScreen()
{
    IPageDocument* document = getActiveDoc();
    if (!document)
        return;
    // Cropping and lasso selection are unfinished edits on the page, so the command does nothing
    // during them.
    const app::EditMode mode = app::editModeOf(document);
    if (mode == app::EditMode::Crop || mode == app::EditMode::Lasso)
        return;
    if (IDesignerView* view = m_parts.pageWindows->viewOf(document))
        view->performAction(QStringLiteral("processFullScreen:"));
}

void QUBController::onFullScreen()
{
    // Clicking the toolbar's own button sends the menu command the same way as a click by the
    // user. The direct route serves when there is no toolbar.
    if (m_toolbar && m_toolbar->otlFullScreen) {
        m_toolbar->otlFullScreen->click();
        return;
    }
    onViewFullScreen();
}

// Remembers which panels were visible and where they stood, hides the menu bar, then lays the page
// or spread under a toolbar as wide as the screen. fullScreenModeOff reads the same tm_ flags, so
// a panel added here needs its counterpart there.
void QUBController::fullScreenModeOn()
{
    IPageDocument* document = getActiveDoc();
    if (app::editModeOf(document) != app::EditMode::Normal)
        return;
    DesignerWindows& w = m_windows;
    m_panels.m_bIsTemplateVisible = false;
    m_panels.m_bIsStoryboardVisible = false;
    m_panels.m_bIsBigTemplateVisible = false;
    m_panels.m_bIsGalleryVisible = false;
    m_panels.m_bIsBigGalleryVisible = false;
    // The old value is kept in the test so that a second call, made when the panels are already
    // off the screen, does not wipe out what the first one remembered.
    m_arrangement.tm_bIsStoryboardVisible = m_arrangement.tm_bIsStoryboardVisible
        || WindowFrame::isVisible(w.storyboard);
    m_arrangement.tm_bIsTemplateVisible = m_arrangement.tm_bIsTemplateVisible
        || WindowFrame::isVisible(w.templates);
    m_arrangement.tm_bIsBigTemplateVisible = m_arrangement.tm_bIsBigTemplateVisible
        || WindowFrame::isVisible(w.bigTemplate);
    m_arrangement.tm_bIsGalleryVisible = m_arrangement.tm_bIsGalleryVisible
        || WindowFrame::isVisible(w.gallery);
    m_arrangement.tm_bIsBigGalleryVisible = m_arrangement.tm_bIsBigGalleryVisible
        || WindowFrame::isVisible(w.bigGallery);

    // Must run before the toolbar is stretched below; otherwise the full-screen frame would be
    // stored as its normal one.
    const auto rememberAndSwitchOff = [this, &w] {
        m_arrangement.m_rcToolbarRect = WindowFrame::frame(w.toolbar);
        m_arrangement.m_rcStoryboardRect = WindowFrame::frame(w.storyboard);
        m_arrangement.m_rcGalleryRect = WindowFrame::frame(w.gallery);
        if (m_toolbar) {
            m_toolbar->otlShowHideGallery->setState(0);
            m_toolbar->otlShowHideStoryBoard->setState(0);
            m_toolbar->otlShowHideTemplateBox->setState(0);
        }
    };
    // Read before the toolbar is moved, because its height decides how much room is left for the
    // pages.
    const Rect tb = WindowFrame::frame(w.toolbar);
    // The backdrop takes the whole screen first, so the screen's full frame is what the
    // panels and page windows below are placed against.
    setSystemUIMode(kUIModeAllHidden, kUIOptionDisableAppleMenu);
    const Rect sf = screenFrame();
    if (dualPageFlag()) {
        bool hidden = false;
        // Opens the documents of both sides if needed and notes whether either page window is
        // hidden.
        QWidget* left = pageWindowOf(*this, m_arrangement.m_nDualLeftIndex, true, &hidden);
        QWidget* right = pageWindowOf(*this, m_arrangement.m_nDualRightIndex, true, &hidden);
        if (hidden && dualPageFlag() && !isLastPage(*this) && m_toolbar)
            m_toolbar->switchOnToDualPageMode();
        rememberAndSwitchOff();
        // Rounded down so that both halves are equal: a width of 1441 gives 720 each and leaves
        // one column free.
        const int half = int(sf.width() * 0.5);
        // The page is made taller by its title bar, which slides behind the toolbar. With a screen
        // 900 high, a toolbar of 60 and a title bar of 22, the page is 862 high while the toolbar
        // begins at 840, since y grows upwards.
        const double height = sf.height() - tb.height()
            + WindowFrame::titleBarHeight(left ? left : right);
        // A side without a page window is covered by the dual backdrop instead.
        WindowFrame::setFrame(left ? left : w.dualBackdrop.data(),
                              Rect(sf.x(), sf.y(), half, height), true);
        WindowFrame::setFrame(right ? right : w.dualBackdrop.data(),
                              Rect(sf.x() + half, sf.y(), half, height), true);
        WindowFrame::setFrame(
            w.toolbar, Rect(sf.x(), sf.y() + sf.height() - tb.height(), sf.width(), tb.height()));
    } else {
        rememberAndSwitchOff();
        QWidget* page = currentPageWindow();
        WindowFrame::setFrame(page,
                              Rect(sf.x(), sf.y(), sf.width(),
                                   sf.height() - tb.height() + WindowFrame::titleBarHeight(page)));
        if (IDesignerView* view = currentView())
            view->performAction(QStringLiteral("updateFrame:"));
        WindowFrame::setFrame(
            w.toolbar, Rect(sf.x(), sf.y() + sf.height() - tb.height(), sf.width(), tb.height()));
        WindowFrame::makeKeyAndOrderFront(page);
    }
    // Stays disabled for the whole of full screen; fullScreenModeOff enables it again.
    m_parts.gallery->setButtonEnabled(QStringLiteral("btmParentButtonBigGallery"), false);
    // The backdrop in the windows' full-screen state covers the screen.
    if (QMainWindow* backdrop = m_backdrop ? m_backdrop->window() : nullptr) {
        // showFullScreen would also make a hidden backdrop appear, so a hidden one just gets the
        // frame.
        if (backdrop->isVisible())
            backdrop->showFullScreen();
        else
            setBackdropFrame(sf, false);
    }
    // Raised after the pages, so that it covers their title bars.
    WindowFrame::orderFront(w.toolbar);
    onZoomFitToScreen();
}

// A panel counts as visible if it is on the screen now or was remembered on entry. Each remembered
// flag is cleared once used, so that the next entry starts afresh. The flags are restored before
// reArrangeWindows is called.
void QUBController::fullScreenModeOff()
{
    DesignerWindows& w = m_windows;
    if (WindowFrame::isVisible(w.storyboard) || m_arrangement.tm_bIsStoryboardVisible) {
        m_panels.m_bIsStoryboardVisible = true;
        m_arrangement.tm_bIsStoryboardVisible = false;
    }
    if (WindowFrame::isVisible(w.templates) || m_arrangement.tm_bIsTemplateVisible) {
        m_panels.m_bIsTemplateVisible = true;
        m_arrangement.tm_bIsTemplateVisible = false;
    }
    // The normal gallery takes precedence; the big one is considered only when the normal one was
    // not in use.
    if (WindowFrame::isVisible(w.gallery) || m_arrangement.tm_bIsGalleryVisible) {
        m_panels.m_bIsGalleryVisible = true;
        m_arrangement.tm_bIsGalleryVisible = false;
    } else if (WindowFrame::isVisible(w.bigGallery) || m_arrangement.tm_bIsBigGalleryVisible) {
        m_panels.m_bIsBigGalleryVisible = true;
        m_arrangement.tm_bIsBigGalleryVisible = false;
    }
    if (WindowFrame::isVisible(w.bigTemplate) || m_arrangement.tm_bIsBigTemplateVisible) {
        m_panels.m_bIsBigTemplateVisible = true;
        m_arrangement.tm_bIsBigTemplateVisible = false;
        WindowFrame::orderOut(w.bigTemplate);
        m_panels.m_iTmpGallery = 0;
    }
    if (QMainWindow* backdrop = m_backdrop ? m_backdrop->window() : nullptr;
        backdrop && backdrop->isFullScreen())
        backdrop->showNormal();
    // Brings the menu bar back before the windows are arranged, so the arrangement does not run in
    // the full-screen state.
    setSystemUIMode(kUIModeNormal, kUIOptionDisableHide);
    reArrangeWindows();
    m_parts.gallery->setButtonEnabled(QStringLiteral("btmParentButtonBigGallery"), true);
    bool hidden = false;
    // Called for the flag alone. The documents are not opened, because leaving full screen should
    // not load pages.
    pageWindowOf(*this, m_arrangement.m_nDualLeftIndex, false, &hidden);
    pageWindowOf(*this, m_arrangement.m_nDualRightIndex, false, &hidden);
    if (hidden && dualPageFlag() && !isLastPage(*this) && m_toolbar)
        m_toolbar->switchOnToDualPageMode();
}

// Shows two album pages side by side in the client area, with the dual backdrop filling a side
// that has no page. The indexes are stored first because entering and leaving full screen look the
// spread up by them.
void QUBController::arrangeWindowsAsDualPage(int left, int right)
{
    m_arrangement.m_nDualLeftIndex = left;
    m_arrangement.m_nDualRightIndex = right;
    const Rect ca = getClientRect();
    const int pages = m_ptrAlbumData ? m_ptrAlbumData->getNoOfAlbumPages() : 0;
    // Clears away the windows of the pages already open, so that just the chosen spread is brought
    // back below.
    for (int i = 0; i < pages; ++i)
        WindowFrame::orderOut(pageWindowOf(*this, i, false));
    QWidget* leftWindow = pageWindowOf(*this, left, true);
    QWidget* rightWindow = pageWindowOf(*this, right, true);
    const int half = int(ca.width() * 0.5);
    // The right half starts where the left one ends, on a whole coordinate: x = 10.5 and a width
    // of 1001 give half = 500 and xr = 510.
    const double xr = half + std::trunc(ca.x());
    QWidget* dual = m_windows.dualBackdrop;
    // Just the window is at hand here, so the view is found by comparing page windows; the zoom
    // then acts on that page and not on the active one.
    const auto zoomToFit = [this](QWidget* window) {
        for (IPageDocument* document : m_parts.pageWindows->documents()) {
            IDesignerView* view = m_parts.pageWindows->viewOf(document);
            if (view && view->pageWindow() == window)
                view->performAction(QStringLiteral("onZoomFitToScreen:"));
        }
    };
    if (leftWindow) {
        WindowFrame::setFrame(leftWindow, Rect(ca.x(), ca.y(), half, ca.height()));
        WindowFrame::makeKeyAndOrderFront(leftWindow);
        zoomToFit(leftWindow);
    } else {
        WindowFrame::setFrame(
            dual, Rect(std::trunc(ca.x()), std::trunc(ca.y()), half, std::trunc(ca.height())));
        WindowFrame::makeKeyAndOrderFront(dual);
    }
    if (rightWindow) {
        WindowFrame::setFrame(rightWindow, Rect(xr, ca.y(), half, ca.height()));
        WindowFrame::makeKeyAndOrderFront(rightWindow);
        zoomToFit(rightWindow);
    } else {
        WindowFrame::setFrame(dual, Rect(xr, std::trunc(ca.y()), half, std::trunc(ca.height())));
        WindowFrame::makeKeyAndOrderFront(dual);
        // Ordering the backdrop to the front made it the key window. The left page takes that role
        // back, so that keyboard input reaches a page.
        if (leftWindow)
            WindowFrame::makeKeyAndOrderFront(leftWindow);
    }
    // The right page becomes the gallery's page if it exists, otherwise the left one. In an album
    // of 10 pages the spread 9 and 10 selects 9, as index 10 is past the end.
    m_parts.gallery->setPgIndex(right >= 0 && right <= pages - 1 ? right : left);
    refreshStoryBoard();
}

void QUBController::onDualPageClk()
{
    if (m_toolbar)
        m_toolbar->onBtnViewModeClk();
}

void QUBController::onSSPlay()
{
    m_parts.dialogs->runSlideShowLibrary();
}

void QUBController::onPrepareSlides()
{
    if (IDesignerView* view = currentView())
        view->performAction(QStringLiteral("onPrepareSlides:"));
}
