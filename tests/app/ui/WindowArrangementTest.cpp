// The window arrangement on a 1280 x 1024 screen: the edge-to-edge layout over the backdrop, the
// client area, the panel toggles, the small and big forms, full screen and the dual-page pair.
#include "ArrangementTestMain.h"
#include "DesignerFixture.h"
#include "ZOrderRecorder.h"

#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/WindowFrame.h"

#include <QComboBox>

#include <set>

using jorv::test::designerui::DesignerFixture;

using platform::Rect;

namespace {

// Drives the designer's window controller through DesignerFixture and checks where it puts the
// toolbar, storyboard, gallery, template and page windows. A typical case adds a page, calls
// reArrangeWindows(), runs one command, and compares the resulting frames with sums worked out
// from the other frames. Frames are rectangles whose y grows upwards, so maxY() is the upper edge,
// while plain QWidget geometry in the same tests grows downwards. Panel flags, remembered frames
// and window visibility are shared through the controller, so the order of calls inside a case
// matters. The designer is built anew for each test function, which keeps that state from carrying
// over.
QString describe(const Rect& r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// A macro and not a function, because QCOMPARE returns from the function it stands in: this way a
// mismatch ends the test itself and is reported at the line of the caller. Comparing texts makes a
// failure print both rectangles in full.
#define COMPARE_RECT(actual, expected) QCOMPARE(describe(actual), describe(expected))

namespace {

// The frames of the full arrangement with one page window: the backdrop, the visible frame,
// toolbar, storyboard, gallery, template and page window.
struct Arranged {
    // The order is binding: arrangeWithOnePage() fills the members by position and the tests
    // unpack them by position, and as all are Rects a swap would still compile.
    Rect a, vf, tb, sb, g, t, pw;
};

Arranged arrangeWithOnePage(DesignerFixture& designer, QWidget*& page)
{
    // The page window goes back through the reference parameter, as the tests need the widget
    // itself besides its frame. The frames are copies, so they still describe the first
    // arrangement after a test has moved or hidden windows.
    QUBController& c = designer.controller();
    page = designer.pageWindow(designer.addPage(0));
    // The page has to be added first, or there would be no page window for the arrangement to
    // place.
    c.reArrangeWindows();
    const DesignerWindows& w = c.windows();
    return {c.backdropFrame(),
            c.visibleFrame(),
            DesignerFixture::frame(w.toolbar),
            DesignerFixture::frame(w.storyboard),
            DesignerFixture::frame(w.gallery),
            DesignerFixture::frame(w.templates),
            DesignerFixture::frame(page)};
}

} // namespace

class WindowArrangementTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A start that fails in init() makes Qt Test skip the test function, so the tests may use
        // the controller without checking it.
        m_designer = std::make_unique<DesignerFixture>();
        QVERIFY(m_designer->start());
    }
    // Destroying the designer here gives the next test visible panels, cleared flags and no pages,
    // whatever this one left behind, even when it stopped at a failed check.
    void cleanup() { m_designer.reset(); }

