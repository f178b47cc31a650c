// The gallery panel driven as the user and the page view drive it: the remembered content kind,
// the kind buttons, the selection feedback of the child views and buttons, crop mode, the page
// commands and number, the effects toggle and the switch to the big window and back.
#include "GalleryFakes.h"

#include "TestEnvironment.h"

#include "pageobjects/CPaintMultiLineText.h"
#include "pageview/tools/CDrawTool.h"

#include <QtTest>

using namespace jorv::test::gallerypanel;
using platform::Rect;
using Child = QUBGalleryController::ChildPanel;
using ChildView = QUBGalleryController::ChildView;

// Drives a real gallery controller through button presses, selection feedback and page commands,
// then reads the outcome back from the controller, from the fakes around it and from the page
// document. Qt Test finds the private slots itself, and a slot ending in _data feeds its rows to
// the slot of the same name. Every row gets a bench of its own, so button states and counters do
// not carry over. Tests that need the start-up state call windowDidLoad1 first; the others work on
// the freshly built controller.
class GalleryPanelTest : public QObject {
    Q_OBJECT

private:
    // Owns the page, the fakes and a reference to the controller. Its constructor installs the
    // gallery and toolbar in PageViewServices and its destructor takes them out again, so at most
    // one bench may live at a time.
    std::unique_ptr<GalleryBench> bench;

    QUBGalleryController& gallery() const { return *bench->gallery; }
    // Reads the settings of the page's designer, not the controller, so it shows what a later
    // start would find. A key that was not written gives an invalid QVariant, whose toInt() is 0.
    QVariant stored(const char* key) const
    {
        return bench->page.designer->settings.values.value(QString::fromLatin1(key));
    }
    // Goes through the controller's outlet names, as a click would. Tests that press crop, left,
    // right or the big window's add button enable that button first.
    void press(const char* outlet) { gallery().pressButton(QString::fromLatin1(outlet)); }
    // An album of that many pages, the open page being the one at index open.
    void pages(int count, int open)
    {
        CAlbumManager& album = bench->page.env.album;
        // The album holds no other page than these.
        album.getActiveAlbumPages().clear();
        // Only the open page has a document; the others are entered as null. pages(4, 1) adds
        // null, the document, null, null at the indexes 0 to 3.
        for (int i = 0; i < count; ++i)
            album.addActiveDoc(i == open ? bench->page.document : nullptr, i);
        // The count is kept apart from the page list and has to be set as well: it is the total
        // after the slash in the number field, as in "2/4".
        album.setNoOfPages(count);
    }

private slots:
    void init() { bench = std::make_unique<GalleryBench>(); }
    // The bench must be gone before the next init. The assignment there builds the new bench first
    // and then destroys the old one, whose destructor would uninstall the gallery the new bench
    // had just installed.
    void cleanup() { bench.reset(); }

    // ---- Content kinds ----

    void startShowsTheRememberedKind_data()
    {
        QTest::addColumn<QVariant>("lastLibrary");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("addImage");
        QTest::addColumn<QString>("button");
        QTest::newRow("nothing stored") << QVariant() << 1 << "Add_Photo"
                                        << "btmParentButtonPhoto";
        QTest::newRow("masks") << QVariant(4) << 4 << "Add_Mask"
                               << "btmParentButtonMask";
        QTest::newRow("backgrounds") << QVariant(6) << 6 << "Add_BG"
                                     << "btmParentButtonTexture";
        // Kind 5 is not restored: the panel falls back to kind 1, with the title and button of
        // photos.
        QTest::newRow("projects show photos") << QVariant(5) << 1 << "Add_Photo"
                                              << "btmParentButtonPhoto";
    }

