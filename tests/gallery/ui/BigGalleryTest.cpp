// The big gallery window beside a real page, with the gallery panel's real buttons: the library
// its opening and its content buttons show, how its Add, Lasso, Crop and remove buttons follow
// thumbnail clicks and page objects, where its lists differ from the gallery view, and what its
// buttons and double click put onto the page.
#include "GalleryFakes.h"

#include "TestEnvironment.h"
#include "fakes/PanelDialogFakes.h"

#include "gallery/QUBBigGalleryController.h"
#include "gallery/QUBGallery.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include "platform/Alert.h"
#include "platform/NotificationCenter.h"

#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

using namespace jorv::test::gallerypanel;
using platform::Rect;

namespace {

// Exactly one of these is on at a time. The tests go through the whole list to check that choosing
// a library also switches the others off.
const char* const kBigContentButtons[] = {"bigGalleryButtonPhoto", "bigGalleryButtonClipart",
                                          "bigGalleryButtonBorder", "bigGalleryButtonMask",
                                          "bigGalleryButtonTexture"};

} // namespace

// The tests press real buttons or post the notifications of the thumbnail list, then look at the
// buttons, the stored settings and the page. Buttons are named by outlet strings and reached
// through the gallery controller, which holds those of the panel and of the big window alike. Each
// test function, and each data row, gets its own bench, folder and window from init().
class BigGalleryTest : public QObject {
    Q_OBJECT

private:
    // Owns the page and the gallery controller, and through the controller the big window.
    // Resetting it therefore leaves the pointer below dangling until init() sets it again.
    std::unique_ptr<GalleryBench> bench;
    std::unique_ptr<jorv::test::TempDir> library;
    QUBBigGalleryController* big = nullptr; // owned by the gallery

    QUBGalleryController& gallery() const { return *bench->gallery; }
    thumbctrl::QUBThumbListCtrl& thumbs() const { return *big->lists().thumbList(); }
    QUBDocument& document() const { return *bench->page.document; }
    bool enabled(const char* outlet) const
    {
        return gallery().buttonEnabled(QString::fromLatin1(outlet));
    }
    // Forces a button into a known state, so that a later change, or the lack of one, can be put
    // down to the call under test.
    void setEnabled(const char* outlet, bool on) const
    {
        gallery().setButtonEnabled(QString::fromLatin1(outlet), on);
    }
    int state(const char* outlet) const
    {
        return gallery().buttonState(QString::fromLatin1(outlet));
    }
    QVariant stored(const char* key) const
    {
        return bench->page.designer->settings.values.value(QString::fromLatin1(key));
    }

    // One category of the group over the library folder, holding the named pictures.
    void giveCategory(int group, const QStringList& names)
    {
        // The content does not matter, so one tiny picture is written under each name. The names
        // are what the extension filter sees.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkMagenta);
        // Only the list's extension filter matters, so other formats hold JPEG bytes.
        for (const QString& name : names)
            QVERIFY(picture.save(library->filePath(name), "JPEG"));
        // Replaces the categories of the group, so just "Mine" is left. The tests call this before
        // the library is shown, since the list is filled from these categories.
        bench->host->groups[group] = {{QStringLiteral("Mine"), library->path(), "*.*"}};
    }
    // Shows the library in the big window as its button does, waiting for its thumbnails.
    void show(const char* contentButton, int expectedCount)
    {
        // The thumbnails arrive while events are processed, so the count is polled until it fits
        // or the wait runs out. The expected count may be lower than the number of files, because
        // the window filters by extension.
        gallery().button(QString::fromLatin1(contentButton))->click();
        QTRY_COMPARE(thumbs().getTotalCount(), expectedCount);
    }
    void post(const char* notification, int index)
    {
        // A negative index stands for empty space: it is sent as kNoItemIndex and without a PATH.
        // Posting does not select anything, so tests that need a chosen thumbnail call selectItem
        // first.
        QVariantMap info{
            {QStringLiteral("INDEX"), index < 0 ? thumbctrl::kNoItemIndex : std::uint32_t(index)}};
        if (index >= 0)
            info.insert(QStringLiteral("PATH"), big->lists().itemPath(index));
        // The sender is the matrix of the big window's own list, so the notification looks like a
        // click in this window and not in the gallery view.
        platform::NotificationCenter::defaultCenter().postNotification(
            QString::fromLatin1(notification), thumbs().getThumbnailMatrix(), info);
    }

private slots:
    void init()
    {
        bench = std::make_unique<GalleryBench>();
        library = std::make_unique<jorv::test::TempDir>();
        // The categories of the list's group, then "New".
        FillDialogServices::installCategoryListMaker([this] {
            return std::make_unique<jorv::test::FakeCategoryList>([this](int mode) {
                QStringList names;
                for (const gallery::Category& category :
                     bench->host->categories(gallery::groupOfKind(mode)))
                    names << category.name;
                return names << QStringLiteral("New");
            });
        });
        auto owned = std::make_unique<QUBBigGalleryController>(bench->host, nullptr,
                                                               gallery().bigButtonHolder());
        // The raw pointer has to be taken before ownership moves to the gallery below; afterwards
        // the unique_ptr is empty.
        big = owned.get();
        // The bench's pointer to its big gallery is cleared because the gallery controller is
        // given a different one next.
        bench->bigGallery = nullptr;
        gallery().setBigGallery(std::move(owned));
        big->window()->show();
    }
    void cleanup()
    {
        // The bench goes first, and the gallery with its windows goes with it, while the list
        // maker and the picture folder are still there. The folder is removed last, when nothing
        // can be loading from it any more.
        bench.reset();
        FillDialogServices::installCategoryListMaker(nullptr);
        library.reset();
    }