    void withoutPanelsThePageWindowFillsTheClientArea()
    {
        QUBController& c = m_designer->controller();
        // Only the flags are set here; the windows themselves follow when reArrangeWindows() reads
        // them, which the visibility checks at the end confirm.
        c.panelState().m_bIsStoryboardVisible = c.panelState().m_bIsTemplateVisible
            = c.panelState().m_bIsGalleryVisible = false;
        QWidget* page = m_designer->pageWindow(m_designer->addPage(0));
        c.reArrangeWindows();

        const Rect vf = c.visibleFrame();
        const Rect tb = DesignerFixture::frame(c.windows().toolbar);
        // With y growing upwards, maxY() less the toolbar's own height puts the toolbar against
        // the upper edge of the visible frame.
        COMPARE_RECT(tb, Rect(vf.x(), vf.maxY() - tb.height(), vf.width(), tb.height()));
        COMPARE_RECT(c.backdropFrame(), vf);
        const Rect pw = DesignerFixture::frame(page);
        COMPARE_RECT(pw, c.getClientRect());
        // The page window's title bar, and nothing of its content, lies under the toolbar.
        const double titleBar = platform::WindowFrame::titleBarHeight(page);
        // For example, with a visible frame 1000 high at y 0, a toolbar of 80 and a title bar of
        // 22, the page window is 942 high. Its upper edge is at 942 and the toolbar's lower edge
        // at 920, so they overlap by exactly the 22 of the title bar.
        COMPARE_RECT(pw, Rect(vf.x(), vf.y(), vf.width(), vf.height() - tb.height() + titleBar));
        QCOMPARE(pw.maxY(), tb.y() + titleBar);
        // The same fact in Qt's downward coordinates: geometry() leaves out the title bar, and
        // QRect's bottom() is the last row inside the rectangle, hence the 1 added to reach the
        // first row below the toolbar.
        QCOMPARE(page->geometry().top(), c.windows().toolbar->frameGeometry().bottom() + 1);
        QVERIFY(!c.windows().storyboard->isVisible());
        QVERIFY(!c.windows().gallery->isVisible());
        QVERIFY(!c.windows().templates->isVisible());
        // One arrangement asks the page view to fit its page once; a second request would show up
        // here as 2.
        QCOMPARE(m_designer->pages->view(m_designer->pages->current)->count("onZoomFitToScreen:"),
                 1);
    }

    void templateSitsOnTheGalleryBelowTheStoryboard()
    {
        QWidget* page = nullptr;
        const auto [a, vf, tb, sb, g, t, pw] = arrangeWithOnePage(*m_designer, page);
        QCOMPARE(t.y(), vf.y() + g.height());
        // The template gets what the three stacked bars leave over: 1000 less a toolbar of 80, a
        // storyboard of 150 and a gallery of 120 gives 650.
        QCOMPARE(t.height(), vf.height() - tb.height() - sb.height() - g.height());
        COMPARE_RECT(sb,
                     Rect(vf.x(), vf.maxY() - tb.height() - sb.height(), vf.width(), sb.height()));
        COMPARE_RECT(g, Rect(vf.x(), vf.y(), vf.width(), g.height()));
        // Nothing overlaps: the page window starts right of the template and above the gallery.
        QCOMPARE(pw.x(), t.maxX());
        // The gallery runs the full width, so the page window has to start at its upper edge and
        // not at the bottom of the visible frame.
        QCOMPARE(pw.y(), g.maxY());
        // The page's content, its ruler first, starts at the storyboard's lower edge: only the
        // window's title bar lies under it.
        QCOMPARE(pw.maxY(), sb.y() + platform::WindowFrame::titleBarHeight(page));
        QCOMPARE(page->geometry().top(),
                 m_designer->controller().windows().storyboard->frameGeometry().bottom() + 1);
        // The toolbar's show and hide buttons must agree with the panels: each reads 1 while its
        // panel is shown.
        QCOMPARE(m_designer->toolbar().otlShowHideTemplateBox->state(), 1);
        QCOMPARE(m_designer->toolbar().otlShowHideGallery->state(), 1);
        QCOMPARE(m_designer->toolbar().otlShowHideStoryBoard->state(), 1);
    }