    void startShowsTheRememberedKind()
    {
        QFETCH(QVariant, lastLibrary);
        QFETCH(int, kind);
        QFETCH(QString, addImage);
        QFETCH(QString, button);
        // In the "nothing stored" row the key stays absent, as on a first start, instead of
        // holding an invalid value.
        if (lastLibrary.isValid())
            bench->page.designer->settings.values[QStringLiteral("Last Library")] = lastLibrary;
        gallery().windowDidLoad1();
        QCOMPARE(bench->view->thumbMode(), kind);
        QCOMPARE(bench->button("btmParentButtonAdd").title(), addImage);
        QCOMPARE(gallery().buttonState(button), 1);
        // Starting also writes the kind that is really shown. In the projects row the stored 5 has
        // become 1, and in the first row a missing entry has become 1.
        QCOMPARE(stored("Last Library").toInt(), kind);
        QCOMPARE(bench->host->galleryMode(),
                 gallery::kindInfo(gallery::ContentKind(kind)).galleryMode);
        QVERIFY(gallery().isChildVisible(ChildView::Gallery));
        // No page has been displayed yet. This start text has spaces around the slash, unlike the
        // "1/12" form that displayPageNo writes.
        QCOMPARE(gallery().btmParentButtonEditDisp()->text(), QStringLiteral("0 / 0"));
        // No thumbnail is chosen and no object is selected at this point. The outlet name is
        // passed as the message so that a failure tells which button was enabled.
        for (const char* disabled : {"btmParentButtonAdd", "btmParentButtonCrop",
                                     "btmParentButtonLeft", "bigGalleryButtonAdd"})
            QVERIFY2(!gallery().buttonEnabled(QString::fromLatin1(disabled)), disabled);
    }

    void chosenKindIsShownAtTheNextStart()
    {
        gallery().windowDidLoad1();
        press("btmParentButtonMask");
        QCOMPARE(stored("Last Library").toInt(), 4);
        // A second controller stands for the next program start. It shares the host and the
        // designer's settings with the first but gets a new view, and bench->view is redirected to
        // that view because each controller owns its own. It has no child panels or big window and
        // is not installed in PageViewServices, so the test calls it directly.
        bench->gallery = std::make_shared<QUBGalleryController>(
            bench->host, std::make_unique<QWidget>(),
            std::unique_ptr<IGalleryView>(bench->view = new FakeGalleryView));
        gallery().windowDidLoad1();
        QCOMPARE(bench->view->thumbMode(), 4);
        QCOMPARE(bench->button("btmParentButtonAdd").title(), QStringLiteral("Add_Mask"));
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonMask")), 1);
    }

    void kindButtonRefillsTheListsWithoutAnAlbum()
    {
        // Without a current document the lists must still be refilled.
        bench->page.env.documents->current = nullptr;
        // The remembered category is keyed by 4 for cliparts here, although 4 is the stored
        // content kind of masks. The press below is expected to bring category 2 back from this
        // entry.
        bench->host->lastSelected[4] = 2;
        // The counters are compared as differences, so earlier refills by the controller would not
        // matter.
        const int populated = bench->view->populated;
        const int loaded = bench->view->loaded;
        press("btmParentButtonClipart");
        QCOMPARE(bench->view->populated, populated + 1);
        QCOMPARE(bench->view->loaded, loaded + 1);
        QCOMPARE(bench->view->category, 2);
        // The fake view derives this mode from its thumbnail kind while it is being populated. The
        // check therefore also guards the order: if the list were filled before the new kind was
        // set, the group of the old kind would be here.
        QCOMPARE(FillDialogServices::host().thumbOpenMode(), gallery::group::kCliparts);
        QCOMPARE(bench->host->settingsWritten, 1);
        // Frames write no settings file.
        press("btmParentButtonBorder");
        QCOMPARE(bench->host->settingsWritten, 1);
        QCOMPARE(bench->host->galleryMode(), 2);
    }

    // ---- Selection feedback ----

    void shapeBringsTheShapesBoxForwardOnlyTheFirstTime()
    {
        const auto first = bench->shape();
        const auto second = bench->shape();
        // Only the first shape switches the panel. The controller has to remember that, so both
        // shapes go to the same controller.
        gallery().setValue(first.get());
        QVERIFY(gallery().isChildVisible(ChildView::ShapesBox));
        QVERIFY(!gallery().isChildVisible(ChildView::Gallery));
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonShapes")), 1);
        QCOMPARE(bench->child(Child::Shapes).values.back(), first.get());
        // The user goes back to the gallery; the next shape leaves it there.
        press("btmParentButtonPhoto");
        gallery().setValue(second.get());
        QVERIFY(gallery().isChildVisible(ChildView::Gallery));
        QVERIFY(!gallery().isChildVisible(ChildView::ShapesBox));
        // The shapes panel is still told of the second shape although it stays hidden, so it is up
        // to date when the user opens it.
        QCOMPARE(bench->child(Child::Shapes).values.back(), second.get());
    }