    // ---- Libraries ----

    void openingShowsTheRememberedLibrary_data()
    {
        // Three numberings meet in these rows. The stored library 1, 2, 3, 4 and 6 go with the
        // gallery modes 0 to 4, and each also has its category group. Library 5 has no button of
        // its own here and falls back to photos.
        QTest::addColumn<QVariant>("lastLibrary");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("addTitle");
        QTest::addColumn<int>("library");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("galleryMode");
        QTest::newRow("nothing stored") << QVariant() << "bigGalleryButtonPhoto"
                                        << "Add_Photo" << 1 << gallery::group::kPhotos << 0;
        QTest::newRow("cliparts") << QVariant(2) << "bigGalleryButtonClipart"
                                  << "Add_CLipart" << 2 << gallery::group::kCliparts << 1;
        QTest::newRow("frames") << QVariant(3) << "bigGalleryButtonBorder"
                                << "Add_Frame" << 3 << gallery::group::kFrames << 2;
        QTest::newRow("masks") << QVariant(4) << "bigGalleryButtonMask"
                               << "Add_Mask" << 4 << gallery::group::kMasks << 3;
        QTest::newRow("backgrounds") << QVariant(6) << "bigGalleryButtonTexture"
                                     << "Add_BG" << 6 << gallery::group::kBackgrounds << 4;
        QTest::newRow("projects show photos") << QVariant(5) << "bigGalleryButtonPhoto"
                                              << "Add_Photo" << 1 << gallery::group::kPhotos << 0;
    }

    void openingShowsTheRememberedLibrary()
    {
        QFETCH(QVariant, lastLibrary);
        QFETCH(QString, button);
        QFETCH(QString, addTitle);
        QFETCH(int, library);
        QFETCH(int, group);
        QFETCH(int, galleryMode);
        // An invalid QVariant marks the row without a remembered library. The key is then left out
        // completely instead of being stored empty.
        if (lastLibrary.isValid())
            bench->page.designer->settings.values[QStringLiteral("Last Library")] = lastLibrary;
        // The counter is read before opening, so the last check can show that opening saves the
        // settings exactly once.
        const int written = bench->host->settingsWritten;
        big->initializeDialog();
        for (const char* content : kBigContentButtons)
            QCOMPARE(state(content), button == QLatin1String(content) ? 1 : 0);
        QCOMPARE(bench->button("bigGalleryButtonAdd").title(), addTitle);
        // Add stays off after opening because no thumbnail has been clicked yet, whatever the
        // library.
        QVERIFY(!enabled("bigGalleryButtonAdd"));
        QVERIFY(!enabled("bigGalleryButtonPHasBG"));
        // The library really shown is stored, so a remembered 5 has become 1 by now.
        QCOMPARE(stored("Last Library").toInt(), library);
        QCOMPARE(bench->host->galleryMode(), galleryMode);
        // The fill dialogs share this setting, so opening the window has to bring it in line with
        // the group on show.
        QCOMPARE(FillDialogServices::host().thumbOpenMode(), group);
        QCOMPARE(bench->host->settingsWritten, written + 1);
    }