    void togglingAPanelTwiceRestoresEveryFrame_data()
    {
        // The template toggle is not among the rows; it computes its frames in a way of its own
        // and has a separate test below.
        QTest::addColumn<QString>("panel");
        QTest::newRow("gallery") << "gallery";
        QTest::newRow("storyboard") << "storyboard";
    }
    void togglingAPanelTwiceRestoresEveryFrame()
    {
        QFETCH(QString, panel);
        QUBController& c = m_designer->controller();
        QWidget* page = m_designer->pageWindow(m_designer->addPage(0));
        c.reArrangeWindows();
        // The page window has to stay first, because before[0] is read as its frame further down.
        const std::vector<QWidget*> windows{page, c.windows().templates, c.windows().gallery,
                                            c.windows().storyboard, c.windows().toolbar};
        std::vector<QString> before;
        for (QWidget* w : windows)
            before.push_back(describe(DesignerFixture::frame(w)));
        QWidget* toggled = panel == "gallery" ? c.windows().gallery.data()
            : panel == "storyboard"           ? c.windows().storyboard.data()
                                              : c.windows().templates.data();
        // Goes through the same commands as the View menu instead of hiding the widget, so the
        // flag, the window and the rearrangement of the others are tested together.
        const auto toggle = [&] {
            if (panel == "gallery")
                c.onViewShowGallery();
            else if (panel == "storyboard")
                c.onViewShowStoryBoard();
            else
                c.onViewShowTemplates();
        };
        toggle();
        QVERIFY(!toggled->isVisible());
        // The page window took the room of the panel.
        QVERIFY(describe(DesignerFixture::frame(page)) != before[0]);
        toggle();
        QVERIFY(toggled->isVisible());
        for (std::size_t i = 0; i < windows.size(); ++i)
            QCOMPARE(describe(DesignerFixture::frame(windows[i])), before[i]);
        // The flags must return with the windows, since the next reArrangeWindows() goes by them
        // and would otherwise undo the toggle.
        QVERIFY(c.panelState().m_bIsGalleryVisible && c.panelState().m_bIsStoryboardVisible
                && c.panelState().m_bIsTemplateVisible);
    }

    void theTemplateToggleFollowsItsOwnArithmetic()
    {
        QUBController& c = m_designer->controller();
        QWidget* page = nullptr;
        const auto [a, vf, tb, sb, g, t, pw] = arrangeWithOnePage(*m_designer, page);
        // Hidden: the page window takes the full width and keeps its height and place.
        c.onViewShowTemplates();
        QVERIFY(!c.windows().templates->isVisible());
        QVERIFY(!c.panelState().m_bIsTemplateVisible);
        // Only x and width change. The page window keeps pw.y(), the gallery's upper edge, so it
        // still does not cover the gallery.
        COMPARE_RECT(DesignerFixture::frame(page), Rect(a.x(), pw.y(), a.width(), pw.height()));
        // Shown: the template on the gallery below the storyboard, the page window right of it
        // with the height under the storyboard plus its title bar, as in the full arrangement.
        c.onViewShowTemplates();
        QVERIFY(c.windows().templates->isVisible());
        QVERIFY(c.panelState().m_bIsTemplateVisible);
        // Worked out from the neighbours rather than from the template's former frame: with a
        // backdrop 1000 high at y 0 and bars of 80, 150 and 120, y0 is 120 and h0 is 650. A title
        // bar of 22 makes the page window 672 high.
        const double y0 = a.y() + g.height();
        const double h0 = a.height() - tb.height() - sb.height() - g.height();
        COMPARE_RECT(DesignerFixture::frame(c.windows().templates), Rect(a.x(), y0, t.width(), h0));
        // Both routes, the toggle and the full arrangement, must end at the same frame, or the
        // template would jump at the next rearrangement.
        COMPARE_RECT(DesignerFixture::frame(c.windows().templates), t);
        COMPARE_RECT(DesignerFixture::frame(page),
                     Rect(a.x() + t.width(), y0, a.width() - t.width(),
                          h0 + platform::WindowFrame::titleBarHeight(page)));
        QCOMPARE(DesignerFixture::frame(page).height(), pw.height());
        // The storyboard and the gallery take no part in this toggle and must not have moved.
        COMPARE_RECT(DesignerFixture::frame(c.windows().storyboard), sb);
        COMPARE_RECT(DesignerFixture::frame(c.windows().gallery), g);
    }