    void placeholderPhotoWhileMasksShowSwitchesToPhotos()
    {
        press("btmParentButtonMask");
        QCOMPARE(bench->host->galleryMode(), 3);
        // The file name makes this photo a placeholder: "V.jpg" is one of the two placeholder
        // names, while the ordinary photos of the other tests are called "p.jpg".
        const auto frame = bench->photo(bench->page.picture(QStringLiteral("V.jpg"), 30, 40));
        gallery().setValue(frame.get());
        // Gallery mode and thumbnail kind are numbered differently: masks are mode 3 and kind 4,
        // photos are mode 0 and kind 1.
        QCOMPARE(bench->host->galleryMode(), 0);
        QCOMPARE(bench->view->thumbMode(), 1);
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonPhoto")), 1);
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonMask")), 0);
        QVERIFY(!gallery().buttonEnabled(QStringLiteral("btmParentButtonBG")));
    }

    void ordinaryPhotoShowsColourBalanceWhenTheGalleryIsHidden()
    {
        const auto picture = bench->photo(bench->page.picture(QStringLiteral("p.jpg"), 30, 40));
        // Moves the gallery out of sight first, since the switch to colour balance is expected
        // when the gallery is not showing.
        gallery().showShapesBox();
        gallery().setValue(picture.get());
        QVERIFY(gallery().isChildVisible(ChildView::ColorBox));
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonColorBal")), 1);
        QCOMPARE(bench->child(Child::ColorBalance).values.back(), picture.get());
        QVERIFY(gallery().buttonEnabled(QStringLiteral("btmParentButtonCrop")));
        QVERIFY(gallery().buttonEnabled(QStringLiteral("btmParentButtonLasso")));
        // A clipart gets no lasso.
        const auto clipart = bench->photo(bench->page.picture(QStringLiteral("c.png"), 30, 40),
                                          CPaintPhoto::kClipArt);
        gallery().setValue(clipart.get());
        QVERIFY(!gallery().buttonEnabled(QStringLiteral("btmParentButtonLasso")));
    }

    void addFollowsTheSelectionAndTheGroup()
    {
        press("btmParentButtonMask");
        bench->view->choose({bench->page.picture(QStringLiteral("m.png"), 30, 40)});
        // Switched on by hand so that the check after deselect() sees a real change and not a
        // button that was off anyway.
        gallery().setButtonEnabled(QStringLiteral("btmParentButtonAdd"), true);
        gallery().deselect();
        QVERIFY(!gallery().buttonEnabled(QStringLiteral("btmParentButtonAdd")));
        const auto picture = bench->photo(bench->page.picture(QStringLiteral("p.jpg"), 30, 40));
        bench->page.selectOnly({picture});
        // Add comes back because a mask is chosen in the list and a photo is selected on the page;
        // the test supplies both halves.
        gallery().setValue(picture.get());
        QVERIFY(gallery().buttonEnabled(QStringLiteral("btmParentButtonAdd")));
        // Photos do not go into shapes.
        press("btmParentButtonPhoto");
        bench->view->choose({bench->page.picture(QStringLiteral("q.jpg"), 30, 40)});
        const auto box = bench->shape();
        bench->page.selectOnly({box});
        gallery().setValue(box.get());
        QVERIFY(!gallery().buttonEnabled(QStringLiteral("btmParentButtonAdd")));
    }