    void contentButtonsSwitchTheLibrary_data()
    {
        // The texture button stores 6 and not 5, so the library number cannot be worked out from
        // the position of the button.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("library");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("addTitle");
        QTest::newRow("photo") << "bigGalleryButtonPhoto" << 1 << gallery::group::kPhotos
                               << "Add_Photo";
        QTest::newRow("clipart") << "bigGalleryButtonClipart" << 2 << gallery::group::kCliparts
                                 << "Add_CLipart";
        QTest::newRow("border") << "bigGalleryButtonBorder" << 3 << gallery::group::kFrames
                                << "Add_Frame";
        QTest::newRow("mask") << "bigGalleryButtonMask" << 4 << gallery::group::kMasks
                              << "Add_Mask";
        QTest::newRow("texture") << "bigGalleryButtonTexture" << 6 << gallery::group::kBackgrounds
                                 << "Add_BG";
    }

    void contentButtonsSwitchTheLibrary()
    {
        QFETCH(QString, button);
        QFETCH(int, library);
        QFETCH(int, group);
        QFETCH(QString, addTitle);
        giveCategory(group, {"a.jpg", "b.jpg"});
        big->initializeDialog();
        // A fresh bench opens with the photos, so the photo row presses the button of the library
        // already open. It must stay on and not toggle off.
        gallery().button(button)->click();
        QTRY_COMPARE(thumbs().getTotalCount(), 2);
        for (const char* content : kBigContentButtons)
            QCOMPARE(state(content), button == QLatin1String(content) ? 1 : 0);
        // The pressed button stays usable, although its library is already the one shown.
        QVERIFY(gallery().buttonEnabled(button));
        QCOMPARE(stored("Last Library").toInt(), library);
        QCOMPARE(FillDialogServices::host().thumbOpenMode(), group);
        QCOMPARE(bench->button("bigGalleryButtonAdd").title(), addTitle);
        QVERIFY(!enabled("bigGalleryButtonAdd"));
        // The category list shows the group's category and "New".
        const auto* categories = qobject_cast<QListWidget*>(big->lists().categoryList());
        QCOMPARE(categories->count(), 2);
        QCOMPARE(categories->item(0)->text(), QStringLiteral("Mine"));
    }

    void framesAddWaitsForAClickWithObjectsOnThePage()
    {
        giveCategory(gallery::group::kFrames, {"f1.png", "f2.png"});
        // Set before opening, so the frames come up through the gallery's own handler for showing
        // the window, without any content button being pressed.
        bench->page.designer->settings.values[QStringLiteral("Last Library")] = 3;
        gallery().onShowBigGallery();
        QTRY_COMPARE(thumbs().getTotalCount(), 2);
        QCOMPARE(state("bigGalleryButtonBorder"), 1);
        QCOMPARE(bench->button("bigGalleryButtonAdd").title(), QStringLiteral("Add_Frame"));
        QVERIFY(!enabled("bigGalleryButtonAdd"));
        // A chosen thumbnail and a click are not enough for frames: with nothing on the page to
        // take the frame, Add stays off.
        thumbs().selectItem(0, -1, false);
        post(thumbctrl::kThumbClickedNotification, 0);
        QVERIFY(!enabled("bigGalleryButtonAdd"));
        const auto object = bench->photo(bench->picture("p.jpg"));
        // Once a photo is selected on the page, the same click turns Add on. The test repeats the
        // click, since that is the moment at which the button is worked out again.
        bench->page.selectOnly({object});
        post(thumbctrl::kThumbClickedNotification, 0);
        QVERIFY(enabled("bigGalleryButtonAdd"));
        // The gallery view's Add is left alone.
        QVERIFY(!enabled("btmParentButtonAdd"));
    }