    void theRememberedArrangementComesBack()
    {
        QUBController& c = m_designer->controller();
        QWidget* page = nullptr;
        const auto [a, vf, tb, sb, g, t, pw] = arrangeWithOnePage(*m_designer, page);
        // Only these three frames are remembered. The template and the page window have none and
        // are worked out from them, which is why their expected frames are sums below.
        c.arrangement().m_rcToolbarRect = tb;
        c.arrangement().m_rcStoryboardRect = sb;
        c.arrangement().m_rcGalleryRect = g;
        // Every window is pushed off its place first, so a call that moved nothing would fail the
        // checks. data() gives plain pointers, as the braced list needs one element type for the
        // panels and the page.
        for (QWidget* w : {c.windows().toolbar.data(), c.windows().storyboard.data(),
                           c.windows().gallery.data(), c.windows().templates.data(), page})
            w->move(w->x() + 7, w->y() + 5);
        c.reArrangeWindowsForNormalMode();
        COMPARE_RECT(DesignerFixture::frame(c.windows().toolbar), tb);
        COMPARE_RECT(DesignerFixture::frame(c.windows().storyboard), sb);
        COMPARE_RECT(DesignerFixture::frame(c.windows().gallery), g);
        const double h = a.height() - tb.height() - sb.height() - g.height();
        COMPARE_RECT(DesignerFixture::frame(c.windows().templates),
                     Rect(a.x(), a.y() + g.height(), t.width(), h));
        COMPARE_RECT(DesignerFixture::frame(page),
                     Rect(a.x() + t.width(), a.y() + g.height(), a.width() - t.width(),
                          h + platform::WindowFrame::titleBarHeight(page)));
        // The page view must be told once that its window changed.
        QCOMPARE(m_designer->pages->view(m_designer->pages->current)->count("updateFrame:"), 1);
    }

    void thePlaceholderPanelsReachThePageView()
    {
        QUBController& c = m_designer->controller();
        // Comparing pointers shows that the page view talks to the designer's own panel objects
        // and not to stand-alone copies.
        QCOMPARE(PageViewServices::gallery(), c.parts().gallery.get());
        QCOMPARE(PageViewServices::storyboard(), c.parts().storyboard.get());
        QCOMPARE(static_cast<IDesignerTemplatePanel*>(PageViewServices::templatePanel()),
                 c.parts().templates.get());
        QCOMPARE(static_cast<IDesignerToolbar*>(PageViewServices::toolbar()),
                 c.parts().toolbar.get());
        // The page view reads the gallery form the designer shows and reaches its windows.
        QCOMPARE(PageViewServices::gallery()->viewMode(), 0);
        c.onMinMaxGallery();
        QCOMPARE(PageViewServices::gallery()->viewMode(), 1);
        // The storyboard's tab buttons follow it.
        auto* pagesTab = c.windows().storyboard->findChild<QWidget*>(
            QStringLiteral("m_THUMB_BTN_ALBUM"));
        // The button is looked up by its object name, so renaming it in the storyboard ends the
        // test here and not in a null pointer.
        QVERIFY(pagesTab);
        // Enabling comes first so that the test does not depend on the state the tabs start in;
        // the second enabling shows that disabling is not final.
        PageViewServices::storyboard()->setPanelEnabled(true);
        QVERIFY(pagesTab->isEnabled());
        PageViewServices::storyboard()->setPanelEnabled(false);
        QVERIFY(!pagesTab->isEnabled());
        PageViewServices::storyboard()->setPanelEnabled(true);
        QVERIFY(pagesTab->isEnabled());
        // The template panel's controls follow it (its category pop-up among them).
        auto* categories = c.windows().templates->findChild<QComboBox*>(
            QStringLiteral("m_cmb_Cat"));
        QVERIFY(categories);
        PageViewServices::templatePanel()->setPanelEnabled(false);
        QVERIFY(!categories->isEnabled());
        PageViewServices::templatePanel()->setPanelEnabled(true);
        QVERIFY(categories->isEnabled());
        // Without the designer the page view has no panels.
        m_designer.reset();
        // From here on c and the two widget pointers refer into the designer just destroyed and
        // must not be used; only the static services can still be asked.
        QVERIFY(!PageViewServices::gallery());
        QVERIFY(!PageViewServices::storyboard());
        QVERIFY(!PageViewServices::templatePanel());
        // A second designer must be able to start in the same process once the first has gone.
        m_designer = std::make_unique<DesignerFixture>();
        QVERIFY(m_designer->start());
    }