    void textSelectionsBringTheirDialogsAfterAShape()
    {
        const auto box = bench->shape();
        // Neither text object is added to the page. setValue gets raw pointers, so these shared
        // pointers must keep the objects alive until the test ends.
        auto text = std::make_shared<CPaintText>(Rect(0, 0, 80, 30));
        auto block = std::make_shared<CPaintMultiLineText>();
        // The shape comes first to replace the gallery with the shapes box; the text dialog is
        // then expected to take that box's place.
        gallery().setValue(box.get());
        gallery().setValue(text.get());
        QVERIFY(gallery().isChildVisible(ChildView::TextBox));
        // This text was given no string, so its dialog's controls are expected off. The optional
        // tells "switched off" from "never told", which a plain bool could not.
        QCOMPARE(bench->child(Child::Text).controls, std::optional<bool>(false));
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonText")), 1);
        gallery().setValue(box.get());
        // The string must be set before setValue, because a block holding text is expected to
        // switch its dialog's controls on.
        block->setTextString(QStringLiteral("Hello"));
        gallery().setValue(block.get());
        QVERIFY(gallery().isChildVisible(ChildView::MultiLineTextBox));
        QCOMPARE(bench->child(Child::MultiLineText).controls, std::optional<bool>(true));
    }

    void selectedShapeStartsItsToolOrNone_data()
    {
        QTest::addColumn<int>("selectedShape");
        QTest::addColumn<int>("tool");
        QTest::newRow("rectangle") << 1 << int(CDrawTool::kRect);
        QTest::newRow("rounded rectangle") << 2 << int(CDrawTool::kRoundRect);
        QTest::newRow("ellipse") << 3 << int(CDrawTool::kEllipse);
        QTest::newRow("line") << 4 << int(CDrawTool::kLine);
        // Any number without a tool of its own must end in kSelect, which means no drawing tool; 7
        // stands for all of them.
        QTest::newRow("outside 1-4") << 7 << int(CDrawTool::kSelect);
    }

    void selectedShapeStartsItsToolOrNone()
    {
        QFETCH(int, selectedShape);
        QFETCH(int, tool);
        bench->page.designer->profile[QStringLiteral("Preferences/SelectedShape")] = selectedShape;
        // The drawing tool is static state that a new bench does not reset. Setting it here
        // protects the row even if an earlier one stopped at a failed check before its own reset
        // at the end.
        CDrawTool::setDrawShape(CDrawTool::kSelect);
        press("btmParentButtonShapes");
        QVERIFY(gallery().isChildVisible(ChildView::ShapesBox));
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonShapes")), 1);
        QCOMPARE(CDrawTool::c_drawShape(), tool);
        QVERIFY(!bench->host->flagShape);
        QVERIFY(bench->host->flagArrow);
        CDrawTool::setDrawShape(CDrawTool::kSelect);
    }

    void colourBalanceWithoutASelectionAsksForOne()
    {
        // Nothing is selected, so the press must raise one alert and change nothing: the button
        // does not stay down and the gallery stays in front.
        press("btmParentButtonColorBal");
        const auto alerts = bench->page.env.alerts.records();
        QCOMPARE(alerts.size(), std::size_t(1));
        QCOMPARE(alerts.front().request.textKey, QStringLiteral("Select Photo or ClipArt"));
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonColorBal")), 0);
        QVERIFY(gallery().isChildVisible(ChildView::Gallery));
    }

    // ---- Crop mode ----