    void listsAllFormatsWithoutTga()
    {
        // The category's own filter is "*.*", so leaving out b.tga is the work of the window and
        // not of the category.
        giveCategory(gallery::group::kPhotos, {"a.jpg", "b.tga", "c.png", "d.tif"});
        show("bigGalleryButtonPhoto", 3);
        QStringList names;
        for (const QString& path : big->lists().itemPaths())
            names << QFileInfo(path).fileName();
        // Sorted so that the check does not depend on the order in which the list holds its items.
        names.sort();
        QCOMPARE(names, (QStringList{"a.jpg", "c.png", "d.tif"}));
    }

    void aNameTheGroupLacksShowsTheFolderAgainWithTheDefaultTypes()
    {
        giveCategory(gallery::group::kPhotos, {"a.jpg", "b.tga", "c.gif"});
        // Only a.jpg passes at first. The TGA and the GIF are in the folder but not among the
        // types this library shows.
        show("bigGalleryButtonPhoto", 1);
        auto* categories = qobject_cast<QListWidget*>(big->lists().categoryList());
        QCOMPARE(categories->item(1)->text(), QStringLiteral("New"));
        // The row "New" is no category of the group. Choosing it loads the same folder again with
        // the default types, which let all three files through.
        categories->setCurrentRow(1);
        QTRY_COMPARE(thumbs().getTotalCount(), 3);
        // The folder is checked as well, since a count of three alone would not show where the
        // items come from.
        QCOMPARE(QFileInfo(big->lists().itemPath(0)).path(), library->path());
    }