    void floatingPanelsStayInFrontOfThePageWindows()
    {
        QUBController& c = m_designer->controller();
        QWidget* page = nullptr;
        arrangeWithOnePage(*m_designer, page);
        using platform::WindowFrame;
        // The levels are what keeps the panels in front: the page window has the normal level, the
        // toolbar, effects box and storyboard lie two above it, and the info panel one above the
        // floating level.
        QCOMPARE(WindowFrame::level(page), WindowFrame::kNormalLevel);
        QCOMPARE(WindowFrame::level(c.windows().backdrop), WindowFrame::kBackdropLevel);
        QCOMPARE(WindowFrame::level(c.windows().toolbar), WindowFrame::kNormalLevel + 2);
        QCOMPARE(WindowFrame::level(c.windows().effectsBox), WindowFrame::kNormalLevel + 2);
        QCOMPARE(WindowFrame::level(c.windows().storyboard), WindowFrame::kNormalLevel + 2);
        c.onViewInfoWindowONOFF();
        QCOMPARE(WindowFrame::level(c.album()->oDlgSizePhoto()->window()),
                 WindowFrame::kFloatingLevel + 1);
        // Bringing the page window front raises it, then the visible panels above it, lowest
        // level first (the hidden effects box stays hidden).
        c.windows().toolbar->show();
        // An event filter that notes the windows as they are raised. It goes in only after
        // everything is shown, so the events of opening the windows are not recorded.
        jorv::test::ZOrderRecorder raised;
        const std::vector<QWidget*> panels{c.windows().toolbar, c.windows().storyboard,
                                           c.windows().gallery, c.windows().templates,
                                           c.album()->oDlgSizePhoto()->window()};
        for (QWidget* w : panels)
            w->installEventFilter(&raised);
        page->installEventFilter(&raised);
        c.windows().effectsBox->installEventFilter(&raised);
        WindowFrame::orderFront(page);
        // Five panels and the page make six. The effects box is watched too, so if it were raised
        // while hidden the count would be seven.
        QCOMPARE(raised.order.size(), panels.size() + 1);
        QCOMPARE(raised.order.front(), page);
        // The toolbar and the storyboard share the lowest panel level.
        QVERIFY((std::set<QWidget*>{raised.order[1], raised.order[2]})
                == (std::set<QWidget*>{c.windows().toolbar, c.windows().storyboard}));
        // Being raised exactly once also rules out a panel that is listed twice while another is
        // left out, which the total alone would not notice.
        for (QWidget* w : panels)
            QVERIFY(std::count(raised.order.begin(), raised.order.end(), w) == 1);
        // A window the window system activates gets the panels put back in front of it.
        raised.order.clear();
        // sendEvent() delivers at once, so the recorder is filled when it returns and no waiting
        // is needed.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(page, &activate);
        QCOMPARE(raised.order.size(), panels.size());
        // The page window is already in front when it is activated; only the panels are put back,
        // without raising the page again.
        QCOMPARE(std::count(raised.order.begin(), raised.order.end(), page), 0);
    }