    void cropOfAnythingButAPhotoAsksForOne_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::newRow("clipart") << "clipart";
        // Crop mode does not start, so the crop buttons do not show it either.
        QTest::newRow("shape") << "shape";
        QTest::newRow("nothing") << "nothing";
    }

    void cropOfAnythingButAPhotoAsksForOne()
    {
        QFETCH(QString, selected);
        // The "nothing" row matches neither branch and goes on with an empty selection.
        if (selected == QLatin1String("clipart"))
            bench->page.selectOnly({bench->photo(
                bench->page.picture(QStringLiteral("c.png"), 30, 40), CPaintPhoto::kClipArt)});
        else if (selected == QLatin1String("shape"))
            bench->page.selectOnly({bench->shape()});
        // Enabled by hand so that the press reaches the crop command and its own check of the
        // selection.
        gallery().setButtonEnabled(QStringLiteral("btmParentButtonCrop"), true);
        press("btmParentButtonCrop");
        const auto alerts = bench->page.env.alerts.records();
        QCOMPARE(alerts.size(), std::size_t(1));
        QCOMPARE(alerts.front().request.textKey, QStringLiteral("CROP_SELECT"));
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonCrop")), 0);
        QCOMPARE(gallery().buttonState(QStringLiteral("bigGalleryButtonCrop")), 0);
        // blShow() is true outside crop mode and false while cropping, so together with edit mode
        // 0 it shows that cropping never began.
        QVERIFY(gallery().blShow());
        QCOMPARE(bench->page.document->getEditMode(), 0);
        QVERIFY(gallery().buttonEnabled(QStringLiteral("btmParentButtonPhoto")));
    }

    void cropModeLocksThePanelsUntilItIsLeft_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stillCropping");
        QTest::newRow("yes applies") << platform::Alert::DefaultReturn << false;
        QTest::newRow("no discards") << platform::Alert::AlternateReturn << false;
        // Cancel is the only answer that keeps crop mode; every check after the second press is
        // derived from this flag.
        QTest::newRow("cancel stays") << platform::Alert::OtherReturn << true;
    }

    void cropModeLocksThePanelsUntilItIsLeft()
    {
        QFETCH(int, answer);
        QFETCH(bool, stillCropping);
        const auto picture = bench->photo(bench->page.picture(QStringLiteral("p.jpg"), 300, 200));
        bench->page.selectOnly({picture});
        gallery().setButtonEnabled(QStringLiteral("btmParentButtonCrop"), true);
        press("btmParentButtonCrop");
        // The first press enters crop mode. The checks that follow cover everything that must be
        // locked meanwhile: the kind buttons, the view, the effects, the window list, the toolbar
        // and the child panels.
        QCOMPARE(bench->page.document->getEditMode(), 1);
        QVERIFY(!gallery().blShow());
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonCrop")), 1);
        QVERIFY(!gallery().buttonEnabled(QStringLiteral("btmParentButtonPhoto")));
        QVERIFY(!gallery().buttonEnabled(QStringLiteral("btmParentButtonAdd")));
        QVERIFY(!bench->view->controlsEnabled);
        QVERIFY(!bench->host->effectsEnabled);
        QVERIFY(!bench->host->windowsListed);
        QVERIFY(!bench->toolbar->controlsEnabled);
        QVERIFY(!bench->child(Child::ColorBalance).controlsEnabled);

        // The answer is for the second press, which asks whether to apply the crop, so it has to
        // be queued before that press.
        bench->page.env.alerts.scriptAnswers({answer});
        press("btmParentButtonCrop");
        const auto alerts = bench->page.env.alerts.records();
        QCOMPARE(alerts.back().request.textKey, QStringLiteral("CROP_MSG"));
        QVERIFY(alerts.back().request.style == platform::AlertStyle::Question);
        QCOMPARE(bench->page.document->getEditMode(), stillCropping ? 1 : 0);
        QCOMPARE(gallery().blShow(), !stillCropping);
        QCOMPARE(gallery().buttonEnabled(QStringLiteral("btmParentButtonPhoto")), !stillCropping);
        QCOMPARE(bench->view->controlsEnabled, !stillCropping);
        QCOMPARE(bench->host->effectsEnabled, !stillCropping);
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonCrop")),
                 stillCropping ? 1 : 0);
        // The page windows are back in the Windows menu once crop mode is over.
        QCOMPARE(bench->page.designer->windowMenu.empty(), stillCropping);
        // An applied crop is one undo step; a discarded one leaves none.
        QCOMPARE(bench->page.undoSteps(), answer == platform::Alert::DefaultReturn ? 1 : 0);
    }

    // ---- Pages ----

    void pageNumberOfTheShownPage_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::addColumn<bool>("cover");
        QTest::addColumn<bool>("firstRight");
        QTest::addColumn<bool>("isTemplate");
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("panoramic first") << true << false << false << false << 1 << "1-2/12";
        // Without a cover, spread n shows the pages 2n-1 and 2n: 4 gives 7-8 and 6 gives 11-12.
        QTest::newRow("panoramic spread 3") << true << false << false << false << 4 << "7-8/12";
        QTest::newRow("panoramic last") << true << false << false << false << 6 << "11-12/12";
        QTest::newRow("first right, first") << true << false << true << false << 1 << "1/12";
        // When the first page stands alone on the right, spread n shows 2n-2 and 2n-1: 4 gives
        // 6-7. Both ends are single pages: 1 gives only page 1, and 7 gives only 12, as there is
        // no page 13.
        QTest::newRow("first right, spread 3") << true << false << true << false << 4 << "6-7/12";
        QTest::newRow("first right, last") << true << false << true << false << 7 << "12/12";
        QTest::newRow("cover") << true << true << false << false << 1
                               << platform::Strings::localized(QStringLiteral("Cover"));
        // The cover takes number 1 without counting as a page, so the spreads move up by one:
        // number 2 shows 1-2.
        QTest::newRow("after the cover") << true << true << false << false << 2 << "1-2/12";
        // A template shows its plain number even though the album is panoramic and has a cover.
        QTest::newRow("template") << true << true << false << true << 5 << "5/12";
        QTest::newRow("single pages") << false << false << false << false << 5 << "5/12";
    }

    void pageNumberOfTheShownPage()
    {
        QFETCH(bool, panoramic);
        QFETCH(bool, cover);
        QFETCH(bool, firstRight);
        QFETCH(bool, isTemplate);
        QFETCH(int, pageNo);
        QFETCH(QString, expected);
        CAlbumManager& album = bench->page.env.album;
        album.setNoOfPages(12);
        album.setIsPanaromic(panoramic);
        album.setHasCoverPage(cover);
        album.setAlbumFirstPgPosition(firstRight);
        bench->page.document->setTemplateFlag(isTemplate);
        gallery().displayPageNo(pageNo, bench->page.document);
        QCOMPARE(gallery().btmParentButtonEditDisp()->text(), expected);
        QCOMPARE(gallery().btmParentButtonEditDisp()->toolTip(), expected);
        // Without a document the field keeps its text.
        gallery().displayPageNo(1, nullptr);
        QCOMPARE(gallery().btmParentButtonEditDisp()->text(), expected);
    }

    void previousAndNextWrapAroundTheAlbum_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("expected");
        // In an album of three pages, stepping back from index 0 leads to index 2, and stepping on
        // from 2 leads to 0.
        QTest::newRow("previous from the first") << 0 << false << 2;
        QTest::newRow("previous") << 2 << false << 1;
        QTest::newRow("next from the last") << 2 << true << 0;
        QTest::newRow("next") << 0 << true << 1;
    }

    void previousAndNextWrapAroundTheAlbum()
    {
        QFETCH(int, open);
        QFETCH(bool, next);
        QFETCH(int, expected);
        pages(3, open);
        gallery().setButtonEnabled(QStringLiteral("btmParentButtonLeft"), true);
        gallery().setButtonEnabled(QStringLiteral("btmParentButtonRight"), true);
        press(next ? "btmParentButtonRight" : "btmParentButtonLeft");
        QCOMPARE(bench->host->currentIndex, expected);
        QCOMPARE(bench->host->opened.size(), std::size_t(1));
        const CAlbumManager& album = bench->page.env.album;
        // The target page has no document in the album, so it is opened from its file: parent
        // folder, project name, and page name with the page extension.
        QCOMPARE(bench->host->opened.front(),
                 album.get_LBM_ParentPath() + "/" + album.getProjectName() + "/"
                     + album.getPageNameFromLst(expected) + bench->page.designer->getPageExt());
    }

    void gotoPageOfAnOpenPageShowsItsNumber()
    {
        pages(4, 1);
        // The host receives the negative index unchanged and no file is opened. The field reads
        // "2/4" because the open page has index 1 and numbers count from one.
        gallery().gotoPage(-3);
        QCOMPARE(bench->host->currentIndex, -3);
        QVERIFY(bench->host->opened.empty());
        QCOMPARE(gallery().btmParentButtonEditDisp()->text(), QStringLiteral("2/4"));
    }

    void gotoPageOfAnAlbumWithoutPagesDoesNothing()
    {
        gallery().gotoPage(0);
        gallery().gotoPage(-1);
        QVERIFY(bench->host->opened.empty());
    }

    void dualPageViewStepsByPairs_data()
    {
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        // The index set is that of the right page of the shown pair. From 11, the end of twelve
        // pages, next wraps to 0 and 1; from 1, previous wraps to 10 and 11.
        QTest::newRow("next after the last pair") << true << 11 << 0 << 1;
        QTest::newRow("previous before the first pair") << false << 1 << 10 << 11;
        QTest::newRow("next") << true << 5 << 6 << 7;
    }

    void dualPageViewStepsByPairs()
    {
        QFETCH(bool, next);
        QFETCH(int, last);
        QFETCH(int, left);
        QFETCH(int, right);
        pages(12, last);
        // The controller learns of the dual-page view from the installed toolbar, so this must be
        // set before navigating.
        bench->toolbar->dualPage = true;
        gallery().setPgIndex(last);
        if (next)
            gallery().navigateRightClk(bench->page.document);
        else
            gallery().navigateLeftClk(bench->page.document);
        // Exactly one pair is requested, and the single-page way of opening is not used besides.
        QCOMPARE(bench->host->pairs, (std::vector<std::pair<int, int>>{{left, right}}));
        QVERIFY(bench->host->opened.empty());
    }

    // ---- Effects window and the big window ----

    void effectsToggleShowsAndHidesTheEffectsWindow()
    {
        press("btmParentButtonEffectsToggle");
        QVERIFY(bench->host->effectsVisible);
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonEffectsToggle")), 1);
        // The window, the button and the host's panel flag must change together in both
        // directions.
        QVERIFY(bench->host->panelFlag(pageview::DesignerPanel::EffectsBox));
        press("btmParentButtonEffectsToggle");
        QVERIFY(!bench->host->effectsVisible);
        QCOMPARE(gallery().buttonState(QStringLiteral("btmParentButtonEffectsToggle")), 0);
        QVERIFY(!bench->host->panelFlag(pageview::DesignerPanel::EffectsBox));
    }

    void switchingWindowsKeepsTheChosenThumbnails()
    {
        gallery().windowDidLoad1();
        bench->view->choose(
            {QStringLiteral("/a.jpg"), QStringLiteral("/b.jpg"), QStringLiteral("/c.jpg")});
        // Replaces the order 0, 1, 2 left by choose(). An unsorted selection shows that the order
        // of choosing is carried over, not just the set of items.
        bench->view->chosen = {2, 0};
        press("btmParentButtonBigGallery");
        QCOMPARE(gallery().iGalleryType(), 1);
        QCOMPARE(gallery().viewMode(), 1);
        QVERIFY(bench->host->panelFlag(pageview::DesignerPanel::BigGallery));
        QVERIFY(!bench->host->panelFlag(pageview::DesignerPanel::GalleryPanel));
        QCOMPARE(bench->bigGallery->initialized, 1);
        QCOMPARE(bench->bigGallery->chosen, (std::vector<int>{2, 0}));
        QVERIFY(gallery().buttonEnabled(QStringLiteral("bigGalleryButtonAdd")));

        // A different selection in the big window shows that the way back copies its choice and
        // does not merely leave the old one in the small view.
        bench->bigGallery->chosen = {1, 2};
        gallery().onShowSmallGallery();
        QCOMPARE(gallery().iGalleryType(), 0);
        QCOMPARE(gallery().viewMode(), 0);
        QCOMPARE(bench->view->chosen, (std::vector<int>{1, 2}));
        QVERIFY(gallery().buttonEnabled(QStringLiteral("btmParentButtonAdd")));
        QVERIFY(!bench->host->panelFlag(pageview::DesignerPanel::BigGallery));
    }

    void bigWindowButtonsForwardToItsController()
    {
        gallery().setButtonEnabled(QStringLiteral("bigGalleryButtonAdd"), true);
        press("bigGalleryButtonMask");
        press("bigGalleryButtonAdd");
        // The list holds the calls in order, so it also shows that each press was forwarded
        // exactly once.
        QCOMPARE(bench->bigGallery->actions,
                 (std::vector<QString>{QStringLiteral("onMaskClicked"),
                                       QStringLiteral("onAddClicked")}));
    }
};

// The class is declared in a .cpp file, so its meta-object code has to be included below; Qt Test
// finds the test slots through it.
JORV_QTEST_MAIN(GalleryPanelTest)
#include "GalleryPanelTest.moc"