    void rightClickNeverOffersAddToPhoto_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("index");
        // Three libraries with two click positions each give six rows. The printf-style row names
        // keep the tags apart, so a single row can be run by name.
        for (const auto& [name, group] :
             {std::pair{"bigGalleryButtonPhoto", gallery::group::kPhotos},
              std::pair{"bigGalleryButtonClipart", gallery::group::kCliparts},
              std::pair{"bigGalleryButtonMask", gallery::group::kMasks}}) {
            QTest::addRow("%s on an item", name) << name << group << 0;
            QTest::addRow("%s on empty space", name) << name << group << -1;
        }
    }

    void rightClickNeverOffersAddToPhoto()
    {
        QFETCH(QString, button);
        QFETCH(int, group);
        QFETCH(int, index);
        giveCategory(group, {"a.jpg"});
        big->initializeDialog();
        gallery().button(button)->click();
        QTRY_COMPARE(thumbs().getTotalCount(), 1);
        post(thumbctrl::kThumbRightClickedNotification, index);
        // Both menus are checked, not just the one being shown, so the entry cannot be left
        // enabled in the other. Entries are found by their position in the menu, which ties the
        // enum values to the order of the actions.
        for (QMenu* menu : {big->lists().photoContextMenu(), big->lists().contextMenu()})
            QVERIFY(!menu->actions().at(QUBGallery::kAddToPhoto)->isEnabled());
        // Photos have a menu of their own; cliparts and masks share the general one.
        const bool photos = group == gallery::group::kPhotos;
        QCOMPARE(thumbs().contextMenu(),
                 photos ? big->lists().photoContextMenu() : big->lists().contextMenu());
        // The big window never validates its editor item.
        if (photos)
            QVERIFY(!big->lists()
                         .photoContextMenu()
                         ->actions()
                         .at(QUBGallery::kOpenWithEditor)
                         ->isEnabled());
    }

    // ---- Page objects ----

    void selectedObjectSetsTheButtons_data()
    {
        // Add and Lasso ask for a real photo, while Crop also takes a clipart. The remove buttons
        // depend on what the object carries: a frame enables just the first, a mask just the
        // second. A shape enables none of the five.
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("lasso");
        QTest::addColumn<bool>("crop");
        QTest::addColumn<bool>("removeFrame");
        QTest::addColumn<bool>("removeMask");
        QTest::newRow("photo") << "photo" << true << true << true << false << false;
        QTest::newRow("photo with frame") << "framed" << true << true << true << true << false;
        QTest::newRow("photo with mask") << "masked" << true << true << true << false << true;
        QTest::newRow("clipart") << "clipart" << false << false << true << false << false;
        QTest::newRow("shape") << "shape" << false << false << false << false << false;
    }

    void selectedObjectSetsTheButtons()
    {
        QFETCH(QString, object);
        QFETCH(bool, add);
        QFETCH(bool, lasso);
        QFETCH(bool, crop);
        QFETCH(bool, removeFrame);
        QFETCH(bool, removeMask);
        giveCategory(gallery::group::kPhotos, {"a.jpg"});
        show("bigGalleryButtonPhoto", 1);
        // With a thumbnail chosen beforehand, the outcome for Add depends on the object on the
        // page alone.
        thumbs().selectItem(0, -1, false);
        // These four start switched off, so where a row expects true it is the call to setValue
        // that turned the button on.
        for (const char* outlet : {"bigGalleryButtonLasso", "bigGalleryButtonCrop",
                                   "bigGalleryButtonRemoveBorder", "bigGalleryButtonRemoveMask"})
            setEnabled(outlet, false);
        undo::PaintObjPtr selected;
        if (object == QLatin1String("shape")) {
            selected = bench->shape();
        } else {
            auto picture = bench->photo(bench->picture("p.jpg"),
                                        object == QLatin1String("clipart") ? CPaintPhoto::kClipArt
                                                                           : CPaintPhoto::kPhoto);
            // The frame and the mask are ordinary string properties of the photo holding a file
            // path. A path that is not empty is what the remove buttons answer to.
            if (object == QLatin1String("framed"))
                picture->setProperty(EffectProperty::FrameFile, bench->picture("frame.png"));
            if (object == QLatin1String("masked"))
                picture->setProperty(EffectProperty::AlphaMaskFile, bench->picture("mask.png"));
            selected = picture;
        }
        // The object is selected on the page as well as handed to the window, as would happen with
        // a click on the page. The shared pointer keeps the object alive while setValue gets the
        // raw one.
        bench->page.selectOnly({selected});
        big->setValue(selected.get());
        QCOMPARE(enabled("bigGalleryButtonAdd"), add);
        QCOMPARE(enabled("bigGalleryButtonLasso"), lasso);
        QCOMPARE(enabled("bigGalleryButtonCrop"), crop);
        QCOMPARE(enabled("bigGalleryButtonRemoveBorder"), removeFrame);
        QCOMPARE(enabled("bigGalleryButtonRemoveMask"), removeMask);
    }

    void deselectTurnsOffThePageButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("addStays");
        // A photo can go onto the page without an object to take it, so Add survives the loss of
        // the selection. A frame needs an object, and Add goes off with it.
        QTest::newRow("photos keep Add") << "bigGalleryButtonPhoto" << true;
        QTest::newRow("frames lose Add") << "bigGalleryButtonBorder" << false;
    }

    void deselectTurnsOffThePageButtons()
    {
        QFETCH(QString, button);
        QFETCH(bool, addStays);
        big->initializeDialog();
        gallery().button(button)->click();
        const char* const pageButtons[] = {
            "bigGalleryButtonLasso", "bigGalleryButtonCrop", "bigGalleryButtonRemoveBorder",
            "bigGalleryButtonRemoveMask", "bigGalleryButtonRemoveTexture"};
        // Switched on by force, whether or not an object would have done so; otherwise the buttons
        // could have been off from the start.
        for (const char* outlet : pageButtons)
            setEnabled(outlet, true);
        setEnabled("bigGalleryButtonAdd", true);
        big->deselect();
        for (const char* outlet : pageButtons)
            QVERIFY2(!enabled(outlet), outlet);
        QCOMPARE(enabled("bigGalleryButtonAdd"), addStays);
    }

    void nothingFollowsTheObjectInCropMode()
    {
        const auto object = bench->photo(bench->picture("p.jpg"));
        object->setProperty(EffectProperty::FrameFile, bench->picture("frame.png"));
        setEnabled("bigGalleryButtonRemoveBorder", false);
        // While the document is in crop mode, neither setValue nor deselect may touch the buttons.
        // The framed photo would otherwise turn the remove button on, and the deselection would
        // turn Lasso off.
        document().setEditMode(1);
        big->setValue(object.get());
        QVERIFY(!enabled("bigGalleryButtonRemoveBorder"));
        setEnabled("bigGalleryButtonLasso", true);
        big->deselect();
        QVERIFY(enabled("bigGalleryButtonLasso"));
        // Edit mode is put back before the bench is taken down.
        document().setEditMode(0);
    }

    void enableControlsLeavesCropAlone()
    {
        setEnabled("bigGalleryButtonCrop", true);
        // Disabling reaches the content, page and Back buttons and the category list. Crop is the
        // exception and has to keep the state it was given.
        big->enableControls(false);
        for (const char* outlet :
             {"bigGalleryButtonPhoto", "bigGalleryButtonTexture", "bigGalleryButtonAdd",
              "bigGalleryButtonPHasBG", "bigGalleryButtonRemoveBorder", "bigGalleryButtonLasso",
              "bigGalleryButtonBack"})
            QVERIFY2(!enabled(outlet), outlet);
        QVERIFY(enabled("bigGalleryButtonCrop"));
        QVERIFY(!big->lists().categoryList()->isEnabled());
        big->enableControls(true);
        QVERIFY(enabled("bigGalleryButtonBack"));
        QVERIFY(big->lists().categoryList()->isEnabled());
    }

    // ---- Onto the page ----

    void doubleClickFillsOnlyTheFirstPlaceholderWithTheClickedPhoto()
    {
        const QString h = bench->placeholder("H.jpg");
        const QString v = bench->placeholder("V.jpg");
        // The object called second is created before the one called first, and it is the one that
        // gets the picture. H.jpg in the other one must stay as it is.
        const auto second = bench->photo(v);
        const auto first = bench->photo(h);
        giveCategory(gallery::group::kPhotos, {"one.jpg", "two.jpg", "three.jpg"});
        show("bigGalleryButtonPhoto", 3);
        // Each call adds to the selection, so all three thumbnails are chosen before the double
        // click on the middle one.
        for (int index : {0, 1, 2})
            thumbs().selectItem(index, -1, false);
        post(thumbctrl::kThumbDoubleClickedNotification, 1);
        QCOMPARE(document().getObjects().size(), std::size_t(2));
        QCOMPARE(second->getPhotoFileName(), big->lists().itemPath(1));
        QCOMPARE(first->getPhotoFileName(), h);
        // Only the double-clicked item was used, so it alone drops out of the selection: 0, 1 and
        // 2 become 0 and 2. The other two must not have been put anywhere.
        QCOMPARE(big->chosenItems(), (std::vector<int>{0, 2}));
        QCOMPARE(bench->page.undoSteps(), 1);
    }

    void doubleClickPassesOverSelectedCliparts_data()
    {
        // The number of objects afterwards tells the cases apart. Two selected objects and a
        // result of 2 mean that the picture was only exchanged; a result of 3 means that a new
        // photo was added too.
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<int>("objectsAfter");
        QTest::addColumn<int>("steps");
        // Only cliparts: nothing at all; no alert either.
        QTest::newRow("lone clipart") << QStringList{"clipart"} << 1 << 0;
        // The photo takes the picture; the clipart selected after it does not count as last.
        QTest::newRow("photo then clipart") << QStringList{"photo", "clipart"} << 2 << 1;
        // A shape is the last counted object: a new photo as well.
        QTest::newRow("photo then shape") << QStringList{"photo", "shape"} << 3 << 1;
    }

    void doubleClickPassesOverSelectedCliparts()
    {
        QFETCH(QStringList, selected);
        QFETCH(int, objectsAfter);
        QFETCH(int, steps);
        const QString old = bench->picture("old.jpg");
        std::vector<undo::PaintObjPtr> objects;
        for (const QString& kind : selected) {
            if (kind == QLatin1String("shape"))
                objects.push_back(bench->shape());
            else
                objects.push_back(bench->photo(old,
                                               kind == QLatin1String("clipart")
                                                   ? CPaintPhoto::kClipArt
                                                   : CPaintPhoto::kPhoto));
        }
        giveCategory(gallery::group::kPhotos, {"new.jpg"});
        show("bigGalleryButtonPhoto", 1);
        // Clears the selection first and then adds the objects one by one. Which object counts as
        // the last depends on this order, so the rows list the objects in the order of selection.
        view().select(nullptr, false);
        for (const undo::PaintObjPtr& object : objects)
            view().select(object, true);
        // Installed before the double click, so it can count an alert raised by it.
        const platform::AlertTestHook alerts;
        post(thumbctrl::kThumbDoubleClickedNotification, 0);
        QCOMPARE(alerts.count(), 0);
        QCOMPARE(int(document().getObjects().size()), objectsAfter);
        // Doing nothing leaves no undo step, and exchanging a picture together with adding a photo
        // is still a single step.
        QCOMPARE(bench->page.undoSteps(), steps);
        // Holds for every row: a clipart keeps its picture, whether it was selected alone or after
        // a photo.
        for (const undo::PaintObjPtr& object : objects) {
            if (object->isPhoto() && object->getPaintImgType() == CPaintPhoto::kClipArt)
                QCOMPARE(object->getPhotoFileName(), old);
        }
    }

    void addGivesTheMaskToASelectedShape()
    {
        const auto target = bench->shape();
        bench->page.selectOnly({target});
        giveCategory(gallery::group::kMasks, {"m.png"});
        show("bigGalleryButtonMask", 1);
        thumbs().selectItem(0, -1, false);
        // Add is switched on by hand, because the test posts no thumbnail click that would do so.
        setEnabled("bigGalleryButtonAdd", true);
        gallery().button(QStringLiteral("bigGalleryButtonAdd"))->click();
        // The mask ends up in the same property that masked photos use, so a shape can take one
        // although it holds no picture.
        QCOMPARE(target->getStringPropertyValue(EffectProperty::AlphaMaskFile),
                 big->lists().itemPath(0));
        QCOMPARE(bench->page.undoSteps(), 1);
        // The remove buttons of the big window and of the gallery view both have to follow, since
        // either can take the mask off.
        QVERIFY(enabled("bigGalleryButtonRemoveMask"));
        QVERIFY(enabled("btmParentButtonRemoveMask"));
    }

    void addPutsTheBackgroundOnTheActiveSide()
    {
        giveCategory(gallery::group::kBackgrounds, {"bg.jpg"});
        show("bigGalleryButtonTexture", 1);
        thumbs().selectItem(0, -1, false);
        setEnabled("bigGalleryButtonAdd", true);
        gallery().button(QStringLiteral("bigGalleryButtonAdd"))->click();
        // The canvas is fetched once and read again after the undo, so the undo has to restore
        // this same canvas object.
        const auto canvas = document().getCanvasData();
        // Fill type 2 is the picture background. After the undo the type is 0 again, which shows
        // that the single recorded step covers the whole change.
        QCOMPARE(canvas->getFillType(), 2);
        QCOMPARE(bench->page.undoSteps(), 1);
        QVERIFY(enabled("bigGalleryButtonRemoveTexture"));
        view().onEditUndo();
        QCOMPARE(canvas->getFillType(), 0);
    }

    void removeFrameButtonTakesTheFrameOff()
    {
        const auto object = bench->photo(bench->picture("p.jpg"));
        object->setProperty(EffectProperty::FrameFile, bench->picture("frame.png"));
        // The object also carries a mask, to show that taking the frame off leaves the other
        // property alone.
        object->setProperty(EffectProperty::AlphaMaskFile, bench->picture("mask.png"));
        bench->page.selectOnly({object});
        for (const char* outlet : {"bigGalleryButtonRemoveBorder", "btmParentButtonRemoveBorder",
                                   "bigGalleryButtonRemoveMask"})
            setEnabled(outlet, true);
        gallery().button(QStringLiteral("bigGalleryButtonRemoveBorder"))->click();
        QVERIFY(object->getStringPropertyValue(EffectProperty::FrameFile).isEmpty());
        QVERIFY(!object->getStringPropertyValue(EffectProperty::AlphaMaskFile).isEmpty());
        // The frame can be removed from either window, so both buttons have to go off once there
        // is none.
        QVERIFY(!enabled("bigGalleryButtonRemoveBorder"));
        QVERIFY(!enabled("btmParentButtonRemoveBorder"));
        QCOMPARE(bench->page.undoSteps(), 1);
    }

private:
    QUBDrawView& view() const { return *bench->page.view; }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included at the end, after the full class.
JORV_QTEST_MAIN(BigGalleryTest)
#include "BigGalleryTest.moc"