    void bigGalleryLeavesTheOtherPanelsAndStartsTheClientArea()
    {
        QUBController& c = m_designer->controller();
        m_designer->addPage(0);
        c.reArrangeWindows();
        // Taken before the switch, as the template has to keep the frame it had beside the small
        // gallery.
        const Rect t = DesignerFixture::frame(c.windows().templates);
        c.onMinMaxGallery();
        QCOMPARE(c.panelState().m_nViewMode, 1);
        QVERIFY(c.windows().bigGallery->isVisible());
        QVERIFY(!c.windows().gallery->isVisible());
        COMPARE_RECT(DesignerFixture::frame(c.windows().templates), t);
        const Rect bg = DesignerFixture::frame(c.windows().bigGallery);
        const Rect b = c.backdropFrame();
        // The client area starts at the big gallery's right edge and takes its height plus a title
        // bar. With a backdrop 1280 wide, a big gallery of 400 by 770 and a title bar of 22, it is
        // 880 by 792.
        COMPARE_RECT(
            c.getClientRect(),
            Rect(b.x() + bg.width(), b.y(), b.width() - bg.width(),
                 bg.height() + platform::WindowFrame::titleBarHeight(c.currentPageWindow())));
        // The gallery toggle does nothing while the big gallery is up.
        c.onViewShowGallery();
        QVERIFY(!c.windows().gallery->isVisible());
    }

    void minMaxGalleryDoesNothingInAnEditModeOrFullScreen()
    {
        QUBController& c = m_designer->controller();
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        c.reArrangeWindows();
        // Both edit modes are tried on the same document, and the view mode must stay at 0 after
        // each.
        for (int mode : {1, 2}) {
            document->editMode = mode;
            c.onMinMaxGallery();
            QCOMPARE(c.panelState().m_nViewMode, 0);
        }
        // The edit mode is cleared first, so that only the full-screen flag can be what refuses
        // the next attempt.
        document->editMode = 0;
        c.setFullScreenMode(true);
        c.onMinMaxGallery();
        QCOMPARE(c.panelState().m_nViewMode, 0);
    }

    void hidingTheBigTemplateClearsItsFlag()
    {
        QUBController& c = m_designer->controller();
        m_designer->addPage(0);
        c.reArrangeWindows();
        c.onMinMaxTempGallery();
        QVERIFY(c.windows().bigTemplate->isVisible());
        QCOMPARE(c.panelState().m_iTmpGallery, 1);
        // The command for the ordinary template panel also closes the big one when that is the
        // form on screen.
        c.onViewShowTemplates();
        QVERIFY(!c.windows().bigTemplate->isVisible());
        QVERIFY(!c.panelState().m_bIsBigTemplateVisible);
        // A further arrangement goes by the flags, so one left set would bring the big template
        // back here.
        c.reArrangeWindows();
        QVERIFY(!c.windows().bigTemplate->isVisible());
    }

    void dualPageOnAnOddWidthTruncatesBothHalves()
    {
        QUBController& c = m_designer->controller();
        m_designer->addPage(0);
        m_designer->addPage(1);
        c.reArrangeWindows();
        // An odd client width: the template column is one point wider.
        QWidget* templates = c.windows().templates;
        // The arrangement keeps the width the template window has and gives the page area the
        // rest, so one more point here changes an even client width to an odd one.
        templates->resize(templates->width() + 1, templates->height());
        c.reArrangeWindows();
        const Rect ca = c.getClientRect();
        // Guards the premise of the test: with an even width nothing would be truncated and the
        // last check could not hold.
        QVERIFY(int(ca.width()) % 2 == 1);
        c.arrangeWindowsAsDualPage(0, 1);
        // A client width of 1001 gives 500 for each side. Both halves drop the fraction, so the
        // right page starts at 500 and ends at 1000, one point short of the client area's edge.
        const int half = int(ca.width()) / 2;
        const Rect l = DesignerFixture::frame(
            m_designer->pageWindow(m_designer->pages->open[0].get()));
        const Rect r = DesignerFixture::frame(
            m_designer->pageWindow(m_designer->pages->open[1].get()));
        COMPARE_RECT(l, Rect(ca.x(), ca.y(), half, ca.height()));
        COMPARE_RECT(r, Rect(ca.x() + half, ca.y(), half, ca.height()));
        QCOMPARE(r.maxX(), ca.maxX() - 1);
    }

    void missingSidesOfASpreadShowTheDualBackdrop()
    {
        QUBController& c = m_designer->controller();
        m_designer->addPage(0);
        c.reArrangeWindows();
        const Rect ca = c.getClientRect();
        const int half = int(ca.width() * 0.5);
        // An index of -1 means that the spread has no left page, so the dual backdrop fills that
        // half and the page with index 0 goes to the right.
        c.arrangeWindowsAsDualPage(-1, 0);
        QWidget* dual = c.windows().dualBackdrop;
        QVERIFY(dual->isVisible());
        COMPARE_RECT(DesignerFixture::frame(dual),
                     Rect(int(ca.x()), int(ca.y()), half, int(ca.height())));
        COMPARE_RECT(DesignerFixture::frame(m_designer->pageWindow(m_designer->pages->current)),
                     Rect(half + int(ca.x()), ca.y(), half, ca.height()));
        // Both sides missing: the one dual backdrop ends on the right half, no page shown.
        c.arrangeWindowsAsDualPage(-1, 5);
        // Index 5 lies beyond the single open page and counts as missing like -1. One window
        // serves both sides, left first, so the right half is where it stays.
        COMPARE_RECT(DesignerFixture::frame(dual),
                     Rect(half + int(ca.x()), int(ca.y()), half, int(ca.height())));
        QVERIFY(!m_designer->pageWindow(m_designer->pages->current)->isVisible());
    }

    void fullScreenOnAndOffBringsThePanelsBack()
    {
        QUBController& c = m_designer->controller();
        QWidget* page = m_designer->pageWindow(m_designer->addPage(0));
        c.reArrangeWindows();
        const Rect sf = c.screenFrame();
        // Called while the panels are still up, because it notes which of them to bring back; the
        // tm_ flags checked below must hold the state from before the hiding.
        c.fullScreenModeOn();
        // The page view's command hides the panels and sets the flag.
        for (QWidget* w : {c.windows().storyboard.data(), c.windows().gallery.data(),
                           c.windows().templates.data()})
            w->hide();
        c.setFullScreenMode(true);
        QVERIFY(c.arrangement().tm_bIsStoryboardVisible && c.arrangement().tm_bIsGalleryVisible
                && c.arrangement().tm_bIsTemplateVisible);
        const Rect tb = DesignerFixture::frame(c.windows().toolbar);
        // The sums now start from the whole screen frame instead of the visible frame, so the
        // toolbar reaches the very top of the screen.
        COMPARE_RECT(tb, Rect(sf.x(), sf.maxY() - tb.height(), sf.width(), tb.height()));
        COMPARE_RECT(DesignerFixture::frame(page),
                     Rect(sf.x(), sf.y(), sf.width(),
                          sf.height() - tb.height() + platform::WindowFrame::titleBarHeight(page)));
        QCOMPARE(c.systemUIMode(), 3);
        QCOMPARE(c.systemUIOptions(), 4);

        // Leaving runs in the same order as entering: the arrangement call first, the flag after
        // it.
        c.fullScreenModeOff();
        c.setFullScreenMode(false);
        QCOMPARE(c.systemUIMode(), 0);
        QCOMPARE(c.systemUIOptions(), 64);
        for (QWidget* w : {c.windows().storyboard.data(), c.windows().gallery.data(),
                           c.windows().templates.data()})
            QVERIFY(w->isVisible());
        // The notes are used up by the return, so they cannot bring a panel back at a later time.
        QVERIFY(!c.arrangement().tm_bIsStoryboardVisible && !c.arrangement().tm_bIsGalleryVisible
                && !c.arrangement().tm_bIsTemplateVisible);
        COMPARE_RECT(DesignerFixture::frame(page), c.getClientRect());
    }

    void theBigTemplateReturnsAfterFullScreen()
    {
        QUBController& c = m_designer->controller();
        m_designer->addPage(0);
        c.reArrangeWindows();
        c.onMinMaxTempGallery();
        QVERIFY(c.windows().bigTemplate->isVisible());
        // The same order as the page view's command: note the state, hide the window, set the
        // flag.
        c.fullScreenModeOn();
        c.windows().bigTemplate->hide();
        c.setFullScreenMode(true);
        c.fullScreenModeOff();
        c.setFullScreenMode(false);
        QVERIFY(c.windows().bigTemplate->isVisible());
        QVERIFY(c.panelState().m_bIsBigTemplateVisible);
        // It was 1 when the big template was opened but is 0 after the return, although the window
        // is up; the visible flag is the one that tells whether it is shown.
        QCOMPARE(c.panelState().m_iTmpGallery, 0);
    }

    void aPanelHiddenBeforeFullScreenStaysHidden()
    {
        QUBController& c = m_designer->controller();
        m_designer->addPage(0);
        c.reArrangeWindows();
        // Hidden by the user's own command, so full screen must not note it as a panel to bring
        // back.
        c.onViewShowStoryBoard();
        QVERIFY(!c.windows().storyboard->isVisible());
        c.fullScreenModeOn();
        c.setFullScreenMode(true);
        c.fullScreenModeOff();
        c.setFullScreenMode(false);
        QVERIFY(!c.windows().storyboard->isVisible());
        QVERIFY(!c.panelState().m_bIsStoryboardVisible);
    }

    void fullScreenIsRefusedInAnEditMode()
    {
        QUBController& c = m_designer->controller();
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        c.reArrangeWindows();
        document->editMode = 1;
        c.onViewFullScreen();
        // The menu command stops before it reaches the page view.
        QCOMPARE(m_designer->pages->view(document)->count("processFullScreen:"), 0);
        // Called directly, past the menu command, it must refuse by itself: the system interface
        // mode stays 0.
        c.fullScreenModeOn();
        QVERIFY(c.panelState().m_bIsGalleryVisible);
        QCOMPARE(c.systemUIMode(), 0);
        document->editMode = 0;
        c.onViewFullScreen();
        // The same command passes once the edit mode is 0, which shows that the edit mode alone
        // held it back.
        QCOMPARE(m_designer->pages->view(document)->count("processFullScreen:"), 1);
    }

    void infoPanelToggle()
    {
        QUBController& c = m_designer->controller();
        // Without a page, a closed panel stays closed.
        c.onViewInfoWindowONOFF();
        // The panel shows data about a page, so the command must not leave the open flag set when
        // there is none.
        QVERIFY(!c.flagOpen());
        m_designer->addPage(0);
        c.reArrangeWindows();
        c.onViewInfoWindowONOFF();
        QVERIFY(c.flagOpen());
        QWidget* panel = c.album()->oDlgSizePhoto()->window();
        QVERIFY(panel->isVisible());
        // At the top-right corner of the storyboard.
        const Rect s = DesignerFixture::frame(c.windows().storyboard);
        const Rect p = DesignerFixture::frame(panel);
        // Equal maxX() and maxY() align the upper right corners, whatever the sizes of the two
        // windows.
        QCOMPARE(p.maxX(), s.maxX());
        QCOMPARE(p.maxY(), s.maxY());
        c.onViewInfoWindowONOFF();
        QVERIFY(!c.flagOpen());
        QVERIFY(!panel->isVisible());
    }

    void aClickOnTheBackdropBringsThePageWindowFront()
    {
        QUBController& c = m_designer->controller();
        // There is no page window yet, so this click has nothing to bring forward and must simply
        // pass.
        QTest::mouseClick(c.windows().backdrop, Qt::LeftButton);
        QWidget* page = m_designer->pageWindow(m_designer->addPage(0));
        c.reArrangeWindows();
        QTest::mouseClick(c.windows().backdrop, Qt::LeftButton);
        QVERIFY(page->isVisible());
    }

private:
    // Built in init() and destroyed in cleanup(); one test also replaces it midway, so references
    // taken from it end with it.
    std::unique_ptr<DesignerFixture> m_designer;
};

JORV_QTEST_MAIN_1280(WindowArrangementTest)
#include "WindowArrangementTest.moc"
